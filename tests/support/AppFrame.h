#pragma once

#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/DisplayMode.h"
#include "platform/FileDialogs.h"
#include "platform/HtmlHelp.h"
#include "platform/Shell.h"
#include "platform/WebBrowser.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>

class AnalysisForm;
class Edit;
class TChiForm;
class TChiForm1;

// One running program per test case: a sandbox with the default tables, every modal
// double, the main window (created, shown, no start dialog), the about box and the
// analysis-type dialog. Child windows go first when it ends, as when the main window closes.
struct AppFrame {
    Sandbox box;
    DisplayMode::Fake display{QSize(1024, 768)};
    Dialogs::Scripted dialogs;
    HtmlHelp::Recorder help;
    Shell::Recorder shell;
    FileDialogs::Scripted files;
    WebBrowser::Recorder printing;
    std::unique_ptr<TMainForm> main;

    // beforeStart runs in the fresh sandbox before the main window is made (a condition that
    // start-up must meet, such as a full or planted runtime folder).
    explicit AppFrame(const std::function<void(const Sandbox &)> &beforeStart = {});
    ~AppFrame();
    AppFrame(const AppFrame &) = delete;
    AppFrame &operator=(const AppFrame &) = delete;

    // New, OK in the analysis-type dialog with the operational or the planning analysis.
    TChiForm *newOperational();
    TChiForm1 *newPlanning();
    AnalysisForm *newAnalysisWindow(bool planning);
    TChiForm *activeOperational() const;

    // Types a text into a field as the user would (the field becomes modified).
    static void type(Edit *edit, const QString &text);
};

// Data rows "english" and "planning" over both editions and both analysis windows.
void addEditionAndWindowRows();

// True when a label below parent shows exactly this text.
bool hasLabel(const QWidget *parent, const QString &text);
