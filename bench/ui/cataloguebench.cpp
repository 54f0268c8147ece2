// Speed of the show catalogue of the largest show: the booklet of every section printed
// into a PDF file through the Qt printer canvas, beside LibreOffice turning the saved
// preview document of the same catalogue into a PDF (the way a secretary would otherwise
// make one), and the preview of the largest section built and shown in the rich-text
// window.
//
//   cataloguebench DATA_FOLDER
//
// Makes (once) under DATA_FOLDER/catalogue the sample club with a show of 25,000 entries,
// 100,000 dogs and 903 classes, opens the show as the program does, then prints:
//   catalogue_pdf_ms        compile the catalogue and print the booklet of every section
//                           to PDF (what brindlewick-cli print catalogue does); median of 3
//   catalogue_pdf_pages     sheets of that PDF
//   catalogue_pdf_peak_mb   peak resident memory of the process after the PDF runs
//   lo_catalogue_pdf_ms     LibreOffice (soffice --headless --convert-to pdf) on the saved
//                           preview RTF of every section; once (CPU time of the child, or
//                           elapsed time with BW_BENCH_CLOCK=wall); absent without soffice
//                           or with BW_BENCH_NO_LO=1 (when profiling the others)
//   marked_catalogue_pdf_ms the same with the results of the first day printed in
//   results_entry_ms        one class's five placings and an absentee saved as the results
//                           window saves them (the busiest class, cleared between rounds);
//                           median of 5
//   catalogue_preview_ms    build the preview of the largest section and show it in the
//                           rich-text window; median of 3
#include <QApplication>
#include <QPrinter>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "BenchTiming.h"
#include "LargestClub.h"
#include "catalogue/Booklet.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CataloguePreview.h"
#include "catalogue/CatalogueSource.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "entries/ShowLifecycle.h"
#include "print/Rtf.h"
#include "print/qt/ListingWindow.h"
#include "print/qt/PrinterCanvas.h"
#include "results/ResultsReports.h"
#include "results/ResultsSession.h"
#include "results/ResultsTable.h"
#include "sample/SampleClub.h"

namespace fs = std::filesystem;

