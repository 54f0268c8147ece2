// Speed of the judging plan's printouts of the largest show, printed into PDF files
// through the Qt printer canvas.
//
//   judgingbench DATA_FOLDER
//
// Makes (once) and opens the sample club of the largest show with its judging plan,
// compiles its catalogue, then prints one "name: value unit" line per figure, each the
// median of three runs:
//   judges_books_pdf_ms  every judge's book: the plan and the catalogue's exhibit numbers
//                        read, the books printed
//   judging_schedule_pdf_ms  the judging schedule, the plan read included
//   judges_books_pages   pages of the books in each run
#include <QGuiApplication>
#include <QPrinter>

#include <iostream>

#include "BenchTiming.h"
#include "LargestClub.h"
#include "catalogue/Catalogue.h"
#include "data/Tdmod.h"
#include "entries/ShowLifecycle.h"
#include "judging/JudgesBooks.h"
#include "judging/JudgingPlan.h"
#include "judging/JudgingSchedule.h"
#include "print/Paper.h"
#include "print/qt/PrinterCanvas.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: judgingbench DATA_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QGuiApplication app(qargc, argv);
    const fs::path root = fs::path(argv[1]) / "judging";
    bwbench::makeLargestClubOnce(root, 25000);
    bw::Tdmod m;
    m.dmodCreate(root.string());
    if (bw::Open_ExistingShow(m, m.Get_LastShow()) != bw::OpenShowResult::Opened) {
        std::cerr << "judgingbench: cannot open " << m.Get_LastShow() << "\n";
        return 1;
    }
    bw::Build_Catalog(m, m.show.clubId, m.show.showNum);

    const QString pdf = QString::fromStdString((fs::path(argv[1]) / "judging.pdf").string());
    int pages = 0;
    const double booksMs = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            auto printer = bw::print::makePdfPrinter(pdf);
            bw::print::PrinterCanvas canvas(*printer);
            const bw::judging::Plan plan = bw::judging::loadPlan(m);
            pages = bw::judging::printJudgesBooks(canvas, bw::judging::judgesBooks(m, plan),
                                                  bw::judging::showTitles(m), bw::print::PaperSize::a4());
        });
    });
    const double scheduleMs = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            auto printer = bw::print::makePdfPrinter(pdf);
            bw::print::PrinterCanvas canvas(*printer);
            const bw::judging::Plan plan = bw::judging::loadPlan(m);
            bw::judging::printSchedule(canvas, plan, bw::judging::showTitles(m), bw::print::PaperSize::a4());
        });
    });
    std::cout << "judges_books_pdf_ms: " << booksMs << " ms\n"
              << "judging_schedule_pdf_ms: " << scheduleMs << " ms\n"
              << "judges_books_pages: " << pages << " pages\n";
    return 0;
}
