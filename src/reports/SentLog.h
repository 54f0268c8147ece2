#pragma once

// The sent log of a show: one record per confirmation message the server took or
// refused (who, when, to which address, and the server's error), in the show's table
// catdata/<club><NNNNN>sent.dbf. Records are only ever added, and each is on disk before
// the next message goes, so the log tells what went even after a run was killed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Tables.h"

namespace bw {

class Tdmod;

// ownerkey (Owner_Key of the exhibitor), name (as the message greeted the exhibitor),
// email (the address it went to), sentdate (YYYYMMDD), senttime (HH:MM:SS), delivered
// (the server took it; otherwise error holds the server's words).
using SentRecord = tables::SentMail::Record;

class SentLog {
public:
    // Opens the open show's log, made when missing.
    explicit SentLog(Tdmod& m);
    ~SentLog();
    SentLog(const SentLog&) = delete;
    SentLog& operator=(const SentLog&) = delete;

    void add(const SentRecord& r);
    // Every record in the order written.
    std::vector<SentRecord> records() const;
    // The last record of each exhibitor, by owner key.
    std::map<std::string, SentRecord> latest() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace bw
