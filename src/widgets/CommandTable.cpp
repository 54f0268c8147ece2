#include "widgets/CommandTable.h"

namespace bw {

void CommandTable::add(const QString& path, Opener open, unsigned needs, const QString& hint)
{
    for (Command& c : commands_) {
        if (c.path == path) {
            c = {path, std::move(open), needs, hint};
            return;
        }
    }
    commands_.push_back({path, std::move(open), needs, hint});
}

const Command* CommandTable::find(const QString& path) const
{
    for (const Command& c : commands_)
        if (c.path == path) return &c;
    return nullptr;
}

} // namespace bw
