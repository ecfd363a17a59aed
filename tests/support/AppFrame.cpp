#include "support/AppFrame.h"

#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/About.h"
#include "app/AnalysisTypeDialog.h"
#include "platform/Edit.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

AppFrame::AppFrame(const std::function<void(const Sandbox &)> &beforeStart) {
    for (const char *table : {"CVFflow.ini", "ZUZRate.ini"})
        box.copyFromSource(QStringLiteral("resources/tables/") + QLatin1String(table));
    if (beforeStart)
        beforeStart(box);
    main = std::make_unique<TMainForm>();
    if (!main->FormCreate())
        qFatal("main window not created");
    main->StartShown = 1; // no start dialog
    main->show();
    AboutBox = new TAboutBox;
    ChoForm = new TChoForm;
}

AppFrame::~AppFrame() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(main->mdiArea()->subWindowList());
    main.reset();
    delete ChoForm;
    ChoForm = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
}

TChiForm *AppFrame::newOperational() {
    ChoForm->setItemIndex(0);
    ChoForm->btn_okClick();
    return activeOperational();
}

TChiForm1 *AppFrame::newPlanning() {
    main->OpenedFromFile = 0;
    ChoForm->setItemIndex(1);
    ChoForm->btn_okClick();
    return qobject_cast<TChiForm1 *>(main->ActiveMDIChild());
}

TChiForm *AppFrame::activeOperational() const {
    return qobject_cast<TChiForm *>(main->ActiveMDIChild());
}

void AppFrame::type(Edit *edit, const QString &text) {
    typeInto(edit, text);
}

bool hasLabel(const QWidget *parent, const QString &text) {
    for (const QLabel *l : parent->findChildren<QLabel *>())
        if (l->text() == text)
            return true;
    return false;
}
