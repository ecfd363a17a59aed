#pragma once

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box of the analysis windows' Help menu.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QPushButton *OKButton = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Comments = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Img_hide = nullptr;
    QGroupBox *gbox_update = nullptr;
    QLabel *Image1 = nullptr;
    QPlainTextEdit *Memo_update = nullptr;

    // The product's web address (one setting of the program's resources).
    static QString webAddress();

    void OKButtonClick();
    void CommentsClick();
    void Memo_updateDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TAboutBox *AboutBox;
