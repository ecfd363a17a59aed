#pragma once

#include <memory>

class TMainForm;
class TCompareForm;

namespace EntryPoint {

// Creates the main window and the dialogs in the entry point's order. Returns nullptr when
// another instance runs (it was brought to the front). compareForm receives the Chinese
// edition's comparison dialog: its web view must go before the application does.
TMainForm *createForms(std::unique_ptr<TCompareForm> &compareForm);

} // namespace EntryPoint
