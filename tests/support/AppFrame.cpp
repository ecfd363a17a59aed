/*
 * Builds and tears down one running program per test. The constructor copies the two default
 * tables into the sandbox, runs the optional hook, then creates, checks and shows the main window,
 * and only then makes the about box and the analysis-type dialog. New analysis windows come from
 * driving that dialog and reading the main window's active MDI child.
 */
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
#include <QTest>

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
    // Pending deleteLater deletions run first, while the windows they were posted under still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(main->mdiArea()->subWindowList());
    main.reset();
    delete ChoForm;
    // These pointers are not members of the frame, so they are reset to null for whatever runs
    // after it.
    ChoForm = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
}

TChiForm *AppFrame::newOperational() {
    // Index 0 picks the operational analysis and index 1 the planning one.
    ChoForm->setItemIndex(0);
    ChoForm->btn_okClick();
    // The result is null when the active child is not an operational window.
    return activeOperational();
}

TChiForm1 *AppFrame::newPlanning() {
    main->OpenedFromFile = 0;
    ChoForm->setItemIndex(1);
    ChoForm->btn_okClick();
    return qobject_cast<TChiForm1 *>(main->ActiveMDIChild());
}

AnalysisForm *AppFrame::newAnalysisWindow(bool planning) {
    return planning ? static_cast<AnalysisForm *>(newPlanning())
                    : static_cast<AnalysisForm *>(newOperational());
}

TChiForm *AppFrame::activeOperational() const {
    return qobject_cast<TChiForm *>(main->ActiveMDIChild());
}

void AppFrame::type(Edit *edit, const QString &text) {
    typeInto(edit, text);
}

void addEditionAndWindowRows() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("planning");
    QTest::newRow("operational, Chinese") << false << false;
    QTest::newRow("operational, English") << true << false;
    QTest::newRow("planning, Chinese") << false << true;
    QTest::newRow("planning, English") << true << true;
}

bool hasLabel(const QWidget *parent, const QString &text) {
    // findChildren searches all descendants, not only direct children, and the text must match
    // exactly.
    for (const QLabel *l : parent->findChildren<QLabel *>())
        if (l->text() == text)
            return true;
    return false;
}
