/*
 * Extends the catalogue test show with data meant to overflow printouts. SetUp runs the base setup
 * first, then rewrites one club's name and the secretary details in the settings file. It then
 * adds a veteran group, six classes and 23 entries through the base helpers. Last, it appends each
 * hard owner to both the mailing list and the judges register. The prompter is emptied at the end,
 * so a test starts with no recorded questions and no script.
 */
#pragma once

// A show with the data that breaks printouts: very long owner, dog, address, club and
// judge names, surnames beginning with accented letters, country names of 10 to 20
// letters, class names longer than their columns and exhibit numbers past 10000. Every
// printout is laid out on it and checked (support/LayoutCheck.h). Built on the catalogue
// test show (its sections, groups and judges), with the secretary, a mailing list and
// the judges register filled in as hard.

#include "catalogue/CatalogueShowTest.h"
#include "data/IniFile.h"
#include "data/Settings.h"

namespace bwtest {

inline const std::string kLongClub =
    "The Royal and Ancient Kennel Club of Greater Llanfairpwllgwyngyll and the Surrounding Districts";
inline const std::string kLongDog = "Champion Quintessential Whisperwind of the Northern Highlands";
inline const std::string kLongAddress = "The Old Rectory Cottages, Upper Slaughter";
inline const std::string kLongJudge = "Mrs Philippa Wolstenholme-Fotheringham-Smythe";

struct HardOwner {
    // Empty strings stand for an absent salutation or second owner, so both the filled and the
    // blank cases reach the printouts.
    const char *salutation, *first, *last, *owner2, *country;
};

// Seven owners, each used for three entries and for one mailing and one judges record; the short
// "Jo Lee" row sits among the long ones.
inline const HardOwner kHardOwners[] = {
    {"Mrs", "Anne-Marie", "Ébrard de la Montagne-Vauclair", "Jean-Christophe Ébrard", "Switzerland"},
    {"", "Øystein", "Ørsted-Kristiansen", "", "Norway"},
    {"Dr", "Çağla", "Çelik", "Mehmet Çelik-Yılmaz", "Netherlands"},
    {"", "Åsa", "Åkesson", "", "Liechtenstein"},
    {"Mr", "Ülrich", "Ünal", "", "Bosnia and Herzegovina"},
    {"Mrs", "Bartholomew", "Featherstonehaugh-Cholmondeley", "Wilhelmina Featherstonehaugh", "United Kingdom"},
    {"", "Jo", "Lee", "", "Czech Republic"},
};

class HardShowTest : public CatalogueShowTest {
public:
    void SetUp() override
    {
        // Must run first: the show, its tables and the helpers used below come from the base
        // fixture.
        CatalogueShowTest::SetUp();
        // Edits made through ini are only written to the settings file by the save() call further
        // down.
        bw::IniFile ini(m.SettingsPath());
        ini.writeString(bw::clubSection(2), bw::ini::kClubName, kLongClub);
        const std::pair<const char*, std::string> secretary[] = {
            {"Name", "Mrs Henrietta Wolstenholme-Fotheringham"},
            {"Address1", kLongAddress},
            {"Address2", "Little Snoring-on-the-Marsh"},
            {"Address3", "Oxfordshire"},
            {"Address4", "England"},
            {"Zip", "OX7 3QP"},
            {"Phone", "+44 1451 820 000"},
            {"Email", "show.secretary.of.the.royal.ancient.club@example.co.uk"}};
        // Each pair becomes one key of the SecretaryInfo section, so the eight keys are written in
        // list order.
        for (const auto& [key, value] : secretary) ini.writeString("SecretaryInfo", key, value);
        ini.save();
        group("Breed", "VET", "Veteran Classes", "VETERAN CLASSES",
              {"Best Veteran in Show, judged after the last veteran class of the day ________"});
        addClass(1, "Belgian Shepherd Dog (Groenendael) Minor Puppy Dog", "Breed", "BR", "A001");
        addClass(2, "Belgian Shepherd Dog (Groenendael) Post Graduate Dog and Bitch", "Breed", "BR");
        addClass(3, "Open", "Breed", "BR");
        addClass(4, "Veteran Dog or Bitch over Seven Years of Age", "Breed", "BR");
        addClass(901, "Junior Handling Twelve to Sixteen Years of Age", "Junior Handling", "BJR", "J901");
        addClass(999, "Not For Competition", "Breed", "NFC");
        // Armbands count up from 9996. Seven owners times three class lists gives 21 entries, 9996
        // to 10016, so the fifth entry (n = 4) is the first past 10000.
        int arm = 9996;
        int n = 0;
        for (const HardOwner& o : kHardOwners) {
            // Each owner enters once in all four breed classes, once in class 2 only and once in
            // classes 3 and 4, giving entries with several classes and with one.
            for (const char* classes : {"1,2,3,4", "2", "3,4"}) {
                const std::string a = std::to_string(arm++);
                // n alternates the dog name, so even n gets "Rex" and odd n gets kLongDog.
                // prepaidcat is "T" only when n is a multiple of 3, so n = 0, 3, 6 and so on.
                const uint32_t r = dog(a, classes, n % 2 ? kLongDog : "Rex", o.last,
                                       {{"first", o.first},
                                        {"salutation", o.salutation},
                                        {"owner2", o.owner2},
                                        {"address1", kLongAddress},
                                        {"address2", "Little Snoring-on-the-Marsh near Fakenham"},
                                        {"address3", "Norfolk and Norwich District Council Area"},
                                        {"address4", "East Anglian Region of the United Kingdom"},
                                        {"zip", "NR21 0AA XY"},
                                        {"country", o.country},
                                        {"phone", "+44 1328 000 000"},
                                        {"email", "a.very.long.address.of.an.exhibitor@example.co.uk"},
                                        {"breed", "Belgian Shepherd Dog (Groenendael)"},
                                        {"breeder", "Mrs Wilhelmina Featherstonehaugh-Cholmondeley"},
                                        {"sire", kLongDog},
                                        {"dam", "Champion Whisperwind Queen of the Southern Marshlands"},
                                        {"agent", kLongJudge},
                                        {"titles", "Sh Ch"},
                                        {"bdate", "20190423"},
                                        {"atc_num", "AT01234567BEL"},
                                        {"note", "Please bench this dog beside its kennel mate; it is nervous of "
                                                 "loud noises and of other dogs behind it."},
                                        {"printit", "T"},
                                        {"prepaidcat", n % 3 ? "F" : "T"}});
                (void)r;
                ++n;
            }
        }
        // A junior handling entry in class 901, whose jr_allkey matches that class's allkey J901.
        dog("24513", "901", "Rex", "Ünal",
            {{"first", "Ülrich"}, {"jr_name", "Maximilian Featherstonehaugh-Cholmondeley"},
             {"jr_class", "Junior Handling Twelve to Sixteen Years of Age"}, {"jr_allkey", "J901"},
             {"country", "Bosnia and Herzegovina"}});
        // The one entry in the Not For Competition class 999, using the long dog name.
        dog("24514", "999", kLongDog, "Åkesson", {{"first", "Åsa"}, {"country", "Liechtenstein"}});
        judge(kLongJudge, "Belgian Shepherd Dog (Groenendael) Dogs and Bitches", false);

        m.Open_Mail("KCC");
        m.Open_Judges();
        int num = 1;
        for (const HardOwner& o : kHardOwners) {
            // For each owner the same name and address go first into Mail, then into Judges. num
            // advances only for the judges record, so judge numbers run 1 to 7.
            for (xbase::Table* t : {&m.Mail, &m.Judges}) {
                t->append();
                if (t == &m.Judges) t->setFieldInt("judge_num", num++);
                t->setField("salutation", o.salutation);
                t->setField("first", o.first);
                t->setField("last", o.last);
                t->setField("address1", kLongAddress);
                t->setField("address2", "Little Snoring-on-the-Marsh near Fakenham");
                t->setField("address3", "Norfolk and Norwich District Council Area");
                t->setField("address4", "East Anglian Region of the United Kingdom");
                t->setField("zip", "NR21 0AA X");
                t->setField("country", o.country);
                t->post();
            }
        }
        // Drops the questions recorded while the fixture was built, along with any script left
        // over, so pending() and messages() reflect only the test itself.
        prompter.clear();
    }
};

} // namespace bwtest
