#pragma once

#include <cstdint>
#include <string>

#include "xbase/DbfLayout.h"

namespace xbase {

// The memo file beside a table (.dbt for dBase, .fpt for FoxPro), read on demand. The
// table holds a block number per memo field; the memo sits at that block:
//   dBase III  512-byte blocks, the text ends at 0x1A;
//   dBase IV   block size in the file header (bytes 20-21), each memo starts with
//              FF FF 08 00 and its length (header included);
//   FoxPro     block size in the file header (big-endian, bytes 6-7), each memo starts
//              with its type (1 = text) and its length, big-endian.
// Nothing is ever written. A memo that runs past the end of the file is cut there.
class MemoFile {
public:
    MemoFile() = default;
    ~MemoFile();
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;

    // Looks for the memo file beside tablePath (same name, either extension, any case)
    // and opens it; false when there is none or it cannot be opened.
    bool open(const std::string& tablePath, dbf::MemoLayout layout);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // The name the memo file would have beside tablePath, for messages.
    static std::string expectedPath(const std::string& tablePath, dbf::MemoLayout layout);

    struct Memo {
        std::string bytes;
        bool binary = false; // FoxPro: not a text memo (picture, OLE object)
    };
    // The memo at block (0 is no memo). Empty when the block lies outside the file.
    Memo read(uint32_t block) const;

private:
    std::string readAt(uint64_t offset, uint64_t size) const;

    int fd_ = -1;
    std::string path_;
    dbf::MemoLayout layout_ = dbf::MemoLayout::None;
    uint64_t size_ = 0;
    uint32_t blockSize_ = 512;
};

} // namespace xbase
