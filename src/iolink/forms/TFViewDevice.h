#pragma once
// The View Device window of the IO-Link master family: the picture of the
// master model with a frame over each port socket and a circle that marks the
// port selected in the channel editor's port grid. The mouse over a socket
// frames it; a click on it selects that port in the editor.
//
// A tool window (close box only, always on top), client area 184 x 594, the
// fixed caption "View Device". The picture is read from Image_Path at every
// showing (LoadImageCiabatta); a picture file that is missing keeps the
// picture shown before. While no picture file has been loaded the picture
// area draws a plain outline of the model with its sockets.
#include <QPixmap>
#include <QPointer>

#include "common/forms/base_form.h"

class QShowEvent;
class TFIO_Link_Set_Access;

// The picture area: the loaded picture, or the plain outline while none is.
class TDevicePicture : public QWidget {
    Q_OBJECT
public:
    explicit TDevicePicture(QWidget *parent = nullptr);
    const QPixmap &Picture() const { return picture_; }
    void Set_Picture(const QPixmap &picture);
    // Sockets the outline shows (4 or 8).
    void Set_Ports(int ports);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
    int ports_ = 8;
};

// A socket frame: a rounded square whose yellow outline shows while the
// mouse is over it.
class TSocketFrame : public QWidget {
    Q_OBJECT
public:
    TSocketFrame(QWidget *parent, int port);
    int Port() const { return port_; }
    bool Outline_Visible() const { return outline_; }
    void Set_Outline_Visible(bool on);

signals:
    void Mouse_Enter();
    void Mouse_Leave();
    void Mouse_Down();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int port_;
    bool outline_ = false;
};

// The circle that marks the selected port; it never takes the mouse.
class TSocketMark : public QWidget {
    Q_OBJECT
public:
    explicit TSocketMark(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TFViewDevice : public TBaseForm {
    Q_OBJECT
public:
    explicit TFViewDevice(QWidget *parent = nullptr);
    void Set_Lang() override;

    // Master model index 0..7, set by the editor before showing.
    int IndexDeviceCiabatta = 0;
    // The editor whose port grid the window follows; the program's editor
    // (FIO_Link_Set_Access) when none is set.
    QPointer<TFIO_Link_Set_Access> Editor;

    // Builds the widgets now (the first showing does it otherwise).
    void Ensure_Built() override;

    // The picture file of the model from Image_Path, when it exists.
    void LoadImageCiabatta();
    // Frames and circles placed, circles hidden, the sockets of the model shown.
    void PrepareImageCiabatta();
    // The circle of the editor's current port row (master family only).
    void UpdateImageChannel();
    void FormShow();

    // The frame handlers, shared by the eight frames (the sender is the frame).
    void ShapeChXMouseEnter();
    void ShapeChXMouseLeave();
    void ShapeChXMouseDown();

    // Picture name and socket count of a model index.
    static QString Picture_Name(int index);
    static int Model_Ports(int index);

    // Widgets (nullptr until built).
    TDevicePicture *ImageCiabatta = nullptr;
    TSocketFrame *ShapeCh[8] = {};
    TSocketMark *ShapeChSelect[8] = {};

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFIO_Link_Set_Access *Current_Editor() const;
    bool placed_ = false;
};

extern TFViewDevice *FViewDevice;
