#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace FileDialogs {
namespace {

class Real : public Backend {
public:
    QString run(QWidget *parent, const Request &r) override {
        QFileDialog dialog(parent, r.title, r.initialPath, toQtFilter(r.filter));
        dialog.setDefaultSuffix(r.defaultExt);
        if (r.kind == Request::Kind::Open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setOption(QFileDialog::ReadOnly, false);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

Real g_real;
Backend *g_backend = &g_real;

} // namespace

QString getOpenFileName(QWidget *parent, const Request &request) {
    Request r = request;
    r.kind = Request::Kind::Open;
    return g_backend->run(parent, r);
}

QString getSaveFileName(QWidget *parent, const Request &request) {
    Request r = request;
    r.kind = Request::Kind::Save;
    return g_backend->run(parent, r);
}

QString toQtFilter(const QString &windowsFilter) {
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = parts.at(i);
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren >= 0)
            name = name.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(name, patterns);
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
    if (answers_.empty())
        return {};
    const QString a = answers_.front();
    answers_.pop_front();
    return a;
}

} // namespace FileDialogs
