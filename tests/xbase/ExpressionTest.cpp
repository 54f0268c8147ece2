// Key and filter expressions evaluated on raw records, against what dBase gives.
#include "xbase/DbfLayout.h"
#include "xbase/Expression.h"

#include <gtest/gtest.h>

#include <map>

using namespace xbase;

namespace {

// The fields the program's key expressions use, narrowed where a narrow field shows the
// rule better.
const FieldList kFields = {
    C("dog", 10), C("last", 8), C("first", 6), C("owner2", 12), C("arm", 5), N("firstclass", 3),
    N("show_num", 5), D("show_date"), C("clubid", 8), C("atc_num", 6), C("zip", 6), C("email", 10),
    N("classnum", 3), C("also_entry", 1), C("grpsort", 1), C("breed_name", 8), C("group", 5),
    L("stored"), N("judge_num", 5), C("srtkey", 3),
};

// A record built from field values given as they are typed: texts left-aligned,
// numbers right-aligned, every other field blank.
std::string record(const std::map<std::string, std::string>& values, CodePage cp = CodePage::CP850)
{
    // slotsOf lays out the fields after the 1-byte deletion mark, so the last slot's offset plus
    // its length is the record length.
    std::vector<FieldSlot> slots = dbf::slotsOf(kFields);
    // Blank fill makes every field not given read as unset: blank text, blank number, blank date,
    // unset logical.
    std::string rec(size_t(slots.back().offset + slots.back().length), ' ');
    for (const auto& [name, value] : values) {
        // "*" is a pseudo-field that marks the record deleted through its first byte.
        if (name == "*") {
            rec[0] = '*';
            continue;
        }
        const FieldSlot* s = nullptr;
        for (const auto& x : slots)
            if (x.name == name) s = &x;
        EXPECT_NE(s, nullptr) << name;
        // Values are typed in UTF-8 and stored as code-page bytes, as a real record holds them.
        std::string v = fromUtf8(value, cp);
        // Numbers are right-aligned in their field: "42" in judge_num, 5 wide, becomes "   42".
        if (s->type == FieldType::Numeric) v = std::string(size_t(s->length) - v.size(), ' ') + v;
        // Overwrites only the value's length, so shorter text keeps the blank padding after it.
        rec.replace(size_t(s->offset), v.size(), v);
    }
    return rec;
}

// Compiles against the shared field list, checks that the result is text, and evaluates into a
// buffer exactly width() bytes long.
std::string key(const std::string& expression, const std::string& rec, uint32_t recNo = 1,
                CodePage cp = CodePage::CP850)
{
    Expression e = Expression::compile(expression, dbf::slotsOf(kFields), cp);
    EXPECT_EQ(e.type(), ValueType::Character) << expression;
    std::string out(size_t(e.width()), '\0');
    // recNo feeds recno(); the record itself does not hold its number.
    e.evalText(rec.data(), recNo, out.data());
    return out;
}

bool condition(const std::string& expression, const std::string& rec)
{
    Expression e = Expression::compile(expression, dbf::slotsOf(kFields), CodePage::CP850);
    EXPECT_EQ(e.type(), ValueType::Logical) << expression;
    // Logical expressions have no buffer; the result comes back as a bool.
    return e.evalLogical(rec.data(), 1);
}

// An expression, the typed field values, the record number for recno(), and the expected key in
// UTF-8.
struct KeyCase {
    const char* expression;
    std::map<std::string, std::string> values;
    uint32_t recNo;
    const char* expected;
};

} // namespace

