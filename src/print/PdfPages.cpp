#include "print/PdfPages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

namespace bw::print {

namespace {

struct Object {
    std::string_view text;  // "N 0 obj" .. "endobj", as in the file
    std::string_view head;  // the part before a stream's data: where references stand
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whole numbers of a text, each as it starts at pos; pos moves past it.
bool readNumber(std::string_view s, size_t& pos, long& value)
{
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\r' || s[pos] == '\n')) ++pos;
    const auto [end, ec] = std::from_chars(s.data() + pos, s.data() + s.size(), value);
    if (ec != std::errc()) return false;
    pos = size_t(end - s.data());
    return true;
}

// Every "N 0 R" of a text: position of N, its length, and N.
struct Reference {
    size_t at, length;
    long id;
};
std::vector<Reference> references(std::string_view s)
{
    std::vector<Reference> out;
    for (size_t r = s.find(" 0 R"); r != std::string_view::npos; r = s.find(" 0 R", r + 4)) {
        // "R" must end a word: not the start of a name such as "RGB".
        if (r + 4 < s.size() && std::isalnum(static_cast<unsigned char>(s[r + 4]))) continue;
        size_t start = r;
        while (start > 0 && isDigit(s[start - 1])) --start;
        if (start == r) continue;
        long id = 0;
        std::from_chars(s.data() + start, s.data() + r, id);
        out.push_back({start, r - start, id});
    }
    return out;
}

// The objects of the file by number, from its cross-reference table: each runs from its
// offset to the next object's (or to the table).
bool readObjects(std::string_view pdf, std::map<long, Object>& objects, long& root, long& info)
{
    const size_t startxref = pdf.rfind("startxref");
    if (startxref == std::string_view::npos) return false;
    size_t pos = startxref + 9;
    long xref = 0;
    if (!readNumber(pdf, pos, xref) || xref <= 0 || size_t(xref) >= pdf.size()) return false;
    if (pdf.substr(size_t(xref), 4) != "xref") return false;
    pos = size_t(xref) + 4;
    long first = 0, count = 0;
    if (!readNumber(pdf, pos, first) || !readNumber(pdf, pos, count)) return false;
    std::vector<std::pair<size_t, long>> starts;  // offset, object number
    for (long i = 0; i < count; ++i) {
        long offset = 0, generation = 0;
        if (!readNumber(pdf, pos, offset) || !readNumber(pdf, pos, generation)) return false;
        while (pos < pdf.size() && pdf[pos] == ' ') ++pos;
        if (pos >= pdf.size()) return false;
        const char kind = pdf[pos++];
        if (kind == 'n') {
            if (generation != 0 || offset <= 0 || size_t(offset) >= size_t(xref)) return false;
            starts.emplace_back(size_t(offset), first + i);
        }
    }
    const size_t trailer = pdf.find("trailer", pos);
    if (trailer == std::string_view::npos || pdf.substr(pos, trailer - pos).find("xref") != std::string_view::npos)
        return false;  // a second table: an updated file
    std::sort(starts.begin(), starts.end());
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1].first : size_t(xref);
        Object o;
        o.text = pdf.substr(starts[i].first, end - starts[i].first);
        const size_t stream = o.text.find(">>\nstream\n");
        o.head = stream == std::string_view::npos ? o.text : o.text.substr(0, stream + 2);
        const std::string header = std::to_string(starts[i].second) + " 0 obj";
        if (o.text.substr(0, header.size()) != header) return false;
        objects[starts[i].second] = o;
    }
    const std::string_view tail = pdf.substr(trailer);
    for (const Reference& r : references(tail)) {
        const std::string_view before = tail.substr(0, r.at);
        if (before.size() >= 6 && before.substr(before.size() - 6) == "/Root ") root = r.id;
        if (before.size() >= 6 && before.substr(before.size() - 6) == "/Info ") info = r.id;
    }
    return root > 0 && objects.count(root);
}

// The first reference after a key in an object's dictionary; 0 when none.
long referenceAfter(const Object& o, std::string_view key)
{
    const size_t at = o.head.find(key);
    if (at == std::string_view::npos) return 0;
    for (const Reference& r : references(o.head))
        if (r.at > at) return r.id;
    return 0;
}

} // namespace

