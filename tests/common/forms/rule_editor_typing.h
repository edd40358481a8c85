#pragma once
// The rule editors as a user meets them, for the test programs that type
// into them: an editor of each kind opened over a fresh configuration
// folder, keys sent as a keyboard sends them, what a key reaches, and the
// column widths a table shows.
#include <QTest>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "common/forms/focus_mark.h"
#include "common/forms/rule_editor.h"
#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "rules_iiot/mqtt_set_topic_file.h"
#include "rule_editor_kinds.h"
#include "support/test_env.h"

#include <memory>

namespace rule_typing_test {

using Cells = QMap<int, QString>; // column -> text
using Widths = QMap<int, int>;    // column -> width

// Records the widgets a key press reaches that are buttons or lie outside
// the editor's window.
class Key_Watch : public QObject {
public:
    explicit Key_Watch(QWidget *window) : window_(window) { qApp->installEventFilter(this); }
    ~Key_Watch() override { qApp->removeEventFilter(this); }
    QStringList strays;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && (qobject_cast<QAbstractButton *>(w) || w->window() != window_))
                strays << w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
        }
        return false;
    }

private:
    QWidget *window_;
};

inline int shown_width(const TRuleGrid *g)
{
    int sum = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            sum += g->columnWidth(c);
    return sum;
}

// Every shown column holds its header (drawn bold when it is the current
// column's) and the texts named for it; together they fill the table.
inline void check_widths(const TRuleGrid *g, const Cells &fits)
{
    QFont bold = g->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics header(bold);
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString head = g->Cells(c, 0);
        QVERIFY2(g->columnWidth(c) >= header.horizontalAdvance(head) + 4,
                 qPrintable(QStringLiteral("header of column %1 \"%2\": width %3")
                                    .arg(c)
                                    .arg(head)
                                    .arg(g->columnWidth(c))));
        QCOMPARE(g->horizontalHeader()->sectionResizeMode(c), QHeaderView::Interactive);
    }
    for (auto it = fits.cbegin(); it != fits.cend(); ++it)
        QVERIFY2(g->columnWidth(it.key()) >= g->fontMetrics().horizontalAdvance(it.value()) + 4,
                 qPrintable(QStringLiteral("column %1 for \"%2\": width %3")
                                    .arg(it.key())
                                    .arg(it.value())
                                    .arg(g->columnWidth(it.key()))));
    QVERIFY2(shown_width(g) >= g->viewport()->width(),
             qPrintable(QStringLiteral("columns %1 of %2").arg(shown_width(g)).arg(g->viewport()->width())));
}

// Keys as typed() takes them, besides what User_Types sends: "\x01" presses
// Caps Lock (the letters up to the next one come without Shift), "\x02"
// presses Ctrl alone.
inline void type_keys(const QString &keys)
{
    bool caps = false;
    for (QChar c : keys) {
        if (c == QChar(1)) {
            caps = !caps;
            User_Presses(Qt::Key_CapsLock);
        } else if (c == QChar(2)) {
            User_Presses(Qt::Key_Control);
        } else if (caps && c.isLetter()) {
            QTest::keyClick(static_cast<QWidget *>(nullptr), c.toLatin1());
        } else {
            User_Types(QString(c));
        }
    }
}

inline QWidget *focused() { return QApplication::focusWidget(); }

} // namespace rule_typing_test

using namespace rule_typing_test;

class Rule_Editor_Typing_Fixture {
protected:
    std::unique_ptr<Rule_Editor_Configuration> dir_;

