/*
 * Checks that the texts Qt supplies itself follow the edition: the button texts of a question box,
 * the standard OK button and the file dialog's "Look in" label. Each data row sets its edition
 * inside a Sandbox and an EditionScope, opens the three widgets through the program's own paths,
 * and compares their texts with the row. The Chinese row is skipped when Qt's Traditional Chinese
 * catalogue file is not in Qt's translations folder, because without it the row cannot pass.
 */
#include "platform/Dialogs.h"
#include "platform/Edition.h"
#include "platform/FileDialogs.h"

#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// Looks only in Qt's own translations path for the qtbase catalogue that the Chinese edition
// needs.
bool qtCatalogueInstalled() {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_zh_TW.qm"));
}

// Shows a real question box through the program's own path and reads its buttons while it
// is open; answers Cancel.
QStringList questionButtons() {
    QStringList texts;
    // The callback has to be queued before the blocking call below; it runs from the event loop
    // while the box is shown, so the box is then the active modal widget.
    QTimer::singleShot(0, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (auto which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            texts << (box->button(which) ? box->button(which)->text() : QString());
        // Clicking Cancel closes the box so that messageBox returns and the test goes on.
        box->button(QMessageBox::Cancel)->click();
    });
    const Dialogs::Answer answer =
        Dialogs::messageBox(QStringLiteral("q"), QStringLiteral("c"), Dialogs::Buttons::YesNoCancel,
                            Dialogs::Icon::Question);
    // Any answer other than Cancel adds a marker, so the comparison fails even when the button
    // texts were right.
    if (answer != Dialogs::Answer::Cancel)
        texts << QStringLiteral("<not cancelled>");
    return texts;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void qtTextsFollowEdition_data();
    void qtTextsFollowEdition();
};

void TestTranslations::qtTextsFollowEdition_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("lookIn");
    QTest::newRow("Chinese") << false << QStringList({"是(&Y)", "否(&N)", "取消"}) << "確定"
                             << "尋找於：";
    // After the Chinese row: switching editions takes Qt's catalogue away again.
    QTest::newRow("English") << true << QStringList({"&Yes", "&No", "Cancel"}) << "OK"
                             << "Look in:";
}

void TestTranslations::qtTextsFollowEdition() {
    QFETCH(bool, english);
    QFETCH(QStringList, question);
    QFETCH(QString, ok);
    QFETCH(QString, lookIn);
    if (!english && !qtCatalogueInstalled())
        QSKIP("Qt's Traditional Chinese catalogue (qt6-translations-l10n) is not installed");
    Sandbox sandbox;
    // The edition is set before any widget below is created, so every text is built under this
    // row's edition.
    EditionScope edition(english ? Edition::English : Edition::Chinese);

    QCOMPARE(questionButtons(), question);
    QDialogButtonBox buttons(QDialogButtonBox::Ok);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), ok);
    // The dialog is owned here through unique_ptr and is deleted when the row ends.
    const std::unique_ptr<QFileDialog> files(FileDialogs::createDialog(nullptr, {}));
    // The label is looked up by its object name; QVERIFY stops the row before a null pointer would
    // be dereferenced.
    auto *label = files->findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(label);
    QCOMPARE(label->text(), lookIn);
}

VANTORA_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
