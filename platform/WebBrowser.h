#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QPrinter;
class QWebEngineDownloadRequest;
class QWebEngineView;

// The embedded web-browser control: the operations the program uses and no more.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    // ExecWB's commands on the page shown (save it, print it, show its print preview), and
    // whether a print asks for the printer first or prints at once.
    enum Command { SaveAs = 4, Print = 6, PrintPreview = 7 };
    enum Option { PromptUser = 1, DontPromptUser = 2 };

    // What ExecWB opens: the print preview, the print dialog and the save dialog. Tests
    // install a Recorder so that nothing modal opens.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void printPreview(WebBrowser &browser) = 0;
        virtual void print(WebBrowser &browser, bool promptUser) = 0;
        virtual void saveAs(WebBrowser &browser) = 0;
    };
    // Installs a backend; nullptr restores the real one.
    static void setBackend(Backend *backend);

    // The test double: records "preview:<url>", "print:<url>" (with the print dialog),
    // "print-direct:<url>" and "saveas:<url>".
    class Recorder : public Backend {
    public:
        Recorder();
        ~Recorder() override;
        QStringList calls;
        void printPreview(WebBrowser &browser) override;
        void print(WebBrowser &browser, bool promptUser) override;
        void saveAs(WebBrowser &browser) override;
    };

    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    void Navigate(const QString &address);
    void ExecWB(Command command, Option option);
    void GoBack();
    void GoForward();
    void Stop();
    void Refresh();
    void GoHome();
    QString LocationURL() const;

    // Prints the page shown and waits for the engine to finish; false on failure. A printer
    // that writes a PDF file gets the engine's own PDF.
    bool printTo(QPrinter *printer);
    // Saves the page shown: MHTML for *.mht/*.mhtml, else the page's own HTML. The save
    // runs in the background; a file it could not write, or a page the engine did not save
    // whole, is reported in an error box and the old file stays.
    void saveTo(const QString &path);

    // The address a Navigate call loads: "C:\..." is the file system's root, "file:///"
    // followed by a full path is that local file, a bare local path is a file, anything
    // else is read as a typed web address.
    static QUrl urlFromAddress(const QString &address);
    // The home page: the file system's root.
    static QUrl homeUrl();

    // The view shows the program's reports: the Chinese edition writes them in the Kai face
    // they ask for. Other pages keep the engine's standard font.
    void useReportFace();
    // The Kai face of the Chinese reports.
    static QString reportFace();

    // The engine's view; made on first use.
    QWebEngineView *view() const;

signals:
    void OnNavigateComplete2();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load(const QUrl &url);
    void startPendingLoad();
    // Both the same local file, without query or fragment.
    static bool sameFile(const QUrl &a, const QUrl &b);
    bool printToPdfFile(QPrinter *printer);
    // A *.mht or *.mhtml file gets the web archive.
    static bool isArchive(const QString &path);
    void createView();
    void watchSave(QWebEngineDownloadRequest *download);
    class Private;
    Private *d;
};
