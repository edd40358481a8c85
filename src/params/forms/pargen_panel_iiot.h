#pragma once
// Row layout shared by the MQTT, TLS, NTP, Wi-Fi, SNMP, EtherCAT and OPC UA
// panels: rows 28 pixels apart, labels at left 14, value controls at left 191
// and 238 wide, address rows of four 55-pixel octet edits. Rows that come and
// go are moved as a whole.
#include <QList>
#include <QPair>

#include "params/forms/pargen_panel.h"

class QLineEdit;
class QWidget;

class TRowPanel : public TParPanel {
public:
    using TParPanel::TParPanel;

protected:
    static constexpr int Left = Label_Left;
    static constexpr int Value_Left = Control_Left;
    static constexpr int Value_Width = Control_Width;
    static constexpr int Box_Width = Option_Width; // a check box across the panel
    static constexpr int Gate_Width = Label_Width; // a check box in place of a label
    static constexpr int Octet_W = Octet_Width;
    static constexpr int Octet_Pitch = Octet_Step; // 191, 252, 313, 374
    static constexpr int Pitch = Row_Step;

    // Top of the controls of row r (0-based); labels sit 3 pixels lower.
    static int Top(int r) { return 9 + Pitch * r; }

    // A row: its widgets and their offsets from the row's top.
    struct Row {
        QList<QPair<QWidget *, int>> parts;
        QWidget *main = nullptr; // the control whose bottom ends the panel
    };
    Row Make_Row(const QList<QWidget *> &widgets, QWidget *main, int r) const;
    // Shows the row at row position r; hides it with r < 0.
    static void Place(const Row &row, int r);
    static void Hide(const Row &row) { Place(row, -1); }

    // Four octet edits <stem>1..4 at left 191 with "." labels between them.
    QList<QWidget *> Address_Row(const QString &stem, int top);
    // Enables the octet edits of the stems.
    void Enable_Octets(const QStringList &stems, bool on) const;
    // Sets the tool tips of <stem>1..4 to the texts first_id.. first_id + 3.
    void Hint_Octets(const QString &stem, int first_id) const;
};
