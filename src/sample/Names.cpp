/*
 * Fills sample tables with believable values: a fixed list of real breeds with their group names
 * and group numbers, two UTF-8 helpers that cut text to a number of characters and fold names into
 * lowercase ASCII for e-mail addresses, and the ClubDataGen methods that draw names, dates,
 * numbers and addresses from rnd_ and the word lists. value picks a generator first by field type,
 * then by matching the field's name against the tables' field names, and cuts the result to the
 * field's length. record builds one row in field order. records builds many rows and makes some of
 * them repeat the identity of an earlier row. Every value is drawn from rnd_, so the values
 * produced depend on the order of the calls.
 */
#include "sample/Names.h"

#include <utility>

#include "data/Tables.h"

namespace bw::sample {

namespace {
using AC = tables::AllClasses;
using BR = tables::Breeds;
using CT = tables::Catalog;
using E = tables::Entries;
using J = tables::Judges;
using SC = tables::ShowClasses;
using SD = tables::ShowDates;
using SE = tables::Sections;
using SJ = tables::ShwJudges;
} // namespace

// A function-local static, built on the first call and kept for the rest of the run, so the
// returned reference stays valid. The character is the group's number, '1' to '7', in the order
// the groups are listed. Some names hold UTF-8 accented letters (Vendéen, Löwchen), so their byte
// length is greater than their length in characters.
const std::vector<RealBreed>& realBreeds()
{
    static const std::vector<RealBreed> list = {
        // Gundog
        {"Labrador Retriever", "Gundog", '1'}, {"Golden Retriever", "Gundog", '1'},
        {"Flat Coated Retriever", "Gundog", '1'}, {"Curly Coated Retriever", "Gundog", '1'},
        {"Chesapeake Bay Retriever", "Gundog", '1'}, {"Nova Scotia Duck Tolling Retriever", "Gundog", '1'},
        {"Cocker Spaniel", "Gundog", '1'}, {"American Cocker Spaniel", "Gundog", '1'},
        {"English Springer Spaniel", "Gundog", '1'}, {"Welsh Springer Spaniel", "Gundog", '1'},
        {"Clumber Spaniel", "Gundog", '1'}, {"Field Spaniel", "Gundog", '1'},
        {"Sussex Spaniel", "Gundog", '1'}, {"Irish Water Spaniel", "Gundog", '1'},
        {"Irish Setter", "Gundog", '1'}, {"Irish Red and White Setter", "Gundog", '1'},
        {"English Setter", "Gundog", '1'}, {"Gordon Setter", "Gundog", '1'},
        {"Pointer", "Gundog", '1'}, {"German Shorthaired Pointer", "Gundog", '1'},
        {"German Wirehaired Pointer", "Gundog", '1'}, {"German Longhaired Pointer", "Gundog", '1'},
        {"Hungarian Vizsla", "Gundog", '1'}, {"Hungarian Wirehaired Vizsla", "Gundog", '1'},
        {"Weimaraner", "Gundog", '1'}, {"Brittany", "Gundog", '1'},
        {"Italian Spinone", "Gundog", '1'}, {"Bracco Italiano", "Gundog", '1'},
        {"Large Munsterlander", "Gundog", '1'}, {"Small Munsterlander", "Gundog", '1'},
        {"Spanish Water Dog", "Gundog", '1'}, {"Lagotto Romagnolo", "Gundog", '1'},
        {"Kooikerhondje", "Gundog", '1'}, {"Korthals Griffon", "Gundog", '1'},
        // Hound
        {"Afghan Hound", "Hound", '2'}, {"Basenji", "Hound", '2'},
        {"Basset Hound", "Hound", '2'}, {"Basset Fauve de Bretagne", "Hound", '2'},
        {"Petit Basset Griffon Vendéen", "Hound", '2'}, {"Grand Basset Griffon Vendéen", "Hound", '2'},
        {"Beagle", "Hound", '2'}, {"Bloodhound", "Hound", '2'},
        {"Borzoi", "Hound", '2'}, {"Dachshund (Standard Smooth)", "Hound", '2'},
        {"Dachshund (Standard Long)", "Hound", '2'}, {"Dachshund (Standard Wire)", "Hound", '2'},
        {"Dachshund (Miniature Smooth)", "Hound", '2'}, {"Dachshund (Miniature Long)", "Hound", '2'},
        {"Dachshund (Miniature Wire)", "Hound", '2'}, {"Deerhound", "Hound", '2'},
        {"Foxhound", "Hound", '2'}, {"Greyhound", "Hound", '2'},
        {"Hamiltonstövare", "Hound", '2'}, {"Ibizan Hound", "Hound", '2'},
        {"Irish Wolfhound", "Hound", '2'}, {"Norwegian Elkhound", "Hound", '2'},
        {"Otterhound", "Hound", '2'}, {"Pharaoh Hound", "Hound", '2'},
        {"Rhodesian Ridgeback", "Hound", '2'}, {"Saluki", "Hound", '2'},
        {"Sloughi", "Hound", '2'}, {"Whippet", "Hound", '2'},
        {"Finnish Spitz", "Hound", '2'}, {"Azawakh", "Hound", '2'},
        {"Segugio Italiano", "Hound", '2'}, {"Portuguese Podengo", "Hound", '2'},
        // Pastoral
        {"Australian Cattle Dog", "Pastoral", '3'}, {"Australian Shepherd", "Pastoral", '3'},
        {"Bearded Collie", "Pastoral", '3'}, {"Belgian Shepherd Dog (Groenendael)", "Pastoral", '3'},
        {"Belgian Shepherd Dog (Laekenois)", "Pastoral", '3'}, {"Belgian Shepherd Dog (Malinois)", "Pastoral", '3'},
        {"Belgian Shepherd Dog (Tervueren)", "Pastoral", '3'}, {"Border Collie", "Pastoral", '3'},
        {"Briard", "Pastoral", '3'}, {"Collie (Rough)", "Pastoral", '3'},
        {"Collie (Smooth)", "Pastoral", '3'}, {"German Shepherd Dog", "Pastoral", '3'},
        {"Komondor", "Pastoral", '3'}, {"Hungarian Puli", "Pastoral", '3'},
        {"Maremma Sheepdog", "Pastoral", '3'}, {"Old English Sheepdog", "Pastoral", '3'},
        {"Polish Lowland Sheepdog", "Pastoral", '3'}, {"Pyrenean Mountain Dog", "Pastoral", '3'},
        {"Pyrenean Sheepdog", "Pastoral", '3'}, {"Samoyed", "Pastoral", '3'},
        {"Shetland Sheepdog", "Pastoral", '3'}, {"Swedish Vallhund", "Pastoral", '3'},
        {"Welsh Corgi (Cardigan)", "Pastoral", '3'}, {"Welsh Corgi (Pembroke)", "Pastoral", '3'},
        {"Anatolian Shepherd Dog", "Pastoral", '3'}, {"Estrela Mountain Dog", "Pastoral", '3'},
        {"Finnish Lapphund", "Pastoral", '3'}, {"Norwegian Buhund", "Pastoral", '3'},
        {"Lancashire Heeler", "Pastoral", '3'}, {"Catalan Sheepdog", "Pastoral", '3'},
        {"Picardy Sheepdog", "Pastoral", '3'}, {"Bergamasco", "Pastoral", '3'},
        // Terrier
        {"Airedale Terrier", "Terrier", '4'}, {"Australian Terrier", "Terrier", '4'},
        {"Bedlington Terrier", "Terrier", '4'}, {"Border Terrier", "Terrier", '4'},
        {"Bull Terrier", "Terrier", '4'}, {"Bull Terrier (Miniature)", "Terrier", '4'},
        {"Cairn Terrier", "Terrier", '4'}, {"Cesky Terrier", "Terrier", '4'},
        {"Dandie Dinmont Terrier", "Terrier", '4'}, {"Fox Terrier (Smooth)", "Terrier", '4'},
        {"Fox Terrier (Wire)", "Terrier", '4'}, {"Glen of Imaal Terrier", "Terrier", '4'},
        {"Irish Terrier", "Terrier", '4'}, {"Kerry Blue Terrier", "Terrier", '4'},
        {"Lakeland Terrier", "Terrier", '4'}, {"Manchester Terrier", "Terrier", '4'},
        {"Norfolk Terrier", "Terrier", '4'}, {"Norwich Terrier", "Terrier", '4'},
        {"Parson Russell Terrier", "Terrier", '4'}, {"Jack Russell Terrier", "Terrier", '4'},
        {"Scottish Terrier", "Terrier", '4'}, {"Sealyham Terrier", "Terrier", '4'},
        {"Skye Terrier", "Terrier", '4'}, {"Soft Coated Wheaten Terrier", "Terrier", '4'},
        {"Staffordshire Bull Terrier", "Terrier", '4'}, {"Welsh Terrier", "Terrier", '4'},
        {"West Highland White Terrier", "Terrier", '4'}, {"Bedlington Terrier (Liver)", "Terrier", '4'},
        // Toy
        {"Affenpinscher", "Toy", '5'}, {"Australian Silky Terrier", "Toy", '5'},
        {"Bichon Frise", "Toy", '5'}, {"Bolognese", "Toy", '5'},
        {"Cavalier King Charles Spaniel", "Toy", '5'}, {"Chihuahua (Long Coat)", "Toy", '5'},
        {"Chihuahua (Smooth Coat)", "Toy", '5'}, {"Chinese Crested", "Toy", '5'},
        {"Coton de Tuléar", "Toy", '5'}, {"English Toy Terrier (Black & Tan)", "Toy", '5'},
        {"Griffon Bruxellois", "Toy", '5'}, {"Havanese", "Toy", '5'},
        {"Italian Greyhound", "Toy", '5'}, {"Japanese Chin", "Toy", '5'},
        {"King Charles Spaniel", "Toy", '5'}, {"Löwchen", "Toy", '5'},
        {"Maltese", "Toy", '5'}, {"Miniature Pinscher", "Toy", '5'},
        {"Papillon", "Toy", '5'}, {"Pekingese", "Toy", '5'},
        {"Pomeranian", "Toy", '5'}, {"Pug", "Toy", '5'},
        {"Yorkshire Terrier", "Toy", '5'}, {"Russian Toy", "Toy", '5'},
        // Utility
        {"Akita", "Utility", '6'}, {"Japanese Akita Inu", "Utility", '6'},
        {"Boston Terrier", "Utility", '6'}, {"Bulldog", "Utility", '6'},
        {"Chow Chow", "Utility", '6'}, {"Dalmatian", "Utility", '6'},
        {"French Bulldog", "Utility", '6'}, {"German Spitz (Klein)", "Utility", '6'},
        {"German Spitz (Mittel)", "Utility", '6'}, {"Japanese Shiba Inu", "Utility", '6'},
        {"Japanese Spitz", "Utility", '6'}, {"Keeshond", "Utility", '6'},
        {"Lhasa Apso", "Utility", '6'}, {"Miniature Schnauzer", "Utility", '6'},
        {"Schnauzer", "Utility", '6'}, {"Poodle (Standard)", "Utility", '6'},
        {"Poodle (Miniature)", "Utility", '6'}, {"Poodle (Toy)", "Utility", '6'},
        {"Schipperke", "Utility", '6'}, {"Shar Pei", "Utility", '6'},
        {"Shih Tzu", "Utility", '6'}, {"Tibetan Spaniel", "Utility", '6'},
        {"Tibetan Terrier", "Utility", '6'}, {"Xoloitzcuintle (Miniature)", "Utility", '6'},
        {"Canaan Dog", "Utility", '6'}, {"Eurasier", "Utility", '6'},
        {"Mexican Hairless (Intermediate)", "Utility", '6'}, {"Korean Jindo", "Utility", '6'},
        // Working
        {"Alaskan Malamute", "Working", '7'}, {"Beauceron", "Working", '7'},
        {"Bernese Mountain Dog", "Working", '7'}, {"Boxer", "Working", '7'},
        {"Bullmastiff", "Working", '7'}, {"Canadian Eskimo Dog", "Working", '7'},
        {"Dobermann", "Working", '7'}, {"Dogue de Bordeaux", "Working", '7'},
        {"Entlebucher Mountain Dog", "Working", '7'}, {"German Pinscher", "Working", '7'},
        {"Giant Schnauzer", "Working", '7'}, {"Great Dane", "Working", '7'},
        {"Greater Swiss Mountain Dog", "Working", '7'}, {"Greenland Dog", "Working", '7'},
        {"Hovawart", "Working", '7'}, {"Leonberger", "Working", '7'},
        {"Mastiff", "Working", '7'}, {"Neapolitan Mastiff", "Working", '7'},
        {"Newfoundland", "Working", '7'}, {"Portuguese Water Dog", "Working", '7'},
        {"Rottweiler", "Working", '7'}, {"Russian Black Terrier", "Working", '7'},
        {"St. Bernard", "Working", '7'}, {"Siberian Husky", "Working", '7'},
        {"Tibetan Mastiff", "Working", '7'}, {"Cane Corso", "Working", '7'},
        {"Dogo Argentino", "Working", '7'}, {"Kangal Shepherd Dog", "Working", '7'},
    };
    return list;
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx), and cuts
// just before the lead byte of character n+1, so a multibyte letter is never split. Because of the
// &&, chars grows only on lead bytes. For "Vendéen" with n = 5: V, e, n, d and é bring chars to 5,
// the é's second byte is skipped, and at byte 6 ('e') chars == 5, so the result is the 6 bytes of
// "Vendé". A string of n characters or fewer comes back unchanged, and n = 0 gives an empty
// string.
std::string cutChars(std::string s, size_t n)
{
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == n) {
            s.resize(i);
            break;
        }
    }
    return s;
}

