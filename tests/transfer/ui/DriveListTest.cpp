// Which mounted volumes the transfer windows offer as the disk, and which one they choose
// by themselves.
#include <gtest/gtest.h>

#include <map>

#include "transfer/ui/DriveBox.h"

namespace {

// One mounted volume for a case: its mount root, its device, and a three-way removable flag that
// list() turns into the answer of the probe handed to listDrives.
struct Volume {
    const char* root;
    const char* device;
    int removable;  // 1 removable, 0 fixed, -1 cannot be told
};

// Builds the mounted list in the given order plus a device-to-flag map, then lets bw::listDrives
// decide; two volumes with the same device share one flag, the later one winning.
bw::DriveList list(std::initializer_list<Volume> volumes)
{
    std::vector<bw::MountedVolume> mounted;
    std::map<QString, int> flags;
    for (const Volume& v : volumes) {
        mounted.push_back({v.root, v.device});
        flags[v.device] = v.removable;
    }
    // The probe refers to the local map, so it can only be used while listDrives is running.
    return bw::listDrives(mounted, [&](const QString& device) -> std::optional<bool> {
        // operator[] inserts 0 for a device not in the map, so an unlisted device reads as fixed
        // rather than unknown.
        const int f = flags[device];
        // -1 gives nullopt, the "cannot be told" answer, which the cases expect to be offered only
        // under desktop media folders and never preselected.
        if (f < 0) return std::nullopt;
        return f == 1;
    });
}

} // namespace

TEST(DriveList, OffersRemovableDrivesAndPreselectsOnlyWhenSure)
{
    // Each case gives the volumes in, the expected offered roots in order, and the expected
    // preselected index, with -1 meaning none.
    const struct {
        const char* what;
        std::initializer_list<Volume> volumes;
        QStringList drives;
        int preselected;
    } cases[] = {
        {"a system disk under /mnt is not a removable drive",
         {{"/", "/dev/sda1", 0}, {"/mnt/data", "/dev/sda2", 0}, {"/media/ann/STICK", "/dev/sdb1", 1}},
         {"/media/ann/STICK"}, 0},
        {"a stick mounted by hand under /mnt is offered",
         {{"/mnt/usb", "/dev/sdc1", 1}}, {"/mnt/usb"}, 0},
        {"media the desktop mounted are offered, not chosen, when the disk cannot be told",
         {{"/run/media/ann/CARD", "", -1}}, {"/run/media/ann/CARD"}, -1},
        {"two sticks: the user chooses",
         {{"/media/ann/A", "/dev/sdb1", 1}, {"/media/ann/B", "/dev/sdc1", 1}}, {"/media/ann/A", "/media/ann/B"}, -1},
        {"a fixed disk the desktop mounted under /media is left out",
         {{"/media/ann/Backup", "/dev/sda3", 0}}, {}, -1},
        {"an unknown mount elsewhere is left out",
         {{"/srv/share", "server:/share", -1}}, {}, -1},
        {"the one sure drive among unsure media is chosen",
         {{"/media/ann/OLD", "", -1}, {"/media/ann/STICK", "/dev/sdb1", 1}}, {"/media/ann/OLD", "/media/ann/STICK"}, 1},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE labels any failure with the case text, since all cases share one test.
        SCOPED_TRACE(c.what);
        const bw::DriveList l = list(c.volumes);
        EXPECT_EQ(l.drives, c.drives);
        // preselected indexes into drives: in the last case drives is {OLD, STICK} and 1 picks
        // STICK, the only volume known to be removable.
        EXPECT_EQ(l.preselected, c.preselected);
    }
}
