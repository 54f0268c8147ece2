/*
 * Records every canvas call as a CanvasOp instead of drawing, stamping each one with the current
 * page, font and orientation. Tests can then read back what a layout drew and measure it with the
 * header's simple metrics. Drawing calls between beginDoc and endDoc or abort are kept; outside
 * that span they are dropped. The paper of each page is noted when the page begins, so each op can
 * later be sized against the page it landed on.
 */
#include "print/RecordingCanvas.h"
#include "print/Utf8.h"

namespace bw::print {

bool RecordingCanvas::beginDoc(const std::string& title)
{
    printing_ = true;
    aborted_ = false;
    page_ = 1;
    // beginDoc restarts the page count and the paper list but keeps earlier ops, so a second
    // document's ops follow the first one's, with pages counted from 1 again.
    pagePaper_.assign(1, paper_);
    CanvasOp op(CanvasOp::Begin);
    op.text = title;
    record(op);
    return true;
}

void RecordingCanvas::newPage()
{
    if (!printing_) return;
    ++page_;
    pagePaper_.push_back(paper_);
    record(CanvasOp(CanvasOp::NewPage));
}

void RecordingCanvas::endDoc()
{
    if (!printing_) return;
    printing_ = false;
    record(CanvasOp(CanvasOp::End));
}

void RecordingCanvas::abort()
{
    if (!printing_) return;
    printing_ = false;
    aborted_ = true;
    record(CanvasOp(CanvasOp::Abort));
}

int RecordingCanvas::pageWidth() const
{
    double mm = orientation_ == Orientation::Portrait ? paper_.widthMm : paper_.heightMm;
    // A4 portrait at 300 dpi: 210 × 300 / 25.4 = 2480.3, so 2480 pixels; landscape swaps the two
    // sides.
    return static_cast<int>(mm * dpi_ / 25.4 + 0.5);
}

int RecordingCanvas::pageHeight() const
{
    double mm = orientation_ == Orientation::Portrait ? paper_.heightMm : paper_.widthMm;
    return static_cast<int>(mm * dpi_ / 25.4 + 0.5);
}

int RecordingCanvas::textWidth(const std::string& utf8) const
{
    // Halves round up: 10 pt at 96 dpi gives an em of 13, so three characters take (39 + 1) / 2 =
    // 20.
    return (utf8Length(utf8) * em() + 1) / 2;
}

void RecordingCanvas::textOut(int x, int y, const std::string& utf8)
{
    if (!printing_) return;
    CanvasOp op(CanvasOp::Text);
    op.x = x;
    op.y = y;
    op.text = utf8;
    // A box set by textBox belongs only to the next text drawn and is then cleared.
    if (boxPending_) {
        op.boxed = true;
        op.boxX = box_[0], op.boxY = box_[1], op.boxWidth = box_[2], op.boxHeight = box_[3];
        boxPending_ = false;
    }
    record(op);
}

void RecordingCanvas::textBox(int x, int y, int width, int height)
{
    boxPending_ = true;
    box_[0] = x, box_[1] = y, box_[2] = width, box_[3] = height;
}

int RecordingCanvas::widthOf(const CanvasOp& op) const
{
    return (utf8Length(op.text) * emFor(op.font) + 1) / 2;
}

int RecordingCanvas::emOf(const CanvasOp& op) const { return emFor(op.font); }

int RecordingCanvas::pageWidthOf(const CanvasOp& op) const
{
    // A page outside the list, such as page 0 before beginDoc, falls back to the current paper.
    const PaperSize p = op.page >= 1 && op.page <= int(pagePaper_.size()) ? pagePaper_[op.page - 1] : paper_;
    const double mm = op.orientation == Orientation::Portrait ? p.widthMm : p.heightMm;
    return static_cast<int>(mm * dpi_ / 25.4 + 0.5);
}

int RecordingCanvas::pageHeightOf(const CanvasOp& op) const
{
    const PaperSize p = op.page >= 1 && op.page <= int(pagePaper_.size()) ? pagePaper_[op.page - 1] : paper_;
    const double mm = op.orientation == Orientation::Portrait ? p.heightMm : p.widthMm;
    return static_cast<int>(mm * dpi_ / 25.4 + 0.5);
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2, LineStyle style, int widthPx, bool grey)
{
    if (!printing_) return;
    CanvasOp op(CanvasOp::Line);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.style = style;
    op.width = widthPx;
    op.grey = grey;
    record(op);
}

void RecordingCanvas::record(CanvasOp op)
{
    op.page = page_;
    op.font = font_;
    op.orientation = orientation_;
    ops_.push_back(std::move(op));
}

std::vector<CanvasOp> RecordingCanvas::texts(int page) const
{
    std::vector<CanvasOp> out;
    for (const auto& op : ops_)
        if (op.kind == CanvasOp::Text && op.page == page) out.push_back(op);
    return out;
}

std::vector<CanvasOp> RecordingCanvas::lines(int page) const
{
    std::vector<CanvasOp> out;
    for (const auto& op : ops_)
        if (op.kind == CanvasOp::Line && op.page == page) out.push_back(op);
    return out;
}

const CanvasOp* RecordingCanvas::findText(const std::string& s) const
{
    // Searches every page; the pointer refers into ops_ and may move when another op is recorded.
    for (const auto& op : ops_)
        if (op.kind == CanvasOp::Text && op.text == s) return &op;
    return nullptr;
}

} // namespace bw::print
