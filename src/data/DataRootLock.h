#pragma once

#include <string>

namespace bw {

// The lock of a data root: an flock on the data root folder itself, so that taking it
// writes nothing (a data root on read-only media works) and the kernel drops it when the
// program dies. Every program working on the folder shares it for as long as it runs;
// a write that replaces the folder's files under every table (a transfer, a restore)
// takes it alone, so that no other program opens a table meanwhile.
//
// Where the file system cannot lock a folder, the lock is passed over: the program then
// works as it did before there was one.
class DataRootLock {
public:
    DataRootLock() = default;
    ~DataRootLock();
    DataRootLock(const DataRootLock&) = delete;
    DataRootLock& operator=(const DataRootLock&) = delete;

    // Takes the lock shared (other programs may share it too); nothing happens when the
    // folder does not exist. Another root given later moves the lock there.
    void share(const std::string& dataRoot);
    // Takes the lock for this program alone; the folder must exist. Throws DataError
    // "Another program is working on the data folder ..." when another program holds it,
    // shared or alone; the lock is then held shared again, as before the call.
    void takeAlone(const std::string& dataRoot);
    // From alone back to shared (nothing when not held alone).
    void shareAgain();
    void release();

    bool alone() const { return alone_; }

    // True when no program holds the lock of dataRoot at this moment (checked by taking
    // and dropping it alone at once); false too when the folder cannot be opened.
    static bool nobodyElseIn(const std::string& dataRoot);

private:
    bool open(const std::string& dataRoot);

    int fd_ = -1;
    std::string root_;
    bool alone_ = false;
};

// Holds a data root's lock alone for as long as it lives, for the module's own lock
// object; afterwards the lock is shared again (or released when it was not held).
class AloneInDataRoot {
public:
    AloneInDataRoot(DataRootLock& lock, const std::string& dataRoot);
    ~AloneInDataRoot();
    AloneInDataRoot(const AloneInDataRoot&) = delete;
    AloneInDataRoot& operator=(const AloneInDataRoot&) = delete;

private:
    DataRootLock& lock_;
    bool wasAlone_;
};

} // namespace bw
