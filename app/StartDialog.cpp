/*
 * Builds and drives the start dialog, which offers a new project, browsing for a file, or a recent
 * project. StartChoice records the choice: 0 for a new project, otherwise list row k plus 1, where
 * row 0 is the browse item and row r from 1 on is recent entry r-1. The OK button and a
 * double-click act on the choice through the global MainForm's FileNew, FileOpen and
 * OpenProjectFile. The dialog hides while these run and shows again when nothing was opened.
 */
#include "app/StartDialog.h"

#include "app/MainWindow.h"
#include "app/RecentFiles.h"
#include "platform/Application.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/Edition.h"
#include "platform/Paths.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>

// Set by the constructor to the dialog most recently built.
TStartForm *StartForm = nullptr;

TStartForm::TStartForm(QWidget *parent) : QDialog(parent) {
    StartForm = this;
    setObjectName(QStringLiteral("StartForm"));
    setWindowTitle(tr("Vantora服務分析"));
    DialogPlacement::setDialogBorder(this);
    DialogPlacement::centreOnScreen(this);
    // Fixed size; the children below are placed at absolute pixel positions inside it.
    setFixedSize(368, 220);

    radgro_open = new QGroupBox(this);
    radgro_open->setObjectName(QStringLiteral("radgro_open"));
    radgro_open->setGeometry(8, 8, 353, 105);
    radgro_item0 = new QRadioButton(tr("開啟新專案"), radgro_open);
    radgro_item0->setGeometry(16, 24, 320, 24);
    radgro_item1 = new QRadioButton(tr("開啟舊專案"), radgro_open);
    radgro_item1->setGeometry(16, 60, 320, 24);
    // A new project is the default, matching StartChoice's initial 0.
    radgro_item0->setChecked(true);

    lit_files = new QListWidget(this);
    lit_files->setObjectName(QStringLiteral("lit_files"));
    lit_files->setGeometry(8, 120, 353, 65);
    lit_files->addItem(tr("瀏覽檔案..."));
    // Stays disabled until the second radio button is checked; recent paths are added after this
    // browse item.
    lit_files->setEnabled(false);
    lit_files->setMouseTracking(true);
    lit_files->setStyleSheet(QStringLiteral("QListWidget { color: #800000; }"));

    bbtn_ok = new QPushButton(tr("確定"), this);
    bbtn_ok->setObjectName(QStringLiteral("bbtn_ok"));
    bbtn_ok->setGeometry(200, 192, 75, 25);
    bbtn_ok->setDefault(true);
    // The cancel caption is chosen by edition instead of going through tr.
    bbtn_cancel = new QPushButton(
        Editions::isEnglish() ? QStringLiteral("Cancel") : QStringLiteral("放棄"), this);
    bbtn_cancel->setObjectName(QStringLiteral("bbtn_cancel"));
    bbtn_cancel->setGeometry(288, 192, 75, 25);

    setTabOrder(bbtn_ok, bbtn_cancel);
    setTabOrder(bbtn_cancel, radgro_item0);
    setTabOrder(radgro_item0, lit_files);

    // Only the first button's toggled signal is connected: checking the second unchecks the first,
    // which fires it too, and the handler reads the second button's state.
    connect(radgro_item0, &QRadioButton::toggled, this, [this] { radgro_openClick(); });
    // The list's click also stands for a move of the selection by the arrow keys.
    connect(lit_files, &QListWidget::currentRowChanged, this, [this] { lit_filesClick(); });
    connect(lit_files, &QListWidget::itemClicked, this, [this] { lit_filesClick(); });
    connect(lit_files, &QListWidget::itemDoubleClicked, this, [this] { lit_filesDblClick(); });
    // itemEntered fires without a pressed button only because mouse tracking is on.
    connect(lit_files, &QListWidget::itemEntered, this, [this] { lit_filesMouseMove(); });
    connect(bbtn_ok, &QPushButton::clicked, this, [this] { bbtn_okClick(); });
    connect(bbtn_cancel, &QPushButton::clicked, this, [this] { bbtn_cancelClick(); });

    // Runs after the widgets exist, since it fills lit_files.
    FormCreate();
}

void TStartForm::FormCreate() {
    RecentFileList own;
    own.read(Paths::workingFolder()); // a list that is refused, the main window has told
    // The list read here is used only when no main window exists.
    StartRecentFiles = own.entries();
    // The list shows the entries in the main window's order (newest file first), so that
    // each item opens the entry it shows.
    if (MainForm)
        StartRecentFiles = MainForm->RecentFiles.entries();
    // A table of zero entries adds nothing, so the list holds only the browse item.
    FillRecentFilesList(int(StartRecentFiles.size()));
}