namespace {

double childCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

bool wallClock()
{
    const char* c = std::getenv("BW_BENCH_CLOCK");
    return c && std::string(c) == "wall";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: cataloguebench DATA_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QApplication app(qargc, argv);
    bw::print::installFontSubstitutes();

    const fs::path root = fs::path(argv[1]) / "catalogue";
    bwbench::makeLargestClubOnce(root);
    bw::Tdmod m;
    m.dmodCreate(root.string());
    const std::string show = m.Get_LastShow();
    if (bw::Open_ExistingShow(m, show) != bw::OpenShowResult::Opened) {
        std::cerr << "cataloguebench: cannot open " << show << "\n";
        return 1;
    }

    // Every section in catalogue order with all its groups, as print catalogue does.
    bw::Build_Catalog(m, m.show.clubId, m.show.showNum);
    std::vector<bw::BookletSection> sections;
    size_t largest = 0, largestRecords = 0;
    {
        bw::CatalogueSource source(m);
        for (const std::string& tab : bw::Catalogue_Tabs(m)) {
            const std::string name = bw::trimRight(tab);
            bool seen = false;
            for (const auto& s : sections) seen = seen || s.section == name;
            if (seen) continue;
            bw::BookletSection s{name, {}};
            for (const auto& g : bw::Catalogue_Groups(m, name)) s.groups.push_back(g.code);
            if (source.recordCount(s.groups) > largestRecords) {
                largestRecords = source.recordCount(s.groups);
                largest = sections.size();
            }
            sections.push_back(std::move(s));
        }
    }

    const fs::path pdf = fs::path(argv[1]) / "catalogue.pdf";
    int pages = 0;
    const double printed = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            bw::CatalogueSource source = bw::Compile_Catalogue(m);
            auto printer = bw::print::makePdfPrinter(QString::fromStdString(pdf.string()));
            bw::print::PrinterCanvas canvas(*printer);
            bw::Print_Booklet(canvas, source, {}, sections);
        });
    });
    if (FILE* info = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r")) {
        char line[256];
        while (fgets(line, sizeof line, info))
            if (std::string(line).rfind("Pages:", 0) == 0) pages = std::atoi(line + 6);
        pclose(info);
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::cout << "catalogue_pdf_ms: " << printed << " ms\n"
              << "catalogue_pdf_pages: " << pages << " sheets\n"
              << "catalogue_pdf_peak_mb: " << self.ru_maxrss / 1024 << " MB\n";

    // The marked catalogue: the same booklet with the results of the first day printed in
    // (given once to the bench's show, as the sample club's show has them).
    if (bw::results::ResultsTable(m).results().classes.empty()) bw::sample::addFirstDayResults(m, m.show.showNum);
    const double marked = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            bw::CatalogueSource source = bw::Compile_Catalogue(m);
            const bw::CatalogueMarks marks = bw::results::catalogueMarks(source, bw::results::ResultsTable(m).results());
            bw::BookletOptions o;
            o.marks = &marks;
            auto printer = bw::print::makePdfPrinter(QString::fromStdString(pdf.string()));
            bw::print::PrinterCanvas canvas(*printer);
            bw::Print_Booklet(canvas, source, o, sections);
        });
    });
    std::cout << "marked_catalogue_pdf_ms: " << marked << " ms\n";

    // One class's placings and absentees saved as the results window saves them when
    // Enter is pressed in each box: five placings and an absentee.
    {
        bw::results::ResultsSession session(m, bw::results::catalogueOrder(bw::results::ShowEntries(m)));
        long busiest = 0;
        for (long n : session.classes())
            if (session.entries().arms(n).size() > session.entries().arms(busiest).size()) busiest = n;
        const std::vector<std::string> arms = session.entries().arms(busiest);
        int round = 0;
        const double typed = bwbench::median(5, [&] {
            ++round;
            for (int p = 0; p < bw::results::kPlaces; ++p) session.setPlacing(busiest, p, "");
            session.setAbsent(busiest, "");
            std::string refused;
            const double ms = bwbench::timed([&] {
                for (int p = 0; p < bw::results::kPlaces; ++p)
                    refused += session.setPlacing(busiest, p, arms[size_t((p + round) % bw::results::kPlaces)]);
                refused += session.setAbsent(busiest, arms.back());
            });
            if (!refused.empty()) {
                std::cerr << "cataloguebench: " << refused << "\n";
                std::exit(1);
            }
            return ms;
        });
        std::cout << "results_entry_ms: " << typed << " ms\n";
    }

    // The same catalogue as the preview document, saved and converted by LibreOffice.
    std::vector<bw::PreviewSection> preview;
    for (const auto& s : sections) preview.push_back({s.section, s.groups});
    bw::print::RichDoc doc;
    {
        bw::CatalogueSource source(m);
        bw::Build_CataloguePreview(source, {}, preview, doc);
    }
    const fs::path rtf = fs::path(argv[1]) / "catalogue.rtf";
    bw::print::saveRtfFile(doc, rtf.string());
    if (!std::getenv("BW_BENCH_NO_LO") && std::system("command -v soffice >/dev/null 2>&1") == 0) {
        const std::string command = "cd '" + fs::path(argv[1]).string() +
                                    "' && soffice --headless --convert-to pdf catalogue.rtf >/dev/null 2>&1";
        const double childBefore = childCpuMs();
        const double wall = bwbench::timed([&] { std::system(command.c_str()); });
        const double lo = wallClock() ? wall : childCpuMs() - childBefore;
        std::cout << "lo_catalogue_pdf_ms: " << lo << " ms\n";
    }

    const double shown = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            bw::print::RichDoc section;
            bw::CatalogueSource source(m);
            bw::Build_CataloguePreview(source, {}, {preview[largest]}, section);
            bw::print::ListingConfig config;
            config.caption = "Exhibitor Catalog - PreView ";
            bw::print::ListingWindow window(config);
            window.setDocument(section);
            window.show();
            app.processEvents();
        });
    });
    std::cout << "catalogue_preview_ms: " << shown << " ms\n"
              << "catalogue_preview_section: " << preview[largest].section << " (" << largestRecords
              << " records)\n";
    return 0;
}
