/*
 * The first failure gives a stop beep and a box. Later failures stay silent until an empty error
 * clears the flag.
 */
#include "platform/FailureNotice.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>

void FailureNotice::report(const QString &error) {
    if (error.isEmpty()) {
        shown_ = false;
        return;
    }
    if (shown_)
        return;
    shown_ = true;
    Dialogs::beep(Dialogs::Beep::Stop);
    Dialogs::messageBox(error, QCoreApplication::translate("FailureNotice", "錯誤訊息視窗"),
                        Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
}
