// Speed of moving the largest show between two computers.
//
//   transferbench DATA_FOLDER
//
// Makes (once) under DATA_FOLDER/transfer the sample club with a show of 25,000 entries
// and a dog master of 100,000 dogs, then prints one "name: value unit" line per figure,
// each the median of 5 runs:
//   transfer_to_ms     the show, the shared tables and gendefs.ini copied to the transfer
//                      folder of a disk (DATA_FOLDER/transfer-disk, emptied first) and
//                      transinfo.txt written
//   transfer_from_ms   that folder read back into a second data root, every file there
//                      replaced and its old copy kept as .BAK
//   transfer_mb        the size of the files on the disk
//   copy_floor_ms      reference: the same files copied one by one with
//                      std::filesystem::copy_file
#include <filesystem>
#include <iostream>

#include "BenchTiming.h"
#include "LargestClub.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "transfer/FileSystem.h"
#include "transfer/Transfer.h"

namespace fs = std::filesystem;

namespace {

// Yes to every question: empty the disk's folder, replace a newer file.
class YesPrompter : public bw::SilentPrompter {
public:
    char Show_Message(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return 'Y';
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: transferbench DATA_FOLDER\n";
        return 2;
    }
    const fs::path pristine = fs::path(argv[1]) / "transfer";
    bwbench::makeLargestClubOnce(pristine);
    const fs::path disk = fs::path(argv[1]) / "transfer-disk";
    const fs::path into = fs::path(argv[1]) / "transfer-into";
    fs::create_directories(disk);
    fs::remove_all(into);
    fs::copy(pristine, into, fs::copy_options::recursive);

    YesPrompter yes;
    bw::LocalFileSystem files;
    bw::Tdmod from;
    from.setPrompter(&yes);
    from.dmodCreate(pristine.string());
    const std::string show = from.Get_LastShow();
    bool failed = false;
    const double to = bwbench::median(5, [&] {
        return bwbench::timed([&] {
            const bw::TransferReport r = bw::Transfer_ToDisk(from, files, show, disk.string());
            failed = failed || !r.failed.empty() || r.stopped;
        });
    });

    bw::Tdmod receiving;
    receiving.setPrompter(&yes);
    receiving.dmodCreate(into.string());
    const double back = bwbench::median(5, [&] {
        return bwbench::timed([&] {
            const std::optional<bw::DiskShow> found = bw::Read_DiskShow(receiving, disk.string());
            if (!found) {
                failed = true;
                return;
            }
            const bw::TransferReport r = bw::Transfer_FromDisk(receiving, files, *found);
            failed = failed || !r.failed.empty() || r.stopped;
        });
    });
    if (failed) {
        std::cerr << "transferbench: a transfer did not go through\n";
        return 1;
    }

    // The transfer folder's files, copied plainly as the floor of any transfer.
    std::vector<fs::path> onDisk;
    uintmax_t bytes = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(disk))
        if (e.is_regular_file()) {
            onDisk.push_back(e.path());
            bytes += e.file_size();
        }
    const fs::path floorCopy = fs::path(argv[1]) / "transfer-floor";
    const double floor = bwbench::median(5, [&] {
        fs::remove_all(floorCopy);
        fs::create_directories(floorCopy);
        return bwbench::timed([&] {
            for (const fs::path& p : onDisk) fs::copy_file(p, floorCopy / p.filename());
        });
    });
    fs::remove_all(floorCopy);

    std::cout << "transfer_to_ms: " << to << " ms\n"
              << "transfer_from_ms: " << back << " ms\n"
              << "transfer_mb: " << double(bytes) / (1024.0 * 1024.0) << " MB\n"
              << "copy_floor_ms: " << floor << " ms\n";
    return 0;
}