void TStartForm::FillRecentFilesList(int n) {
    if (n < 1 || n > 10)
        return;
    for (int i = 0; i < n; ++i)
        lit_files->addItem(StartRecentFiles.at(i));
}

// done() emits finished, which quits this local loop; hiding and showing the dialog in between
// emits nothing that ends it.
void TStartForm::ShowModal() {
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    show();
    loop.exec();
}

void TStartForm::radgro_openClick() {
    if (radgro_item1->isChecked()) {
        lit_files->setEnabled(true);
        // Selecting row 0 fires currentRowChanged, so lit_filesClick has already set StartChoice
        // to 1 before the assignment below.
        lit_files->setCurrentRow(0);
        lit_files->setFocus();
        // An arrow key checks the button first and focuses it afterwards: take the focus
        // back once the key is handled.
        QTimer::singleShot(0, lit_files, [list = lit_files] {
            if (list->isEnabled())
                list->setFocus();
        });
        StartChoice = 1;
    } else {
        lit_files->setEnabled(false);
        // Going back to a new project ignores whichever row is selected.
        StartChoice = 0;
    }
}

void TStartForm::lit_filesClick() {
    const int k = lit_files->currentRow();
    // Row -1, when no row is current, leaves the choice as it was.
    if (k >= 0 && k <= 10)
        StartChoice = k + 1;
}

void TStartForm::lit_filesDblClick() {
    const int k = lit_files->currentRow();
    if (k < 0)
        return;
    // Row 0 browses: the dialog hides while the open dialog runs and shows again if no project was
    // chosen.
    if (k == 0) {
        hide();
        if (browse())
            done(QDialog::Accepted);
        else
            show();
        return;
    }
    // Row k opens recent entry k-1; on failure the dialog simply stays as it is.
    if (openRecent(k - 1))
        done(QDialog::Accepted);
}

void TStartForm::bbtn_okClick() {
    hide();
    // FileNew's outcome is not checked; the dialog closes as accepted.
    if (StartChoice == 0) {
        MainForm->FileNew();
        done(QDialog::Accepted);
        return;
    }
    // Choices from 2 on map to recent entry choice minus 2, so row 1 opens entry 0.
    const bool opened = StartChoice == 1 ? browse() : openRecent(StartChoice - 2);
    if (opened)
        done(QDialog::Accepted);
    else
        show();
}

void TStartForm::bbtn_cancelClick() {
    done(QDialog::Rejected);
}

void TStartForm::lit_filesMouseMove() {
    // Uses the current row's item, not the item under the mouse.
    QListWidgetItem *item = lit_files->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    // 45 characters counted as bytes of the edition's code page.
    QByteArray bytes;
    CodePage::encode(text, bytes);
    // Qt shows a tool tip that looks like markup as markup; a path must show as it is.
    const QString hint = Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
    // Texts of 45 or more encoded bytes get the tool tip; shorter ones clear any tool tip left
    // from an earlier item.
    lit_files->setToolTip(bytes.size() >= 45 ? hint : QString());
}

bool TStartForm::openRecent(int entry) {
    if (entry < 0 || entry >= StartRecentFiles.size())
        return false;
    const QString path = StartRecentFiles.at(entry);
    // The extension is checked before any opening, so a path that does not end in ".ZUZ" beeps and
    // shows the error without touching the file.
    if (!RecentList::isProjectPath(path)) {
        showNotProjectError();
        return false;
    }
    try {
        // OpenProjectFile's return value decides whether the dialog closes.
        return MainForm->OpenProjectFile(this, path);
    } catch (...) {
        // A file that does not convert: shown, and the dialog stays for another choice.
        Application::showCurrentException();
        return false;
    }
}

bool TStartForm::browse() {
    try {
        MainForm->FileOpen();
    } catch (...) {
        Application::showCurrentException();
        return false;
    }
    // True only when ProjectChosen is 1 after FileOpen returns; nothing in this dialog sets it.
    return ProjectChosen == 1;
}

void TStartForm::showNotProjectError() {
    Dialogs::beep(Dialogs::Beep::Stop);
    Dialogs::messageBox(RecentList::notProjectText(), RecentList::notProjectCaption(),
                        Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
}
