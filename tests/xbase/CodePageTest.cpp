// OEM code pages at the engine's edge: UTF-8 in and out, transliteration, upper().
#include "support/TempDir.h"
#include "xbase/CodePage.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace xbase;

TEST(CodePage, EveryByteRoundTrips)
{
    for (CodePage cp : {CodePage::CP850, CodePage::CP437, CodePage::CP1252}) {
        // Byte 0 is skipped; every other byte of each page must map to exactly one character and
        // back to itself.
        for (int b = 1; b < 256; ++b) {
            std::string byte(1, char(b));
            std::string utf8 = toUtf8(byte, cp);
            // utf8Length counts characters, not bytes, so a byte that expanded to several UTF-8
            // bytes still counts as 1.
            EXPECT_EQ(utf8Length(utf8), 1u) << b;
            EXPECT_EQ(fromUtf8(utf8, cp), byte) << "byte " << b << " of code page " << int(cp);
        }
    }
    // Spot checks of single bytes against fixed characters, so a table shifted as a whole could
    // not pass the round trip alone.
    EXPECT_EQ(toUtf8("\x82\x90\x9a\xe1", CodePage::CP850), "éÉÜß");
    EXPECT_EQ(toUtf8("\x82\x9b", CodePage::CP437), "é¢");
    EXPECT_EQ(toUtf8("\x80\xe9", CodePage::CP1252), "€é");
}

TEST(CodePage, CharactersTheCodePageLacksAreTransliterated)
{
    // Each case converts into the page and back; what survives is what the page can hold.
    struct Case {
        const char* utf8;
        CodePage cp;
        const char* expected; // as UTF-8 after the round trip
    } cases[] = {
        {"5 €", CodePage::CP850, "5 EUR"},
        {"5 €", CodePage::CP1252, "5 €"},
        {"Łódź Őrs", CodePage::CP850, "Lódz Ors"},
        {"“quoted” – dash…", CodePage::CP850, "\"quoted\" - dash..."},
        {"ø", CodePage::CP437, "o"},
        {"中", CodePage::CP850, "?"},
        {"bad \xff\xfe utf8 \xc3", CodePage::CP850, "bad ?? utf8 ?"},
    };
    for (const Case& c : cases) {
        std::string stored = fromUtf8(c.utf8, c.cp);
        EXPECT_EQ(toUtf8(stored, c.cp), c.expected) << c.utf8;
    }
}

