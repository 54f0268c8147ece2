/*
 * Keeps the main menu's commands in a vector in the order each id was first added, and looks them
 * up by id or by path with a linear scan that returns the first match or null.
 */
#include "widgets/CommandTable.h"

namespace bw {

void CommandTable::add(const QString& id, const QString& path, Opener open, unsigned needs, const QString& hint)
{
    // Replacing in place keeps the command's position in the vector, so a test's opener takes the
    // slot the program's command had.
    for (Command& c : commands_) {
        if (c.id == id) {
            c = {id, path, std::move(open), needs, hint};
            return;
        }
    }
    commands_.push_back({id, path, std::move(open), needs, hint});
}

const Command* CommandTable::find(const QString& id) const
{
    for (const Command& c : commands_)
        if (c.id == id) return &c;
    return nullptr;
}

// Returns the first command with that path; when two ids share a path, only the earlier one is
// found.
const Command* CommandTable::atPath(const QString& path) const
{
    for (const Command& c : commands_)
        if (c.path == path) return &c;
    return nullptr;
}

} // namespace bw