std::vector<std::string> splitPdfPages(const std::string& file, const std::vector<int>& pagesPerPart)
{
    const std::string_view pdf(file);
    std::map<long, Object> objects;
    long root = 0, info = 0;
    if (!readObjects(pdf, objects, root, info)) return {};
    const long pagesId = referenceAfter(objects[root], "/Pages");
    if (!objects.count(pagesId)) return {};
    const Object& pages = objects[pagesId];
    const size_t kids = pages.head.find("/Kids");
    if (kids == std::string_view::npos) return {};
    const size_t kidsEnd = pages.head.find(']', kids);
    std::vector<long> pageIds;
    for (const Reference& r : references(pages.head.substr(kids, kidsEnd - kids))) pageIds.push_back(r.id);
    long total = 0;
    for (int n : pagesPerPart) {
        if (n < 1) return {};
        total += n;
    }
    if (total != long(pageIds.size())) return {};

    const std::string_view header = pdf.substr(0, pdf.find("1 0 obj") == std::string_view::npos ? 0 : pdf.find("1 0 obj"));
    std::vector<std::string> parts;
    size_t nextPage = 0;
    for (int n : pagesPerPart) {
        const std::vector<long> mine(pageIds.begin() + long(nextPage), pageIds.begin() + long(nextPage) + n);
        nextPage += size_t(n);
        // Every object the pages reach, the page tree above them left out.
        std::set<long> used;
        std::vector<long> todo(mine.begin(), mine.end());
        while (!todo.empty()) {
            const long id = todo.back();
            todo.pop_back();
            if (id == pagesId || !used.insert(id).second) continue;
            const auto it = objects.find(id);
            if (it == objects.end()) return {};
            for (const Reference& r : references(it->second.head)) todo.push_back(r.id);
        }
        // Numbered anew: the information, the catalogue, the page tree, then the rest in
        // the order of the file's numbers.
        std::map<long, long> number;
        long next = 1;
        const long newInfo = info > 0 && objects.count(info) ? next++ : 0;
        const long newRoot = next++;
        const long newPages = next++;
        for (long id : used) number[id] = next++;
        number[pagesId] = newPages;

        std::string out(header);
        std::vector<size_t> offsets(size_t(next), 0);
        auto renumbered = [&](long id, const Object& o) {
            offsets[size_t(number.count(id) ? number[id] : 0)] = out.size();
            std::string head;
            size_t copied = 0;
            for (const Reference& r : references(o.head)) {
                head.append(o.head.substr(copied, r.at - copied));
                head += std::to_string(number.count(r.id) ? number[r.id] : 0);
                copied = r.at + r.length;
            }
            head.append(o.head.substr(copied));
            // The object's own number.
            const size_t space = head.find(' ');
            out += std::to_string(number[id]) + head.substr(space);
            out.append(o.text.substr(o.head.size()));
        };
        if (newInfo) {
            number[info] = newInfo;
            renumbered(info, objects[info]);
        }
        offsets[size_t(newRoot)] = out.size();
        out += std::to_string(newRoot) + " 0 obj\n<<\n/Type /Catalog\n/Pages " + std::to_string(newPages) +
               " 0 R\n>>\nendobj\n";
        offsets[size_t(newPages)] = out.size();
        out += std::to_string(newPages) + " 0 obj\n<<\n/Type /Pages\n/Kids \n[\n";
        for (long id : mine) out += std::to_string(number[id]) + " 0 R\n";
        out += "]\n/Count " + std::to_string(mine.size()) + "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
        for (long id : used) renumbered(id, objects[id]);

        const size_t xref = out.size();
        out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
        char line[32];
        for (long i = 1; i < next; ++i) {
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[size_t(i)]);
            out += line;
        }
        out += "trailer\n<<\n/Size " + std::to_string(next) + " \n" +
               (newInfo ? "/Info " + std::to_string(newInfo) + " 0 R\n" : std::string()) + "/Root " +
               std::to_string(newRoot) + " 0 R\n>>\nstartxref\n" + std::to_string(xref) + " \n%%EOF\n";
        parts.push_back(std::move(out));
    }
    return parts;
}

} // namespace bw::print
