// Which dog may enter which class: the rules read from their CSV text, and the sentence
// (or none) each kind of dog gets in each kind of class.
#include <gtest/gtest.h>

#include "eligibility/ClassRules.h"
#include "eligibility/Eligibility.h"

namespace {

// UK-style ages on the first day of the show, a baby class on the day before and a
// puppy class on the closing date, titles that keep out or are needed, bred by owner.
const char* const kRules =
    "kind,classes,min_months,max_months,age_on,sex,not_titles,titles,needs,transfer\n"
    "Minor Puppy,Minor Puppy,6,9,show,,CH;SH CH,,,Puppy\n"
    "Novice Puppy,Novice Puppy,6,12,closing,,,,,\n"
    "Puppy,Puppy,6,12,show,,CH;SH CH,,,Junior\n"
    "Junior,Junior,6,18,show,,CH;SH CH,,,Yearling\n"
    "Yearling,Yearling,12,24,show,,,,,\n"
    "Baby,Baby,3,6,before,,,,,\n"
    "Veteran,Veteran,84,,show,,,,,\n"
    "Limit,Limit,,,show,,CH;Sh. Ch,,,\n"
    "Champion,Champion,,,show,,,CH;SH CH,,\n"
    "Bred By Exhibitor,Bred By Exhibitor,,,show,,,,bred,\n";

bw::RuleSet rules()
{
    std::vector<std::string> problems;
    bw::RuleSet set = bw::parseRuleSet(kRules, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return set;
}

enum Class { MinorPuppy = 1, PuppyDog, Junior, Yearling, Veteran, Limit, Champion, BredBy, Baby, NovicePuppy, PuppyBitch };

std::vector<bw::RuledClass> beagleClasses(bool withJunior = true)
{
    std::vector<bw::RuledClass> c = {
        {MinorPuppy, "Beagle Minor Puppy Dog", "B001", "D"}, {PuppyDog, "Beagle Puppy Dog", "B002", "D"},
        {Yearling, "Beagle Yearling Dog", "B004", "D"},      {Veteran, "Beagle Veteran Dog", "B005", "D"},
        {Limit, "Beagle Limit Dog", "B006", "D"},            {Champion, "Beagle Champion Dog", "B007", "D"},
        {BredBy, "Beagle Bred By Exhibitor", "B008", ""},    {Baby, "Beagle Baby", "B009", ""},
        {NovicePuppy, "Beagle Novice Puppy", "B010", ""},    {PuppyBitch, "Beagle Puppy Bitch", "B012", "B"},
        {12, "Beagle Minor Puppy Bitch", "B011", "B"}};
    if (withJunior) c.push_back({Junior, "Beagle Junior Dog", "B003", "D"});
    return c;
}

bw::ShowRules showOn(const std::string& showDay, bool withJunior = true)
{
    return bw::ShowRules(rules(), beagleClasses(withJunior), showDay, "20260520", "Dog", "Bitch",
                         bw::DateFormat::British);
}

bw::DogFacts rex(const std::string& bdate, const std::string& sex = "Dog", const std::string& titles = "",
                 const std::string& breeder = "")
{
    return {"Rex", sex, bdate, titles, breeder, "Smith"};
}

TEST(Eligibility, EachRuleOnItsBoundaries)
{
    struct Case {
        const char* what;
        std::string showDay;
        bw::DogFacts dog;
        int cls;
        std::string sentence;  // "" when the dog may enter
    };
    const std::string show = "20260613";
    const Case cases[] = {
        // Ages on the first day of the show: 6 months on the day, 12 not yet reached.
        {"six months that day", show, rex("20251213"), PuppyDog, ""},
        {"a day short of six months", show, rex("20251214"), PuppyDog,
         "Rex is 5 months on 13-06-2026; Puppy is for 6 to 12 months"},
        {"a day short of twelve months", show, rex("20250614"), PuppyDog, ""},
        {"twelve months that day", show, rex("20250613"), PuppyDog,
         "Rex is 12 months on 13-06-2026; Puppy is for 6 to 12 months"},
        {"veteran on the day", show, rex("20190613"), Veteran, ""},
        {"veteran a day late", show, rex("20190614"), Veteran,
         "Rex is 6 years 11 months on 13-06-2026; Veteran is for 7 years and over"},
        // The day before the show: three months on the show day is not enough.
        {"three months the day before", show, rex("20260312"), Baby, ""},
        {"three months only on the show day", show, rex("20260313"), Baby,
         "Rex is 2 months on 12-06-2026; Baby is for 3 to 6 months"},
        // The closing date of entries: twelve months at closing is out, though eleven
        // months a day earlier would stay in all the way to the show.
        {"twelve months at closing", show, rex("20250520"), NovicePuppy,
         "Rex is 12 months on 20-05-2026; Novice Puppy is for 6 to 12 months"},
        {"eleven months at closing", show, rex("20250521"), NovicePuppy, ""},
        // Leap days: born on 29 February, twelve months old on 1 March of a common year;
        // the day before a show on 1 March of a leap year is 29 February.
        {"leap-day puppy on 28 February", "20250228", rex("20240229"), PuppyDog, ""},
        {"leap-day puppy on 1 March", "20250301", rex("20240229"), PuppyDog,
         "Rex is 12 months on 01-03-2025; Puppy is for 6 to 12 months"},
        {"born on the 31st, month short", "20260228", rex("20250831"), MinorPuppy,
         "Rex is 5 months on 28-02-2026; Minor Puppy is for 6 to 9 months"},
        {"born on the 31st, next month", "20260301", rex("20250831"), MinorPuppy, ""},
        {"day before is 29 February", "20280301", rex("20271129"), Baby, ""},
        // No date of birth in an age class is named; in a class without ages it is not.
        {"no birth date", show, rex(""), PuppyDog, "Rex has no date of birth; Puppy is for 6 to 12 months"},
        {"no birth date, no ages", show, rex(""), Limit, ""},
        {"born after the show", show, rex("20260701"), PuppyDog, "Rex is born after 13-06-2026; Puppy is for 6 to 12 months"},
        // Sex of the class.
        {"bitch in a dog class", show, rex("20250801", "Bitch"), PuppyDog,
         "Rex is a Bitch; class 2 (Beagle Puppy Dog) is for Dogs only"},
        {"bitch in her class", show, rex("20250801", "Bitch"), PuppyBitch, ""},
        {"no sex given", show, rex("20250801", ""), PuppyDog, "Rex has no sex given; class 2 (Beagle Puppy Dog) is for Dogs only"},
        // Titles: written with points, in any case, several joined by "&".
        {"show champion in Limit", show, rex("20200101", "Dog", "Sh. Ch."), Limit,
         "Rex holds the title SH CH; Limit is closed to CH or SH CH"},
        {"champion among titles", show, rex("20250801", "Dog", "Ch & Ir Ch"), PuppyDog,
         "Rex holds the title CH; Puppy is closed to CH or SH CH"},
        {"a title that is not closed out", show, rex("20200101", "Dog", "Int Ch"), Limit, ""},
        {"junior champion is no champion", show, rex("20250801", "Dog", "Jr Ch"), PuppyDog, ""},
        {"champion class without a title", show, rex("20200101", "Dog", ""), Champion,
         "Rex holds none of the titles CH or SH CH; Champion is for dogs holding one"},
        {"champion class, show champion", show, rex("20200101", "Dog", "sh ch"), Champion, ""},
        // Bred by the exhibitor: the breeder is the owner.
        {"breeder Exhibitor", show, rex("20200101", "Dog", "", "Exhibitor"), BredBy, ""},
        {"breeder the owner by name", show, rex("20200101", "Dog", "", "Mrs J. Smith"), BredBy, ""},
        {"breeder a kennel", show, rex("20200101", "Dog", "", "Ashdale Kennels"), BredBy,
         "Rex was bred by Ashdale Kennels; Bred By Exhibitor is for dogs bred by their owner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<bw::Refusal> r = showOn(c.showDay).checkClass(c.dog, c.cls);
        EXPECT_EQ(r ? r->sentence : std::string(), c.sentence);
    }
}

TEST(Eligibility, OverAgeDogIsOfferedTheNextClassOfItsBreedAndSex)
{
    struct Case {
        const char* what;
        bw::DogFacts dog;
        int cls;
        bool withJunior;
        int offered;  // 0: none
    };
    const Case cases[] = {
        {"minor puppy to puppy", rex("20250801"), MinorPuppy, true, PuppyDog},
        {"bitch to the bitch class", rex("20250801", "Bitch"), 12, true, PuppyBitch},
        {"puppy to junior", rex("20250501"), PuppyDog, true, Junior},
        {"junior to yearling", rex("20241101"), Junior, true, Yearling},
        {"no junior class: on to yearling", rex("20250501"), PuppyDog, false, Yearling},
        {"too old for every class the chain reaches", rex("20200101"), MinorPuppy, true, 0},
        {"under age: no offer", rex("20260101"), PuppyDog, true, 0},
        {"a champion passes over a class closed to it", rex("20250501", "Dog", "Ch"), PuppyDog, true, Yearling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<bw::Refusal> r = showOn("20260613", c.withJunior).checkClass(c.dog, c.cls);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->transferTo, c.offered);
    }
}

TEST(Eligibility, NoRulesChecksNothing)
{
    const bw::ShowRules none(bw::RuleSet{}, beagleClasses(), "20260613", "", "Dog", "Bitch", bw::DateFormat::British);
    EXPECT_FALSE(none.active());
    EXPECT_TRUE(none.check(rex("", "Bitch", "Ch"), {PuppyDog, Limit}).empty());
}

TEST(ClassRules, ShippedSetsReadAndTheirTextComesBack)
{
    for (const char* name : {"uk", "american", "fci"}) {
        SCOPED_TRACE(name);
        const bw::ShippedRuleSet* shipped = bw::findShippedRuleSet(name);
        ASSERT_NE(shipped, nullptr);
        std::vector<std::string> problems;
        const bw::RuleSet set = bw::parseRuleSet(shipped->csv, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_GE(set.rules.size(), 5u);
        const bw::RuleSet again = bw::parseRuleSet(bw::ruleSetCsv(set), problems);
        EXPECT_EQ(bw::ruleSetCsv(again), bw::ruleSetCsv(set));
    }
    // The first rule matching a class's name decides: a minor puppy class is no puppy class.
    std::vector<std::string> problems;
    const bw::RuleSet uk = bw::parseRuleSet(bw::findShippedRuleSet("uk-style")->csv, problems);
    EXPECT_EQ(uk.ruleFor("Beagle Minor Puppy Dog", "B001")->kind, "Minor Puppy");
    EXPECT_EQ(uk.ruleFor("Beagle Puppy Dog", "B002")->kind, "Puppy");
    EXPECT_EQ(uk.ruleFor("Puppyish Special", "B003"), nullptr);
}

TEST(ClassRules, LinesThatCannotBeReadAreNamed)
{
    std::vector<std::string> problems;
    const bw::RuleSet set = bw::parseRuleSet("kind,classes,min_months,max_months,age_on,transfer\n"
                                             "Puppy,Puppy,six,12,show,Junior\n"
                                             "Junior,Junior,18,6,show,\n"
                                             ",Open,,,show,\n"
                                             "Open,Open,6,,someday,\n"
                                             "Minor,Minor Puppy,6,9,show,Puppies\n",
                                             problems);
    EXPECT_EQ(set.rules.size(), 1u);
    const std::vector<std::string> expected = {
        "line 2: min_months \"six\" is not a number of months",
        "line 3: max_months 6 is not above min_months 18",
        "line 4: a rule needs its kind and the words of its classes",
        "line 5: age_on \"someday\" is none of show, before, closing",
        "the rule Minor transfers to Puppies, which no rule is",
    };
    EXPECT_EQ(problems, expected);
}

} // namespace
