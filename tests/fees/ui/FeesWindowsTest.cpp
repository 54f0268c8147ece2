// The payments window, the list of exhibitors and the fee schedule of Show Setup, on the
// open show of the tests.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "fees/Fees.h"
#include "data/ui/DataSource.h"
#include "fees/ui/OwedBox.h"
#include "fees/ui/TFeesExhibitorsForm.h"
#include "fees/ui/TPaymentsForm.h"
#include "setup/ui/TFeeScheduleForm.h"
#include "support/OpenShowTest.h"

namespace {

class FeesWindowsTest : public bwtest::OpenShowTest {
protected:
    void SetUp() override
    {
        bwtest::OpenShowTest::SetUp();
        addClass(3, "Puppy Dog", "Terrier Breeds", "T01");
        addClass(7, "Open Dog", "Terrier Breeds", "T02");
        // Under the schedule below, Blue Moon costs 2000 + 500 = 2500, Red Sky with a prepaid
        // catalogue costs 2000 + 350 = 2350, and Top Cat costs 2000, so Smith owes 48.50 and Jones
        // 20.00.
        addEntry({{"dog", "Blue Moon"}, {"last", "Smith"}, {"first", "Ann"}, {"classes", "3,7"}});
        addEntry({{"dog", "Red Sky"}, {"last", "Smith"}, {"first", "Ann"}, {"classes", "7"}, {"prepaidcat", "T"}});
        addEntry({{"dog", "Top Cat"}, {"last", "Jones"}, {"first", "Bob"}, {"classes", "3"}});
        bw::FeeSchedule s;
        s.firstEntry = 2000;
        s.furtherClass = 500;
        s.catalogue = 350;
        bw::Write_FeeSchedule(m, "KCC", 12, s);
    }
};

TEST_F(FeesWindowsTest, APaymentTypedInChangesTheBalanceAndABadAmountIsRefused)
{
    bw::TPaymentsForm w(m, "SMITH, ANN");
    EXPECT_TRUE(w.summaryLabel()->text().contains("Owed: 48.50     Paid: 0.00     Balance: 48.50"))
        << w.summaryLabel()->text().toStdString();

    w.amountEdit()->setText("twenty");
    // A bad amount gives a single message quoting the text, and no row is added.
    EXPECT_FALSE(w.addPayment());
    ASSERT_EQ(1u, prompter.messages().size());
    EXPECT_NE(std::string::npos, prompter.messages()[0].find("\"twenty\" is not an amount"));
    EXPECT_EQ(0, w.paymentTable()->rowCount());

    w.amountEdit()->setText("30.00");
    w.methodBox()->setCurrentText("Bank transfer");
    w.dateEdit()->setDate(QDate(2026, 5, 3));
    w.referenceEdit()->setText("TR 1182");
    ASSERT_TRUE(w.addPayment());
    // After a successful add the amount field is cleared.
    EXPECT_TRUE(w.amountEdit()->text().isEmpty()) << "ready for the next payment";
    ASSERT_EQ(1, w.paymentTable()->rowCount());
    EXPECT_EQ("30.00", w.paymentTable()->item(0, 1)->text().toStdString());
    EXPECT_EQ("Bank transfer", w.paymentTable()->item(0, 2)->text().toStdString());
    EXPECT_TRUE(w.summaryLabel()->text().contains("Paid: 30.00     Balance: 18.50"));

    const std::vector<bw::Payment> stored = bw::Read_Payments(m, "KCC", 12);
    ASSERT_EQ(1u, stored.size());
    // The date picked in the window is stored as YYYYMMDD.
    EXPECT_EQ("20260503", stored[0].date);
    EXPECT_EQ("TR 1182", stored[0].reference);

    // Taken back: marked deleted after the question.
    w.paymentTable()->selectRow(0);
    // The answer is queued before deleteSelected asks its question, so the deletion goes ahead.
    prompter.press('Y');
    w.deleteSelected();
    EXPECT_EQ(0, w.paymentTable()->rowCount());
    EXPECT_TRUE(bw::Read_Payments(m, "KCC", 12).empty());
}

TEST_F(FeesWindowsTest, TheExhibitorListShowsWhoStillOwesAndOpensTheirPayments)
{
    bw::Payment p;
    p.ownerKey = "JONES, BOB";
    p.date = "20260501";
    p.cents = 2000;
    bw::Add_Payment(m, "KCC", 12, p);

    bw::TFeesExhibitorsForm w(m);
    QTableWidget* t = w.exhibitorTable();
    // With Jones paid in full, both exhibitors are still listed, Jones first, with the balance in
    // column 4.
    ASSERT_EQ(2, t->rowCount());
    EXPECT_EQ("Bob Jones", t->item(0, 0)->text().toStdString());
    EXPECT_EQ("0.00", t->item(0, 4)->text().toStdString());
    EXPECT_EQ("Ann Smith", t->item(1, 0)->text().toStdString());
    EXPECT_EQ("48.50", t->item(1, 4)->text().toStdString());
    EXPECT_TRUE(w.totalsLabel()->text().contains("Still owed: 48.50"));

    // Ticking "owing only" leaves just Smith.
    w.owingOnly()->setChecked(true);
    ASSERT_EQ(1, t->rowCount());
    t->selectRow(0);
    std::string opened;
    // The hook stands in for opening the payments window, and it pays Smith's whole 48.50.
    w.openPayments = [&](const std::string& key) {
        opened = key;
        bw::Payment q;
        q.ownerKey = key;
        q.date = "20260502";
        q.cents = 4850;
        bw::Add_Payment(m, "KCC", 12, q);
    };
    w.paymentsOfSelected();
    EXPECT_EQ("SMITH, ANN", opened);
    // The list is read again once the hook returns, so Smith, now paid up, drops out of the
    // owing-only view.
    EXPECT_EQ(0, t->rowCount()) << "read again after the payments window closed";
}

// The line under the owner in the entry window follows the record shown, and an entry
// added for the same owner counts at once.
TEST_F(FeesWindowsTest, TheOwedLineFollowsTheEntryShownAndANewEntry)
{
    bw::DataSource source(&m.TzDbf1);
    // The box follows the record under the data source, so moving the table is enough to change
    // its text.
    bw::OwedBox box(m, &source);
    xbase::Table& t = m.TzDbf1;
    const auto shownFor = [&](uint32_t rec) {
        t.go(rec);
        return box.label()->text().toStdString();
    };
    EXPECT_EQ(shownFor(1), "Owed 48.50   Paid 0.00   Balance 48.50");
    EXPECT_EQ(shownFor(3), "Owed 20.00   Paid 0.00   Balance 20.00");
    // Another class-3 entry for Smith adds a first entry of 20.00 and counts at once: 48.50 +
    // 20.00 = 68.50.
    addEntry({{"dog", "Green Leaf"}, {"last", "Smith"}, {"first", "Ann"}, {"classes", "3"}});
    EXPECT_EQ(shownFor(1), "Owed 68.50   Paid 0.00   Balance 68.50");
    t.go(2);
    t.edit();
    t.setField("last", "Jones");
    t.setField("first", "Bob");
    // Red Sky now belongs to Jones, giving him 20.00 + 23.50 = 43.50 and leaving Smith 25.00 +
    // 20.00 = 45.00.
    t.post();
    EXPECT_EQ(shownFor(3), "Owed 43.50   Paid 0.00   Balance 43.50") << "a second dog of Bob Jones: 20 + 20 + 3.50";
    EXPECT_EQ(shownFor(1), "Owed 45.00   Paid 0.00   Balance 45.00");
}

TEST_F(FeesWindowsTest, TheFeeScheduleIsSavedAndAWrongFeeRefused)
{
    bw::TFeeScheduleForm w(m, "KCC", 12);
    // The form opens showing the schedule already stored.
    EXPECT_EQ("20.00", w.feeEdit(bw::TFeeScheduleForm::FirstEntry)->text().toStdString());
    w.feeEdit(bw::TFeeScheduleForm::Late)->setText("7.5.0");
    EXPECT_FALSE(w.save());
    ASSERT_EQ(1u, prompter.messages().size());
    // The message starts with the name of the fee that failed.
    EXPECT_NE(std::string::npos, prompter.messages()[0].find("The late entry fee: "));
    EXPECT_EQ(0, bw::Read_FeeSchedule(m, "KCC", 12).late) << "nothing saved";

    w.feeEdit(bw::TFeeScheduleForm::Late)->setText("7.50");
    // The closing date is saved only while its check box is ticked.
    w.closingCheck()->setChecked(true);
    w.closingEdit()->setDate(QDate(2026, 5, 20));
    ASSERT_TRUE(w.save());
    const bw::FeeSchedule s = bw::Read_FeeSchedule(m, "KCC", 12);
    EXPECT_EQ(750, s.late);
    EXPECT_EQ("20260520", s.closing);
    // Fees not edited in the form keep their stored values.
    EXPECT_EQ(2000, s.firstEntry);
}

} // namespace