// ASCII letters are lowered by setting bit 0x20. Every other character is read as a whole UTF-8
// sequence and replaced by its plain letters when it is in the table. Anything else (digits,
// spaces, hyphens, apostrophes, letters not in the table) is dropped. So "Ågren" becomes "agren",
// "Mary Ann" becomes "maryann" and "O'Neil" becomes "oneil".
std::string lowerAscii(const std::string& s)
{
    // Accented letters of the name lists by their plain letters, as people write them in
    // an e-mail address.
    static const std::pair<const char*, const char*> plain[] = {
        {"à", "a"}, {"á", "a"}, {"â", "a"}, {"ä", "a"}, {"å", "a"}, {"Å", "a"}, {"Ä", "a"}, {"æ", "ae"},
        {"Æ", "ae"}, {"ç", "c"}, {"Ç", "c"}, {"č", "c"}, {"è", "e"}, {"é", "e"}, {"ê", "e"}, {"ë", "e"},
        {"í", "i"}, {"ï", "i"}, {"ł", "l"}, {"Ł", "l"}, {"ñ", "n"}, {"ó", "o"}, {"ô", "o"}, {"ö", "o"},
        {"ø", "o"}, {"Ø", "o"}, {"Ö", "o"}, {"ō", "o"}, {"Ō", "o"}, {"ř", "r"}, {"ß", "ss"}, {"ğ", "g"},
        {"ú", "u"}, {"ü", "u"}, {"Ü", "u"}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += char(c | 0x20);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length: 110xxxxx means two bytes, 1110xxxx three,
        // 11110xxx four. Any other byte, such as ASCII punctuation or a stray continuation byte,
        // counts as one byte and is dropped.
        size_t len = 1;
        if ((static_cast<unsigned char>(c) & 0xE0) == 0xC0) len = 2;
        else if ((static_cast<unsigned char>(c) & 0xF0) == 0xE0) len = 3;
        else if ((static_cast<unsigned char>(c) & 0xF8) == 0xF0) len = 4;
        // substr stops at the end of s, so a sequence cut short at the end simply matches no table
        // entry.
        const std::string letter = s.substr(i, len);
        for (const auto& [accented, base] : plain)
            if (letter == accented) out += base;
        i += len;
    }
    // A name with nothing left after folding still gives a non-empty part, so the address never
    // has an empty piece before or after the dot.
    return out.empty() ? "x" : out;
}

