// Speed of the exhibit-number labels of the largest show, printed into a PDF file
// through the Qt printer canvas.
//
//   labelbench DATA_FOLDER
//
// Makes (once) under DATA_FOLDER/labels the sample club with a show of 25,000 entries,
// opens the show as the program does, then prints one "name: value unit" line per
// figure, each the median of three runs:
//   armbands_pdf_ms        25,000 labels on the parcel stock (6,250 landscape sheets)
//   armbands_shipping_ms   the same on the shipping stock (2,500 sheets)
//   armband_labels         labels printed in each run
#include <QGuiApplication>
#include <QPrinter>

#include <filesystem>
#include <iostream>

#include "BenchTiming.h"
#include "LargestShow.h"
#include "labels/Labels.h"
#include "print/qt/PrinterCanvas.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: labelbench DATA_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QGuiApplication app(qargc, argv);

    bw::Tdmod m;
    if (!bwbench::openLargestShow(m, argv[1], "labelbench")) return 1;

    const QString pdf = QString::fromStdString((fs::path(argv[1]) / "armbands.pdf").string());
    int labels = 0;
    auto run = [&](bw::labels::ArmbandStock stock) {
        return bwbench::timed([&] {
            auto printer = bw::print::makePdfPrinter(pdf);
            bw::print::PrinterCanvas canvas(*printer);
            labels = bw::labels::printArmbandLabels(m.TzDbf1, stock, canvas).labels;
        });
    };
    const double parcel = bwbench::median(3, [&] { return run(bw::labels::ArmbandStock::Parcel); });
    const double shipping = bwbench::median(3, [&] { return run(bw::labels::ArmbandStock::Shipping); });
    std::cout << "armbands_pdf_ms: " << parcel << " ms\n"
              << "armbands_shipping_ms: " << shipping << " ms\n"
              << "armband_labels: " << labels << " labels\n";
    return 0;
}
