/*
 * Builds the document model paragraph by paragraph. setFont and the tab and indent setters change
 * settings that addLine copies into each new paragraph, so a setting reaches only the lines added
 * after it. Reading back joins the run texts of each paragraph, either as a list or as one string
 * with '\n' between paragraphs.
 */
#include "print/RichDoc.h"

#include <cmath>

namespace bw::print {

std::string Paragraph::text() const
{
    std::string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

bool Paragraph::rightTab(double stopPt) const
{
    // Stops are compared within 0.01 pt rather than exactly, since both lists hold doubles; e.g.
    // 180.004 matches a right stop of 180.
    for (double t : rightTabStopsPt)
        if (std::abs(t - stopPt) < 0.01) return true;
    return false;
}

void RichDoc::clear()
{
    *this = RichDoc();
}

void RichDoc::setFont(const std::string& name, double points, bool bold, bool italic, bool underline)
{
    format_ = CharFormat{name, points, bold, italic, underline};
}

void RichDoc::addLine(const std::string& utf8)
{
    size_t start = 0;
    while (true) {
        // An empty input or a trailing '\n' still yields a paragraph: "a\n" gives "a" and "". Each
        // paragraph holds exactly one run, which keeps runs never empty.
        size_t end = utf8.find('\n', start);
        std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Stripping one '\r' lets text with "\r\n" breaks give the same paragraphs as text with
        // '\n' breaks.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Paragraph p;
        p.runs.push_back({line, format_});
        p.leftIndentPt = leftIndent_;
        p.tabStopsPt = tabStops_;
        p.rightTabStopsPt = rightTabs_;
        paragraphs_.push_back(std::move(p));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

std::vector<std::string> RichDoc::lines() const
{
    std::vector<std::string> out;
    out.reserve(paragraphs_.size());
    for (const auto& p : paragraphs_) out.push_back(p.text());
    return out;
}

std::string RichDoc::plainText() const
{
    std::string s;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i) s += '\n';
        s += paragraphs_[i].text();
    }
    return s;
}

} // namespace bw::print
