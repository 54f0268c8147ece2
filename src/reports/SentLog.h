#pragma once

// The sent log of a show: one record per confirmation message the server took or
// refused (who, when, to which address, and the server's error), in the show's table
// catdata/<club><NNNNN>sent.dbf. Records are only ever added, and each is on disk before
// the next message goes, so the log tells what went even after a run was killed.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Tdmod;

struct SentRecord {
    std::string ownerKey;  // Owner_Key of the exhibitor
    std::string name;      // as the message greeted the exhibitor
    std::string email;     // the address the message went to
    std::string date;      // YYYYMMDD
    std::string time;      // HH:MM:SS
    bool delivered = false;  // the server took it; otherwise error holds the server's words
    std::string error;
};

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