TEST(Expression, KeysEvaluateAsDbaseDoes)
{
    // For example, "Rex" in dog, 10 wide, uppercases to "REX" plus 7 blanks, and str(7,5) adds "
    // 7", giving 15 characters. For last - first, "Smith" leaves 3 blanks in last, 8 wide; they
    // move after "John  " (first, 6 wide), so "SMITHJOHN" is followed by 5 blanks and then "
    // 12", 19 characters in all.
    const KeyCase cases[] = {
        // names with the record number: unique keys in input order
        {"upper(dog)+str(recno(),5)", {{"dog", "Rex"}}, 7, "REX           7"},
        {"upper(dog)+str(recno(),5)", {}, 12345, "          12345"},
        // "-" moves the trailing blanks of the left side to the end
        {"upper(last - first)+str(recno(),5)", {{"last", "Smith"}, {"first", "John"}}, 12, "SMITHJOHN        12"},
        {"upper(last - first)+str(recno(),5)", {{"last", "Abercrom"}, {"first", "Ann"}}, 1, "ABERCROMANN       1"},
        {"upper(last - first)+str(recno(),5)", {}, 1, "                  1"},
        {"upper(last + first +substr(owner2,1,10))+str(recno(),5)",
         {{"last", "Smith"}, {"first", "John"}, {"owner2", "Mary Smiths"}}, 3, "SMITH   JOHN  MARY SMITH    3"},
        {"upper(atc_num)+str(recno(),5)", {{"atc_num", "ab12"}}, 2, "AB12      2"},
        {"atc_num+str(recno(),5)", {{"atc_num", "ab12"}}, 2, "ab12      2"},
        // armband numbers sort numerically; blank and non-numeric ones as 0
        {"str(val(arm),5,0)", {{"arm", "12"}}, 1, "   12"},
        {"str(val(arm),5,0)", {}, 1, "    0"},
        {"str(val(arm),5,0)", {{"arm", "ABC"}}, 1, "    0"},
        {"str(val(arm),5,0)", {{"arm", " 7a"}}, 1, "    7"},
        {"str(val(arm),5,0)", {{"arm", "-3"}}, 1, "   -3"},
        // blank numbers are 0
        {"str(firstclass,3)+str(recno(),5)", {}, 4, "  0    4"},
        {"str(firstclass,3)+str(recno(),5)", {{"firstclass", "999"}}, 4, "999    4"},
        {"str(firstclass,3)+upper(last + first)", {{"firstclass", "5"}, {"last", "Lee"}, {"first", "Al"}}, 1, "  5LEE     AL    "},
        {"str(judge_num,5)", {}, 1, "    0"},
        // a number too wide for str() gives asterisks
        {"str(show_num,3)", {{"show_num", "12345"}}, 1, "***"},
        {"str(recno(),2)", {}, 100, "**"},
        {"str(recno())", {}, 42, "        42"},
        // decimals: rounded half away from zero, fewer when they do not fit
        {"str(val(arm),6,2)", {{"arm", "3.146"}}, 1, "  3.15"},
        {"str(val(arm),4,0)", {{"arm", "2.5"}}, 1, "   3"},
        {"str(val(arm),4,0)", {{"arm", "-2.5"}}, 1, "  -3"},
        {"str(val(arm),5,2)", {{"arm", "123.4"}}, 1, "123.4"},
        {"str(val(arm),3,1)", {{"arm", "-0.01"}}, 1, "0.0"},
        // dates: YYYYMMDD, blank gives 8 blanks
        {"upper(clubid)+str(show_num,5)", {{"clubid", "kcc"}, {"show_num", "12"}}, 1, "KCC        12"},
        {"upper(clubid)+dtos(show_date)", {{"clubid", "kcc"}, {"show_date", "20030614"}}, 1, "KCC     20030614"},
        {"upper(clubid)+dtos(show_date)", {{"clubid", "kcc"}}, 1, "KCC             "},
        {"upper(zip)+upper(last + first)", {{"zip", "ab1"}, {"last", "x"}}, 1, "AB1   X             "},
        {"str(classnum,3)+also_entry+arm", {{"classnum", "12"}, {"also_entry", "A"}, {"arm", "7"}}, 1, " 12A7    "},
        {"grpsort+upper(breed_name)", {{"grpsort", "3"}, {"breed_name", "Beagle"}}, 1, "3BEAGLE  "},
        {"upper(group+breed_name)", {{"group", "hound"}, {"breed_name", "Beagle"}}, 1, "HOUNDBEAGLE  "},
        {"upper(email)+str(recno(),5)", {{"email", "a@b.c"}}, 9, "A@B.C         9"},
        {"srtkey", {{"srtkey", "b2"}}, 1, "b2 "},
        // upper() of letters above 0x80 uses the code page's capitals
        {"upper(dog)", {{"dog", "éçñüå"}}, 1, "ÉÇÑÜÅ     "},
        // trimmed texts pad the key to its fixed width
        {"trim(last)+\"|\"", {{"last", "Smith"}}, 1, "Smith|   "},
        {"alltrim(owner2)+\"|\"", {{"owner2", "  ab"}}, 1, "ab|          "},
        {"ltrim(owner2)", {{"owner2", "  ab"}}, 1, "ab          "},
        {"substr(dog,3)", {{"dog", "abcdefghij"}}, 1, "cdefghij"},
        {"substr(dog,9,5)", {{"dog", "abcdefghij"}}, 1, "ij"},
        {"substr(dog,recno(),2)", {{"dog", "abcdefghij"}}, 4, "de"},
        {"left(dog,2)+right(dog,2)", {{"dog", "abcdefghij"}}, 1, "abij"},
        {"lower(\"ABC\")+space(2)", {}, 1, "abc  "},
        {"iif(stored,\"yes\",\"no\")", {{"stored", "T"}}, 1, "yes"},
        {"iif(stored,\"yes\",\"no\")", {}, 1, "no "},
        {"str(recno()*2+1,4)", {}, 5, "  11"},
        {"str(-recno(),4)", {}, 5, "  -5"},
    };
    for (const KeyCase& c : cases) {
        // The key comes back in code-page bytes; converting it to UTF-8 lets the expectations be
        // written as plain text.
        std::string got = toUtf8(key(c.expression, record(c.values), c.recNo), CodePage::CP850);
        EXPECT_EQ(got, c.expected) << c.expression;
    }
}

