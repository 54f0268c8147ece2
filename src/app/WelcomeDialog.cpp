/*
 * offerWelcome picks the data folder to start on. It shows WelcomeDialog only on a folder that
 * holds no club and has no welcome mark. The dialog records its choice in choice_, which defaults
 * to SetUp, so a dialog closed without a button counts as set-up. On the sample choice, the mark
 * is written and the sample club is built in the folder that sampleDataRoot derives, unless that
 * folder already holds data.
 */
#include "app/WelcomeDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

#include "data/DataRoot.h"
#include "sample/SampleClub.h"

namespace fs = std::filesystem;

namespace bw {

WelcomeDialog::WelcomeDialog(const QString& dataRoot, const QString& sampleRoot, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Welcome to Brindlewick Manager");
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel("<b>Welcome to Brindlewick Manager</b>", this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    layout->addWidget(title);

    auto* text = new QLabel(this);
    text->setWordWrap(true);
    // Plain text shows folder paths containing "<" or "&" as typed.
    text->setTextFormat(Qt::PlainText);
    text->setText(QString("This data folder holds no club yet:\n    %1\n\n"
                     "Set up your own club from scratch: a few short steps ask for the club, the secretary, "
                     "your breeds, the show sections, the catalogue groups and the classes; then you create "
                     "your first show. All of it can be changed later, under Tools > General Preferences, "
                     "Tools > Club Defaults and Databases > Special Program Data.\n\n"
                     "Or first explore a sample club with a show, its classes, judges and entries. "
                     "The sample is kept in a folder of its own, so your data folder stays empty:\n    %2\n\n"
                     "To return to the sample later, start the program with\n    --data %2")
                      .arg(dataRoot, sampleRoot));
    text->setMinimumWidth(460);
    layout->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    sample_ = new QPushButton("&Explore a Sample Club", this);
    setUp_ = new QPushButton("&Set Up My Club", this);
    // Enter chooses set-up.
    setUp_->setDefault(true);
    buttons->addWidget(sample_);
    buttons->addWidget(setUp_);
    layout->addLayout(buttons);

    connect(setUp_, &QPushButton::clicked, this, [this] {
        choice_ = Choice::SetUp;
        accept();
    });
    connect(sample_, &QPushButton::clicked, this, [this] {
        choice_ = Choice::Sample;
        accept();
    });
}

std::string sampleDataRoot(const std::string& dataRoot)
{
    std::string root = dataRoot;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root + "-sample";
}

std::string offerWelcome(QWidget* parent, const std::string& dataRoot, bool* setUp)
{
    // The flag is cleared first, so every early return reports no set-up.
    if (setUp) *setUp = false;
    std::error_code ec;
    // With the error-code overload, a failure to check the mark counts as no mark instead of
    // throwing.
    if (!sample::holdsNoClub(dataRoot) || fs::exists(fs::path(dataRoot) / kWelcomeMark, ec)) return dataRoot;

    const std::string sampleRoot = sampleDataRoot(dataRoot);
    WelcomeDialog dialog(QString::fromStdString(dataRoot), QString::fromStdString(sampleRoot), parent);
    dialog.exec();

    // "Set Up My Club" writes nothing here: a set-up left before its end is offered again
    // at the next start, as long as the folder holds no club.
    if (dialog.choice() != WelcomeDialog::Choice::Sample) {
        if (setUp) *setUp = true;
        return dataRoot;
    }
    // The sample chosen: offered once, the mark stays in the (otherwise empty) data folder.
    fs::create_directories(dataRoot, ec);
    // The folder is created first so the mark can be written even when the data folder did not
    // exist yet.
    std::ofstream(fs::path(dataRoot) / kWelcomeMark) << "The welcome dialog was shown for this data folder.\n";
    if (!sample::isEmptyDataRoot(sampleRoot)) return sampleRoot;  // made at an earlier start
    // The wait cursor is restored on both the success and the failure path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        sample::makeSampleClub(sampleRoot, sample::SampleOptions());
        QApplication::restoreOverrideCursor();
        return sampleRoot;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        QString why = QString::fromStdString(e.what());
        // Each semicolon-separated part of the error gets its own line in the message.
        why.replace(';', '\n');
        QMessageBox::warning(parent, "Sample Club",
                             QString("The sample club could not be made:\n%1\n\nThe program starts on %2.")
                                 .arg(why, QString::fromStdString(dataRoot)));
        // On failure the program starts on the empty data folder, and *setUp stays false.
        return dataRoot;
    }
}

} // namespace bw
