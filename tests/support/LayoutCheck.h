#pragma once

// The two checks every printout must pass on the recording canvas, each fault named with
// its page and texts:
// - every text lies on the paper, and inside the box its layout gave it (when it told one);
// - no two texts of a page overlap.
// A text covers, by the recording canvas's metrics, its width from x and the font's em
// from y; blanks at its ends cover nothing.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "print/RecordingCanvas.h"

namespace bwtest {

struct TextArea {
    const bw::print::CanvasOp* op;
    int left, top, right, bottom;
};

inline TextArea textArea(const bw::print::RecordingCanvas& c, const bw::print::CanvasOp& op)
{
    const size_t lead = op.text.find_first_not_of(' ');
    const size_t last = op.text.find_last_not_of(' ');
    bw::print::CanvasOp inked = op;
    inked.text = op.text.substr(0, lead);
    const int before = lead == std::string::npos ? 0 : c.widthOf(inked);
    inked.text = lead == std::string::npos ? std::string() : op.text.substr(lead, last - lead + 1);
    const int x = op.x + before;
    return {&op, x, op.y, x + c.widthOf(inked), op.y + c.emOf(op)};
}

inline std::string describe(const TextArea& a)
{
    std::ostringstream s;
    s << "\"" << a.op->text << "\" (" << a.op->font.points << " pt) at " << a.left << "," << a.top << "-" << a.right
      << "," << a.bottom;
    return s.str();
}

// Every fault found, at most `limit`; empty when the printout passes.
inline std::vector<std::string> layoutFaults(const bw::print::RecordingCanvas& c, size_t limit = 12)
{
    std::vector<std::string> faults;
    auto fault = [&](int page, const std::string& what) {
        if (faults.size() < limit) faults.push_back("page " + std::to_string(page) + ": " + what);
    };
    std::vector<std::vector<TextArea>> pages(c.pageCount() + 1);
    for (const auto& op : c.ops()) {
        if (op.kind != bw::print::CanvasOp::Text || op.text.find_first_not_of(' ') == std::string::npos) continue;
        const TextArea a = textArea(c, op);
        if (a.left < 0 || a.top < 0 || a.right > c.pageWidthOf(op) || a.bottom > c.pageHeightOf(op))
            fault(op.page, describe(a) + " leaves the paper (" + std::to_string(c.pageWidthOf(op)) + " x " +
                               std::to_string(c.pageHeightOf(op)) + ")");
        else if (op.boxed && (a.left < op.boxX || a.top < op.boxY || a.right > op.boxX + op.boxWidth ||
                              a.bottom > op.boxY + op.boxHeight))
            fault(op.page, describe(a) + " leaves its box " + std::to_string(op.boxX) + "," + std::to_string(op.boxY) +
                               "-" + std::to_string(op.boxX + op.boxWidth) + "," +
                               std::to_string(op.boxY + op.boxHeight));
        if (op.page >= 0 && op.page < int(pages.size())) pages[op.page].push_back(a);
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        auto& areas = pages[p];
        std::sort(areas.begin(), areas.end(), [](const TextArea& a, const TextArea& b) { return a.top < b.top; });
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size() && areas[j].top < areas[i].bottom; ++j)
                if (areas[i].left < areas[j].right && areas[j].left < areas[i].right)
                    fault(int(p), describe(areas[i]) + " overlaps " + describe(areas[j]));
    }
    return faults;
}

} // namespace bwtest
