/*
 * Builds the View Device window lazily: Ensure_Built makes the picture, eight socket frames and
 * eight marking circles, and each showing the program asks for reloads the model's picture, lays
 * out and hides the circles, then shows the circle of the editor's current port row. Frames report
 * mouse enter, leave and press through signals to shared handlers that find the frame through
 * sender(); a press hands the port back to the editor. IndexDeviceCiabatta picks both the picture
 * file and the socket count, so it has to be set before the window is shown.
 */
#include "iolink/forms/TFViewDevice.h"

#include <QEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

#include "common/forms/rule_grid.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"

TFViewDevice *FViewDevice = nullptr;

namespace {

// The picture sits at 9,8 in the window, so socket places given in window coordinates are shifted
// by Picture_Left and Picture_Top when drawn inside the picture.
constexpr int Client_Width = 184;
constexpr int Client_Height = 594;
constexpr int Picture_Left = 9;
constexpr int Picture_Top = 8;
constexpr int Picture_Width = 166;
constexpr int Picture_Height = 573;
constexpr int Frame_Width = 59;
constexpr int Frame_Height = 57;
constexpr int Mark_Size = 46;

// Top and left of each port's frame and circle in the window.
struct Socket_Place {
    int frame_top, frame_left, mark_top, mark_left;
};
// Window coordinates, two columns over four rows; entry k is port k+1, so the first four entries
// are the sockets a 4-port model keeps. Each circle sits 5 or 6 pixels inside its frame (frame top
// 112, circle top 118).
constexpr Socket_Place Places[8] = {{112, 22, 118, 28}, {112, 103, 118, 109}, {187, 22, 193, 28}, {187, 103, 193, 109},
                                    {263, 22, 268, 28}, {263, 103, 268, 109}, {339, 22, 344, 28}, {339, 103, 344, 109}};

const char *const Picture_Names[8] = {"QB41X8MK.png", "QB41X8MB.png", "QB41X4MK.png", "QB41X4MB.png",
                                      "QB41X8EK.png", "QB41X8EB.png", "QB41X4EK.png", "QB41X4EB.png"};

} // namespace

// ---------------------------------------------------------------- picture, frames, circles

TDevicePicture::TDevicePicture(QWidget *parent) : QWidget(parent) {}

void TDevicePicture::Set_Picture(const QPixmap &picture)
{
    picture_ = picture;
    update();
}

void TDevicePicture::Set_Ports(int ports)
{
    ports_ = ports;
    update();
}

void TDevicePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!picture_.isNull()) {
        p.drawPixmap(0, 0, picture_);
        return;
    }
    // No picture file yet: a plain housing with the model's sockets.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 12, 12);
    p.setBrush(QColor(60, 60, 60));
    // Centres are moved from window into picture coordinates: for port 1, x = 28 - 9 + 23 = 42 and
    // y = 118 - 8 + 23 = 133. A port count above 8 is held to the eight known places.
    for (int k = 0; k < ports_ && k < 8; ++k) {
        const QPointF centre(Places[k].mark_left - Picture_Left + Mark_Size / 2.0,
                             Places[k].mark_top - Picture_Top + Mark_Size / 2.0);
        p.drawEllipse(centre, 16, 16);
    }
}

TSocketFrame::TSocketFrame(QWidget *parent, int port) : QWidget(parent), port_(port)
{
    setObjectName(QStringLiteral("ShapeCh%1").arg(port));
}

void TSocketFrame::Set_Outline_Visible(bool on)
{
    outline_ = on;
    update();
}

void TSocketFrame::paintEvent(QPaintEvent *)
{
    if (!outline_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::yellow, 3));
    p.setBrush(Qt::NoBrush);
    // Inset by half the 3-pixel pen so the whole stroke stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
}

void TSocketFrame::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit Mouse_Enter();
}

void TSocketFrame::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit Mouse_Leave();
}

void TSocketFrame::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit Mouse_Down();
}

// The circle lies above its frame, so it lets presses and hovering through to the frame beneath
// it.
TSocketMark::TSocketMark(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TSocketMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 255, 0), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
}

// ---------------------------------------------------------------- the window

TFViewDevice::TFViewDevice(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FViewDevice"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(Client_Width, Client_Height);
    setWindowTitle(QStringLiteral("View Device"));
    setModal(false);
    // It shows what the editor's port grid selects and takes no keys of its
    // own: shown, it leaves the keyboard with the editor, where the user goes
    // on moving through the ports.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Set_Lang();
}

void TFViewDevice::Ensure_Built()
{
    // ImageCiabatta serves as the built flag, so every later call returns here.
    if (ImageCiabatta)
        return;
    ImageCiabatta = new TDevicePicture(this);
    ImageCiabatta->setObjectName(QStringLiteral("ImageCiabatta"));
    ImageCiabatta->setGeometry(Picture_Left, Picture_Top, Picture_Width, Picture_Height);
    for (int k = 0; k < 8; ++k) {
        // Ports are numbered from 1; that number names the frame and is what a click reports.
        auto *frame = new TSocketFrame(this, k + 1);
        connect(frame, &TSocketFrame::Mouse_Enter, this, &TFViewDevice::ShapeChXMouseEnter);
        connect(frame, &TSocketFrame::Mouse_Leave, this, &TFViewDevice::ShapeChXMouseLeave);
        connect(frame, &TSocketFrame::Mouse_Down, this, &TFViewDevice::ShapeChXMouseDown);
        ShapeCh[k] = frame;
        auto *mark = new TSocketMark(this);
        mark->setObjectName(QStringLiteral("ShapeCh%1Select").arg(k + 1));
        ShapeChSelect[k] = mark;
    }
    // the circles above the frames, both above the picture
    for (TSocketMark *m : ShapeChSelect)
        m->raise();
    // Places and hides the new widgets at once, so they are laid out even before any showing.
    PrepareImageCiabatta();
}

