#pragma once

#include <csignal>
#include <sys/resource.h>

namespace bwtest {

// While it lives, every write of this process into a file fails as on a full disk (the
// file size limit is set to one byte; the signal such a write raises is ignored), so
// the table engine reports the write as failed. Works for root too, unlike a read-only
// file. Writes to pipes and terminals (the test's own output) are not affected.
class WritesFail {
public:
    WritesFail()
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = before_;
        low.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~WritesFail()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signalBefore_);
    }
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;

private:
    rlimit before_{};
    void (*signalBefore_)(int) = nullptr;
};

} // namespace bwtest
