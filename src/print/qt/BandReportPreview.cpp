/*
 * Shows a band report in a Qt print preview or prints it to a printer. The preview calls
 * printBandReportOn on each repaint, and each call draws through a PrinterCanvas with records
 * fetched afresh from the factory. openAtPageWidthFromTop attaches a TopKeeper. After each resize,
 * show or preview change, it scrolls the view back to its top-left corner until wheel, mouse, key
 * or action input marks it as moved.
 */
#include "print/qt/BandReportPreview.h"
#include "print/qt/PrintDialogs.h"

#include "print/qt/PrinterCanvas.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsView>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>

namespace bw::print {

int printBandReportOn(QPrinter& printer, const BandReportDef& def, const ReportRecordsFactory& records,
                      const std::string& printDate)
{
    PrinterCanvas canvas(printer);
    // The factory is called on each paint, so each repaint walks the records from the first.
    return printBandReport(canvas, def, records(), printDate);
}

namespace {

// Keeps a preview on the top of its first page while it is laid out and sized (the
// scene is otherwise shown from its middle), until the user moves it.
class TopKeeper : public QObject {
public:
    TopKeeper(QPrintPreviewDialog& dialog, QPrintPreviewWidget* preview, QGraphicsView* view)
        : QObject(&dialog), view_(view)
    {
        for (QWidget* w : {static_cast<QWidget*>(view), view->viewport(), static_cast<QWidget*>(view->verticalScrollBar()),
                           static_cast<QWidget*>(view->horizontalScrollBar())})
            w->installEventFilter(this);
        // Any triggered action of the dialog counts as the user moving the view, so later layout
        // changes no longer jump to the top.
        for (QAction* a : dialog.findChildren<QAction*>())
            connect(a, &QAction::triggered, this, [this] { moved_ = true; });
        connect(preview, &QPrintPreviewWidget::previewChanged, this, [this] { toTop(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress: moved_ = true; break;
        case QEvent::Resize:
        case QEvent::Show: toTop(); break;
        default: break;
        }
        // Returns false so every filtered event still reaches its widget.
        return false;
    }

private:
    void toTop()
    {
        if (moved_ || !view_) return;
        view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->minimum());
        view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->minimum());
    }

    QPointer<QGraphicsView> view_;
    bool moved_ = false;
};

} // namespace

void openAtPageWidthFromTop(QPrintPreviewDialog& dialog)
{
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (!preview) return;
    preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    if (auto* view = preview->findChild<QGraphicsView*>()) new TopKeeper(dialog, preview, view);
}

void previewBandReport(QWidget* parent, const BandReportDef& def, const ReportRecordsFactory& records,
                       const std::string& printDate)
{
    QPrinter& printer = jobPrinter(def.title, Orientation::Portrait, std::nullopt);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(QString::fromStdString(def.title));
    // def, records and printDate are captured by reference; they stay valid because exec blocks
    // until the dialog closes.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&](QPrinter* p) { printBandReportOn(*p, def, records, printDate); });
    openAtPageWidthFromTop(dlg);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

} // namespace bw::print
