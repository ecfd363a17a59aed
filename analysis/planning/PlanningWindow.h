#pragma once

#include "analysis/AnalysisForm.h"

class RadioGroup;

// The loading indicator of the planning-and-design window.
class TMyThread1 : public LoadingIndicatorThread {
    Q_OBJECT
};

// The planning-and-design window: one project of analysis type 1 in the main window's
// multiple-document area. It adds to the shared analysis window the choice between planning
// and design, ADT, K and D, the design level of service with its service flow, and the design
// and recommended lanes with the advice note. Built, added to the main window and prepared by
// its constructor; it frees itself when it closes.
class TChiForm1 : public AnalysisForm {
    Q_OBJECT
public:
    TChiForm1();

    // --- the planning window's own components ---
    RadioGroup *radgro_type = nullptr; // 0 planning, 1 design
    QGroupBox *gbox_lev = nullptr;
    QComboBox *cbo_lev = nullptr;
    QLabel *lab_msf = nullptr;
    Edit *edt_adt = nullptr;
    Edit *edt_K = nullptr;
    Edit *edt_D = nullptr;
    UpDown *UD_K = nullptr;
    UpDown *UD_D = nullptr;
    QLabel *lab_lanN = nullptr;
    QLabel *lab_langive = nullptr;
    QLabel *lab_un = nullptr;

    void FormCreate();
    std::vector<Edit *> editFields() const override;
    // The Chinese form's tab order starts with the geometry.
    Edit *firstInputField() const override;
    void ComputeAnalysis() override;
    void WriteHtmlReport() override;
    // Redraws Chart2 for the inner lane's flow qb and the (whole) number of lanes.
    void DrawSpeedFlowChart(float qb, float lanes);

    // --- the handlers of this window's own fields (AnalysisForm has the shared ones) ---
    void edt_adtClick();
    void edt_adtMouseUp();
    void edt_adtExit();
    void edt_adtKeyDown(int key);
    void edt_KClick();
    void edt_KMouseUp();
    void edt_KExit();
    void edt_KKeyDown(int key);
    void edt_DClick();
    void edt_DMouseUp();
    void edt_DExit();
    void edt_DKeyDown(int key);
    void edt_flowChange();
    void edt_adtChange();
    void UD_KClick();
    void UD_DClick();
    void radgro_typeClick();
    void cbo_levChange();
    void cbo_levKeyDown(int key);

protected:
    InputRules::Window inputWindow() const override { return InputRules::Window::Planning; }
    std::vector<Edit *> promptFields() const override;
    void stackSections(int anchorBottom) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildTypeAndLevel();
    void buildDemand();
    void buildResults();
    void setHints();
    void buildTabOrder();
    void connectFieldHandlers();
};
