// The desktop entry and the AppStream metadata of the Debian package pass the desktop's
// own checkers (skipped where the checkers are not installed; scripts/package installs
// them and checks the whole package with lintian too).
#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace {

TEST(PackagingFiles, DesktopEntryAndMetadataValidate)
{
    const std::string desktop = bwtest::sourceDir() + "/packaging/org.brindlewick.Manager.desktop";
    const std::string metainfo = bwtest::binaryDir() + "/packaging/org.brindlewick.Manager.metainfo.xml";
    bool checked = false;
    int status = -1;
    if (bwtest::haveProgram("desktop-file-validate")) {
        const std::string out = bwtest::runCommand("desktop-file-validate '" + desktop + "' 2>&1", &status);
        EXPECT_EQ(status, 0) << out;
        checked = true;
    }
    if (bwtest::haveProgram("appstreamcli")) {
        const std::string out = bwtest::runCommand("appstreamcli validate --no-net '" + metainfo + "' 2>&1", &status);
        EXPECT_EQ(status, 0) << out;
        checked = true;
    }
    if (!checked) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

} // namespace
