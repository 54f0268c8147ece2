// Speed of processing the largest show into its club's mailing list.
//
//   mailbench DATA_FOLDER
//
// Makes (once) under DATA_FOLDER/mail the sample club with a show of 25,000 entries,
// opens the show as the program does, then prints one "name: value unit" line per
// figure, each the median of several runs:
//   mail_process_ms        the show processed into an empty list (every exhibitor new)
//   mail_process_full_ms   the same show processed again into the full list (every
//                          exhibitor known, updated and the list written anew)
//   mail_records           the list's records after processing
//   entries_read_ms        reference: reading the entry fields the update reads
#include <filesystem>
#include <iostream>

#include "BenchTiming.h"
#include "data/Tdmod.h"
#include "entries/ShowLifecycle.h"
#include "mail/MailUpdate.h"
#include "sample/SampleClub.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: mailbench DATA_FOLDER\n";
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "mail";
    bw::sample::SampleSummary summary;
    if (!fs::exists(root / "gendefs.ini")) {
        bw::sample::SampleOptions options;
        options.dogs = 25000;
        options.entries = 25000;
        options.classes = 903;
        summary = bw::sample::makeSampleClub(root.string(), options);
    }

    bw::Tdmod m;
    m.dmodCreate(root.string());
    const std::string show = m.Get_LastShow();
    if (bw::Open_ExistingShow(m, show) != bw::OpenShowResult::Opened) {
        std::cerr << "mailbench: cannot open " << show << "\n";
        return 1;
    }
    m.Open_Mail(m.show.clubId);
    bw::mail::UpdateQuestions quiet;
    quiet.secondOwner = [](const bw::mail::SecondOwnerCase&, const bw::mail::ReplaceChoices& c) {
        return bw::mail::SecondOwnerAnswer{c};
    };
    quiet.longHistory = [](const std::string&, const std::string& h) { return std::optional<std::string>(h); };
    bw::mail::ReplaceChoices choices;

    const double empty = bwbench::median(5, [&] {
        m.Mail.zap();
        return bwbench::timed([&] { bw::mail::Update_MailList(m, m.TzDbf1, 1, choices, quiet); });
    });
    const double full = bwbench::median(5, [&] {
        return bwbench::timed([&] { bw::mail::Update_MailList(m, m.TzDbf1, 2, choices, quiet); });
    });
    const double read = bwbench::median(5, [&] {
        return bwbench::timed([&] {
            size_t bytes = 0;
            xbase::Table& e = m.TzDbf1;
            std::vector<int> numbers;
            for (const char* n : {"last", "first", "salutation", "owner2", "address1", "address2", "address3",
                                  "address4", "zip", "phone", "email"})
                numbers.push_back(e.fieldNumber(n));
            for (uint32_t r = 1; r <= e.recordCount(); ++r)
                for (int f : numbers) bytes += e.peek(f, r).size();
            if (bytes == 0) std::cerr << "nothing read\n";
        });
    });

    std::cout << "mail_process_ms: " << empty << " ms\n"
              << "mail_process_full_ms: " << full << " ms\n"
              << "mail_records: " << m.Mail.recordCount() << " records\n"
              << "entries_read_ms: " << read << " ms\n";
    return 0;
}