TEST(Expression, KeyWidthComesFromTheFieldsNotTheData)
{
    // Only compiles: width() is known before any record is evaluated.
    auto width = [](const char* text) {
        return Expression::compile(text, dbf::slotsOf(kFields), CodePage::CP850).width();
    };
    // 8 + 6 + 10 + 5: the widths of last and first, the 10 characters taken by substr, and str's
    // 5.
    EXPECT_EQ(width("upper(last + first +substr(owner2,1,10))+str(recno(),5)"), 8 + 6 + 10 + 5);
    EXPECT_EQ(width("upper(last - first)+str(recno(),5)"), 8 + 6 + 5);
    EXPECT_EQ(width("str(val(arm),5,0)"), 5);
    // trim() does not narrow the key; the trimmed text is padded back to the field's 10.
    EXPECT_EQ(width("trim(dog)"), 10);
    // owner2 is 12 wide, so 10 characters from position 11 can only take 2.
    EXPECT_EQ(width("substr(owner2,11,10)"), 2);
    EXPECT_EQ(width("dtos(show_date)"), 8);
}

TEST(Expression, NumericAndDateKeys)
{
    auto slots = dbf::slotsOf(kFields);
    Expression num = Expression::compile("judge_num", slots, CodePage::CP850);
    EXPECT_EQ(num.type(), ValueType::Numeric);
    // A bare field reference counts as a single field; the upper(dog) check below shows that a
    // function around it does not.
    EXPECT_TRUE(num.isSingleField());
    EXPECT_EQ(num.evalNumber(record({{"judge_num", "42"}}).data(), 1), 42);
    // A blank numeric field evaluates to 0.
    EXPECT_EQ(num.evalNumber(record({}).data(), 1), 0);

    Expression date = Expression::compile("show_date", slots, CodePage::CP850);
    EXPECT_EQ(date.type(), ValueType::Date);
    EXPECT_EQ(date.evalNumber(record({{"show_date", "20000101"}}).data(), 1), 2451545.0);
    // A blank date evaluates to a fixed value of its own rather than 0, which keeps it apart from
    // real dates.
    EXPECT_EQ(date.evalNumber(record({}).data(), 1), 21474835648.0);
    EXPECT_FALSE(Expression::compile("upper(dog)", slots, CodePage::CP850).isSingleField());
}