    // A row of each editor typed at once after the showing.
    static void typed_row_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("first");    // the first column that takes typed text
        QTest::addColumn<QString>("keys"); // typed from that column on, a Tab for each "|" and at the end
        QTest::addColumn<Cells>("row");    // row 1 after the typing
        QTest::addColumn<Cells>("fits");   // texts the columns are made for
        QTest::newRow("BACnet objects")
                << int(BACnet_Objects) << 1 << "Binary Input|95|12|3||||Room temp 1"
                << Cells{{1, "Binary Input"}, {2, "95"}, {3, "12"}, {4, "3"}, {8, "Room temp 1"}}
                << Cells{{1, "Positive Integer Value"}, {3, "1439"}, {8, "Room temperature"}};
        QTest::newRow("BACnet BDT") << int(BACnet_BDT) << 2 << "192.168.100.200|255.255.255.0|47808|Peer 1"
                                    << Cells{{2, "192.168.100.200"}, {3, "255.255.255.0"}, {4, "47808"}, {5, "Peer 1"}}
                                    << Cells{{2, "255.255.255.255"}, {3, "255.255.255.255"}, {4, "65535"}};
        QTest::newRow("Modbus RTU master")
                << int(Modbus_RTU) << 2 << "1|Holding Register|40001|2|1000|3|100||||Boiler flow"
                << Cells{{3, "Holding Register"}, {4, "40001"}, {8, "100"}, {13, "Boiler flow"}}
                << Cells{{3, "Holding Register"}, {8, "1439"}};
        QTest::newRow("Modbus TCP master")
                << int(Modbus_TCP) << 2 << "192.168.100.200|502|1|Input Register|30001|1|500|0|1437||||Pump speed"
                << Cells{{2, "192.168.100.200"}, {3, "502"}, {5, "Input Register"}, {10, "1437"}, {15, "Pump speed"}}
                << Cells{{2, "255.255.255.255"}, {3, "65535"}, {5, "Holding Register"}};
        QTest::newRow("CAN receive") << int(CAN_Receive) << 2 << "0x181|2.0A (11 bits)|2|100|0|1|None||||||Motor"
                                     << Cells{{2, "0x181"}, {3, "2.0A (11 bits)"}, {6, "0"},
                                              {7, "1"},     {8, "None"},           {14, "Motor"}}
                                     << Cells{{3, "2.0B (29 bits)"}, {6, "1439"}, {13, "None"}};
        QTest::newRow("CANopen SDO server")
                << int(SDO_Server) << 1 << "0x2000|1|2|10|11|||Speed set point"
                << Cells{{1, "0x2000"}, {3, "2"}, {5, "11"}, {8, "Speed set point"}} << Cells{{1, "0x2000"}};
        QTest::newRow("J1939 receive") << int(J1939_Receive) << 1 << "1|0xFEF1|0x00||0|8|||1000|Engine speed"
                                       << Cells{{1, "1"}, {2, "0xFEF1"}, {6, "8"}, {9, "1000"}, {10, "Engine speed"}}
                                       << Cells{{2, "0x3FFFF"}};
        QTest::newRow("SNMP variables")
                << int(SNMP) << 2 << "Private|Int||||1000|12||8|Temp sensor 1|192.168.100.200|Float * 10|Boiler room"
                << Cells{{2, "Private"},          {3, "Int"},         {8, "12"},          {11, "Temp sensor 1"},
                         {12, "192.168.100.200"}, {13, "Float * 10"}, {14, "Boiler room"}}
                << Cells{{2, "Community 15 ch"}, {11, "Description 15c"}, {12, "255.255.255.255"}, {13, "Float * 100"}};
        QTest::newRow("MQTT publish")
                << int(MQTT) << 1 << "plant/boiler/temp||1|Float|4|20|$VALUE$|||5000|||Boiler temp"
                << Cells{{1, "plant/boiler/temp"}, {3, "1"}, {4, "Float"}, {9, "$VALUE$"}, {15, "Boiler temp"}}
                << Cells{{4, "Base64"}, {9, "$VALUE$"}};
        QTest::newRow("EtherCAT variables")
                << int(EtherCAT_Variables) << 2 << "Int16|Flow rate|12|Pump 1 flow"
                << Cells{{2, "Int16"}, {3, "2"}, {4, "Flow rate"}, {5, "12"}, {6, "0"}, {9, "Pump 1 flow"}}
                << Cells{{2, "Float32"}};
        QTest::newRow("OPC UA server") << int(OPC_UA_Server) << 2 << "String|Float|40||Flow rate|Read Only||||Line 1"
                                       << Cells{{2, "String"},    {3, "Float"},     {4, "40"},     {6, "4"},
                                                {7, "Flow rate"}, {8, "Read Only"}, {12, "Line 1"}}
                                       << Cells{{2, "Numeric"}, {3, "Signed Byte"}, {8, "Read/Write"}};
    }
};
