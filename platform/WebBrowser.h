#pragma once

#include <QString>
#include <QWidget>

// The embedded web-browser control: the operations the program uses and no more.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    // ExecWB commands and options (OLECMDID, OLECMDEXECOPT).
    enum Command { SaveAs = 4, Print = 6, PrintPreview = 7 };
    enum Option { PromptUser = 1, DontPromptUser = 2 };

    explicit WebBrowser(QWidget *parent = nullptr);

    void Navigate(const QString &address);
    void ExecWB(Command command, Option option);
    void GoBack();
    void GoForward();
    void Stop();
    void Refresh();
    void GoHome();
    QString LocationURL() const;

signals:
    void OnNavigateComplete2();

private:
    class Private;
    Private *d;
};