TEST(Expression, FilterConditions)
{
    EXPECT_TRUE(condition("Stored=.F.", record({{"stored", "F"}})));
    EXPECT_TRUE(condition("Stored=.F.", record({}))) << "an unset logical reads as false";
    EXPECT_FALSE(condition("Stored=.F.", record({{"stored", "T"}})));
    EXPECT_TRUE(condition("Stored=.T.", record({{"stored", "y"}})));
    // Lower-case "t" and "y" both count as true, as does upper case.
    EXPECT_TRUE(condition("STORED", record({{"stored", "t"}})));
    EXPECT_TRUE(condition(".NOT. stored .AND. firstclass > 5", record({{"firstclass", "6"}})));
    EXPECT_FALSE(condition("!stored .and. firstclass > 5", record({{"firstclass", "5"}})));
    // deleted() reads the "*" mark at byte 0, so the condition is true although stored is unset.
    EXPECT_TRUE(condition("stored .OR. deleted()", record({{"*", ""}})));
    // "=" compares only as far as the right side goes (dBase SET EXACT OFF); "==" all
    EXPECT_TRUE(condition("last = \"Sm\"", record({{"last", "Smith"}})));
    EXPECT_FALSE(condition("last == \"Sm\"", record({{"last", "Smith"}})));
    EXPECT_TRUE(condition("last == \"Smith\"", record({{"last", "Smith"}})));
    // <>, #, != and the three quote styles all spell the same comparison.
    EXPECT_TRUE(condition("last <> \"Jo\" .and. last # 'Jo' .and. last != [Jo]", record({{"last", "Smith"}})));
    EXPECT_TRUE(condition("\"mit\" $ last", record({{"last", "Smith"}})));
    EXPECT_TRUE(condition("last < \"Smz\" .and. last >= \"Smith\"", record({{"last", "Smith"}})));
    EXPECT_TRUE(condition("dtos(show_date) >= \"2003\"", record({{"show_date", "20030614"}})));
    // recno() is 1 here, because condition() always passes record number 1.
    EXPECT_TRUE(condition("show_date > show_date .or. (recno() = 1)", record({})));
    // An empty right side compares nothing under "=", so even blank text equals "".
    EXPECT_TRUE(condition("'' = '' .and. last = ''", record({})));
}

TEST(Expression, BadExpressionsAreRefusedWithAReason)
{
    // These cover syntax errors, unknown names, mismatched types and out-of-range widths; each
    // must throw an ExpressionError whose message contains the phrase checked below.
    const char* bad[] = {
        "", "upper(", "upper(dog", "nosuchfield", "nosuch(dog)", "dog + firstclass", "str(dog)",
        "str(firstclass, recno())", "upper(dog) .and. stored", "\"open", ".x.", "stored < stored",
        "dtos(dog)", "1 2", "substr(dog)", "space(-1)", "str(1,0)", "str(1,300)", "@",
    };
    for (const char* text : bad) {
        try {
            Expression::compile(text, dbf::slotsOf(kFields), CodePage::CP850);
            ADD_FAILURE() << "compiled: " << text;
        } catch (const ExpressionError& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be used"), std::string::npos) << e.what();
        }
    }
    // Deep nesting and huge widths are refused instead of exhausting the stack or memory.
    EXPECT_THROW(Expression::compile(std::string(100000, '(') + "1", dbf::slotsOf(kFields), CodePage::CP850),
                 ExpressionError);
    std::string wide = "space(60000)";
    // Four space(60000) terms make a key 240000 wide, which compile refuses.
    for (int i = 0; i < 3; ++i) wide += "+space(60000)";
    EXPECT_THROW(Expression::compile(wide, dbf::slotsOf(kFields), CodePage::CP850), ExpressionError);
}

