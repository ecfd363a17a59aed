#pragma once

#include "analysis/AnalysisForm.h"
#include "analysis/operational/InputRules.h"

#include <exception>

// The loading indicator of the operational window.
class TMyThread : public LoadingIndicatorThread {
    Q_OBJECT
};

// The operational-analysis window: one operational project in the main window's
// multiple-document area. Built, added to the main window and prepared by its constructor;
// it frees itself when it closes.
class TChiForm : public AnalysisForm {
    Q_OBJECT
public:
    TChiForm();

    void FormCreate();
    void ComputeAnalysis() override;
    void WriteHtmlReport() override;
    // Redraws Chart2 for the inner lane's flow qb and the (whole) number of lanes.
    void DrawSpeedFlowChart(float qb, float lanes);

    // The flow's change computes at once (AnalysisForm has the fields' other handlers).
    void edt_flowChange();

protected:
    InputRules::Window inputWindow() const override { return InputRules::Window::Operational; }
    void stackSections(int anchorBottom) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectFieldHandlers();
};
