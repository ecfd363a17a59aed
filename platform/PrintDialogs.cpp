/*
 * Routes every print dialog through one swappable backend. exec calls whichever backend is
 * installed, by default the real QPrintDialog. Scripted replaces it while it lives and answers
 * from a queue by pointing the printer at a PDF file.
 */
#include "platform/PrintDialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace PrintDialogs {
namespace {

class Real : public Backend {
public:
    bool run(QPrinter &printer, QWidget *parent) override {
        // The standard dialog also offers printing to a PDF file.
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

bool exec(QPrinter &printer, QWidget *parent) {
    return g_backend->run(printer, parent);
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

bool Scripted::run(QPrinter &printer, QWidget *) {
    ++shown_;
    if (answers_.empty())
        return false;
    const QString file = answers_.front();
    answers_.pop_front();
    // An empty answer cancels, and so does an empty queue; shown_ counts both.
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

} // namespace PrintDialogs
