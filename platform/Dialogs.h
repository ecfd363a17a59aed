#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class QWidget;

// Message boxes and message beeps. Everything goes through one backend so that tests
// can script the answers and read back what was shown, in order.
namespace Dialogs {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Exclamation, Stop, Question };
enum class Answer { Ok, Cancel, Yes, No };
enum class Beep { Stop, Exclamation };

class Backend {
public:
    virtual ~Backend() = default;
    virtual Answer messageBox(const QString &text, const QString &caption, Buttons buttons,
                              Icon icon) = 0;
    virtual void beep(Beep beep) = 0;
};

Answer messageBox(const QString &text, const QString &caption, Buttons buttons = Buttons::Ok,
                  Icon icon = Icon::None);
void beep(Beep beep);

// The standard exception box: the error's message with the application title as caption.
void showException(const QString &message);

// Installs a backend (tests); nullptr restores the real one.
void setBackend(Backend *backend);

// The test double: answers from a script, records every box and beep.
class Scripted : public Backend {
public:
    struct Event {
        enum class Kind { Box, Beep } kind;
        QString text;
        QString caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Beep beep = Beep::Stop;
        bool unscripted = false; // a box shown with no answer queued
    };

    Scripted();  // installs itself
    ~Scripted(); // restores the real backend

    void answer(Answer a) { answers_.push_back(a); }
    const std::vector<Event> &events() const { return events_; }
    std::vector<Event> boxes() const;
    int beepCount(Beep which) const;
    // Compact log: "beep:stop", "beep:exclamation", "box:<caption>:<text>".
    QStringList log() const;
    void clear() { events_.clear(); }
    int pendingAnswers() const { return int(answers_.size()); }

    Answer messageBox(const QString &text, const QString &caption, Buttons buttons,
                      Icon icon) override;
    void beep(Beep beep) override;

private:
    std::deque<Answer> answers_;
    std::vector<Event> events_;
};

} // namespace Dialogs
