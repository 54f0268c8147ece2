/*
 * Decides from a box's text, selection and caret whether a typed letter goes in as a capital:
 * AutoCaps reads the text's last character, DogName_Caps the one before the caret.
 */
#include "data/TypingAids.h"

#include <algorithm>

namespace bw {

namespace {

char32_t capital(char32_t c)
{
    // Shifts only a to z, e.g. q to Q; any other character comes back unchanged.
    return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c;
}

} // namespace

char32_t AutoCaps(const TypedInto& box, char32_t typed, bool autoCapsOn)
{
    if (!autoCapsOn) return typed;
    if (!box.text.empty() && box.text != box.selected) {
        // The last character of the whole text counts, wherever the caret is.
        const char32_t last = box.text.back();
        return (last == U' ' || last == U'-') ? capital(typed) : typed;
    }
    return box.caret == 0 ? capital(typed) : typed;
}

char32_t DogName_Caps(const TypedInto& box, char32_t typed, bool autoCapsOn)
{
    if (!autoCapsOn) return typed;
    if (box.caret <= 0) return capital(typed);
    // Clamps a caret past the end: with text "ab" and caret 5 it reads 'b'.
    const size_t at = std::min(size_t(box.caret), box.text.size());
    if (at == 0) return capital(typed);
    const char32_t before = box.text[at - 1];
    const bool afterBreak = before == U' ' || before == U'.' || before == U'-' || before == U',' ||
                            before == U'/';
    return afterBreak ? capital(typed) : typed;
}

} // namespace bw
