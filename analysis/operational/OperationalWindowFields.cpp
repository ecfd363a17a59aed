// The operational window's own field handler: the flow's change computes at once.
#include "analysis/operational/OperationalWindow.h"

#include "platform/Application.h"
#include "platform/Edit.h"

#include <QDateEdit>

void TChiForm::connectFieldHandlers() {
    connectSharedFieldHandlers();
    connect(edt_flow, &QLineEdit::textChanged, this, [this] {
        // Inside a handler that writes the flow, an error here stops that handler, as the
        // write would have raised it there.
        if (replaying_ == 0) {
            Application::guarded([this] { edt_flowChange(); });
            return;
        }
        try {
            edt_flowChange();
        } catch (...) {
            flowChangeError_ = std::current_exception();
        }
    });
    DateTimePicker->installEventFilter(this);
}

void TChiForm::edt_flowChange() {
    if (fillingFromFile || !InputRules::flowChangeComputes(edt_flow->text(), AutoMode == 1))
        return;
    ComputeAnalysis();
    WriteHtmlReport();
}
