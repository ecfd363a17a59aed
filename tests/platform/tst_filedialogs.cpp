/*
 * Tests the file dialogs built from a Request: how pipe-separated filters become Qt name filters,
 * the options and folder listing of the dialog, and that a cancelled dialog returns an empty name.
 * The listing test reads the rows of the dialog's own list view, which exists only because the
 * dialog is not native. The cancel test starts a polling timer before the blocking open or save
 * call, and that timer presses Escape once the dialog is up.
 */
#include "platform/FileDialogs.h"

#include "support/TestSupport.h"
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QListView>
#include <QTimer>

#include <memory>

namespace {

// The file names that the dialog lists in its current folder.
QStringList listed(QFileDialog *dialog) {
    // The view is found by its object name inside the non-native dialog. If there is no view yet,
    // or it has no model, the result is empty and a QTRY_COMPARE simply retries.
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return {};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    // Only the children of the root index are the entries of the current folder. Sorting without
    // case makes the order independent of how the model sorts.
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Once the next file dialog is up and holds the focus, Escape to its focused widget, as a
// user cancels it. A dialog that stays up is closed, so that the test fails rather than hangs.
void escapeNextFileDialog(QObject *scope) {
    // Parented to scope, the timer is deleted with it. Polling every 10 ms is needed because the
    // dialog call runs its own event loop and does not return until the dialog closes.
    auto *timer = new QTimer(scope);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Before the dialog is active and has a focused widget the key would reach nothing, so
        // this tick waits.
        if (!dialog || !dialog->isActiveWindow() || !QApplication::focusWidget())
            return;
        // Stopped first so that Escape is sent once only, even if the dialog stays up.
        timer->stop();
        pressKey(Qt::Key_Escape);
        if (dialog->isVisible()) {
            QTest::qFail("Escape left the dialog open", __FILE__, __LINE__);
            // Rejecting ends the dialog's event loop, so the call under test returns and the
            // failure recorded above is reported instead of a hang.
            dialog->reject();
        }
    });
    timer->start();
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void toQtFilter_data() {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("qt");
        // Each description loses its own parenthesis and gets its patterns instead: "Text Files
        // (*.TXT)|*.txt" gives "Text Files (*.txt)", and "*.*" becomes "*".
        QTest::newRow("project filter")
            << FileDialogs::projectFilter()
            << "Vazi Vaviroz Files (*.ZUZ);;Text Files (*.txt);;All Files (*)";
        // Semicolons between patterns become spaces.
        QTest::newRow("several patterns") << "Pictures (*.gif;*.jpg)|*.gif;*.jpg"
                                          << "Pictures (*.gif *.jpg)";
        QTest::newRow("description without patterns") << "Reports|*.htm"
                                                      << "Reports (*.htm)";
        // A description with no pattern after it, here B, is dropped.
        QTest::newRow("dangling description") << "A (*.a)|*.a|B"
                                              << "A (*.a)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void toQtFilter() {
        QFETCH(QString, windows);
        QFETCH(QString, qt);
        QCOMPARE(FileDialogs::toQtFilter(windows), qt);
    }

    void projectFilterIgnoresCase() {
        QCOMPARE(FileDialogs::projectFilter(),
                 QStringLiteral("Vazi Vaviroz Files (*.ZUZ)|*.ZUZ|Text Files (*.TXT)|*.txt|All "
                                "Files (*.*)|*.*"));
        Sandbox sandbox;
        // The mixed-case names show that each filter matches without regard to case. "readme" has
        // no extension, so only the all-files filter lists it.
        for (const char *name : {"A.ZUZ", "b.zuz", "c.Zuz", "d.txt", "e.TXT", "readme"})
            sandbox.writeWorkFile(QString::fromLatin1(name), "x");

        FileDialogs::Request request;
        request.initialPath = sandbox.work();
        request.filter = FileDialogs::projectFilter();
        request.defaultExt = QStringLiteral("ZUZ");
        std::unique_ptr<QFileDialog> dialog(FileDialogs::createDialog(nullptr, request));
        // The listing below depends on the Qt dialog rather than a native one. ExistingFile is the
        // mode for opening.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->show();

        const QStringList filters = dialog->nameFilters();
        QCOMPARE(filters.size(), 3);
        // The folder is read in the background after show, hence the retry.
        QTRY_COMPARE(listed(dialog.get()), QStringList({"A.ZUZ", "b.zuz", "c.Zuz"}));
        dialog->selectNameFilter(filters.at(1));
        QTRY_COMPARE(listed(dialog.get()), QStringList({"d.txt", "e.TXT"}));
        dialog->selectNameFilter(filters.at(2));
        QTRY_COMPARE(listed(dialog.get()),
                     QStringList({"A.ZUZ", "b.zuz", "c.Zuz", "d.txt", "e.TXT", "readme"}));
    }

    // Escape in the dialog is no choice, even with a file name proposed or selected.
    void cancelledDialogChoosesNothing_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("save as, name proposed") << true;
        QTest::newRow("open, file selected") << false;
    }
    void cancelledDialogChoosesNothing() {
        QFETCH(bool, save);
        Sandbox sandbox;
        FileDialogs::Request request;
        // With an existing file as the initial path, open selects it and save proposes its name.
        // Escape must still discard either one.
        request.initialPath = sandbox.writeWorkFile(QStringLiteral("r.htm"), "x");
        request.filter = QStringLiteral("Web (*.htm)|*.htm");
        request.defaultExt = QStringLiteral("htm");
        QObject scope;
        escapeNextFileDialog(&scope);
        const QString chosen = save ? FileDialogs::getSaveFileName(nullptr, request)
                                    : FileDialogs::getOpenFileName(nullptr, request);
        QCOMPARE(chosen, QString());
    }

    void saveDialogAsksBeforeOverwriting() {
        FileDialogs::Request request;
        request.kind = FileDialogs::Request::Kind::Save;
        request.filter = FileDialogs::projectFilter();
        request.defaultExt = QStringLiteral("ZUZ");
        std::unique_ptr<QFileDialog> dialog(FileDialogs::createDialog(nullptr, request));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // With this option unset, Qt asks before replacing an existing file. The suffix is added
        // to a name typed without one.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("ZUZ"));
    }
};

VANTORA_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
