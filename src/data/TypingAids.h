#pragma once

// The typing aids of the edit boxes: capitals put in as the user types, decided from the
// box's text and caret alone (no window involved), so the rules are tested as plain code.

#include <string>

namespace bw {

// A text box as the typing aids see it when a character is typed.
struct TypedInto {
    std::u32string text;      // the box's text
    std::u32string selected;  // its selected text
    int caret = 0;            // caret position; 0 = before the first character
};

// The character to insert for one typed into a text box with the AutoCaps setting on:
// in a box with text (not all of it selected) a letter becomes a capital after a blank
// or "-" at the end of the text; in an empty (or wholly selected) box, at position 0.
// Only a to z are changed.
char32_t AutoCaps(const TypedInto& box, char32_t typed, bool autoCapsOn = true);

// The same decision for the dog's name box: a capital at position 0 or after a blank,
// ".", "-", "," or "/" just before the caret.
char32_t DogName_Caps(const TypedInto& box, char32_t typed, bool autoCapsOn = true);

} // namespace bw
