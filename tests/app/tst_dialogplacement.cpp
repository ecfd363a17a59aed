#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "app/StartDialog.h"
#include "comparison/CompareDialog.h"
#include "support/AppFrame.h"
#include "support/XServer.h"

#ifdef DIALOGPLACEMENT_HELPER
#include "X11Windows.h"
#endif

#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

// Borders and places of the modal dialogs: the fixed dialogs show only a close button and
// come up with their client area in the middle of the screen, wherever the main window stands.
class TestDialogPlacement : public QObject {
    Q_OBJECT
private slots:
    void fixedDialogs_data();
    void fixedDialogs();
    void compareDialogStaysOnScreen();
    void samePlaceAtEveryShowing();
};

namespace {

QRect workArea(const QWidget *w) {
    return w->screen()->availableGeometry();
}

// Shows a dialog without its modal loop and waits until it is on the screen.
void showNonModal(QWidget *dialog) {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
}

} // namespace

void TestDialogPlacement::fixedDialogs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("client");
    QTest::newRow("start") << "StartForm" << QSize(368, 220);
    QTest::newRow("analysis type") << "ChoForm" << QSize(273, 211);
    QTest::newRow("about") << "AboutBox" << QSize(499, 275);
}

void TestDialogPlacement::fixedDialogs() {
    QFETCH(QString, name);
    QFETCH(QSize, client);
    AppFrame f;
    // The main window covers only the screen's top-left part, as before a window manager
    // has maximised it.
    f.main->setGeometry(0, 0, 500, 350);
    auto *start = new TStartForm(f.main.get());
    QDialog *dialogs[] = {start, ChoForm, AboutBox};
    QDialog *dialog = *std::find_if(std::begin(dialogs), std::end(dialogs),
                                    [&](QDialog *d) { return d->objectName() == name; });

    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    QCOMPARE(dialog->minimumSize(), client);
    QCOMPARE(dialog->maximumSize(), client);

    for (int showing = 0; showing < 2; ++showing) {
        showNonModal(dialog);
        QVERIFY2(qAbs(dialog->geometry().center().x() - workArea(dialog).center().x()) <= 1 &&
                     qAbs(dialog->geometry().center().y() - workArea(dialog).center().y()) <= 1,
                 qPrintable(QStringLiteral("showing %1 at %2,%3")
                                .arg(showing)
                                .arg(dialog->x())
                                .arg(dialog->y())));
        dialog->hide();
        f.main->move(40, 30);
    }
}

void TestDialogPlacement::compareDialogStaysOnScreen() {
    AppFrame f;
    TCompareForm form;
    showNonModal(&form);
    const QRect screen = workArea(&form);
    const QRect client = form.geometry();
    const QRect frame = form.frameGeometry();
    // The client area at its own place where it fits; otherwise moved in, at most up to the
    // screen's edge, where the platform keeps the frame on the screen.
    QCOMPARE(client.left(), qMax(screen.left() + client.left() - frame.left(),
                                 qMin(438, screen.right() + 1 - client.width())));
    QCOMPARE(client.top(), qMax(screen.top() + client.top() - frame.top(),
                                qMin(233, screen.bottom() + 1 - client.height())));
    QVERIFY(screen.contains(frame.topLeft()));
    if (frame.width() <= screen.width())
        QVERIFY(screen.contains(frame.topRight()));
}

namespace {

// One showing as the X server had it.
struct Showing {
    QRect client;
    QRect frame;
};

QRect rectAt(const QStringList &words, qsizetype at) {
    return QRect(words.value(at).toInt(), words.value(at + 1).toInt(), words.value(at + 2).toInt(),
                 words.value(at + 3).toInt());
}

QString text(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The dialogs under a window manager that draws a title bar: the program learns the frame
// only once a dialog is on the screen (here when the user drags it aside), and the next
// showing must land where the first did, as the program shows it again (the start dialog
// after a cancelled open dialog, the others by their commands).
void TestDialogPlacement::samePlaceAtEveryShowing() {
#ifndef DIALOGPLACEMENT_HELPER
    QSKIP("built without X11");
#else
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("windowlab"));
    if (manager.isEmpty())
        QSKIP("no windowlab, the window manager of this test (scripts/setup.sh installs it)");
    XServer server(QStringLiteral("1280x1024x24"));
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    const X11Windows x(server.display());
    QVERIFY(x.connected());

    QTemporaryDir home; // no menu file of the user's
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server.display());
    env.insert(QStringLiteral("HOME"), home.path());
    QProcess wm;
    wm.setProcessEnvironment(env);
    wm.setProcessChannelMode(QProcess::ForwardedChannels);
    wm.start(manager, QStringList());
    QVERIFY(wm.waitForStarted());
    // It shows its task bar once it has taken the screen.
    QTRY_VERIFY_WITH_TIMEOUT(!x.shown().isEmpty() || wm.state() == QProcess::NotRunning, 30000);
    QCOMPARE(wm.state(), QProcess::Running);

    QProcess helper;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    helper.setProcessEnvironment(env);
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.start(QStringLiteral(DIALOGPLACEMENT_HELPER), QStringList());
    QVERIFY(helper.waitForFinished(300000));
    wm.terminate();
    wm.waitForFinished(5000);
    const QString out = QString::fromUtf8(helper.readAllStandardOutput());
    QVERIFY2(helper.exitCode() != 3, "the window manager did not frame the main window");
    QVERIFY2(helper.exitCode() != 4, qPrintable(QString::fromUtf8(helper.readAllStandardError())
                                                    .split(QLatin1Char('\n'))
                                                    .filter(QStringLiteral("drag "))
                                                    .join(QLatin1Char('\n'))));
    QCOMPARE(helper.exitCode(), 0);

    QRect screen;
    QMap<QString, QList<Showing>> showings;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("screen"))
            screen = rectAt(words, 1);
        else if (words.size() == 12)
            showings[words.at(0)].append({rectAt(words, 3), rectAt(words, 8)});
    }
    QCOMPARE(screen, QRect(0, 0, 1280, 1024));

    const struct {
        const char *name;
        QSize client;
        QPoint topLeft; // the client area's, at its place
    } dialogs[] = {
        {"start", QSize(368, 220), QPoint((1280 - 368) / 2, (1024 - 220) / 2)},
        {"type", QSize(273, 211), QPoint((1280 - 273) / 2, (1024 - 211) / 2)},
        {"about", QSize(499, 275), QPoint((1280 - 499) / 2, (1024 - 275) / 2)},
        // At (438, 233) where it fits; moved left to keep it on the screen.
        {"compare", QSize(950, 680), QPoint(1280 - 950, 233)},
    };
    for (const auto &d : dialogs) {
        const QList<Showing> s = showings.value(QLatin1String(d.name));
        QVERIFY2(s.size() == 2, qPrintable(QLatin1String(d.name) + QStringLiteral(" in\n") + out));
        const QString shown = QStringLiteral("%1: client %2 then %3, frame %4 then %5")
                                  .arg(QLatin1String(d.name), text(s[0].client), text(s[1].client),
                                       text(s[0].frame), text(s[1].frame));
        for (const Showing &one : s) {
            QVERIFY2(one.client.size() == d.client, qPrintable(shown));
            // A title bar above the client area: the frame is larger.
            QVERIFY2(one.frame.contains(one.client) && one.frame.top() < one.client.top(),
                     qPrintable(shown));
        }
        QVERIFY2(s[0].client.topLeft() == d.topLeft, qPrintable(shown));
        QVERIFY2(s[1].client == s[0].client && s[1].frame == s[0].frame, qPrintable(shown));
    }
#endif
}

VANTORA_TEST_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