// Always makes exactly four draws (kennel, adjective, noun, form), even when the kennel goes
// unused, so later draws do not shift with the form chosen. below(4) gives 0 to 3: "<call> of
// <kennel>" and the bare call name a quarter of the time each, and "<kennel> <call>" half the
// time.
std::string ClubDataGen::dogName()
{
    using namespace words;
    std::string kennel = rnd_.pick(kennels);
    std::string call = rnd_.pick(adjectives);
    call += " ";
    call += rnd_.pick(nouns);
    switch (rnd_.below(4)) {
    case 0: return call + " of " + kennel;
    case 1: return call;
    default: return kennel + " " + call;
    }
}

std::string ClubDataGen::fullName()
{
    // The first name is drawn in its own statement, so it is always taken from rnd_ before the
    // last name. The operands of + have no guaranteed order of evaluation.
    std::string name = firstName();
    return name + " " + lastName();
}

std::string ClubDataGen::date()
{
    return dateBetween(1995, 2024);
}

// Returns YYYYMMDD with the year in [firstYear, lastYear], inclusive. Days run only from 1 to 28,
// so every month is valid without a calendar. With 1995 and 2024, below(30) gives 0 to 29, so the
// years run from 1995 to 2024. firstYear must not exceed lastYear, or the size_t count wraps
// around.
std::string ClubDataGen::dateBetween(int firstYear, int lastYear)
{
    char buf[16];
    const size_t year = size_t(firstYear) + rnd_.below(size_t(lastYear - firstYear + 1));
    const size_t month = 1 + rnd_.below(12);
    const size_t day = 1 + rnd_.below(28);
    std::snprintf(buf, sizeof buf, "%04zu%02zu%02zu", year, month, day);
    return buf;
}