TEST(CodePage, LanguageDriverByteNamesTheCodePage)
{
    EXPECT_EQ(languageDriverByte(CodePage::CP437), 0x01);
    EXPECT_EQ(languageDriverByte(CodePage::CP850), 0x02);
    EXPECT_EQ(languageDriverByte(CodePage::CP1252), 0x03);
    // The drivers other programs write, and what each byte means.
    const struct {
        uint8_t driver;
        CodePage cp;
        const char* lowerA; // the letter the byte 0xE0 stands for, or "" to skip
    } drivers[] = {
        {0x01, CodePage::CP437, "α"},  {0x02, CodePage::CP850, "Ó"},  {0x03, CodePage::CP1252, "à"},
        {0x64, CodePage::CP852, "Ó"},  {0x6B, CodePage::CP857, "Ó"},  {0x24, CodePage::CP860, "α"},
        {0x67, CodePage::CP861, "α"},  {0x1C, CodePage::CP863, "α"},  {0x66, CodePage::CP865, "α"},
        {0x26, CodePage::CP866, "р"},  {0x65, CodePage::CP866, "р"},  {0xC8, CodePage::CP1250, "ŕ"},
        {0xC9, CodePage::CP1251, "а"}, {0xCB, CodePage::CP1253, "ΰ"}, {0xCA, CodePage::CP1254, "à"},
        {0xCC, CodePage::CP1257, "ą"}, {0x57, CodePage::CP1252, "à"}, {0x58, CodePage::CP1252, ""},
        {0x59, CodePage::CP1252, ""},  {0x7A, CodePage::CP936, ""},
    };
    for (const auto& d : drivers) {
        // known starts false so the test proves the call sets it to true for every listed driver.
        bool known = false;
        EXPECT_EQ(codePageFromLanguageDriver(d.driver, &known), d.cp) << int(d.driver);
        EXPECT_TRUE(known) << int(d.driver);
        // An empty lowerA skips the byte check for pages where it is not tested.
        if (*d.lowerA) {
            EXPECT_EQ(toUtf8("\xE0", d.cp), d.lowerA) << codePageName(d.cp);
        }
        // Two driver bytes can name one page (0x26 and 0x65 both give CP866); the byte the engine
        // writes for that page must map back to it.
        EXPECT_EQ(codePageFromLanguageDriver(languageDriverByte(d.cp)), d.cp) << codePageName(d.cp);
    }
    for (uint8_t unknown : {0x00, 0x69, 0xF0}) {
        // known starts true so the test proves an unknown byte clears it; the page then falls back
        // to CP850.
        bool known = true;
        EXPECT_EQ(codePageFromLanguageDriver(unknown, &known), CodePage::CP850);
        EXPECT_FALSE(known);
    }
    // Pages can also be named by the driver-name string that dBase 7 headers carry.
    EXPECT_EQ(codePageFromDriverName("DBWINWE0"), CodePage::CP1252);
    EXPECT_EQ(codePageFromDriverName("DB866RU0"), CodePage::CP866);
    // Two-byte characters are converted whole; a byte that starts none reads as U+FFFD.
    EXPECT_EQ(toUtf8("\xC9\xE8\xBC\xC6 ok", CodePage::CP936), "设计 ok");
    // A byte that does not start a two-byte character reads as U+FFFD, and the "a" before it is
    // kept.
    EXPECT_EQ(toUtf8("a\xFF", CodePage::CP936), "a\uFFFD");

    bwtest::TempDir dir;
    Table t({C("name", 8)});
    t.setFileName(dir.file("t.dbf"));
    // Set before open, so the new file is created with this page.
    t.setCodePage(CodePage::CP437);
    t.open();
    t.append();
    // The "ë" fits CP437 and is stored as one byte; the euro sign does not fit, so it is stored
    // transliterated.
    t.setField("name", "Zoë €");
    t.post();
    // text() converts back to UTF-8, so the transliteration shows in what is read back.
    EXPECT_EQ(t.text("name"), "Zoë EUR");
    t.close();
    std::ifstream in(dir.file("t.dbf"), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Byte 29 of the header holds the language driver, here the byte languageDriverByte gives for
    // CP437.
    EXPECT_EQ(bytes[29], 0x01);
    EXPECT_NE(bytes.find("Zo\x89 EUR"), std::string::npos) << "stored in CP437 bytes";
}

TEST(CodePage, UpperUsesTheCodePagesOwnCapitals)
{
    // upperTable returns a 256-entry map indexed by byte value.
    const unsigned char* up850 = upperTable(CodePage::CP850);
    const unsigned char* up437 = upperTable(CodePage::CP437);
    EXPECT_EQ(up850['a'], 'A');
    EXPECT_EQ(up850['Z'], 'Z');
    EXPECT_EQ(up850['1'], '1');
    EXPECT_EQ(up850[0x82], 0x90); // é -> É
    EXPECT_EQ(up850[0x85], 0xB7); // à -> À
    EXPECT_EQ(up850[0xE1], 0xE1); // ß has no capital
    EXPECT_EQ(up437[0x82], 0x90); // é -> É
    EXPECT_EQ(up437[0x85], 0x85); // à stays: CP437 has no À
    // CP1252 has its own table, separate from the two OEM pages.
    EXPECT_EQ(upperTable(CodePage::CP1252)[0xE9], 0xC9);
}
