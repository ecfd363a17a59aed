/*
 * Turns a Request into a modal QFileDialog, or into a scripted answer, through a backend that can
 * be swapped. getOpenFileName and getSaveFileName copy the request, force its kind and pass it to
 * g_backend. The real backend builds the dialog with createDialog, which converts the
 * pipe-separated filter with toQtFilter, runs it, and returns the first selected path or an empty
 * string. Scripted installs itself while it is alive, records each request and returns queued
 * answers.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>

#include <memory>

namespace FileDialogs {
namespace {

class Real : public Backend {
public:
    QString run(QWidget *parent, const Request &r) override {
        // The unique_ptr deletes the dialog when run returns, on cancel as well as on accept.
        std::unique_ptr<QFileDialog> dialog(createDialog(parent, r));
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return dialog->selectedFiles().constFirst();
    }
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

QString getOpenFileName(QWidget *parent, const Request &request) {
    // The caller's request is copied, so forcing the kind does not change it.
    Request r = request;
    r.kind = Request::Kind::Open;
    return g_backend->run(parent, r);
}

QString getSaveFileName(QWidget *parent, const Request &request) {
    Request r = request;
    r.kind = Request::Kind::Save;
    return g_backend->run(parent, r);
}

QFileDialog *createDialog(QWidget *parent, const Request &r) {
    auto *dialog = new QFileDialog(parent, r.title, r.initialPath);
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // The desktops' own dialogs (GTK, portal) match patterns with case; Qt's does not.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog->setNameFilter(toQtFilter(r.filter));
    dialog->setDefaultSuffix(r.defaultExt);
    if (r.kind == Request::Kind::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setOption(QFileDialog::ReadOnly, false);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
    }
    return dialog;
}

QString toQtFilter(const QString &filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Entries are read in description/pattern pairs, and a trailing description with no pattern is
    // dropped: "A (*.x)|*.x|B" gives only "A (*.x)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Empty pieces between semicolons are skipped and each pattern is trimmed, so "*.a; *.b"
        // becomes "*.a *.b".
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*"); // a file without an extension is a file too
        }
        QString name = parts.at(i);
        // The description's own parenthesised part is cut and rebuilt from the converted patterns,
        // so "All Files (*.*)" with "*.*" becomes "All Files (*)".
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren >= 0)
            name = name.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral(";;"));
}

QString projectFilter() {
    return QStringLiteral("Vazi Vaviroz Files (*.ZUZ)|*.ZUZ|Text Files (*.TXT)|*.txt|All Files "
                          "(*.*)|*.*");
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

QString Scripted::run(QWidget *, const Request &request) {
    requests_.push_back(request);
    // An empty queue answers as a cancel, and the request is still recorded.
    if (answers_.empty())
        return {};
    const QString a = answers_.front();
    answers_.pop_front();
    return a;
}

} // namespace FileDialogs
