// The paper setting: its names and the default the locale gives.
#include <gtest/gtest.h>

#include "print/Paper.h"

using namespace bw::print;

// Only the territory part of the locale decides the paper: US and CA give Letter whatever the
// language, encoding or modifier. Anything else, including C, POSIX and empty, gives A4.
TEST(Paper, LocaleGivesLetterForTheUsAndCanadaOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "Letter"}, {"fr_CA.UTF-8", "Letter"}, {"en_CA", "Letter"},  {"es_US@euro", "Letter"},
        {"en_GB.UTF-8", "A4"},     {"de_DE.UTF-8", "A4"},     {"en_AU.UTF-8", "A4"}, {"C.UTF-8", "A4"},
        {"POSIX", "A4"},           {"", "A4"},
    };
    for (const auto& [locale, paper] : cases) EXPECT_EQ(localePaper(locale), paper) << locale;
}

TEST(Paper, NamesInAnyCase)
{
    EXPECT_EQ(paperName("letter"), "Letter");
    // paperName ignores case and surrounding blanks. It returns nullopt for a name it does not
    // know.
    EXPECT_EQ(paperName(" A4 "), "A4");
    EXPECT_EQ(paperName("legal"), std::nullopt);
    EXPECT_EQ(paperNamed("Letter").heightMm, 279.4);
    EXPECT_EQ(paperNamed("A4").heightMm, 297.0);
}
