#pragma once
// The step wizard of the main window: which steps and buttons each edition
// shows and where, and the protocol choices of the hub editions that steer it.
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// Every step button of the main window, by object name.
extern const QStringList Wizard_Step_Buttons;

struct Wizard_Layout {
    bool has_layout = false;        // false: only the fixed layout (editions 4, 8, 10, 17)
    int steps = 0;                  // step labels 1..steps are shown
    QMap<QString, QPoint> buttons;  // visible step buttons: object name -> (left, top)
    bool brivak_visible = false;
    QPoint brivak;                  // web label (left, top)
    int shape1_top = -1;            // separator line under the wizard (-1: design place)
    bool tools_row = false;         // L_Tools, Btn_DataLiveView, Shape3
    int tools_label_top = 0;
    int shape3_top = 0;
    QSize client;                   // client area
};

// Layout of an edition. `protocol` and `iiot` are the fieldbus and IIoT codes
// of the configuration; only the 41X group (10000, 11000, 20000) uses them.
Wizard_Layout Compute_Wizard_Layout(int device_type, int protocol, int iiot);

// The layout's visible step buttons in the order they are shown: by rows
// from the top, left to right in a row. Tab follows this order.
QStringList Wizard_Button_Order(const Wizard_Layout &layout);

// Top of the buttons of step k (1..8) and of its label.
int Step_Button_Top(int k);
int Step_Label_Top(int k);

// The fieldbus and IIoT protocol choices of the open configuration's
// ParGen.xml as codes; "PROFINET Slave" (1) and "None" (0) when no
// configuration is open, the file or an element is missing.
void Read_Configuration_QB41X(int &Protocol, int &IIoT_Protocol);

// BACnet type of the open configuration (BACnet_Master_Type for edition 4,
// BACnet_Type otherwise); 0 when missing.
int Get_Type_BACnet();
