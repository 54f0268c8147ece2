/*
 * Tests of RTF writing and reading for RichDoc, and of the Utf8 helpers for capitals and accent
 * folding. sampleDoc builds a document with bold, italic and underlined lines, two fonts, an
 * indent, tabs with a right-aligned stop, an empty line, text outside cp1252 and a character
 * beyond the first plane. The writer's output is checked for its escapes, read back by readRtf to
 * identical paragraphs, and, when the pandoc program is present, parsed by pandoc.
 * pandocParagraphs then flattens pandoc's native output to one plain string per paragraph. The
 * reader is also fed word-processor RTF, plain text, damaged input and control characters.
 */
#include "print/Rtf.h"
#include "print/Utf8.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace bw::print;

namespace {

RichDoc sampleDoc()
{
    RichDoc doc;
    doc.setTabStops({150, 250, 350}, {350});  // a money column ends at its stop
    // The arguments after the size are bold, italic and underline, in that order; the pandoc test
    // below finds them as Strong, Emph and Underline.
    doc.setFont("Arial", 14, true);
    doc.addLine("Crufts & Co. – Café Résumé");
    doc.setFont("Arial", 10);
    doc.addLine("Class\tName\tEntries");
    doc.setFont("Arial", 10, false, true);
    doc.addLine("Judge: Señora Ōtsuka €5");
    doc.setFont("Arial", 10, false, false, true);
    doc.addLine("Class 1.   Minor Puppy {braces} back\\slash");
    doc.setFont("Courier New", 8);
    doc.setLeftIndent(40);
    doc.addLine("");
    doc.addLine("Ελληνικά 😀");  // a character beyond the first plane goes as two \u
    return doc;
}

// The paragraphs of pandoc's native output as plain text: the Str items of each Para
// (or the text of a CodeBlock, which pandoc makes of a monospaced paragraph), Space as
// one blank.
std::vector<std::string> pandocParagraphs(const std::string& rtf)
{
    bwtest::TempDir dir;
    std::string path = dir.file("doc.rtf");
    std::ofstream(path, std::ios::binary) << rtf;
    int status = 0;
    // pandoc reads the file written to the temporary folder, and a non-zero exit status fails the
    // test.
    std::string native = bwtest::runCommand("pandoc -f rtf -t native '" + path + "'", &status);
    EXPECT_EQ(status, 0);

    // Decimal escapes become that code point, so \233 gives U+00E9. \t and \n become tab and
    // newline, \& (an empty separator) is dropped, and any other escaped character is kept as it
    // is.
    auto literal = [&](size_t& i) {  // a Haskell string literal starting at native[i] == '"'
        std::u32string out;
        for (++i; i < native.size() && native[i] != '"'; ++i) {
            if (native[i] != '\\') { out += static_cast<unsigned char>(native[i]); continue; }
            char c = native[++i];
            if (isdigit(static_cast<unsigned char>(c))) {
                char32_t v = 0;
                while (isdigit(static_cast<unsigned char>(native[i]))) v = v * 10 + (native[i++] - '0');
                // The digit loop stops one past the number, and stepping back lets the for loop's
                // ++i land on the next character.
                --i;
                out += v;
            } else if (c == 't') out += U'\t';
            else if (c == 'n') out += U'\n';
            else if (c != '&') out += static_cast<unsigned char>(c);
        }
        // Steps over the closing quote, so i points just past the literal.
        ++i;
        return utf8Encode(out);
    };
    std::vector<std::string> paras;
    size_t i = 0;
    while (i < native.size()) {
        // "Para" opens a new paragraph. "CodeBlock" skips its attribute tuple to the next line and
        // takes its literal as a whole paragraph. "Str \"" appends to the last paragraph, with i
        // += 4 leaving i on the quote. "Space" appends one blank.
        if (native.compare(i, 4, "Para") == 0) { paras.emplace_back(); i += 4; }
        else if (native.compare(i, 9, "CodeBlock") == 0) {
            i = native.find("\n", native.find(')', i));
            i = native.find('"', i);
            paras.push_back(literal(i));
        }
        else if (native.compare(i, 5, "Str \"") == 0) { i += 4; paras.back() += literal(i); }
        else if (native.compare(i, 5, "Space") == 0) { paras.back() += ' '; i += 5; }
        else ++i;
    }
    return paras;
}

// Turns tabs into blanks and collapses runs of blanks, as pandoc reads them:
// "Class\tName\tEntries" becomes "Class Name Entries". Blanks at the ends are not trimmed.
std::string blanksForTabs(std::string s)
{
    std::string out;
    for (char c : s) {
        if (c == '\t') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

} // namespace

TEST(RtfWriter, EscapesCp1252AsHexAndOthersAsUnicodeWithHexFallback)
{
    RichDoc doc;
    doc.addLine("é€Ω{}\\");
    std::string rtf = writeRtf(doc);
    EXPECT_NE(rtf.find("\\'e9\\'80\\u937\\'3f\\{\\}\\\\"), std::string::npos) << rtf;
    // The fallback is always hex-escaped, never a literal question mark.
    EXPECT_EQ(rtf.find("\\u937?"), std::string::npos);
}

TEST(RtfWriter, PandocReadsTextAccentsTabsAndCharacterFormats)
{
    BW_REQUIRE_PROGRAM("pandoc");
    RichDoc doc = sampleDoc();
    doc.paragraphs().pop_back();  // pandoc 2.17 does not join \u surrogate pairs
    std::string rtf = writeRtf(doc);
    std::vector<std::string> paras = pandocParagraphs(rtf);
    // pandoc reads a \tab as a blank and collapses blanks; the empty line is dropped
    std::vector<std::string> expected;
    // Built from the shortened document, so the dropped last paragraph is not expected either.
    for (const auto& line : doc.lines())
        if (!line.empty()) expected.push_back(blanksForTabs(line));
    EXPECT_EQ(paras, expected);

    bwtest::TempDir dir;
    std::ofstream(dir.file("d.rtf"), std::ios::binary) << rtf;
    std::string native = bwtest::runCommand("pandoc -f rtf -t native '" + dir.file("d.rtf") + "'");
    // These matches depend on pandoc's exact native layout, where each formatted run opens an
    // indented list under its format.
    EXPECT_NE(native.find("Strong\n        [ Str \"Crufts\""), std::string::npos) << native;
    EXPECT_NE(native.find("Emph\n        [ Str \"Judge:\""), std::string::npos) << native;
    EXPECT_NE(native.find("Underline\n        [ Str \"Class\""), std::string::npos) << native;
}

TEST(RtfReader, ReadsBackWhatTheWriterWrote)
{
    RichDoc doc = sampleDoc();
    auto back = readRtf(writeRtf(doc));
    ASSERT_TRUE(back.doc) << back.error;
    ASSERT_EQ(back.doc->paragraphs().size(), doc.paragraphs().size());
    for (size_t i = 0; i < doc.paragraphs().size(); ++i)
        EXPECT_EQ(back.doc->paragraphs()[i], doc.paragraphs()[i]) << "paragraph " << i;
}

TEST(RtfReader, ReadsWordProcessorRtf)
{
    // as a word processor writes it: font table with extras, colour table, style
    // sheet, \uN? fallbacks, groups that switch formats, paragraphs ended by \par
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
        "{\\f1\\fswiss{\\*\\panose 020b0604020202020204}Arial;}}"
        "{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
        "{\\*\\generator Writer;}\\uc1\\pard\\qc\\f1\\fs28 {\\b Read First}\\par\n"
        "\\pard\\li720\\fi-360\\tx1440 Pr\\u233?f\\'e9rences\\tab {\\i set} {\\ul them}\\ul0  now\\par\n"
        "Last line}";
    auto r = readRtf(rtf);
    ASSERT_TRUE(r.doc) << r.error;
    const auto& ps = r.doc->paragraphs();
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[0].text(), "Read First");
    EXPECT_EQ(ps[0].align, Align::Center);
    EXPECT_TRUE(ps[0].runs[0].format.bold);
    EXPECT_EQ(ps[0].runs[0].format.name, "Arial");
    EXPECT_EQ(ps[0].runs[0].format.points, 14);
    EXPECT_EQ(ps[1].text(), "Préférences\tset them now");
    EXPECT_EQ(ps[1].leftIndentPt, 36);
    EXPECT_EQ(ps[1].firstIndentPt, -18);
    EXPECT_EQ(ps[1].tabStopsPt, std::vector<double>{72});
    EXPECT_FALSE(ps[1].runs[0].format.bold);
    // The runs are the plain text, "set", the blank between the groups, and "them", so the
    // underline is on runs[3].
    ASSERT_GE(ps[1].runs.size(), 4u);
    EXPECT_EQ(ps[1].runs[1].text, "set");
    EXPECT_TRUE(ps[1].runs[1].format.italic);
    EXPECT_TRUE(ps[1].runs[3].format.underline);
    EXPECT_EQ(ps[2].text(), "Last line");
}

TEST(RtfReader, RefusesWhatIsNotRtf)
{
    // Input without the RTF header gives no document and a non-empty error.
    auto r = readRtf("Hello, this is plain text");
    EXPECT_FALSE(r.doc);
    EXPECT_FALSE(r.error.empty());
}

TEST(RtfReader, SurvivesDamagedInput)
{
    // cut short, bad escapes, unbalanced groups, binary data, huge numbers
    for (const char* rtf : {"{\\rtf1 abc\\'", "{\\rtf1 \\'zzok\\par}", "{\\rtf1 {{{{ deep\\par",
                            "{\\rtf1 a}}}} b", "{\\rtf1 {\\*\\pict\\bin4 {}}}x}",
                            "{\\rtf1 \\u99999999999999999999 \\fs-40 \\li \\tx}", "{\\rtf1\\u",
                            "{\\rtf1 {\\fonttbl{\\f0 Arial"}) {
        auto r = readRtf(rtf);
        EXPECT_TRUE(r.doc) << rtf;
    }
    // \bin4 takes the next four bytes "{}}}" as data, not as braces. The following "}" closes the
    // picture group, leaving only "x" as text.
    auto r = readRtf("{\\rtf1 {\\*\\pict\\bin4 {}}}}x}");
    ASSERT_TRUE(r.doc);
    EXPECT_EQ(r.doc->plainText(), "x");
    // A \' followed by non-hex letters yields no byte, and those letters stay in the text.
    EXPECT_EQ(readRtf("{\\rtf1 \\'zzok\\par}").doc->plainText(), "zzok");
}

TEST(RtfReader, ControlCharactersAreNoTextAndSurviveARoundTrip)
{
    // Raw control bytes, \'hh and \uN of a control character are dropped as the writer
    // drops them; a tab in any form is a tab; a lone surrogate is a replacement character.
    const struct {
        std::string rtf;
        std::string text;
    } cases[] = {
        {std::string("{\\rtf1 gro\x01up\x00 x\x1f\\par}", 22), "group x"},
        {"{\\rtf1 a\\'00b\\'01c\\'1bd\\'09e\\par}", "abcd\te"},
        {"{\\rtf1 a\\u0?b\\u7?c\\u9?d\\par}", "abc\td"},
        {"{\\rtf1 a\tb\\par}", "a\tb"},
        {"{\\rtf1 x\\u-9216?y\\u-10240?z\\par}", "x\xef\xbf\xbdyz"},
    };
    for (const auto& c : cases) {
        auto r = readRtf(c.rtf);
        ASSERT_TRUE(r.doc) << c.rtf;
        EXPECT_EQ(r.doc->plainText(), c.text) << c.rtf;
        auto again = readRtf(writeRtf(*r.doc));
        ASSERT_TRUE(again.doc) << c.rtf;
        EXPECT_EQ(again.doc->plainText(), c.text) << c.rtf;
    }
}

TEST(RtfFiles, SaveReportsAFolderThatCannotBeWritten)
{
    std::string error;
    // A missing folder makes saving fail, with the full path in the error. Loading the same path
    // fails with the file name in its error.
    EXPECT_FALSE(saveRtfFile(sampleDoc(), "/nonexistent-folder/x.rtf", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.rtf"), std::string::npos);
    auto r = loadRtfFile("/nonexistent-folder/x.rtf");
    EXPECT_FALSE(r.doc);
    EXPECT_NE(r.error.find("x.rtf"), std::string::npos);
}

TEST(Utf8Upper, AccentedLettersOfNamesInCapitals)
{
    // Accented Latin letters take their capitals, ÿ included. ß and digits stay as they are.
    EXPECT_EQ(bw::print::utf8Upper("Señorita du Château, Bärenhöhle, Øster, Łukasz, żółw, ÿ ß 9"),
              "SEÑORITA DU CHÂTEAU, BÄRENHÖHLE, ØSTER, ŁUKASZ, ŻÓŁW, Ÿ ß 9");
}

TEST(Utf8FoldAccents, BaseLettersInTheSameCase)
{
    // Folding strips marks but keeps case. × and ÷ are not letters and pass unchanged.
    EXPECT_EQ(bw::print::utf8FoldAccents("Señorita du Château, Bärenhöhle, Øster, Łukasz, żółw, ÿ 9 × ÷ Ō"),
              "Senorita du Chateau, Barenhohle, Oster, Lukasz, zolw, y 9 × ÷ O");
    EXPECT_EQ(bw::print::utf8FoldAccents("Ærø, Œuvre, Þór, Straße, Ĳssel, İzmir, ı"), "AEro, OEuvre, THor, Strasse, IJssel, Izmir, i");
}
