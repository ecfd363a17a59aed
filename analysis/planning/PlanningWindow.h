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

    // --- field handlers ---
    void edt_anamanClick();
    void edt_anamanMouseUp();
    void edt_anamanExit();
    void edt_anamanKeyDown(int key);
    void edt_companClick();
    void edt_companMouseUp();
    void edt_companExit();
    void edt_companKeyDown(int key);
    void edt_jurisdictClick();
    void edt_jurisdictMouseUp();
    void edt_jurisdictExit();
    void edt_jurisdictKeyDown(int key);
    void edt_anatimeClick();
    void edt_anatimeMouseUp();
    void edt_anatimeExit();
    void edt_anatimeKeyDown(int key);
    void edt_FDClick();
    void edt_FDMouseUp();
    void edt_FDExit();
    void edt_FDKeyDown(int key);
    void edt_ODClick();
    void edt_ODMouseUp();
    void edt_ODExit();
    void edt_ODKeyDown(int key);
    void edt_anayearClick();
    void edt_anayearMouseUp();
    void edt_anayearExit();
    void edt_anayearKeyDown(int key);
    void edt_prodescriptClick();
    void edt_prodescriptMouseUp();
    void edt_prodescriptExit();
    void edt_prodescriptKeyDown(int key);
    void edt_lannumClick();
    void edt_lannumMouseUp();
    void edt_lannumExit();
    void edt_lannumKeyDown(int key);
    void edt_widthClick();
    void edt_widthMouseUp();
    void edt_widthExit();
    void edt_widthKeyDown(int key);
    void edt_shoulderClick();
    void edt_shoulderMouseUp();
    void edt_shoulderExit();
    void edt_shoulderKeyDown(int key);
    void edt_fwidthClick();
    void edt_fwidthMouseUp();
    void edt_fwidthExit();
    void edt_fwidthKeyDown(int key);
    void edt_pcuClick();
    void edt_pcuMouseUp();
    void edt_pcuExit();
    void edt_pcuKeyDown(int key);
    void edt_heavyClick();
    void edt_heavyMouseUp();
    void edt_heavyExit();
    void edt_heavyKeyDown(int key);
    void edt_fhvClick();
    void edt_fhvMouseUp();
    void edt_fhvExit();
    void edt_fhvKeyDown(int key);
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
    void edt_flowClick();
    void edt_flowMouseUp();
    void edt_flowExit();
    void edt_flowKeyDown(int key);
    void edt_PHFClick();
    void edt_PHFMouseUp();
    void edt_PHFExit();
    void edt_PHFKeyDown(int key);
    void edt_p15flowClick();
    void edt_p15flowMouseUp();
    void edt_p15flowExit();
    void edt_p15flowKeyDown(int key);
    void edt_carrateClick();
    void edt_carrateMouseUp();
    void edt_carrateExit();
    void edt_carrateKeyDown(int key);
    void edt_flowChange();
    void edt_adtChange();
    void UD_lannumClick();
    void UD_widthClick();
    void UD_shoulderClick();
    void UD_pcuClick();
    void UD_heavyClick();
    void UD_PHFClick();
    void UD_carrateClick();
    void UD_KClick();
    void UD_DClick();
    void DateTimePickerChange();
    void DateTimePickerKeyDown(int key);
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
