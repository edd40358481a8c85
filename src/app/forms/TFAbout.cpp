/*
 * Builds and fills the about dialog for the current edition. The constructor sets only the frame,
 * the palette and the fixed size. The first showEvent calls FormShow, which runs Ensure_Built to
 * make the labels, the two pictures and the OK button. FormShow then draws both marks once and
 * fills the texts for Device_Type. The private-label edition swaps the picture, hides the
 * document-code row and shows its own web host. A left click on the web label or on either picture
 * goes through eventFilter to Label4Click and Web_Page_Url, and an edition without a page opens
 * nothing.
 */
#include "app/forms/TFAbout.h"
#include "common/platform.h"
#include "common/product_tables.h"
#include "common/ucomon.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QUrl>

// Null until set; the main window's Dispatch treats a null form as a rejected dialog.
TFAbout *FAbout = nullptr;

namespace {

// Simple drawn pictures: the maker's product mark and the private-label logo.
QPixmap draw_mark(const QColor &fill, const QString &text)
{
    // An 81 by 81 transparent square with a rounded box inset by 2 pixels and bold white text
    // centred; 81 matches the picture labels, so scaling leaves it unchanged.
    QPixmap pm(81, 81);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 77, 77), 12, 12);
    p.setFont(Form_Font(30, true));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 81, 81), Qt::AlignCenter, text);
    return pm;
}

QLabel *make_label(QWidget *parent, const char *name, int left, int top, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    return l; // sized at the showing: measuring text loads fonts, which start-up need not pay

}

} // namespace

// Until Ensure_Built runs, every widget pointer stays null, so code that touches them must build
// first.
TFAbout::TFAbout(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(51, 51, 51));
    setPalette(pal);
    setFixedSize(425, 148);
    Set_Lang(); // the widgets wait for the first showing
}

void TFAbout::Ensure_Built()
{
    // Image2 is the built flag: it is made first, so once it exists all the widgets do, and later
    // showings return here.
    if (Image2)
        return;
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(32, 24, 81, 81);
    Image2->setScaledContents(true); // its picture is drawn at the first showing
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->installEventFilter(this);

    // The private-label picture starts hidden at its own spot; FormShow moves it onto Image2's
    // position when it is used.
    I_Kelmor = new QLabel(this);
    I_Kelmor->setObjectName(QStringLiteral("I_Kelmor"));
    I_Kelmor->setGeometry(41, 6, 81, 81);
    I_Kelmor->setScaledContents(true);
    I_Kelmor->setCursor(Qt::PointingHandCursor);
    I_Kelmor->installEventFilter(this);
    I_Kelmor->hide();

    Label1 = make_label(this, "Label1", 128, 24, QStringLiteral("Software Tessaro "));
    QFont big = Label1->font();
    big.setPixelSize(13);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = make_label(this, "Label2", 128, 39, QString());
    Label6 = make_label(this, "Label6", 128, 62, QStringLiteral("Software Code : "));
    Label9 = make_label(this, "Label9", 240, 62, QString());
    Label3 = make_label(this, "Label3", 128, 77, QStringLiteral("Version :"));
    Label10 = make_label(this, "Label10", 240, 77, QString());
    Label8 = make_label(this, "Label8", 128, 93, QStringLiteral("Document Code :"));
    Label12 = make_label(this, "Label12", 240, 93, QString());

    // The web label is placed at 316 only for now; FormShow moves it left once its text has been
    // measured.
    Label4 = make_label(this, "Label4", 316, 131, Maker_Web_Host);
    QFont link = Label4->font();
    link.setUnderline(true);
    Label4->setFont(link);
    QPalette lp = Label4->palette();
    lp.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(lp);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->installEventFilter(this);

    LbButton1 = new QToolButton(this);
    LbButton1->setObjectName(QStringLiteral("LbButton1"));
    LbButton1->setText(QStringLiteral("OK"));
    LbButton1->setGeometry(32, 115, 81, 22);
    connect(LbButton1, &QToolButton::clicked, this, &QDialog::accept);
}

void TFAbout::Set_Lang()
{
    // The about dialog shows the same captions in every language.
}

// Every showing first restores the general state (maker picture, document row, maker host), so a
// change of Device_Type between showings leaves nothing of the private-label state behind.
void TFAbout::FormShow()
{
    Ensure_Built();
    // A null pixmap on Image2 means no mark has been drawn yet, so both marks are drawn once, on
    // the first showing.
    if (Image2->pixmap().isNull()) {
        Image2->setPixmap(draw_mark(QColor(0, 94, 160), QStringLiteral("QS")));
        I_Kelmor->setPixmap(draw_mark(QColor(150, 30, 40), QStringLiteral("P")));
    }
    I_Kelmor->hide();
    Image2->show();
    Label8->show();
    Label12->show();
    Label4->setText(Maker_Web_Host);

    if (Device_Type == Edition::IOLink_Master_Private) {
        I_Kelmor->move(Image2->pos());
        I_Kelmor->show();
        Image2->hide();
        Label2->setText(QStringLiteral("IO-Link Master Interface"));
        Label9->setText(QStringLiteral("P-NOVA"));
        Label10->setText(QStringLiteral("1.005"));
        Label8->hide();
        Label12->hide();
        Label4->setText(Private_Label_Web_Host);
    } else if (Is_Known_Edition(Device_Type)) {
        Label2->setText(SW_Desc_Of(Device_Type));
        Label9->setText(SW_Code_Of(Device_Type));
        Label10->setText(Version_About(Device_Type));
        Label12->setText(Document_Code(Device_Type));
    }
    for (QLabel *l : {Label1, Label2, Label6, Label9, Label3, Label10, Label8, Label12, Label4})
        l->adjustSize();
    // The width is reset before the web label is placed against it: a label 150 wide goes to
    // min(316, 425 - 8 - 150) = 267, while one 90 wide stays at 316.
    setFixedSize(425, 148);
    // The web address is anchored to the top right: a long one grows to the
    // left and stays whole inside the dialog.
    Label4->move(qMin(316, qMax(0, width() - 8 - Label4->width())), 131);
}

// An edition outside these cases gets "", and Label4Click then opens nothing.
QString TFAbout::Web_Page_Url(int device_type)
{
    if (device_type == Edition::IOLink_Master_Private)
        return QStringLiteral("https://") + Private_Label_Web_Host + QStringLiteral("/");
    if (Is_Converter_Edition(device_type) || device_type == Edition::IOLink_Master || device_type == Edition::IO_Hub)
        return Maker_Base_Url() + QStringLiteral("/HOME/default.asp?frompg=") + SW_Code_Of(device_type);
    return QString();
}

void TFAbout::Label4Click()
{
    const QString url = Web_Page_Url(Device_Type);
    if (!url.isEmpty())
        Open_Url(QUrl(url));
}

void TFAbout::showEvent(QShowEvent *event)
{
    // The widgets are built and sized before the base class shows them.
    FormShow();
    TBaseForm::showEvent(event);
}

bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on one of the three watched widgets is consumed; all other events
    // go on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == Label4 || watched == Image2 || watched == I_Kelmor)) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            Label4Click();
            return true;
        }
    }
    return TBaseForm::eventFilter(watched, event);
}
