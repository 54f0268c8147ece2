/*
 * Shows and saves what one show's entries cost: six money boxes and an optional closing date, read
 * with Read_FeeSchedule and written with Write_FeeSchedule for the club and show given to the
 * constructor. Three parallel tables below give each fee its caption, its name in error messages
 * and the FeeSchedule member it maps to, all indexed by the Fee enum. buildFees fills the boxes
 * from the stored schedule. Save runs save() under the prompter's guard and closes the window only
 * when save() returns true.
 */
#include "setup/ui/TFeeScheduleForm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/CommandGuard.h"
#include "data/Dates.h"
#include "data/Money.h"
#include "data/Prompter.h"
#include "data/Tdmod.h"
#include "data/Text.h"
#include "fees/FeeSchedule.h"

namespace bw {

namespace {

// The three tables are parallel and indexed by the Fee enum (FirstEntry to Late). Each needs kFees
// entries in that order, or a box would read or write another fee. The ampersand marks each
// caption's shortcut letter.
const char* const kCaptions[] = {"&First entry of each dog", "Each f&urther class", "&Junior handling",
                                 "&NFC (Not For Competition)", "Pre-paid &catalogue", "&Late entry"};
const char* const kNames[] = {"first entry", "further class", "junior handling", "NFC", "catalogue", "late entry"};

// Member pointers let one loop read s.*kMembers[i] and write it back. For example, i = 5 reaches
// FeeSchedule::late.
int64_t FeeSchedule::*const kMembers[] = {&FeeSchedule::firstEntry, &FeeSchedule::furtherClass,
                                          &FeeSchedule::junior,     &FeeSchedule::nfc,
                                          &FeeSchedule::catalogue,  &FeeSchedule::late};

} // namespace

TFeeScheduleForm::TFeeScheduleForm(Tdmod& m, std::string clubId, int showNum, QWidget* parent)
    : QDialog(parent), m_(m), clubId_(std::move(clubId)), showNum_(showNum)
{
    setWindowTitle(QString::fromStdString("Fee Schedule - " + clubId_ + " show " + std::to_string(showNum_)));
    new QVBoxLayout(this);
    buildFees();
    buildButtons();
}

void TFeeScheduleForm::buildFees()
{
    const FeeSchedule s = Read_FeeSchedule(m_, clubId_, showNum_);
    auto* form = new QFormLayout;
    for (int i = 0; i < kFees; ++i) {
        fees_[i] = new QLineEdit(QString::fromStdString(formatMoney(s.*kMembers[i])), this);
        fees_[i]->setAlignment(Qt::AlignRight);
        fees_[i]->setMaximumWidth(110);
        form->addRow(kCaptions[i], fees_[i]);
    }
    hasClosing_ = new QCheckBox("Entries c&lose on", this);
    closing_ = new QDateEdit(this);
    closing_->setCalendarPopup(true);
    // Only the display follows the date preference. The stored closing date is always yyyyMMdd.
    closing_->setDisplayFormat(m_.prefs.dateFormat == DateFormat::British ? "dd/MM/yyyy" : "MM/dd/yyyy");
    // An empty or unreadable stored date gives an invalid QDate. The box then starts unchecked and
    // the disabled date edit shows today.
    const QDate stored = QDate::fromString(QString::fromStdString(s.closing), "yyyyMMdd");
    hasClosing_->setChecked(stored.isValid());
    closing_->setDate(stored.isValid() ? stored : QDate::currentDate());
    closing_->setEnabled(stored.isValid());
    connect(hasClosing_, &QCheckBox::toggled, closing_, &QWidget::setEnabled);
    form->addRow(hasClosing_, closing_);
    // layout() is the QVBoxLayout made in the constructor, so buildFees must run after that line.
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
    auto* note = new QLabel("Amounts as 12.50. An entry saved after the closing date pays the late-entry fee;\n"
                            "entries saved before fees were kept count as on time.",
                            this);
    layout()->addWidget(note);
}

void TFeeScheduleForm::buildButtons()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    layout()->addWidget(buttons);
    // The window closes only when save() succeeds, so a refused amount keeps the dialog open with
    // focus on the bad box.
    connect(buttons, &QDialogButtonBox::accepted, this, guarded(m_.prompter(), [this] {
                if (save()) accept();
            }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TFeeScheduleForm::save()
{
    // This starts from a fresh FeeSchedule, so an unchecked closing box saves no closing date
    // rather than keeping the stored one.
    FeeSchedule s;
    for (int i = 0; i < kFees; ++i) {
        const MoneyReading r = parseMoney(fees_[i]->text().toStdString());
        // parseMoney gives either cents or a problem text. The first bad box stops the save before
        // anything is written.
        if (!r.cents) {
            m_.prompter().Show_Message("Fee Schedule", "!", std::string("The ") + kNames[i] + " fee: " + r.problem);
            fees_[i]->setFocus();
            return false;
        }
        s.*kMembers[i] = *r.cents;
    }
    // The date is written in the same yyyyMMdd form that buildFees reads back.
    if (hasClosing_->isChecked()) s.closing = closing_->date().toString("yyyyMMdd").toStdString();
    Write_FeeSchedule(m_, clubId_, showNum_, s);
    return true;
}

} // namespace bw