void TFViewDevice::Set_Lang()
{
    // The caption is fixed; the window has no other texts.
}

QString TFViewDevice::Picture_Name(int index)
{
    // An index outside 0..7 falls back to the first model's picture.
    return QLatin1String(Picture_Names[index >= 0 && index < 8 ? index : 0]);
}

// Indices 0, 1, 4 and 5 have 8 sockets; every other value, out of range ones too, gives 4.
int TFViewDevice::Model_Ports(int index) { return index == 0 || index == 1 || index == 4 || index == 5 ? 8 : 4; }

// The QPointer turns null when the chosen editor is destroyed, and the program's editor is used
// then.
TFIO_Link_Set_Access *TFViewDevice::Current_Editor() const { return Editor ? Editor.data() : FIO_Link_Set_Access; }

void TFViewDevice::showEvent(QShowEvent *event)
{
    // A spontaneous show, such as one the window system causes, reloads nothing; only a show the
    // program asks for centres the window (the first time) and refreshes it.
    if (!event->spontaneous()) {
        if (!placed_) {
            placed_ = true;
            // Centred once, on the window's screen or else the primary one; later showings keep
            // the position the user gave it.
            if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
                move(s->availableGeometry().center() - rect().center());
        }
        FormShow();
    }
    TBaseForm::showEvent(event);
}

void TFViewDevice::FormShow()
{
    Ensure_Built();
    // The order matters: loading sets the socket count, preparing hides every circle, and only
    // then is the current row's circle shown; swapping the last two steps would leave no mark.
    LoadImageCiabatta();
    PrepareImageCiabatta();
    UpdateImageChannel();
}

void TFViewDevice::LoadImageCiabatta()
{
    Ensure_Built();
    ImageCiabatta->Set_Ports(Model_Ports(IndexDeviceCiabatta));
    const QString file = Image_Path + Picture_Name(IndexDeviceCiabatta);
    // A missing file keeps the earlier picture or outline, though the outline's socket count was
    // already changed above.
    if (!QFileInfo(file).isFile())
        return;
    QPixmap picture;
    if (picture.load(file)) // a file that is no picture keeps the previous one too
        ImageCiabatta->Set_Picture(picture);
}

void TFViewDevice::PrepareImageCiabatta()
{
    Ensure_Built();
    const bool eight = Model_Ports(IndexDeviceCiabatta) == 8;
    for (int k = 0; k < 8; ++k) {
        const Socket_Place &at = Places[k];
        ShapeCh[k]->setGeometry(at.frame_left, at.frame_top, Frame_Width, Frame_Height);
        ShapeChSelect[k]->setGeometry(at.mark_left, at.mark_top, Mark_Size, Mark_Size);
        ShapeCh[k]->Set_Outline_Visible(false);
        ShapeChSelect[k]->setEnabled(false);
        ShapeChSelect[k]->setVisible(false);
        // Frames 5 to 8 are hidden for a 4-port model, so they take no mouse.
        ShapeCh[k]->setVisible(k < 4 || eight);
    }
}

void TFViewDevice::UpdateImageChannel()
{
    // Only a device type of the master family gets a mark.
    if (!Is_Master_Family(Device_Type) || !ImageCiabatta)
        return; // before the first showing there is nothing to mark
    const TFIO_Link_Set_Access *editor = Current_Editor();
    if (!editor || !editor->ACG_IODD)
        return;
    const int r = editor->ACG_IODD->Row();
    // Rows 1 to 8 map to circles 0 to 7 (row 3 shows the third circle); any other row leaves all
    // circles as they are.
    if (r < 1 || r > 8)
        return;
    for (int k = 0; k < 8; ++k)
        ShapeChSelect[k]->setVisible(k == r - 1);
}

void TFViewDevice::ShapeChXMouseEnter()
{
    // qobject_cast yields null when the call does not come from a frame, and nothing is changed
    // then.
    if (auto *frame = qobject_cast<TSocketFrame *>(sender()))
        frame->Set_Outline_Visible(true);
}

void TFViewDevice::ShapeChXMouseLeave()
{
    if (auto *frame = qobject_cast<TSocketFrame *>(sender()))
        frame->Set_Outline_Visible(false);
}

void TFViewDevice::ShapeChXMouseDown()
{
    auto *frame = qobject_cast<TSocketFrame *>(sender());
    TFIO_Link_Set_Access *editor = Current_Editor();
    if (!frame || !editor || !editor->ACG_IODD)
        return;
    const int n = frame->Port();
    // Port numbers start at 1 and are compared to the grid's data rows: with 4 rows, a click on
    // port 6 does nothing.
    if (n > editor->ACG_IODD->Data_Rows())
        return; // the model has no such port
    // The port's row becomes current, its panels are shown and the port
    // marked here, once.
    editor->Show_Data_IODD(n - 1);
}
