#pragma once

// A real SMTP server for the mail tests: aiosmtpd (Debian's python3-aiosmtpd) run by
// tests/mail/smtp_sink.py on a free port of 127.0.0.1 for as long as the object lives.
// Each message it takes is kept in its own folder under folder(): subject.txt, to.txt,
// from.txt, body.txt, envelope-to.txt, message.eml and the attachments, as Python's own
// e-mail parser reads them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace bwtest {

inline const std::string kSmtpSinkScript = bwtest::sourceDir() + "/tests/mail/smtp_sink.py";

class SmtpSink {
public:
    // Recipients whose address contains one of refuse are refused with a 550 reply. With
    // a login ("user:password") the server takes mail only after that login.
    explicit SmtpSink(const std::vector<std::string>& refuse = {}, const std::string& login = "")
    {
        std::string command = "exec /usr/bin/python3 " + kSmtpSinkScript + " serve " + dir_.file("messages");
        for (const std::string& r : refuse) command += " --refuse '" + r + "'";
        if (!login.empty()) command += " --login '" + login + "'";
        command += " >" + dir_.file("port") + " 2>" + dir_.file("log");
        server_ = popen(command.c_str(), "w");
        for (int i = 0; server_ && i < 200 && port_ == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string text = runCommand("cat " + dir_.file("port") + " 2>/dev/null");
            if (!text.empty() && text.back() == '\n') port_ = std::stoi(text);
        }
    }
    ~SmtpSink() { stop(); }
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    // 0 when the server did not start (log() says why).
    int port() const { return port_; }
    std::string log() const { return runCommand("cat " + dir_.file("log")); }
    // Closing its input ends the server once the messages it is taking are kept.
    void stop()
    {
        if (server_) pclose(server_);
        server_ = nullptr;
    }

    // The folders of the messages taken, in the order they arrived.
    std::vector<std::filesystem::path> messages() const
    {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "messages", ec)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Reads an .eml file as the server reads a message, into folder.
    static void parse(const std::string& eml, const std::string& folder)
    {
        runCommand("/usr/bin/python3 " + kSmtpSinkScript + " parse '" + eml + "' '" + folder + "'");
    }

private:
    TempDir dir_;
    FILE* server_ = nullptr;
    int port_ = 0;
};

} // namespace bwtest
