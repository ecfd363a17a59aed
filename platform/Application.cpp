#include "platform/Application.h"

#include "platform/ConversionError.h"
#include "platform/Dialogs.h"
#include "platform/WebEngineStart.h"

namespace {

// What must be set before the application object is made.
int &beforeApplication(int &argc) {
    WebEngineStart::prepare();
    return argc;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(beforeApplication(argc), argv) {}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}

void Application::guarded(const std::function<void()> &body) {
    try {
        body();
    } catch (...) {
        showCurrentException();
    }
}

void Application::showCurrentException() {
    try {
        throw;
    } catch (const ConversionError &e) {
        Dialogs::showException(e.message());
    } catch (const std::exception &e) {
        Dialogs::showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Any other kind is shown as an error with an empty message.
        Dialogs::showException(QString());
    }
}
