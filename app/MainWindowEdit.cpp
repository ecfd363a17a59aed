// The main window's Edit, Window and View commands.
#include "app/MainWindow.h"

#include "analysis/AnalysisForm.h"
#include "app/StatusLine.h"
#include "platform/Application.h"
#include "platform/Edit.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

namespace {

template <typename F> auto guarded(F body) {
    return [body] { Application::guarded(body); };
}

// The Edit commands act on an analysis window only: a browser window has no input fields.
AnalysisForm *activeAnalysisWindow() {
    return MainForm ? qobject_cast<AnalysisForm *>(MainForm->ActiveMDIChild()) : nullptr;
}

// The window's input field that holds the keyboard focus; menu items and tool-bar buttons
// never take it, so this is the field the user was working in.
Edit *focusedField() {
    AnalysisForm *window = activeAnalysisWindow();
    if (!window)
        return nullptr;
    for (Edit *field : window->editFields())
        if (field->hasFocus())
            return field;
    return nullptr;
}

QList<QMdiSubWindow *> minimisedChildren(const QMdiArea *area) {
    QList<QMdiSubWindow *> minimised;
    for (QMdiSubWindow *child : area->subWindowList(QMdiArea::CreationOrder))
        if (child->isVisible() && child->isMinimized())
            minimised << child;
    return minimised;
}

// The client area less the row that minimised windows keep at the bottom.
QRect freeArea(const QMdiArea *area) {
    QRect free = area->viewport()->rect();
    int iconRow = 0;
    for (const QMdiSubWindow *icon : minimisedChildren(area))
        iconRow = std::max(iconRow, icon->height());
    free.setHeight(free.height() - iconRow);
    return free;
}

} // namespace

void TMainForm::connectEditCommands() {
    auto both = [this](QAction *item, QToolButton *button, void (TMainForm::*handler)()) {
        connect(item, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
        if (button)
            connect(button, &QToolButton::clicked, this,
                    guarded([this, handler] { (this->*handler)(); }));
    };
    both(EditUndoItem, sbtn_undo, &TMainForm::EditUndo);
    both(EditCutItem, sbtn_cut, &TMainForm::EditCut);
    both(EditCopyItem, sbtn_copy, &TMainForm::EditCopy);
    both(EditPasteItem, sbtn_paste, &TMainForm::EditPaste);
    both(WindowTitleHor, nullptr, &TMainForm::WindowTitleHorClick);
    both(WindowTitleVer, sbtn_title, &TMainForm::WindowTitleVerClick);
    both(WindowCascadeItem, sbtn_caste, &TMainForm::WindowCascade);
    both(WindowArrangeItem, sbtn_arrange, &TMainForm::WindowArrange);
    both(ViewToolbar, nullptr, &TMainForm::ViewToolbarClick);
    both(ViewStatusbar, nullptr, &TMainForm::ViewStatusbarClick);
}

void TMainForm::EditUndo() {
    AnalysisForm *window = activeAnalysisWindow();
    if (!window)
        return;
    // Each field undoes its own last change; a changed text runs the field's change reaction
    // as typing would, and nothing is validated or derived here.
    for (Edit *field : window->editFields())
        field->Undo();
    SetUndoCommand(false);
}

void TMainForm::EditCut() {
    if (Edit *field = focusedField())
        field->cut();
}

void TMainForm::EditCopy() {
    if (Edit *field = focusedField())
        field->copy();
}

void TMainForm::EditPaste() {
    if (!activeAnalysisWindow())
        return;
    if (Edit *field = focusedField())
        field->paste();
    SetCutCommand(false);
    SetCopyCommand(false);
}

void TMainForm::WindowTitleHorClick() {
    TileMode = MdiTiling::TileMode::Horizontal;
    tileChildren();
}

void TMainForm::WindowTitleVerClick() {
    TileMode = MdiTiling::TileMode::Vertical;
    tileChildren();
}

void TMainForm::tileChildren() {
    QList<QMdiSubWindow *> windows;
    // Topmost first, as the frame tiles them.
    const auto stacked = mdi_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it)
        if ((*it)->isVisible() && !(*it)->isMinimized())
            windows << *it;
    const QList<QRect> cells = MdiTiling::tile(windows.size(), freeArea(mdi_), TileMode);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(cells[i]);
    }
}

void TMainForm::WindowCascade() {
    // Back to front, so that the front window's title bar lies lowest.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *child : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (child->isVisible() && !child->isMinimized())
            windows << child;
    int step = 1;
    for (QMdiSubWindow *child : windows) {
        if (child->isMaximized())
            child->showNormal();
        step = std::max(step, child->contentsMargins().top());
    }
    const QList<QRect> places = MdiTiling::cascade(windows.size(), freeArea(mdi_), step);
    for (qsizetype i = 0; i < places.size(); ++i)
        windows[i]->setGeometry(places[i]);
}

void TMainForm::WindowArrange() {
    const QList<QMdiSubWindow *> icons = minimisedChildren(mdi_);
    QList<QSize> sizes;
    for (const QMdiSubWindow *icon : icons)
        sizes << icon->size();
    const QList<QPoint> corners = MdiTiling::arrangeIcons(sizes, mdi_->viewport()->rect());
    for (qsizetype i = 0; i < icons.size(); ++i)
        icons[i]->move(corners[i]);
}

// The check mark follows the bar, also when the menu has already toggled it.
void TMainForm::ViewToolbarClick() {
    auto *bar = qobject_cast<QToolBar *>(SpeedBar->parentWidget());
    const bool show = bar->isHidden();
    ViewToolbar->setChecked(show);
    SpeedBar->setEnabled(show);
    bar->setVisible(show);
}

void TMainForm::ViewStatusbarClick() {
    // The progress bar lies on the status line and hides and shows with it.
    const bool show = StatusLine->isHidden();
    ViewStatusbar->setChecked(show);
    StatusLine->setEnabled(show);
    StatusLine->setVisible(show);
}
