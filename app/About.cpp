#include "app/About.h"

#include "platform/Application.h"
#include "platform/DialogPlacement.h"
#include "platform/Shell.h"

#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

TAboutBox *AboutBox = nullptr;

namespace {

// An elevated road seen from the driver's seat: the program's picture.
QPixmap roadPicture(const QSize &size) {
    // Every coordinate below is a fraction of the size, so the same drawing fits any label; the
    // pixmap is filled with the sky colour first.
    QPixmap picture(size);
    picture.fill(QColor(166, 202, 240));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The ground covers the lower 45 percent, from 0.55 of the height down.
    p.fillRect(QRectF(0, h * 0.55, w, h * 0.45), QColor(90, 140, 60));
    QPainterPath road;
    // The road is a trapezoid from 0.1 of the width at 0.35 of the height to 0.9 at the bottom
    // edge. At 60 by 57 its top runs from x 27 to 33 at y about 20.
    road.moveTo(w * 0.45, h * 0.35);
    road.lineTo(w * 0.55, h * 0.35);
    road.lineTo(w * 0.95, h);
    road.lineTo(w * 0.05, h);
    road.closeSubpath();
    p.fillPath(road, QColor(80, 80, 80));
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.drawLine(QPointF(w * 0.5, h * 0.38), QPointF(w * 0.5, h));
    return picture;
}

// A car from the side: the picture that a double click on the update record reveals.
QPixmap carPicture(const QSize &size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setBrush(QColor(200, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(w * 0.08, h * 0.45, w * 0.84, h * 0.25), 4, 4);
    p.drawRoundedRect(QRectF(w * 0.28, h * 0.28, w * 0.42, h * 0.22), 4, 4);
    p.setBrush(QColor(40, 40, 40));
    // The wheels use 0.09 of the width for both radii, so they stay round whatever the height. At
    // 73 by 65 the radius is about 6.6 and the centres lie at y about 46.8.
    p.drawEllipse(QPointF(w * 0.28, h * 0.72), w * 0.09, w * 0.09);
    p.drawEllipse(QPointF(w * 0.72, h * 0.72), w * 0.09, w * 0.09);
    return picture;
}

// A sheet with lines: the picture of the update record.
QPixmap notePicture(const QSize &size) {
    QPixmap picture(size);
    // A transparent start lets the group box show around the sheet.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setBrush(QColor(255, 251, 240));
    p.setPen(QPen(QColor(0, 64, 128), 2));
    p.drawRect(QRectF(w * 0.2, h * 0.1, w * 0.6, h * 0.8));
    // The four lines fall at 0.26, 0.42, 0.58 and 0.74 of the height, all inside the sheet, which
    // runs from 0.1 to 0.9.
    for (int i = 1; i <= 4; ++i)
        p.drawLine(QPointF(w * 0.3, h * (0.1 + 0.16 * i)), QPointF(w * 0.7, h * (0.1 + 0.16 * i)));
    return picture;
}

} // namespace

// Read from the resource on each call: once for the label and again on each click. If the file
// cannot be opened the result is empty. Trimming drops a trailing newline.
QString TAboutBox::webAddress() {
    QFile file(QStringLiteral(":/settings/website.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    DialogPlacement::setDialogBorder(this);
    DialogPlacement::centreOnScreen(this);
    setFixedSize(499, 275);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 483, 121);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 60, 57);
    // The road picture is painted at the label's own size, and scaling keeps it filling the label.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(roadPicture(QSize(60, 57)));

    ProductName = new QLabel(tr("QRN"), Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setGeometry(88, 10, 300, 18);
    Version = new QLabel(tr("Vantora分析程式"), Panel1);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setGeometry(88, 32, 300, 18);

    Comments = new QLabel(webAddress(), Panel1);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setGeometry(88, 54, 300, 30);
    Comments->setWordWrap(true);
    // The pointing cursor and the underline make the address look like a link. The click itself is
    // caught in eventFilter.
    Comments->setCursor(Qt::PointingHandCursor);
    QFont link = Comments->font();
    link.setUnderline(true);
    Comments->setFont(link);
    Comments->installEventFilter(this);

    Copyright = new QLabel(tr("版權所有 © QRN，保留一切權利。"), Panel1);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Copyright->setGeometry(88, 90, 380, 18);

    Img_hide = new QLabel(Panel1);
    Img_hide->setObjectName(QStringLiteral("Img_hide"));
    Img_hide->setGeometry(408, 24, 73, 65);
    Img_hide->setPixmap(carPicture(QSize(73, 65)));
    // Stays hidden until the update record is double-clicked.
    Img_hide->setVisible(false);

    gbox_update = new QGroupBox(tr("更新記錄"), this);
    gbox_update->setObjectName(QStringLiteral("gbox_update"));
    gbox_update->setGeometry(8, 134, 483, 97);
    Image1 = new QLabel(gbox_update);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 18, 73, 73);
    Image1->setPixmap(notePicture(QSize(73, 73)));
    Memo_update = new QPlainTextEdit(gbox_update);
    Memo_update->setObjectName(QStringLiteral("Memo_update"));
    Memo_update->setGeometry(88, 18, 385, 71);
    Memo_update->setReadOnly(true);
    Memo_update->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = Memo_update->font();
    bold.setBold(true);
    Memo_update->setFont(bold);
    Memo_update->setPlainText(tr("2007/12/18 RUVA2006 -第3版版面更新"));
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the filter goes there and not on
    // the widget itself.
    Memo_update->viewport()->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(210, 240, 75, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this,
            [this] { Application::guarded([this] { OKButtonClick(); }); });
}

// Returning true consumes the handled events. Only a left-button release on the address and a
// double click in the record are taken; everything else goes on to QDialog.
bool TAboutBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Comments && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Application::guarded([this] { CommentsClick(); });
        return true;
    }
    if (watched == Memo_update->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Application::guarded([this] { Memo_updateDblClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::OKButtonClick() {
    accept();
}

void TAboutBox::CommentsClick() {
    Shell::open(webAddress());
}

void TAboutBox::Memo_updateDblClick() {
    // The picture moves from its first place (408, 24) to (368, 8). The visibility then flips: the
    // first double click shows it and the next hides it.
    Img_hide->move(368, 8);
    Img_hide->setVisible(Img_hide->isHidden());
}
