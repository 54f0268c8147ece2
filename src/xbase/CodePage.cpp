#include "xbase/CodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <locale.h>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace xbase {

namespace {

// Every code page with the language-driver byte the program writes for it (the first
// byte dBase and FoxPro use for it).
struct CodePageInfo {
    CodePage cp;
    const char* name; // as iconv knows it
    uint8_t driver;
};
constexpr CodePageInfo kCodePages[] = {
    {CodePage::CP850, "CP850", 0x02},   {CodePage::CP437, "CP437", 0x01},
    {CodePage::CP1252, "CP1252", 0x03}, {CodePage::CP852, "CP852", 0x64},
    {CodePage::CP857, "CP857", 0x6B},   {CodePage::CP860, "CP860", 0x24},
    {CodePage::CP861, "CP861", 0x67},   {CodePage::CP863, "CP863", 0x6C},
    {CodePage::CP865, "CP865", 0x66},   {CodePage::CP866, "CP866", 0x65},
    {CodePage::CP737, "CP737", 0x6A},   {CodePage::CP874, "CP874", 0x7C},
    {CodePage::CP1250, "CP1250", 0xC8}, {CodePage::CP1251, "CP1251", 0xC9},
    {CodePage::CP1253, "CP1253", 0xCB}, {CodePage::CP1254, "CP1254", 0xCA},
    {CodePage::CP1255, "CP1255", 0x7D}, {CodePage::CP1256, "CP1256", 0x7E},
    {CodePage::CP1257, "CP1257", 0xCC}, {CodePage::CP932, "CP932", 0x7B},
    {CodePage::CP936, "CP936", 0x7A},   {CodePage::CP949, "CP949", 0x79},
    {CodePage::CP950, "CP950", 0x78},
};
constexpr size_t kCodePageCount = sizeof kCodePages / sizeof kCodePages[0];

// The list is in the order of the enum, so a code page is its own index.
constexpr bool inEnumOrder()
{
    for (size_t i = 0; i < kCodePageCount; ++i)
        if (size_t(kCodePages[i].cp) != i) return false;
    return true;
}
static_assert(inEnumOrder());

size_t indexOf(CodePage cp)
{
    size_t i = size_t(cp);
    return i < kCodePageCount ? i : 0;
}

const CodePageInfo& info(CodePage cp)
{
    return kCodePages[indexOf(cp)];
}

const char* iconvName(CodePage cp)
{
    return info(cp).name;
}

// Latin Extended-A (U+0100..U+017F) with the accents taken off. glibc's own
// transliteration of these letters depends on the process locale (the plain "C" locale
// has none), so the engine carries them itself and stores the same bytes everywhere.
constexpr char kLatinExtendedA[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(sizeof(kLatinExtendedA) == 0x80 + 1);

// Everything the engine needs of one code page, built once from iconv:
// the UTF-8 text of every byte, the way back, and the capital of every byte.
struct Tables {
    std::array<std::string, 256> utf8;
    std::unordered_map<char32_t, unsigned char> fromUnicode;
    std::array<unsigned char, 256> upper;
};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at s[i], advancing i. Invalid sequences give U+FFFD and
// advance by one byte, so any input ends.
char32_t decodeUtf8(std::string_view s, size_t& i)
{
    unsigned char b = s[i];
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cb = s[i + k];
        if ((cb & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

// The capital of a Unicode letter of the Latin-1, Latin Extended-A, Greek and Cyrillic
// ranges (what the code pages hold); other characters keep their case.
char32_t latinUpper(char32_t c)
{
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20; // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;               // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs capital/small on even/odd code points, except the
        // block from U+0139 to U+0148 and U+0179 to U+017E where they are odd/even.
        bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        bool isSmall = oddCapitals ? (c % 2 == 0) : (c % 2 == 1);
        return isSmall ? c - 1 : c;
    }
    return c;
}

Tables buildTables(CodePage cp)
{
    Tables t;
    iconv_t cd = iconv_open("UTF-8", iconvName(cp));
    for (int b = 0; b < 256; ++b) {
        std::string out;
        if (cd != iconv_t(-1)) {
            char in = char(b);
            char buf[8];
            char* inp = &in;
            size_t inLeft = 1;
            char* outp = buf;
            size_t outLeft = sizeof buf;
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1))
                out.assign(buf, outp - buf);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        // A byte iconv leaves undefined (CP1252 has five) reads as the Latin-1
        // character of the same number, so that reading never fails.
        if (out.empty()) appendUtf8(out, char32_t(b));
        t.utf8[b] = out;
    }
    if (cd != iconv_t(-1)) iconv_close(cd);

    std::array<char32_t, 256> unicode{};
    for (int b = 255; b >= 0; --b) {
        size_t i = 0;
        unicode[b] = decodeUtf8(t.utf8[b], i);
        t.fromUnicode[unicode[b]] = (unsigned char)b; // lowest byte wins on duplicates
    }
    // upper(): the code page's own capital of every small letter it holds. Letters
    // whose capital the code page lacks (CP437 has no capital for a-grave, for
    // example) stay as they are. This is the collation of a dBase language driver for
    // these code pages; plain ASCII works the same as everywhere.
    for (int b = 0; b < 256; ++b) {
        t.upper[b] = (unsigned char)b;
        char32_t up = latinUpper(unicode[b]);
        if (up != unicode[b]) {
            auto it = t.fromUnicode.find(up);
            if (it != t.fromUnicode.end()) t.upper[b] = it->second;
        }
    }
    return t;
}

// Built on first use, once per code page; reading a table costs one atomic load here.
const Tables& tables(CodePage cp)
{
    static std::array<std::once_flag, kCodePageCount> once;
    static std::array<std::unique_ptr<Tables>, kCodePageCount> built;
    size_t i = indexOf(cp);
    std::call_once(once[i], [&] { built[i] = std::make_unique<Tables>(buildTables(kCodePages[i].cp)); });
    return *built[i];
}

// glibc transliterates through the current locale's tables; "C.UTF-8" carries the
// general ones (curly quotes, dashes, the euro sign, letters with accents).
std::string translitWithIconv(char32_t c, CodePage cp)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    static locale_t utf8Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    locale_t previous = utf8Locale ? uselocale(utf8Locale) : locale_t(0);

    std::string result;
    std::string target = std::string(iconvName(cp)) + "//TRANSLIT";
    iconv_t cd = iconv_open(target.c_str(), "UTF-8");
    if (cd != iconv_t(-1)) {
        std::string in;
        appendUtf8(in, c);
        char buf[32];
        char* inp = in.data();
        size_t inLeft = in.size();
        char* outp = buf;
        size_t outLeft = sizeof buf;
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0)
            result.assign(buf, outp - buf);
        iconv_close(cd);
    }
    if (utf8Locale) uselocale(previous);
    return result;
}

// Whole-text conversion through iconv for the code pages with two-byte characters. A
// byte sequence the code page does not hold gives U+FFFD (reading) or "?" (writing)
// and the conversion goes on after it, so it never fails.
std::string convertWhole(std::string_view text, const char* to, const char* from, std::string_view bad)
{
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return std::string(text);
    out.reserve(text.size() * 2);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buf[256];
    while (inLeft > 0) {
        char* outp = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
        out.append(buf, size_t(outp - buf));
        if (r == size_t(-1) && errno != E2BIG) {
            out += bad;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

bool asciiOnly(std::string_view s)
{
    for (char c : s)
        if ((unsigned char)c >= 0x80) return false;
    return true;
}

} // namespace

bool isMultiByte(CodePage cp)
{
    return cp == CodePage::CP932 || cp == CodePage::CP936 || cp == CodePage::CP949 || cp == CodePage::CP950;
}

uint8_t languageDriverByte(CodePage cp)
{
    return info(cp).driver;
}

const char* codePageName(CodePage cp)
{
    return info(cp).name;
}

CodePage codePageFromLanguageDriver(uint8_t byte, bool* known)
{
    // The language drivers of dBase, FoxPro and Visual FoxPro; 0x57..0x59 are the
    // "ANSI" marks that shapefile tools write.
    struct Driver {
        uint8_t byte;
        CodePage cp;
    };
    static constexpr Driver kDrivers[] = {
        {0x01, CodePage::CP437},  {0x02, CodePage::CP850},  {0x03, CodePage::CP1252},
        {0x08, CodePage::CP865},  {0x09, CodePage::CP437},  {0x0A, CodePage::CP850},
        {0x0B, CodePage::CP437},  {0x0D, CodePage::CP437},  {0x0E, CodePage::CP850},
        {0x0F, CodePage::CP437},  {0x10, CodePage::CP850},  {0x11, CodePage::CP437},
        {0x12, CodePage::CP850},  {0x14, CodePage::CP850},  {0x15, CodePage::CP437},
        {0x16, CodePage::CP850},  {0x17, CodePage::CP865},  {0x18, CodePage::CP437},
        {0x19, CodePage::CP437},  {0x1A, CodePage::CP850},  {0x1B, CodePage::CP437},
        {0x1C, CodePage::CP863},  {0x1D, CodePage::CP850},  {0x1F, CodePage::CP852},
        {0x22, CodePage::CP852},  {0x23, CodePage::CP852},  {0x24, CodePage::CP860},
        {0x25, CodePage::CP850},  {0x26, CodePage::CP866},  {0x37, CodePage::CP850},
        {0x40, CodePage::CP852},  {0x50, CodePage::CP874},  {0x57, CodePage::CP1252},
        {0x58, CodePage::CP1252}, {0x59, CodePage::CP1252}, {0x64, CodePage::CP852},
        {0x65, CodePage::CP866},  {0x66, CodePage::CP865},  {0x67, CodePage::CP861},
        {0x6A, CodePage::CP737},  {0x6B, CodePage::CP857},  {0x6C, CodePage::CP863},
        {0x7C, CodePage::CP874},  {0x7D, CodePage::CP1255}, {0x7E, CodePage::CP1256},
        {0x86, CodePage::CP737},  {0x87, CodePage::CP852},  {0x88, CodePage::CP857},
        {0xC8, CodePage::CP1250}, {0xC9, CodePage::CP1251}, {0xCA, CodePage::CP1254},
        {0xCB, CodePage::CP1253}, {0xCC, CodePage::CP1257}, {0x13, CodePage::CP932},
        {0x7B, CodePage::CP932},  {0x4D, CodePage::CP936},  {0x7A, CodePage::CP936},
        {0x4E, CodePage::CP949},  {0x79, CodePage::CP949},  {0x4F, CodePage::CP950},
        {0x78, CodePage::CP950},
    };
    for (const Driver& d : kDrivers) {
        if (d.byte == byte) {
            if (known) *known = true;
            return d.cp;
        }
    }
    if (known) *known = false;
    return CodePage::CP850;
}

CodePage codePageFromDriverName(std::string_view name, bool* known)
{
    // "DBWINUS0", "DBWINWE0": Windows ANSI; "DB437US0", "DB850WE0", "DB852CZ0", ...:
    // the DOS code page in the name.
    auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
    if (known) *known = true;
    if (has("WIN")) return CodePage::CP1252;
    for (const CodePageInfo& i : kCodePages) {
        std::string_view digits = i.name + 2;
        if (digits.size() == 3 && has("DB" + std::string(digits))) return i.cp;
    }
    if (known) *known = false;
    return CodePage::CP850;
}

std::string toUtf8(std::string_view oem, CodePage cp)
{
    if (isMultiByte(cp) && !asciiOnly(oem)) return convertWhole(oem, "UTF-8", iconvName(cp), "\uFFFD");
    const Tables& t = tables(cp);
    std::string out;
    out.reserve(oem.size());
    // Runs of ASCII, by far the most of any table's text, are copied in one piece.
    size_t i = 0;
    while (i < oem.size()) {
        size_t ascii = i;
        while (ascii < oem.size() && (unsigned char)oem[ascii] < 0x80) ++ascii;
        out.append(oem.data() + i, ascii - i);
        if (ascii == oem.size()) break;
        out += t.utf8[(unsigned char)oem[ascii]];
        i = ascii + 1;
    }
    return out;
}

std::string fromUtf8(std::string_view utf8, CodePage cp)
{
    if (isMultiByte(cp) && !asciiOnly(utf8)) return convertWhole(utf8, iconvName(cp), "UTF-8", "?");
    const Tables& t = tables(cp);
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        if ((unsigned char)utf8[i] < 0x80) {
            out += utf8[i++];
            continue;
        }
        char32_t c = decodeUtf8(utf8, i);
        if (auto it = t.fromUnicode.find(c); it != t.fromUnicode.end()) {
            out += char(it->second);
        } else if (c >= 0x100 && c <= 0x17F) {
            out += kLatinExtendedA[c - 0x100];
        } else if (c == 0xFFFD) {
            out += '?';
        } else {
            std::string tr = translitWithIconv(c, cp);
            out += tr.empty() ? std::string("?") : tr;
        }
    }
    return out;
}

size_t utf8Length(std::string_view utf8)
{
    size_t n = 0;
    for (unsigned char b : utf8)
        if ((b & 0xC0) != 0x80) ++n;
    return n;
}

const unsigned char* upperTable(CodePage cp)
{
    return tables(cp).upper.data();
}

} // namespace xbase