TEST(Expression, EveryKeyOfTheProgramsTablesCompilesToItsWidth)
{
    // The tag expressions of the program's tables, with the widths of the fields they
    // use; the width of a key is what the field widths give.
    struct Case {
        // Each case uses only the fields its expression names, declared at the widths the tables
        // use.
        FieldList fields;
        const char* expression;
        int width;
    } cases[] = {
        {{C("dog", 60)}, "upper(dog)+str(recno(),5)", 65},
        {{C("first", 25), C("last", 20)}, "upper(last - first)+str(recno(),5)", 50},
        {{C("atc_num", 15)}, "upper(atc_num)+str(recno(),5)", 20},
        {{C("first", 25), C("last", 30), C("owner2", 30)}, "upper(last + first +substr(owner2,1,10))+str(recno(),5)", 70},
        {{C("atc_num", 15)}, "atc_num+str(recno(),5)", 20},
        {{C("arm", 5)}, "str(val(arm),5,0)", 5},
        {{N("firstclass", 3)}, "str(firstclass,3)+str(recno(),5)", 8},
        {{N("firstclass", 3), C("first", 25), C("last", 30)}, "str(firstclass,3)+upper(last + first)", 58},
        {{C("breed_name", 45)}, "upper(breed_name)", 45},
        {{C("breed_name", 45), C("group", 10)}, "upper(group+breed_name)", 55},
        {{C("breed_name", 45), C("grpsort", 1)}, "grpsort+upper(breed_name)", 46},
        {{C("name", 15)}, "upper(name)", 15},
        {{C("allkey", 4)}, "upper(allkey)", 4},
        {{C("section", 15), C("classname", 40)}, "upper(classname+section)", 55},
        {{C("section", 15), C("classname", 40)}, "upper(section+classname)", 55},
        {{C("clubid", 8), N("show_num", 5)}, "upper(clubid)+str(show_num,5)", 13},
        {{C("clubid", 8), D("show_date")}, "upper(clubid)+dtos(show_date)", 16},
        {{C("cat_group", 3)}, "upper(cat_group)", 3},
        {{C("section", 15), C("cat_group", 3)}, "upper(section+cat_group)", 18},
        {{C("first", 25), C("last", 20)}, "upper(last + first)", 45},
        {{N("judge_num", 5)}, "str(judge_num,5)", 5},
        {{C("zip", 10), C("first", 25), C("last", 20)}, "upper(zip)+upper(last + first)", 55},
        {{N("classnum", 3)}, "str(classnum,3)", 3},
        {{C("allkey", 4)}, "allkey", 4},
        {{C("srtkey", 3)}, "srtkey", 3},
        {{N("classnum", 3), C("also_entry", 1), C("arm", 5)}, "str(classnum,3)+also_entry+arm", 9},
        {{C("email", 60)}, "upper(email)+str(recno(),5)", 65},
    };
    for (const Case& c : cases) {
        Expression e = Expression::compile(c.expression, dbf::slotsOf(c.fields), CodePage::CP850);
        EXPECT_EQ(e.type(), ValueType::Character) << c.expression;
        EXPECT_EQ(e.width(), c.width) << c.expression;
    }
}

TEST(Expression, EveryTextStaysWithinItsWidthWhateverTheFieldWidths)
{
    // Each expression against fields of many widths (a table may declare a date 24
    // wide): the result fills exactly width() bytes, never one beyond, whatever bytes
    // the record holds.
    const char* expressions[] = {
        "dtos(d)", "upper(c)+dtos(d)", "dtos(d)+str(recno(),5)", "iif(d > d, dtos(d), c)",
        "substr(dtos(d),3,4)+c", "upper(c - c)", "trim(c)+ltrim(c)+alltrim(c)", "str(val(c),5,0)",
        "str(n,3)+c", "right(c,4)+left(dtos(d),2)",
    };
    const char* conditions[] = {"d = d", "dtos(d) >= c", "c $ dtos(d)"};
    for (int dateWidth : {1, 7, 8, 9, 16, 24, 254}) {
        for (int textWidth : {1, 10, 254}) {
            FieldList fields = {C("c", textWidth), D("d"), N("n", 3)};
            // D() sets the usual width; this line overrides it to test dates of any declared
            // width.
            fields[1].length = dateWidth;
            const auto slots = dbf::slotsOf(fields);
            // '9' looks like digits, ' ' is blank, and 0xFF is not valid text, so each expression
            // meets digits, blanks and a byte that is not valid text.
            for (const char fill : {'9', ' ', '\xFF'}) {
                const std::string rec(size_t(slots.back().offset + slots.back().length), fill);
                for (const char* text : expressions) {
                    SCOPED_TRACE(std::string(text) + " date " + std::to_string(dateWidth) + " text " +
                                 std::to_string(textWidth));
                    Expression e = Expression::compile(text, slots, CodePage::CP850);
                    // 64 guard bytes of '#' after the key; any write past width() changes them.
                    std::string out(size_t(e.width()) + 64, '#');
                    e.evalText(rec.data(), 1, out.data());
                    EXPECT_EQ(out.substr(size_t(e.width())), std::string(64, '#'));
                }
                // Conditions are evaluated only to show they run on these records; their results
                // are not checked.
                for (const char* text : conditions)
                    (void)Expression::compile(text, slots, CodePage::CP850).evalLogical(rec.data(), 1);
            }
        }
    }
    // A date field of the wrong width gives the first 8 characters, or blanks.
    FieldList wide = {D("d")};
    wide[0].length = 24;
    // Byte 0 is the deletion mark; the date field begins after it with "20030614", and dtos takes
    // its first 8 characters.
    const std::string rec = " 20030614" + std::string(16, '7');
    Expression e = Expression::compile("dtos(d)", dbf::slotsOf(wide), CodePage::CP850);
    std::string out(8, '#');
    e.evalText(rec.data(), 1, out.data());
    EXPECT_EQ(out, "20030614");
}
