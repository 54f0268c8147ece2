/*
 * Opens the band report preview with a timer armed to inspect the modal dialog once it is up. The
 * timer records whether the dialog is maximised, zoomed to page width and scrolled to its top,
 * then rejects it so previewBandReport returns. The record source counts its walks and rewinds the
 * shared cursor each time. The field's value callback logs every row it paints, so the log must
 * hold the three rows once per walk.
 */
#include "print/qt/BandReportPreview.h"

#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace bw::print;

// At page width the page is taller than the window: the preview shows it from its top
// (the scene's middle otherwise), until the user scrolls.
TEST(BandReportPreview, OpensMaximisedAtPageWidthAndPaintsTheRecordsFromTheFirst)
{
    BandReportDef d;
    d.title = "Verify Data Input";
    d.detail.heightMm = 10;
    std::vector<std::string> rows = {"one", "two", "three"};
    // Cursor shared by the field callback and the record walker; each walk resets it to 0 before
    // the first row is read.
    size_t at = 0;
    int walks = 0;
    std::vector<std::string> painted;
    d.detail.items.push_back(ReportItem::field(1, 0, 50, 5, {"Arial", 10}, [&] {
        painted.push_back(rows[at]);
        return rows[at];
    }));

    bool maximised = false, pageWidth = false, atTop = false, scrolls = false;
    // The timer fires from inside the preview's modal loop, so activeModalWidget is the dialog by
    // then; rejecting it ends that loop.
    QTimer::singleShot(100, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        maximised = dlg->windowState() & Qt::WindowMaximized;
        auto* view = dlg->findChild<QPrintPreviewWidget*>();
        pageWidth = view && view->zoomMode() == QPrintPreviewWidget::FitToWidth;
        if (auto* scene = view ? view->findChild<QGraphicsView*>() : nullptr) {
            const QScrollBar* bar = scene->verticalScrollBar();
            atTop = bar->value() == bar->minimum();
            scrolls = bar->maximum() > bar->minimum();
        }
        dlg->reject();
    });
    previewBandReport(nullptr, d, [&] {
        ++walks;
        at = 0;
        return ReportRecords{[&] { return at >= rows.size(); }, [&] { ++at; }};
    }, "11/12/2026");
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(pageWidth);
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(atTop);
    ASSERT_GE(walks, 1);
    // each painting walks all records from the first
    ASSERT_EQ(painted.size(), 3u * walks);
    EXPECT_EQ(painted[0], "one");
    EXPECT_EQ(painted.back(), "three");
}
