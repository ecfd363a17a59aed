/*
 * Routes every message box and beep through one backend pointer. The free functions forward to
 * g_backend, which starts at a real backend that shows a QMessageBox and is replaced by
 * setBackend. Scripted installs itself when constructed and restores the real backend when
 * destroyed, so with two alive the inner one's destructor leaves the real backend installed.
 * Scripted keeps every box and beep as an Event in call order, and answers boxes from a queue.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace Dialogs {
namespace {

class Real : public Backend {
public:
    Answer messageBox(const QString &text, const QString &caption, Buttons buttons,
                      Icon icon) override {
        // The box is parented to the active window so that it is modal over it; with no active
        // window it has no parent.
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption);
        // Texts carry paths and file contents: markup in them is shown, never followed.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        // exec() runs a local event loop until the box closes, then returns the standard button
        // that closed it.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return (buttons == Buttons::YesNoCancel || buttons == Buttons::OkCancel)
                       ? Answer::Cancel
                       : (buttons == Buttons::YesNo ? Answer::No : Answer::Ok);
        }
    }

    // The Beep kind is ignored: both kinds give the same platform beep.
    void beep(Beep) override { QApplication::beep(); }
};

Real g_real;
// g_backend is never null, because setBackend puts the real backend in place of nullptr.
Backend *g_backend = &g_real;

} // namespace

Answer messageBox(const QString &text, const QString &caption, Buttons buttons, Icon icon) {
    return g_backend->messageBox(text, caption, buttons, icon);
}

void beep(Beep which) {
    g_backend->beep(which);
}

// The only button is Ok, so the answer carries nothing and is dropped.
void showException(const QString &message) {
    messageBox(message, QApplication::applicationName(), Buttons::Ok, Icon::Stop);
}

void setBackend(Backend *backend) {
    g_backend = backend ? backend : &g_real;
}

Scripted::Scripted() {
    setBackend(this);
}

Scripted::~Scripted() {
    setBackend(nullptr);
}

// Copies the box events in call order and drops the beeps.
std::vector<Scripted::Event> Scripted::boxes() const {
    std::vector<Event> out;
    for (const Event &e : events_)
        if (e.kind == Event::Kind::Box)
            out.push_back(e);
    return out;
}

// Counts only beeps of the given kind; boxes never count.
int Scripted::beepCount(Beep which) const {
    int n = 0;
    for (const Event &e : events_)
        if (e.kind == Event::Kind::Beep && e.beep == which)
            ++n;
    return n;
}

// Caption and text are joined as they stand, e.g. caption "A" and text "b" give "box:A:b".
QStringList Scripted::log() const {
    QStringList out;
    for (const Event &e : events_) {
        if (e.kind == Event::Kind::Beep)
            out << (e.beep == Beep::Stop ? QStringLiteral("beep:stop")
                                         : QStringLiteral("beep:exclamation"));
        else
            out << QStringLiteral("box:%1:%2").arg(e.caption, e.text);
    }
    return out;
}

Answer Scripted::messageBox(const QString &text, const QString &caption, Buttons buttons,
                            Icon icon) {
    // unscripted is worked out before the queue is read, so it marks exactly the boxes that found
    // no answer waiting.
    Event e{Event::Kind::Box, text, caption, buttons, icon, Beep::Stop, answers_.empty()};
    events_.push_back(e);
    // Answers are used first in, first out, one per box, whatever that box's buttons are.
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Unscripted: the default button of the box.
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

void Scripted::beep(Beep which) {
    // For a beep the box-only fields take fixed values, and unscripted is always false.
    events_.push_back(Event{Event::Kind::Beep, {}, {}, Buttons::Ok, Icon::None, which, false});
}

} // namespace Dialogs