// Each digit is drawn on its own, so leading zeros happen. n = 0 gives an empty string.
std::string ClubDataGen::digits(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char('0' + rnd_.below(10));
    return s;
}

std::string ClubDataGen::address1()
{
    // House numbers run from 1 to 200.
    std::string a = std::to_string(1 + rnd_.below(200)) + " ";
    return a + rnd_.pick(words::streets);
}

std::string ClubDataGen::zip()
{
    // Shaped like a postcode: a capital letter, two digits, a space, one digit and a fixed "AB",
    // for example "K47 3AB".
    std::string z(1, char('A' + rnd_.below(26)));
    z += digits(2);
    z += " ";
    z += digits(1);
    return z + "AB";
}

std::string ClubDataGen::phone()
{
    // Always 12 digits with one space, in the form "0dddd dddddd".
    std::string p = "0" + digits(4);
    return p + " " + digits(6);
}

std::string ClubDataGen::email(const std::string& first, const std::string& last)
{
    return lowerAscii(first) + "." + lowerAscii(last) + "@example.org";
}

std::string ClubDataGen::regNumber()
{
    std::string r(1, char('A' + rnd_.below(26)));
    return r + digits(7);
}

// Logical fields are tested before the blank chance, so they are never blank and are always "T" or
// "F". Every other type can come back empty with blankPercent chance. Numeric class-number fields
// get 1 to 60, or "999" 5% of the time. Other numerics are drawn below 10 to the power of
// min(length, 4): length 2 gives 0 to 99, and length 6 still gives only 0 to 9999.
std::string ClubDataGen::value(const xbase::FieldDef& f, int blankPercent)
{
    using namespace words;
    using xbase::FieldType;
    const std::string& n = f.name;
    if (f.type == FieldType::Logical) return rnd_.chance(50) ? "T" : "F";
    if (rnd_.chance(blankPercent)) return {};
    if (f.type == FieldType::Date) return date();
    if (f.type == FieldType::Numeric) {
        if (n == E::firstclass.name() || n == CT::classnum.name())
            return rnd_.chance(5) ? "999" : std::to_string(1 + rnd_.below(60));
        size_t max = 1;
        for (int i = 0; i < f.length && i < 4; ++i) max *= 10;
        return std::to_string(rnd_.below(max));
    }
    std::string v;
    // Fields are matched by name alone, so a field of the same name in any table gets the same
    // kind of value. The first matching branch wins, and a field matching none gets an adjective
    // and a noun.
    if (n == E::dog.name() || n == CT::dog_name.name() || n == E::sire.name() || n == E::dam.name()) v = dogName();
    else if (n == E::first.name()) v = firstName();
    else if (n == E::last.name()) v = lastName();
    else if (n == E::owner2.name() || n == E::agent.name() || n == E::jr_name.name() || n == SJ::fullname.name())
        v = fullName();
    else if (n == E::breeder.name()) v = rnd_.chance(50) ? fullName() : rnd_.pick(kennels);
    else if (n == E::breed.name() || n == BR::breed_name.name()) v = rnd_.pick(breeds);
    else if (n == E::titles.name()) v = rnd_.pick(titles);
    else if (n == E::sex.name()) v = rnd_.chance(50) ? "Dog" : "Bitch";
    else if (n == E::salutation.name()) v = rnd_.pick(salutations);
    else if (n == E::address1.name()) v = address1();
    else if (n == E::address2.name()) v = rnd_.pick(towns);
    else if (n == E::address3.name()) v = rnd_.pick(counties);
    else if (n == E::address4.name()) v = rnd_.chance(70) ? std::string() : rnd_.pick(countries);
    else if (n == E::country.name()) v = rnd_.pick(countries);
    else if (n == E::zip.name()) v = zip();
    else if (n == E::phone.name() || n == J::workphone.name() || n == J::fax.name()) v = phone();
    else if (n == E::email.name()) {
        // Split into two statements for the same reason as in fullName: the first name is always
        // drawn before the last.
        const std::string first = firstName();
        v = email(first, lastName());
    }
    else if (n == E::atc_num.name()) v = regNumber();
    else if (n == E::height.name()) v = std::to_string(20 + rnd_.below(60));
    else if (n == E::arm.name()) v = rnd_.chance(10) ? "A" + digits(1) : std::to_string(1 + rnd_.below(2500));
    else if (n == E::classes.name()) {
        // Two classes, the first from 1 to 30 and the second from 31 to 60, so they always differ
        // and are in ascending order.
        v = std::to_string(1 + rnd_.below(30)) + ",";
        v += std::to_string(31 + rnd_.below(30));
    }
    else if (n == E::section.name()) v = rnd_.pick(sections);
    else if (n == E::catgroup.name() || n == AC::cat_group.name() || n == SJ::srtkey.name())
        v = std::string(1, char('A' + rnd_.below(6))), v += digits(2);
    else if (n == SC::classname.name() || n == E::jr_class.name() || n == SJ::cat_desc.name()) v = rnd_.pick(classNames);
    else if (n == SC::allkey.name() || n == E::jr_allkey.name()) v = std::string(1, char('A' + rnd_.below(8))), v += digits(3);
    else if (n == SD::clubid.name()) v = rnd_.chance(50) ? "KCC" : "wdc";
    else if (n == BR::group.name()) v = rnd_.pick(sections);
    else if (n == SE::name.name()) v = rnd_.pick(sections);
    else {
        v = rnd_.pick(adjectives);
        v += " ";
        v += rnd_.pick(nouns);
    }
    // Cut by characters, not bytes, so an accented value can take more bytes than f.length.
    return cutChars(v, static_cast<size_t>(f.length));
}

