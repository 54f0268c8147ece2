// Speed of the fees report of the largest show.
//
//   feesbench DATA_FOLDER
//
// Makes (once, under DATA_FOLDER/fees) the sample club of the largest show, 25,000
// entries with its fee schedule and payments, opens it as the program does, and prints
// one "name: value unit" line per figure, each the median of three runs:
//   fees_report_ms   the fees report as `print fees` makes it: every entry's fees, the
//                    payments, each exhibitor's balance, the document, printed into a PDF
//   fees_csv_ms      the same worked out and written as the spreadsheet (export fees)
//   fees_exhibitors  exhibitors in the report
#include <QGuiApplication>
#include <QPrinter>

#include <iostream>

#include "BenchTiming.h"
#include "LargestClub.h"
#include "data/Tdmod.h"
#include "entries/ShowLifecycle.h"
#include "fees/FeesReport.h"
#include "print/Paper.h"
#include "print/RichDoc.h"
#include "print/RichTextPrinter.h"
#include "print/qt/PrinterCanvas.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: feesbench DATA_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QGuiApplication app(qargc, argv);
    // A folder of its own: a club made before the sample took fees would have none.
    const fs::path root = fs::path(argv[1]) / "fees";
    bwbench::makeLargestClubOnce(root, 25000);
    bw::Tdmod m;
    m.dmodCreate(root.string());
    if (bw::Open_ExistingShow(m, m.Get_LastShow()) != bw::OpenShowResult::Opened) {
        std::cerr << "feesbench: cannot open the show\n";
        return 1;
    }

    const QString pdf = QString::fromStdString((fs::path(argv[1]) / "fees.pdf").string());
    size_t exhibitors = 0;
    const double reportMs = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            auto printer = bw::print::makePdfPrinter(pdf);
            bw::print::PrinterCanvas canvas(*printer);
            const bw::FeesLedger ledger = bw::Build_FeesLedger(m);
            exhibitors = ledger.exhibitors.size();
            bw::print::RichDoc doc;
            bw::Build_FeesReport(m, ledger, doc);
            bw::print::RichPrintSetup setup;
            setup.title = "Fees and Payments";
            setup.paper = bw::print::paperNamed(m.prefs.paper);
            bw::print::printRichDoc(canvas, doc, setup);
        });
    });
    const std::string csv = (fs::path(argv[1]) / "fees.csv").string();
    const double csvMs = bwbench::median(3, [&] { return bwbench::timed([&] { bw::Export_Fees(m, csv); }); });
    std::cout << "fees_report_ms: " << reportMs << " ms\n"
              << "fees_csv_ms: " << csvMs << " ms\n"
              << "fees_exhibitors: " << exhibitors << " exhibitors\n";
    return 0;
}
