/*
 * Builds the main window around a multiple-document area and publishes it as MainForm.
 */
#include "app/Main.h"

#include <QMdiArea>

TMainForm *MainForm = nullptr;

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    MainForm = this;
    setCentralWidget(mdi_);
    setWindowTitle(tr("QRN-Vantora基本路段服務分析"));
}
