#include "print/qt/QtPdfMaker.h"

#include <QFile>
#include <QPrinter>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "print/PdfPages.h"
#include "print/qt/PrinterCanvas.h"

namespace bw::print {

// The threads of a maker: each takes the next document waiting and makes it with a
// maker of its own.
struct QtPdfMaker::Workers {
    struct Job {
        std::vector<RichDoc> docs;
        RichPrintSetup setup;
        std::promise<std::vector<std::string>> made;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool closing = false;
    std::vector<std::thread> threads;

    explicit Workers(int count)
    {
        for (int i = 0; i < count; ++i) threads.emplace_back([this] { run(); });
    }

    ~Workers()
    {
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
        // Documents nobody made any more: their futures hear of it.
        for (Job& j : jobs) j.made.set_value({});
    }

    void run()
    {
        QtPdfMaker own(1);
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return closing || !jobs.empty(); });
            if (closing) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            try {
                job.made.set_value(own.pdfs(job.docs, job.setup));
            } catch (...) {
                job.made.set_exception(std::current_exception());
            }
        }
    }
};

QtPdfMaker::QtPdfMaker(int threads)
    : threads_(threads > 0 ? threads : std::clamp(int(std::thread::hardware_concurrency()), 1, 8))
{
}

QtPdfMaker::~QtPdfMaker() = default;

std::string QtPdfMaker::print(const std::vector<const RichDoc*>& docs, const RichPrintSetup& setup,
                              std::vector<int>& pages)
{
    if (!scratch_.isValid()) return {};
    const QString path = scratch_.filePath("document.pdf");
    if (!printer_) {
        // Qt's printing support is set up on the first printer made: one at a time.
        static std::mutex making;
        std::lock_guard lock(making);
        printer_ = makePdfPrinter(path);
        canvas_ = std::make_unique<PrinterCanvas>(*printer_);
    }
    printer_->setOutputFileName(path);
    pages = printRichDocs(*canvas_, docs, setup);
    if (pages.empty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The file stays for the next document: writing over it is cheaper than making a
    // new one each time.
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string QtPdfMaker::pdf(const RichDoc& doc, const RichPrintSetup& setup)
{
    std::vector<int> pages;
    return print({&doc}, setup, pages);
}

std::vector<std::string> QtPdfMaker::pdfs(const std::vector<RichDoc>& docs, const RichPrintSetup& setup)
{
    if (docs.size() <= 1) return PdfMaker::pdfs(docs, setup);
    std::vector<const RichDoc*> all;
    for (const RichDoc& d : docs) all.push_back(&d);
    std::vector<int> pages;
    const std::string whole = print(all, setup, pages);
    if (whole.empty()) return {};
    std::vector<std::string> parts = splitPdfPages(whole, pages);
    // A file this cannot split: each document alone.
    if (parts.size() != docs.size()) return PdfMaker::pdfs(docs, setup);
    return parts;
}

std::future<std::vector<std::string>> QtPdfMaker::pdfsLater(std::vector<RichDoc> docs, RichPrintSetup setup)
{
    if (threads_ <= 1) return PdfMaker::pdfsLater(std::move(docs), std::move(setup));
    if (!workers_) workers_ = std::make_unique<Workers>(threads_);
    std::future<std::vector<std::string>> made;
    {
        std::lock_guard lock(workers_->mutex);
        workers_->jobs.push_back({std::move(docs), std::move(setup), {}});
        made = workers_->jobs.back().made.get_future();
    }
    workers_->wake.notify_one();
    return made;
}

} // namespace bw::print
