#include <gtest/gtest.h>

#include "data/TypingAids.h"

using bw::TypedInto;

namespace {

std::u32string u32(const char* s)
{
    std::u32string out;
    for (; *s; ++s) out += char32_t(static_cast<unsigned char>(*s));
    return out;
}

} // namespace

TEST(AutoCaps, CapitalisesFirstLetterOfEachWordAndAfterADash)
{
    struct Case {
        const char* text;
        const char* selected;
        int caret;
        char32_t typed;
        char32_t expected;
    };
    const Case cases[] = {
        {"", "", 0, U's', U'S'},           // empty box, start
        {"Smith", "", 5, U'-', U'-'},       // not a letter
        {"Smith-", "", 6, U'j', U'J'},      // after a dash
        {"Mary ", "", 5, U'a', U'A'},       // after a blank
        {"Mary Ann", "", 4, U'x', U'x'},    // caret in the middle: the text ends with a letter
        {"Mary Ann ", "", 2, U'x', U'X'},   // the end of the text counts, not the caret
        {"Mary", "Mary", 0, U'j', U'J'},    // whole text selected: position 0
        {"Mary", "Mary", 4, U'j', U'j'},
        {"", "", 0, U'1', U'1'},
        {"", "", 0, U'\u00e9', U'\u00e9'},  // only a to z
    };
    for (const Case& c : cases) {
        TypedInto box{u32(c.text), u32(c.selected), c.caret};
        EXPECT_EQ(c.expected, bw::AutoCaps(box, c.typed)) << c.text << " caret " << c.caret;
    }
    EXPECT_EQ(U's', bw::AutoCaps(TypedInto{}, U's', false));
}

TEST(AutoCaps, TypingSmithThenJonesGivesSmithDashJones)
{
    std::u32string text;
    for (char32_t c : std::u32string(U"smith-jones")) {
        TypedInto box{text, U"", int(text.size())};
        text += bw::AutoCaps(box, c);
    }
    EXPECT_EQ(std::u32string(U"Smith-Jones"), text);
}

TEST(DogNameCaps, TheCharacterBeforeTheCaretCounts)
{
    std::u32string text;
    for (char32_t c : std::u32string(U"ch. blue moon/the-first,x")) {
        TypedInto box{text, U"", int(text.size())};
        text += bw::DogName_Caps(box, c);
    }
    EXPECT_EQ(std::u32string(U"Ch. Blue Moon/The-First,X"), text);

    // Typing in the middle, after a blank, capitalises even though the text ends in a letter.
    EXPECT_EQ(U'M', bw::DogName_Caps(TypedInto{U"Blue oon", U"", 5}, U'm'));
    EXPECT_EQ(U'o', bw::DogName_Caps(TypedInto{U"Blue M", U"", 6}, U'o'));
    EXPECT_EQ(U'c', bw::DogName_Caps(TypedInto{U"", U"", 0}, U'c', false));
}