std::vector<std::string> ClubDataGen::record(const xbase::FieldList& fields, int blankPercent)
{
    // One value per field, in the order of fields, so index f of the row belongs to fields[f].
    std::vector<std::string> r;
    r.reserve(fields.size());
    for (const auto& f : fields) r.push_back(value(f, blankPercent));
    return r;
}

// With repeatPercent chance, every row after the first copies the dog, first, last, atc_num and
// breed fields from one earlier row, so the same dog and owner turn up again with fresh values
// elsewhere. Row 0 is never repeated because it has nothing before it.
std::vector<std::vector<std::string>> ClubDataGen::records(const xbase::FieldList& fields, size_t count,
                                                           int repeatPercent, int blankPercent)
{
    std::vector<std::vector<std::string>> out;
    // The reserve means push_back never reallocates within count, and earlier is taken after the
    // push anyway. below(i) is less than i, so earlier is never the row being changed.
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(record(fields, blankPercent));
        if (i > 0 && rnd_.chance(repeatPercent)) {
            const auto& earlier = out[rnd_.below(i)];
            for (size_t f = 0; f < fields.size(); ++f) {
                const std::string& n = fields[f].name;
                if (n == E::dog.name() || n == E::first.name() || n == E::last.name() || n == E::atc_num.name() || n == E::breed.name())
                    out.back()[f] = earlier[f];
            }
        }
    }
    return out;
}

} // namespace bw::sample
