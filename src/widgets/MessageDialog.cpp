/*
 * Builds the program's modal message dialogs and text-input dialogs, and plays a sound when a
 * message first shows. The constructor lays out an optional icon, the wrapped text and a centred
 * row of equal-width buttons, each carrying the letter that pressing it returns; press records
 * that letter and closes the dialog. Show_Message and Ask_Text run the dialog under an arrow
 * cursor and hand back the letter or the typed text. The sound goes to a player installed with
 * setMessageSoundPlayer, else to libcanberra when built with it and a device seems present, else
 * to the system beep.
 */
#include "widgets/MessageDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdlib>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#ifdef BW_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace bw {

namespace {

std::function<void(MessageSound)>& soundPlayer()
{
    // A function-local static, so it exists before first use; it stays empty until
    // setMessageSoundPlayer assigns a player.
    static std::function<void(MessageSound)> player;
    return player;
}

#ifdef BW_HAVE_CANBERRA
// Whether an event sound can be heard at all: a sound server or a sound device. Without
// either, libcanberra only fills standard error with the sound library's complaints.
bool soundDeviceLikely()
{
    // A PULSE_SERVER setting counts as a server without checking for any socket.
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir(run);
        if (QFileInfo::exists(QString::fromStdString(dir + "/pulse/native")) ||
            QFileInfo::exists(QString::fromStdString(dir + "/pipewire-0")))
            return true;
    }
    // Last resort: the kernel's sound device directory.
    return QFileInfo::exists("/dev/snd");
}
#endif

QIcon iconOf(MessageIcon icon, const QStyle* style)
{
    switch (icon) {
    case MessageIcon::Question: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case MessageIcon::Stop: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case MessageIcon::Information: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case MessageIcon::Exclamation: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case MessageIcon::Application: {
        QIcon app = QApplication::windowIcon();
        // The application's window icon when one is set, otherwise the style's computer icon.
        return app.isNull() ? style->standardIcon(QStyle::SP_ComputerIcon) : app;
    }
    case MessageIcon::None: break;
    }
    // MessageIcon::None gives a null icon, and the constructor then adds no icon label.
    return {};
}

// The caption of a button without its shortcut marker, for comparing with "Cancel".
QString plainCaption(const QString& caption)
{
    QString s = caption;
    // A doubled "&&" stands for a literal ampersand: it is parked as \x01 while single markers are
    // removed and then restored, so "&Cancel" gives "Cancel" and "A&&B" gives "A&B".
    s.replace("&&", "\x01");
    s.remove('&');
    s.replace("\x01", "&");
    return s;
}

} // namespace

MessageDialog::MessageDialog(const QString& caption, const QString& icon, const QString& text,
                             const QString& buttonList, QWidget* parent)
    : QDialog(parent), icon_(icon)
{
    setWindowTitle(caption);
    // A dialog border and a caption, without window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* top = new QHBoxLayout;
    const QIcon pic = iconOf(iconFor(icon.toStdString()), style());
    if (!pic.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName("icon");
        // The icon is drawn at the style's message-box icon size.
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(pic.pixmap(size, size));
        iconLabel->setAlignment(Qt::AlignTop);
        top->addWidget(iconLabel);
    }
    QStringList lines;
    // Each line from messageLines is joined with newlines into one plain-text label that wraps
    // between 220 and 520 pixels wide.
    for (const std::string& line : messageLines(text.toStdString())) lines << QString::fromStdString(line);
    text_ = new QLabel(lines.join('\n'), this);
    text_->setObjectName("text");
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setMinimumWidth(220);
    text_->setMaximumWidth(520);
    top->addWidget(text_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Every button gets the width of the widest caption, and never less than 75 pixels.
    int width = 75;
    for (const std::string& caption : splitButtons(buttonList.toStdString())) {
        auto* b = new QPushButton(QString::fromStdString(buttonLabel(caption)), this);
        // The button's result letter is kept as a property and read back in press.
        b->setProperty("letter", QChar(resultLetter(caption)));
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, b] { press(b); });
        buttons_ << b;
        width = std::max(width, b->sizeHint().width());
        row->addWidget(b);
    }
    for (QPushButton* b : buttons_) b->setFixedWidth(width);
    row->addStretch(1);
    layout->addLayout(row);
    // SetFixedSize sizes the dialog to its contents and stops the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The first button is the default and takes the focus; this needs at least one caption in
    // buttonList.
    buttons_.front()->setDefault(true);
    buttons_.front()->setFocus();
}

