// Speed of the show reports of the largest show, printed into PDF files through the Qt
// printer canvas.
//
//   reportbench DATA_FOLDER
//
// Opens the sample club of the largest show (made once, shared with labelbench), then
// prints one "name: value unit" line per figure, each the median of three runs:
//   slips_pdf_ms     every exhibitor slip of the 25,000-entry show (three to a page)
//   index_pdf_ms     the exhibitor index on full pages, the entries read included
//   exhibitor_slips  slips printed in each run
#include <QGuiApplication>
#include <QPrinter>

#include <iostream>

#include "BenchTiming.h"
#include "LargestShow.h"
#include "print/qt/PrinterCanvas.h"
#include "reports/ExhibitorIndex.h"
#include "reports/ExhibitorSlips.h"
#include "xbase/Table.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: reportbench DATA_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QGuiApplication app(qargc, argv);
    bw::Tdmod m;
    if (!bwbench::openLargestShow(m, argv[1], "reportbench")) return 1;

    const QString pdf = QString::fromStdString((fs::path(argv[1]) / "report.pdf").string());
    int slips = 0;
    const double slipsMs = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            auto printer = bw::print::makePdfPrinter(pdf);
            bw::print::PrinterCanvas canvas(*printer);
            bw::Slip_Order(m.TzDbf1, bw::SlipMode::All);
            slips = bw::Print_Slips(m, canvas, {}).slips;
        });
    });
    const double indexMs = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            auto printer = bw::print::makePdfPrinter(pdf);
            bw::print::PrinterCanvas canvas(*printer);
            m.TzDbf1.setHideDeleted(true);
            const auto exhibitors = bw::Collect_Exhibitors(m.TzDbf1);
            bw::Print_ExhibitorIndex(canvas, exhibitors, {}, {m.Get_ClubName(), bw::Show_DateLine(m)});
        });
    });
    std::cout << "slips_pdf_ms: " << slipsMs << " ms\n"
              << "index_pdf_ms: " << indexMs << " ms\n"
              << "exhibitor_slips: " << slips << " slips\n";
    return 0;
}
