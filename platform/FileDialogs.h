#pragma once

#include <QString>
#include <QStringList>

#include <deque>

class QFileDialog;
class QWidget;

// Open and save dialogs. Filters are given as "Description (*.ext)|*.ext|..." and converted
// here. An empty result means cancelled.
namespace FileDialogs {

struct Request {
    enum class Kind { Open, Save } kind = Kind::Open;
    QString title;
    QString initialPath; // proposed file name or folder
    QString filter;      // "Description (*.ext)|*.ext|..."
    QString defaultExt;  // without the dot
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual QString run(QWidget *parent, const Request &request) = 0;
};

QString getOpenFileName(QWidget *parent, const Request &request);
QString getSaveFileName(QWidget *parent, const Request &request);

// "A (*.x)|*.x|B (*.y)|*.y" -> "A (*.x);;B (*.y)". "*.*" means every file, also one without a
// dot, and becomes "*".
QString toQtFilter(const QString &filter);

// The dialog that the real backend runs, set up but not shown. Patterns match without
// regard to case, so a project is listed whatever the case of its name ("*.ZUZ" lists
// "a.zuz" too).
QFileDialog *createDialog(QWidget *parent, const Request &request);

// The project-file filter of the open and save dialogs.
QString projectFilter();

void setBackend(Backend *backend);

// The test double: returns queued names ("" = cancel), records each request.
class Scripted : public Backend {
public:
    Scripted();
    ~Scripted();
    void answer(const QString &path) { answers_.push_back(path); }
    const QList<Request> &requests() const { return requests_; }
    QString run(QWidget *parent, const Request &request) override;

private:
    std::deque<QString> answers_;
    QList<Request> requests_;
};

} // namespace FileDialogs