MessageDialog* MessageDialog::makeInput(const QString& caption, const QString& prompt,
                                        const QString& preset, QWidget* parent, const QString& icon)
{
    auto* dlg = new MessageDialog(caption, icon, prompt, "&OK &Cancel", parent);
    // soundPlayed_ is set in advance so that showEvent never plays a sound.
    dlg->soundPlayed_ = true;  // the input dialog is silent
    dlg->input_ = new QLineEdit(preset, dlg);
    dlg->input_->setObjectName("input");
    auto* layout = static_cast<QVBoxLayout*>(dlg->layout());
    // Index 1 places the edit box between the icon-and-text row and the button row.
    layout->insertWidget(1, dlg->input_);
    QPushButton* ok = dlg->buttons_.front();
    // Return in the edit box presses OK, the first of "&OK &Cancel".
    connect(dlg->input_, &QLineEdit::returnPressed, dlg, [dlg, ok] { dlg->press(ok); });
    dlg->input_->selectAll();
    dlg->input_->setFocus();
    return dlg;
}

void MessageDialog::press(QPushButton* button)
{
    // letter_ is set before the dialog closes so that callers can read which button ended it.
    letter_ = button->property("letter").toChar().toLatin1();
    // In an input dialog any button but the first rejects, so Ask_Text returns nothing; in a
    // message every button accepts and only the letter tells them apart.
    if (input_ && button != buttons_.front())
        reject();
    else
        accept();
}

void MessageDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc presses a "Cancel" button, or the only button; otherwise it does nothing,
        // since every message needs one of its own answers.
        for (QPushButton* b : buttons_)
            if (plainCaption(b->text()).compare("Cancel", Qt::CaseInsensitive) == 0) return press(b);
        if (buttons_.size() == 1) return press(buttons_.front());
        // Accepting here keeps QDialog's own Esc handling, which would reject, from running.
        event->accept();
        return;
    }
    // Other keys go to QDialog, which presses the default button on Enter.
    QDialog::keyPressEvent(event);
}

void MessageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The sound plays on the first show only, once per dialog.
    if (!soundPlayed_) {
        soundPlayed_ = true;
        playMessageSound(soundFor(icon_.toStdString()));
    }
}

char Show_Message(const std::string& caption, const std::string& icon, const std::string& text,
                  const std::string& buttons, QWidget* parent)
{
    MessageDialog dlg(QString::fromStdString(caption), QString::fromStdString(icon),
                      QString::fromStdString(text), QString::fromStdString(buttons),
                      parent ? parent : QApplication::activeWindow());
    // The arrow replaces any busy cursor while the dialog waits; override cursors stack, so each
    // set is paired with one restore.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    dlg.exec();
    QGuiApplication::restoreOverrideCursor();
    // Closed without a button (the window system closed it): the default button's letter.
    return dlg.letter() ? dlg.letter() : dlg.buttons().front()->property("letter").toChar().toLatin1();
}

std::optional<std::string> Ask_Text(const std::string& caption, const std::string& prompt,
                                    const std::string& preset, const std::string& icon, QWidget* parent)
{
    // makeInput allocates with new; the unique_ptr deletes the dialog on every return path.
    std::unique_ptr<MessageDialog> dlg(MessageDialog::makeInput(
        QString::fromStdString(caption), QString::fromStdString(prompt), QString::fromStdString(preset),
        parent ? parent : QApplication::activeWindow(), QString::fromStdString(icon)));
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dlg->exec();
    QGuiApplication::restoreOverrideCursor();
    // Cancel, Esc or a close by the window system gives nullopt; an accepted empty box gives an
    // empty string.
    if (result != QDialog::Accepted) return std::nullopt;
    return dlg->input()->text().toStdString();
}

void playMessageSound(MessageSound sound)
{
    // An installed player takes every sound, and neither libcanberra nor the beep is tried.
    if (soundPlayer()) return soundPlayer()(sound);
#ifdef BW_HAVE_CANBERRA
    // The context is made once, on the first sound; if no device seems present or creation fails
    // it stays null for the whole run, and every later sound beeps.
    static ca_context* context = [] {
        ca_context* c = nullptr;
        if (!soundDeviceLikely()) return static_cast<ca_context*>(nullptr);
        if (ca_context_create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        return c;
    }();
    if (context
        && ca_context_play(context, 0, CA_PROP_EVENT_ID, soundEventId(sound),
                           CA_PROP_EVENT_DESCRIPTION, "Message", nullptr) == CA_SUCCESS)
        return;
#endif
    // Reached when no player is installed, there is no context, or playing failed.
    QApplication::beep();
}

void setMessageSoundPlayer(std::function<void(MessageSound)> player)
{
    // Passing an empty function brings back the libcanberra-or-beep path.
    soundPlayer() = std::move(player);
}

} // namespace bw
