#pragma once

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The start dialog: a new project, a project file to browse for, or a recent project.
class TStartForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartForm(QWidget *parent = nullptr);

    int StartChoice = 0;
    unsigned char ProjectChosen = 0;
    QStringList StartRecentFiles;

    QGroupBox *radgro_open = nullptr;
    QRadioButton *radgro_item0 = nullptr; // "開啟新專案"
    QRadioButton *radgro_item1 = nullptr; // "開啟舊專案"
    QListWidget *lit_files = nullptr;
    QPushButton *bbtn_ok = nullptr;
    QPushButton *bbtn_cancel = nullptr;

    // Shows the dialog modally until it closes; hiding it for the open or analysis-type
    // dialog does not end it.
    void ShowModal();

    void FormCreate();
    void FillRecentFilesList(int n);
    void radgro_openClick();
    void lit_filesClick();
    void lit_filesDblClick();
    void bbtn_okClick();
    void bbtn_cancelClick();
    void lit_filesMouseMove();

private:
    // Opens a recent entry; true when it was opened.
    bool openRecent(int entry);
    // Runs the Open command; true when a project file was chosen.
    bool browse();
    void showNotProjectError();
};

extern TStartForm *StartForm;
