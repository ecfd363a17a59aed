#pragma once

#include <QString>

#include <deque>

class QPrinter;
class QWidget;

// The print dialog. Everything goes through one backend so that tests can answer it as a
// user would, without a modal window.
namespace PrintDialogs {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool run(QPrinter &printer, QWidget *parent) = 0;
};

// Shows the print dialog for the printer; true when the user confirmed it.
bool exec(QPrinter &printer, QWidget *parent);

// Installs a backend (tests); nullptr restores the real one.
void setBackend(Backend *backend);

// The test double: each answer is the PDF file the user chose to print to ("" = cancel).
class Scripted : public Backend {
public:
    Scripted();  // installs itself
    ~Scripted(); // restores the real backend
    void answer(const QString &pdfFile) { answers_.push_back(pdfFile); }
    int shown() const { return shown_; }
    bool run(QPrinter &printer, QWidget *parent) override;

private:
    std::deque<QString> answers_;
    int shown_ = 0;
};

} // namespace PrintDialogs
