// Saves, opens or types dates through the real windows under the locale the test process
// gives it (LANG, LC_ALL and LOCPATH are read at start, as the program reads them):
//   projectlocale_helper save <zh|en> <path> [yyyy-MM-dd]
//       a project dated 15 Nov 2027 (or the date given) saved with Save As
//   projectlocale_helper open <zh|en> <path>...   each file opened with Open
//   projectlocale_helper type <zh|en> <keys>
//       the keys typed into the date picker of an operational and of a planning window,
//       reached with Tab from the field before it
// Prints one line "locale <name>" (the C library's locale) and, per file or window, lines
// of "<key> <value>" for the test to compare. Ends with 0, or 2 on wrong arguments.
#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/MainWindow.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDateEdit>
#include <QTextStream>

#include <clocale>

namespace {

void print(const QString &key, const QString &value) {
    QTextStream out(stdout);
    out << key << ' ' << value << '\n';
}

void save(AppFrame &f, const QString &path, const QDate &date) {
    TChiForm *w = f.newOperational();
    w->DateTimePicker->setDate(date);
    AppFrame::type(w->edt_anaman, QStringLiteral("Lin"));
    AppFrame::type(w->edt_anatime, QStringLiteral("7-9"));
    f.files.answer(path);
    f.main->FileSaveAs();
    print(QStringLiteral("saved"), w->ProjectPath);
    for (const auto &box : f.dialogs.boxes())
        print(QStringLiteral("box"), box.text);
}

void open(AppFrame &f, const QString &path) {
    f.dialogs.clear();
    f.files.answer(path);
    f.main->FileOpenItem->trigger();
    print(QStringLiteral("file"), path);
    print(QStringLiteral("windows"), QString::number(f.main->MDIChildCount()));
    for (const auto &box : f.dialogs.boxes())
        print(QStringLiteral("box"), box.text);
    if (TChiForm *w = f.activeOperational()) {
        print(QStringLiteral("date"), w->DateTimePicker->date().toString(Qt::ISODate));
        print(QStringLiteral("edt_anatime"), w->edt_anatime->text());
        print(QStringLiteral("edt_lannum"), w->edt_lannum->text());
        w->close();
    }
}

void typeDate(AnalysisForm *w, const QString &keys) {
    w->DateTimePicker->setDate(QDate(2026, 1, 1));
    focusAsUser(w->edt_OD);
    pressKey(Qt::Key_Tab);
    const QWidget *focus = QApplication::focusWidget();
    print(QStringLiteral("entered"), focus ? focus->objectName() : QString());
    typeKeys(keys);
    focus = QApplication::focusWidget();
    print(QStringLiteral("focus"), focus ? focus->objectName() : QString());
    print(QStringLiteral("date"), w->DateTimePicker->date().toString(Qt::ISODate));
    print(QStringLiteral("edt_anayear"), w->edt_anayear->text());
}

} // namespace

int main(int argc, char *argv[]) {
    Application app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QStringList commands = {QStringLiteral("save"), QStringLiteral("open"),
                                  QStringLiteral("type")};
    if (args.size() < 3 || !commands.contains(args.at(0)))
        return 2;
    const char *locale = std::setlocale(LC_ALL, nullptr);
    print(QStringLiteral("locale"), QString::fromLocal8Bit(locale ? locale : "?"));
    EditionScope edition(args.at(1) == QLatin1String("en") ? Edition::English : Edition::Chinese);
    AppFrame f;
    if (args.at(0) == QLatin1String("save")) {
        const QDate date =
            args.size() > 3 ? QDate::fromString(args.at(3), Qt::ISODate) : QDate(2027, 11, 15);
        if (!date.isValid())
            return 2;
        save(f, args.at(2), date);
    } else if (args.at(0) == QLatin1String("type")) {
        typeDate(f.newOperational(), args.at(2));
        typeDate(f.newPlanning(), args.at(2));
    } else {
        for (const QString &path : args.mid(2))
            open(f, path);
    }
    return 0;
}
