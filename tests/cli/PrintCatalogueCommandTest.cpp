// brindlewick-cli print catalogue and catalogue-text, run as the user runs it, on the sample club.
#include "support/TempDir.h"
#include "xbase/Table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

namespace {

const std::string kCli = std::string(BW_BINARY_DIR) + "/src/brindlewick-cli";

std::string run(const std::string& args, int* status)
{
    return bwtest::runCommand(kCli + " " + args + " 2>&1", status);
}

class PrintCatalogueCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "no brindlewick-cli";
        int status = 0;
        run("sample --data " + data(), &status);
        ASSERT_EQ(status, 0);
    }
    std::string data() const { return dir.path().string() + "/club"; }

    // The dogs of the show's entries that are not marked deleted.
    std::vector<std::string> dogs() const
    {
        std::vector<std::string> out;
        for (const auto& f : std::filesystem::directory_iterator(data() + "/shows")) {
            if (f.path().extension() != ".dbf") continue;
            xbase::Table t;
            t.setFileName(f.path().string());
            t.setReadOnly(true);
            t.open();
            for (t.first(); !t.eof(); t.next())
                if (!t.deleted()) out.push_back(t.text("dog"));
        }
        return out;
    }

    bwtest::TempDir dir;
};

TEST_F(PrintCatalogueCommand, CataloguePdfHoldsEveryDogOfTheShow)
{
    const std::string pdf = dir.file("catalogue.pdf");
    int status = 0;
    const std::string said = run("print catalogue --data " + data() + " --out " + pdf, &status);
    ASSERT_EQ(status, 0) << said;
    std::string text = bwtest::runCommand("pdftotext " + pdf + " -", &status);
    ASSERT_EQ(status, 0);
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    const auto names = dogs();
    ASSERT_GT(names.size(), 100u);
    for (const std::string& dog : names) EXPECT_NE(text.find(dog), std::string::npos) << dog;
    EXPECT_NE(text.find("REGULAR CLASSES"), std::string::npos);
    EXPECT_NE(text.find("Page 1"), std::string::npos);
}

TEST_F(PrintCatalogueCommand, CatalogueTextOfOneSectionAsRtfAndPdf)
{
    int status = 0;
    const std::string rtf = dir.file("Breed.rtf");
    ASSERT_EQ((run("print catalogue-text --data " + data() + " --section breed --no-caps --out " + rtf, &status), status),
              0);
    const std::string text = bwtest::runCommand("pandoc -f rtf -t plain " + rtf, &status);
    EXPECT_NE(text.find("Number of Exhibits:"), std::string::npos);
    EXPECT_EQ(text.find("SWEEPSTAKES"), std::string::npos);  // one section only
    const std::string pdf = dir.file("Breed.pdf");
    ASSERT_EQ((run("print catalogue-text --data " + data() + " --section Breed --out " + pdf, &status), status), 0);
    EXPECT_NE(bwtest::runCommand("pdftotext " + pdf + " -", &status).find("Page 1"), std::string::npos);
}

TEST_F(PrintCatalogueCommand, WrongSectionKindOrOptionIsRefused)
{
    int status = 0;
    const std::string pdf = dir.file("x.pdf");
    EXPECT_NE(run("print catalogue --data " + data() + " --section Nowhere --out " + pdf, &status)
                  .find("no section named Nowhere"),
              std::string::npos);
    EXPECT_EQ(status, 1);
    run("print nothing --data " + data() + " --out " + pdf, &status);
    EXPECT_EQ(status, 2);
    run("print catalogue --data " + data() + " --bogus --out " + pdf, &status);
    EXPECT_EQ(status, 2);
    run("print catalogue --data " + data(), &status);  // no --out
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
