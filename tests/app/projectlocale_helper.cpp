// Saves or opens project files through the real windows under the locale the test process
// gives it (LANG, LC_ALL and LOCPATH are read at start, as the program reads them):
//   projectlocale_helper save <zh|en> <path>      a project dated 15 Nov 2027 saved with Save As
//   projectlocale_helper open <zh|en> <path>...   each file opened with Open
// Prints one line "locale <name>" (the C library's locale) and, per file, lines of
// "<key> <value>" for the test to compare. Ends with 0, or 2 on wrong arguments.
#include "analysis/operational/OperationalWindow.h"
#include "app/MainWindow.h"
#include "platform/Edit.h"
#include "support/AppFrame.h"

#include <QDateEdit>
#include <QTextStream>

#include <clocale>

namespace {

void print(const QString &key, const QString &value) {
    QTextStream out(stdout);
    out << key << ' ' << value << '\n';
}

void save(AppFrame &f, const QString &path) {
    TChiForm *w = f.newOperational();
    w->DateTimePicker->setDate(QDate(2027, 11, 15));
    AppFrame::type(w->edt_anaman, QStringLiteral("Lin"));
    AppFrame::type(w->edt_anatime, QStringLiteral("7-9"));
    f.files.answer(path);
    f.main->FileSaveAs();
    print(QStringLiteral("saved"), w->ProjectPath);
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

} // namespace

int main(int argc, char *argv[]) {
    Application app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3 || (args.at(0) != QLatin1String("save") && args.at(0) != "open"))
        return 2;
    const char *locale = std::setlocale(LC_ALL, nullptr);
    print(QStringLiteral("locale"), QString::fromLocal8Bit(locale ? locale : "?"));
    EditionScope edition(args.at(1) == QLatin1String("en") ? Edition::English : Edition::Chinese);
    AppFrame f;
    if (args.at(0) == QLatin1String("save"))
        save(f, args.at(2));
    else
        for (const QString &path : args.mid(2))
            open(f, path);
    return 0;
}
