#pragma once

#include "comparison/CaseFile.h"
#include "comparison/CompareReport.h"
#include "platform/FailureNotice.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WebBrowser;

// The case comparison dialog (Chinese edition): up to three project files of one analysis
// type, the quantities to show, and their report side by side.
class TCompareForm : public QDialog {
    Q_OBJECT
public:
    explicit TCompareForm(QWidget *parent = nullptr);
    ~TCompareForm() override;

    // The latest comparison report; empty until the first comparison.
    QString ReportPath;
    // Value k of case column c, indexed [c - 1][k], as the file stores it.
    std::array<CaseFile::Values, CompareReport::ColumnCount> CaseValues;
    // The type line of the file last read into column c, indexed [c - 1].
    std::array<int, CompareReport::ColumnCount> CaseType{};

    QGroupBox *gbox_select_file = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *edt_File1 = nullptr;
    QLineEdit *edt_File2 = nullptr;
    QLineEdit *edt_File3 = nullptr;
    QPushButton *btn_browser1 = nullptr;
    QPushButton *btn_browser2 = nullptr;
    QPushButton *btn_browser3 = nullptr;

    // The operational panel.
    QGroupBox *gbox_select_parameter = nullptr;
    QPushButton *btn_selectall = nullptr;
    QPushButton *btn_selectnone = nullptr;
    QPushButton *btn_compare = nullptr;
    QPushButton *btn_Print = nullptr;
    // The planning panel.
    QGroupBox *gbox_select_parameter1 = nullptr;
    QPushButton *btn_selectall1 = nullptr;
    QPushButton *btn_selectnone1 = nullptr;
    QPushButton *btn_compare1 = nullptr;
    QPushButton *btn_Print1 = nullptr;

    QGroupBox *gbox_result = nullptr;
    WebBrowser *CppWeb = nullptr;

    // The row check boxes of a panel ("chk_lannum" ... on the operational panel,
    // "chk_lannum1" ... on the planning panel), in the order of the report's rows.
    using RowBoxes = std::array<QCheckBox *, CompareReport::RowCount>;
    const RowBoxes &rowBoxes(CompareReport::Panel panel) const;

    void btn_browser1Click();
    void btn_browser2Click();
    void btn_browser3Click();
    void LoadCase(int column, const QString &path);
    void btn_selectallClick();
    void btn_selectall1Click();
    void btn_selectnoneClick();
    void btn_selectnone1Click();
    void btn_compareClick();
    void btn_compare1Click();
    void btn_PrintClick();
    void btn_Print1Click();

private:
    QGroupBox *createPanel(CompareReport::Panel panel, QPushButton *&selectAll,
                           QPushButton *&selectNone, QPushButton *&compare, QPushButton *&print);
    QLineEdit *pathField(int column) const;
    bool present(int column) const;
    void browse(int column);
    void warn(const QString &text);
    void warnMixedTypes(std::initializer_list<std::pair<int, int>> pairs);
    void setTicks(CompareReport::Panel panel, bool ticked);
    void compare(CompareReport::Panel panel);
    void print();

    RowBoxes boxes_{};
    RowBoxes boxes1_{};
    FailureNotice reportNotice_;
};

extern TCompareForm *CompareForm;
