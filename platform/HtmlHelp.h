#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Context help from our help collection: contents, index and a page per context number.
namespace HtmlHelp {

class Backend {
public:
    virtual ~Backend() = default;
    virtual void displayContents(const QString &helpPath) = 0;
    virtual void displayIndex(const QString &helpPath) = 0;
    virtual void displayContext(const QString &helpPath, int context) = 0;
};

// The running edition's help collection in the program's folder: "PELTA2001Help.qhc" for the
// Chinese edition, "PELTA2001Help_en.qhc" for the English one.
QString defaultHelpPath();

// Each shows the one help viewer (made on first use, reused after). A missing or unreadable
// collection shows nothing; an unknown context number shows the contents.
void displayContents(const QString &helpPath);
void displayIndex(const QString &helpPath);
void displayContext(const QString &helpPath, int context);

void setBackend(Backend *backend);

// The help viewer window, or null while none was opened.
QWidget *viewer();

// The test double: records every call as "toc", "index" or "context:<n>".
class Recorder : public Backend {
public:
    Recorder();
    ~Recorder();
    QStringList calls;
    void displayContents(const QString &) override { calls << QStringLiteral("toc"); }
    void displayIndex(const QString &) override { calls << QStringLiteral("index"); }
    void displayContext(const QString &, int context) override {
        calls << QStringLiteral("context:%1").arg(context);
    }
};

} // namespace HtmlHelp
