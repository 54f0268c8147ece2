// Speed of the entry confirmations of the largest show e-mailed as a dry run: every
// exhibitor's message with the confirmation of each of the exhibitor's dogs attached as
// a PDF, written as .eml files.
//
//   confirmationbench DATA_FOLDER
//
// Opens the sample club of the largest show (made once, shared with labelbench), then
// prints one "name: value unit" line per figure, each the median of three runs:
//   confirmations_eml_ms     every exhibitor with an address, as .eml files with the PDF
//   confirmation_messages    messages written in each run
//   confirmations_pdf_ms     reference: the attached PDFs alone, made in memory one by
//                            one (each with its fonts embedded: the way before groups)
#include <QGuiApplication>

#include <filesystem>
#include <iostream>

#include "BenchTiming.h"
#include "LargestShow.h"
#include "print/RichDoc.h"
#include "print/qt/QtPdfMaker.h"
#include "reports/ConfirmationMail.h"
#include "reports/SentLog.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: confirmationbench DATA_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QGuiApplication app(qargc, argv);
    bw::Tdmod m;
    if (!bwbench::openLargestShow(m, argv[1], "confirmationbench")) return 1;

    const fs::path out = fs::path(argv[1]) / "confirmations";
    bw::ConfirmationRequest request;
    request.wording = bw::Default_ConfirmationTemplate();
    request.keepLog = false;
    int messages = 0;
    const double emlMs = bwbench::median(3, [&] {
        fs::remove_all(out);
        return bwbench::timed([&] {
            bw::EmlFolder folder(out.string());
            bw::print::QtPdfMaker pdf(0);
            const bw::ConfirmationResult r = bw::Send_Confirmations(m, request, folder, pdf, nullptr);
            if (!r.stopped.empty()) std::cerr << "confirmationbench: " << r.stopped << "\n";
            messages = folder.written();
        });
    });
    fs::remove_all(out);

    const bw::ReportSettings settings = bw::Read_ReportSettings(m);
    const std::vector<bw::ShowExhibitor> exhibitors = bw::Show_Exhibitors(m.TzDbf1);
    const double pdfMs = bwbench::median(3, [&] {
        return bwbench::timed([&] {
            bw::print::QtPdfMaker pdf;
            bw::print::RichDoc doc;
            bw::ClassNames names(m);
            bw::OwedLines owed(m, true);  // the show's fees worked out once, as a run does
            size_t bytes = 0;
            for (const bw::ShowExhibitor& ex : exhibitors) {
                if (ex.email.empty()) continue;
                bw::Build_ExhibitorConfirmation(m, settings, names, ex, doc, &owed);
                bytes += pdf.pdf(doc, bw::Confirmation_PrintSetup(m)).size();
            }
            if (bytes == 0) std::cerr << "confirmationbench: no PDF made\n";
        });
    });

    std::cout << "confirmations_eml_ms: " << emlMs << " ms\n"
              << "confirmation_messages: " << messages << " messages\n"
              << "confirmations_pdf_ms: " << pdfMs << " ms\n";
    return 0;
}
