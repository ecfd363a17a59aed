/*
 * Lets the user choose between two analysis types with two radio buttons in a button group whose
 * ids are 0 and 1. Checking a button stores its id in MainForm->AnalysisType. OK then constructs
 * the matching analysis window, TChiForm for 0 or TChiForm1 for 1, names it and accepts. The
 * choice is set back to 0 on creation and on every show, and focus goes to the checked button.
 */
#include "app/AnalysisTypeDialog.h"

#include "analysis/operational/OperationalWindow.h"
#include "analysis/planning/PlanningWindow.h"
#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/DialogPlacement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TChoForm *ChoForm = nullptr;

TChoForm::TChoForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChoForm"));
    setWindowTitle(tr("分析型態選擇"));
    DialogPlacement::setDialogBorder(this);
    DialogPlacement::centreOnScreen(this);
    setFixedSize(273, 211);

    radgro_anatype = new QGroupBox(tr("分析型態"), this);
    radgro_anatype->setObjectName(QStringLiteral("radgro_anatype"));
    radgro_anatype->setGeometry(24, 16, 225, 113);
    auto *column = new QVBoxLayout(radgro_anatype);
    items_ = new QButtonGroup(this);
    const QString captions[] = {tr("運轉分析"), tr("規劃及設計分析")};
    // Each button's id is its index, so checkedId gives ItemIndex directly.
    for (int i = 0; i < 2; ++i) {
        auto *item = new QRadioButton(captions[i], radgro_anatype);
        item->setObjectName(QStringLiteral("radgro_anatype_item%1").arg(i));
        items_->addButton(item, i);
        column->addWidget(item);
    }
    // This first check comes before the toggle connection, so it does not run radgro_anatypeClick.
    items_->button(0)->setChecked(true);

    btn_ok = new QPushButton(tr("確定"), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setGeometry(40, 156, 81, 27);
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(tr("放棄"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    btn_cancel->setGeometry(152, 156, 81, 27);
    QWidget::setTabOrder(btn_ok, btn_cancel);
    QWidget::setTabOrder(btn_cancel, items_->button(0));

    // idToggled fires for the button turned off as well as for the one turned on. Only the checked
    // one runs the handler, so one change runs it once.
    connect(items_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Application::guarded([this] { radgro_anatypeClick(); });
    });
    connect(btn_ok, &QPushButton::clicked, this,
            [this] { Application::guarded([this] { btn_okClick(); }); });
    connect(btn_cancel, &QPushButton::clicked, this,
            [this] { Application::guarded([this] { btn_cancelClick(); }); });
    FormCreate();
}

int TChoForm::ItemIndex() const {
    return items_->checkedId();
}

void TChoForm::setItemIndex(int index) {
    if (QAbstractButton *item = items_->button(index))
        item->setChecked(true);
}

void TChoForm::FormCreate() {
    setItemIndex(0);
}

void TChoForm::FormShow() {
    setItemIndex(0);
}

void TChoForm::showEvent(QShowEvent *event) {
    // Resetting to 0 runs radgro_anatypeClick only when button 1 was checked: that toggle sets
    // AnalysisType back to 0. If 0 was already checked, nothing is emitted.
    FormShow();
    // The keys start on the choice: Down changes it, Enter presses OK.
    if (QAbstractButton *checked = items_->checkedButton())
        checked->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TChoForm::radgro_anatypeClick() {
    // Only 0 or 1 is stored. With nothing checked (-1), AnalysisType keeps its value.
    const int index = ItemIndex();
    if (index == 0 || index == 1)
        MainForm->AnalysisType = static_cast<unsigned char>(index);
}

// Any other AnalysisType builds no window, yet the dialog is still accepted.
void TChoForm::btn_okClick() {
    AnalysisForm *window = nullptr;
    if (MainForm->AnalysisType == 0)
        window = new TChiForm;
    else if (MainForm->AnalysisType == 1)
        window = new TChiForm1;
    if (window) {
        // The number is MDIChildCount taken after the new window was constructed.
        const QString name = QStringLiteral("RORURAR") + QString::number(MainForm->MDIChildCount());
        window->setWindowTitle(name);
        window->DocumentName = name;
    }
    accept();
}

void TChoForm::btn_cancelClick() {
    reject();
}
