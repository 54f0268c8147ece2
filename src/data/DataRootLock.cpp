#include "data/DataRootLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "data/DataRoot.h"

namespace bw {

namespace {

int openFolder(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int lockNow(int fd, int how)
{
    int rc;
    do rc = ::flock(fd, how | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

} // namespace

DataRootLock::~DataRootLock() { release(); }

bool DataRootLock::open(const std::string& dataRoot)
{
    if (fd_ >= 0 && root_ == dataRoot) return true;
    release();
    fd_ = openFolder(dataRoot);
    if (fd_ < 0) return false;
    root_ = dataRoot;
    return true;
}

void DataRootLock::share(const std::string& dataRoot)
{
    if (fd_ >= 0 && root_ == dataRoot && !alone_) return;
    if (!open(dataRoot)) return;
    // A program that holds the folder alone (a transfer under way) is waited for only
    // as long as it takes to see it: the start then goes on, and the tables' own locks
    // refuse what is in use.
    lockNow(fd_, LOCK_SH);
    alone_ = false;
}

void DataRootLock::takeAlone(const std::string& dataRoot)
{
    if (alone_ && root_ == dataRoot) return;
    const bool wasShared = fd_ >= 0 && root_ == dataRoot;
    if (!open(dataRoot)) throw DataError("Cannot open the data folder " + dataRoot + ".");
    const int err = lockNow(fd_, LOCK_EX);
    if (err == 0) {
        alone_ = true;
        return;
    }
    if (err != EWOULDBLOCK) return;  // the file system cannot lock a folder
    // Turning a shared lock into one held alone may drop it on the way: take it back.
    if (wasShared) lockNow(fd_, LOCK_SH);
    else release();
    throw DataError("Another program is working on the data folder " + dataRoot +
                    ". Close it, then start this again.");
}

void DataRootLock::shareAgain()
{
    if (!alone_) return;
    lockNow(fd_, LOCK_SH);
    alone_ = false;
}

void DataRootLock::release()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    root_.clear();
    alone_ = false;
}

bool DataRootLock::nobodyElseIn(const std::string& dataRoot)
{
    const int fd = openFolder(dataRoot);
    if (fd < 0) return false;
    const int err = lockNow(fd, LOCK_EX);
    ::close(fd);
    return err == 0;
}

AloneInDataRoot::AloneInDataRoot(DataRootLock& lock, const std::string& dataRoot)
    : lock_(lock), wasAlone_(lock.alone())
{
    lock_.takeAlone(dataRoot);
}

AloneInDataRoot::~AloneInDataRoot()
{
    if (!wasAlone_) lock_.shareAgain();
}

} // namespace bw
