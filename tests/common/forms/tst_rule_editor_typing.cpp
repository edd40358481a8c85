// The rule editors as a user meets them: typing at once after the showing
// fills row 1 of the table (list cells take typed item names), no key
// reaches a button, Enter and Esc keep their meaning, and the columns show
// their headers and what they are made for. Driven with key and mouse
// events through each editor of the frame, headless.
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

namespace {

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

int shown_width(const TRuleGrid *g)
{
    int sum = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            sum += g->columnWidth(c);
    return sum;
}

// Every shown column holds its header (drawn bold when it is the current
// column's) and the texts named for it; together they fill the table.
void check_widths(const TRuleGrid *g, const Cells &fits)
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
void type_keys(const QString &keys)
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

QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

class TestRuleEditorTyping : public QObject {
    Q_OBJECT

    std::unique_ptr<Rule_Editor_Configuration> dir_;

    std::unique_ptr<TRuleEditor> open_editor(int editor)
    {
        std::unique_ptr<TRuleEditor> f = Make_Rule_Editor_For_Edition(editor);
        show(f.get());
        return f;
    }
    static void show(TRuleEditor *f)
    {
        f->show();
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    void typing_a_row_data()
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

    // After the showing the focus is in the first table at row 1, first
    // column that takes typed text. A row typed at once, blanks and Tabs
    // included, fills row 1: list cells take the typed item names. No key
    // reaches a button; Enter leaves the dialog open, Esc cancels it, and no
    // file is written. The columns hold their headers and what they are
    // made for, on every page. Once a button did its work, and at the next
    // showing, the focus is in the table again.
    void typing_a_row()
    {
        QFETCH(int, editor);
        QFETCH(int, first);
        QFETCH(QString, keys);
        QFETCH(Cells, row);
        QFETCH(Cells, fits);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        const QString file = *Rule_Editor_Setup_Of(editor).file;
        TRuleGrid *g = f->Grid(0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(first, 1));
        check_widths(g, fits);

        {
            Key_Watch watch(f.get());
            for (const QString &text : keys.split(QLatin1Char('|'))) {
                User_Types(text);
                User_Presses(Qt::Key_Tab);
            }
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                QCOMPARE(g->Cells(it.key(), 1), it.value());
            User_Presses(Qt::Key_Return);
            QVERIFY(f->isVisible());
            QCOMPARE(watch.strays, QStringList());
        }
        QVERIFY(f->isVisible());
        QVERIFY(!QFile::exists(file));

        // A button leaves the focus in the table.
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        // The second page: its table takes the focus, its columns fit.
        if (f->Table_Count() > 1) {
            QTabBar *tabs = f->PageControl1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            TRuleGrid *second = f->Grid(1);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(second));
            QCOMPARE(second->Row(), 1);
            check_widths(second, {});
        }

        User_Presses(Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        QVERIFY(!QFile::exists(file));

        show(f.get());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(first, 1));
        QCOMPARE(g->Cells(first, 1), QString()); // the typed row was not kept
    }

    // The program ends while a cell is being typed in (the window closed by
    // the system, the program quit): the form goes with its open cell
    // editor, and what the editor still hands back reaches no part of the
    // form that is already gone.
    void destroyed_while_typing_data() { typing_a_row_data(); }
    void destroyed_while_typing()
    {
        QFETCH(int, editor);
        QFETCH(QString, keys);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        TRuleGrid *g = f->Grid(0);
        User_Types(keys.section(QLatin1Char('|'), 0, 0).left(2));
        QVERIFY(QApplication::focusWidget() != g && g->isAncestorOf(QApplication::focusWidget()));
        f.reset();
        QVERIFY(!QFile::exists(*Rule_Editor_Setup_Of(editor).file));
    }

    // A list item typed as a keyboard types it, with a Shift press around
    // each capital, a lock key or Ctrl pressed on the way, is the item of
    // the typed text (not the one of its lower-case tail).
    void typed_list_items_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys"); // see type_keys
        QTest::addColumn<QString>("item");
        QTest::newRow("EtherCAT UInt16") << int(EtherCAT_Variables) << 0 << 2 << "UInt16"
                                         << "UInt16";
        QTest::newRow("EtherCAT, Caps Lock and Ctrl") << int(EtherCAT_Variables) << 1 << 2
                                                      << "\x01UINT\x01\x02"
                                                         "16"
                                                      << "UInt16";
        QTest::newRow("BACnet Analog Value") << int(BACnet_Objects) << 0 << 1 << "Analog Value"
                                             << "Analog Value";
        QTest::newRow("BACnet Binary Value") << int(BACnet_Objects) << 1 << 1 << "Binary Value"
                                             << "Binary Value";
        QTest::newRow("CAN 2.0B") << int(CAN_Receive) << 0 << 3 << "2.0B"
                                  << "2.0B (29 bits)";
        QTest::newRow("MQTT SInt") << int(MQTT) << 0 << 4 << "SInt"
                                   << "SInt";
        QTest::newRow("OPC UA ByteString") << int(OPC_UA_Server) << 0 << 3 << "ByteString"
                                           << "ByteString";
    }

    void typed_list_items()
    {
        QFETCH(int, editor);
        QFETCH(int, table);
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, item);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        if (table > 0)
            f->PageControl1->setCurrentIndex(table);
        TRuleGrid *g = f->Grid(table);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(g));
        g->Set_Current(col, 2);
        type_keys(keys);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(g->Cells(col, 2), item);
        QCOMPARE(g->Row(), 2);
    }

    // Tab goes from the last cell that takes typing of a row to the first
    // of the next (the Enable box where the table has one), from the last
    // row to row 1; Shift+Tab the other way. Read-only (computed) cells and
    // the row numbers are passed over; a value in an open editor is kept.
    void tab_at_the_ends_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("first");  // first cell of a row that takes typing
        QTest::addColumn<int>("last");   // last one, a text cell
        QTest::addColumn<int>("before"); // the one before the last
        QTest::newRow("EtherCAT variables") << int(EtherCAT_Variables) << 1 << 9 << 5; // 6 to 8 computed
        QTest::newRow("Modbus RTU master") << int(Modbus_RTU) << 1 << 13 << 11;
        QTest::newRow("BACnet objects") << int(BACnet_Objects) << 1 << 8 << 7;
        QTest::newRow("CAN receive") << int(CAN_Receive) << 1 << 14 << 13;
        QTest::newRow("MQTT publish") << int(MQTT) << 1 << 15 << 14; // 7 and 8 hidden
        QTest::newRow("OPC UA server") << int(OPC_UA_Server) << 1 << 12 << 11;
    }

    void tab_at_the_ends()
    {
        QFETCH(int, editor);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, before);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        TRuleGrid *g = f->Grid(0);
        const int rows = g->Data_Rows();
        const auto at = [g] { return QPoint(g->Col(), g->Row()); };

        g->Set_Current(last, 1);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 2));
        User_Presses_Shift_Tab();
        QCOMPARE(at(), QPoint(last, 1));
        g->Set_Current(last, rows);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 1));
        User_Presses_Shift_Tab();
        QCOMPARE(at(), QPoint(last, rows));
        // From the row number, the row's first cell.
        g->Set_Current(0, 3);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 3));

        // Typed in the last cell: Tab keeps the text and goes on to the next
        // row; Shift+Tab (also as Tab with Shift) from an editor goes back.
        g->Set_Current(last, 4);
        User_Types(QStringLiteral("Text 4"));
        User_Presses(Qt::Key_Tab);
        QCOMPARE(at(), QPoint(first, 5));
        QCOMPARE(g->Cells(last, 4), QStringLiteral("Text 4"));
        g->Set_Current(last, 5);
        User_Types(QStringLiteral("Text 5"));
        User_Presses_Shift_Tab();
        QCOMPARE(at(), QPoint(before, 5));
        QCOMPARE(g->Cells(last, 5), QStringLiteral("Text 5"));
        g->Set_Current(last, 6);
        User_Types(QStringLiteral("Text 6"));
        User_Presses(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(at(), QPoint(before, 6));
        QCOMPARE(g->Cells(last, 6), QStringLiteral("Text 6"));
        QVERIFY(g->isAncestorOf(focused())); // in the editor of that cell
    }

    // A printable key on a cell that takes no typing (a row number, a
    // computed cell) changes no cell and does not move: no search for a row
    // that begins with it. Tab then goes on in the same row.
    void keys_on_cells_without_typing_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("fill_col"); // rows 1 to 3 get this typed
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("col"); // the cell the keys are typed on, in row 3
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("next");      // where Tab goes from it
        QTest::addColumn<QString>("typed"); // typed there, a text cell, or nothing
        QTest::newRow("EtherCAT Start Bit") << int(EtherCAT_Variables) << 2 << "Int16" << 7 << "0" << 9 << "Mn";
        QTest::newRow("EtherCAT row number") << int(EtherCAT_Variables) << 2 << "Int16" << 0 << "1 " << 1 << "";
        QTest::newRow("Modbus RTU row number") << int(Modbus_RTU) << 4 << "40001" << 0 << "98 x" << 1 << "";
        QTest::newRow("MQTT row number") << int(MQTT) << 1 << "plant" << 0 << "98 " << 1 << "p/q";
    }

    void keys_on_cells_without_typing()
    {
        QFETCH(int, editor);
        QFETCH(int, fill_col);
        QFETCH(QString, fill);
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(int, next);
        QFETCH(QString, typed);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        TRuleGrid *g = f->Grid(0);
        for (int r = 1; r <= 3; ++r) {
            g->Set_Current(fill_col, r);
            User_Types(fill);
            User_Presses(Qt::Key_Tab);
            QCOMPARE(g->Cells(fill_col, r), fill);
        }
        g->Set_Current(col, 3);
        const TRule_Rows before = g->Rows();
        User_Types(keys);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(col, 3));
        QCOMPARE(g->Rows(), before);
        QVERIFY(!g->findChild<QLineEdit *>() || !g->findChild<QLineEdit *>()->isVisible());
        User_Presses(Qt::Key_Tab);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(next, 3));
        if (!typed.isEmpty()) {
            User_Types(typed);
            User_Presses(Qt::Key_Tab);
            QCOMPARE(g->Cells(next, 3), typed);
            QCOMPARE(g->Cells(next, 1), before.at(0).value(next));
        }
    }

    // Ctrl+Tab leaves the table (with the value still in its editor) for
    // OK; from the buttons Tab and Shift+Tab go along them and round into
    // the table, Ctrl+Shift+Tab from the table goes to the last button. The
    // blank on OK saves the typed row and closes; the next showing reads it.
    void ctrl_tab_to_ok_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("keys"); // typed from the first cell, a Tab for each "|"
        QTest::addColumn<Cells>("row");
        QTest::addColumn<QString>("last_button");
        QTest::newRow("BACnet BDT") << int(BACnet_BDT) << "192.168.100.200|255.255.255.0|47808|Peer 1"
                                    << Cells{{2, "192.168.100.200"}, {3, "255.255.255.0"}, {5, "Peer 1"}}
                                    << "Btn_PasteRow";
        QTest::newRow("EtherCAT variables")
                << int(EtherCAT_Variables) << "UInt16|Flow rate|12|Pump 1 flow"
                << Cells{{2, "UInt16"}, {3, "2"}, {4, "Flow rate"}, {5, "12"}, {9, "Pump 1 flow"}}
                << "Btn_Import_IO_Link";
        QTest::newRow("CAN receive") << int(CAN_Receive) << "0x181|2.0B|2|100|0|1|None||||||Motor"
                                     << Cells{{2, "0x181"}, {3, "2.0B (29 bits)"}, {8, "None"}, {14, "Motor"}}
                                     << "Btn_PasteRow";
        QTest::newRow("MQTT publish") << int(MQTT) << "plant/boiler/temp||1|Float|4|20|$VALUE$|||5000|||Boiler temp"
                                      << Cells{{1, "plant/boiler/temp"}, {4, "Float"}, {15, "Boiler temp"}}
                                      << "Btn_PasteRow";
    }

    void ctrl_tab_to_ok()
    {
        QFETCH(int, editor);
        QFETCH(QString, keys);
        QFETCH(Cells, row);
        QFETCH(QString, last_button);
        MessageRecorder messages;
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        const QString file = *Rule_Editor_Setup_Of(editor).file;
        TRuleGrid *g = f->Grid(0);
        QWidget *last = f->findChild<QWidget *>(last_button);
        QVERIFY(last);
        const QStringList values = keys.split(QLatin1Char('|'));
        for (int i = 0; i < values.size(); ++i) {
            if (i > 0)
                User_Presses(Qt::Key_Tab);
            User_Types(values.at(i));
        }
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            QCOMPARE(g->Cells(it.key(), 1), it.value());

        User_Presses(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_Cancel));
        User_Presses_Shift_Tab();
        User_Presses_Shift_Tab();
        QCOMPARE(focused(), static_cast<QWidget *>(g));
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focused(), last);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(g));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        QVERIFY(!QFile::exists(file));

        User_Presses(Qt::Key_Space);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(!f->isVisible());
        QVERIFY(QFile::exists(file));
        show(f.get());
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            QCOMPARE(g->Cells(it.key(), 1), it.value());
    }

    // Ctrl+PageDown and Ctrl+PageUp, from a table (with a value in its
    // editor) or from a button, turn the pages round and give the focus to
    // the page's table at the cell the showing made current.
    void ctrl_page_down_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("text_col");  // a text cell of the first table
        QTest::addColumn<QPoint>("second"); // the current cell of the second table
        QTest::newRow("EtherCAT variables") << int(EtherCAT_Variables) << 4 << QPoint(2, 1);
        QTest::newRow("Modbus RTU master") << int(Modbus_RTU) << 4 << QPoint(2, 1);
        QTest::newRow("BACnet objects") << int(BACnet_Objects) << 8 << QPoint(1, 1);
        QTest::newRow("MQTT") << int(MQTT) << 1 << QPoint(1, 1);
    }

    void ctrl_page_down()
    {
        QFETCH(int, editor);
        QFETCH(int, text_col);
        QFETCH(QPoint, second);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QCOMPARE(f->Table_Count(), 2);
        TRuleGrid *g0 = f->Grid(0);
        TRuleGrid *g1 = f->Grid(1);
        g0->Set_Current(text_col, 2);
        User_Types(QStringLiteral("Typed"));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(g1));
        QCOMPARE(QPoint(g1->Col(), g1->Row()), second);
        QCOMPARE(g0->Cells(text_col, 2), QStringLiteral("Typed"));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));
        QCOMPARE(QPoint(g0->Col(), g0->Row()), QPoint(text_col, 2));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier); // round the ends
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QCOMPARE(focused(), static_cast<QWidget *>(g1));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));
        // The tabs take no focus: Tab from the last button is in the table.
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        User_Presses_Shift_Tab();
        QCOMPARE(focused(), static_cast<QWidget *>(g0));
    }

    // The same keys from an open list editor (a list that takes only its
    // items, and one that takes typed text): Ctrl+PageDown and Ctrl+PageUp
    // turn the pages, Ctrl+Tab and Ctrl+Shift+Tab leave the table, and the
    // item typed so far is the cell's value each time.
    void dialog_keys_from_an_open_list_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("item");
        QTest::newRow("EtherCAT variables, Type") << int(EtherCAT_Variables) << 2 << "UInt3"
                                                  << "UInt32";
        QTest::newRow("BACnet objects, Object Type") << int(BACnet_Objects) << 1 << "Binary V"
                                                     << "Binary Value";
        QTest::newRow("MQTT publish, Template (typed text)") << int(MQTT) << 9 << "t=$VALUE$"
                                                             << "t=$VALUE$";
    }

    void dialog_keys_from_an_open_list()
    {
        QFETCH(int, editor);
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, item);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        QCOMPARE(f->Table_Count(), 2);
        TRuleGrid *g0 = f->Grid(0);
        const auto type_into = [&](int row) {
            g0->Set_Current(col, row);
            User_Types(keys);
            QVERIFY(focused() != g0 && g0->isAncestorOf(focused())); // the list is open
        };
        type_into(2);
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(f->Grid(1)));
        QCOMPARE(g0->Cells(col, 2), item);
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));

        type_into(3);
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QCOMPARE(g0->Cells(col, 3), item);
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(g0));

        type_into(4);
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget *>(f->Btn_OK));
        QCOMPARE(g0->Cells(col, 4), item);
        User_Presses_Shift_Tab();
        QCOMPARE(focused(), static_cast<QWidget *>(g0));

        type_into(5);
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(qobject_cast<QPushButton *>(focused()));
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(g0->Cells(col, 5), item);
    }

    // At the showing a column is wide enough for the texts loaded into it
    // as far as the other columns leave room: every other column keeps its
    // layout's width and what its header and its list items need, and a
    // text longer than the room left is cut short (or, where the columns'
    // least widths do not fit, the table scrolls).
    void loaded_texts_fit_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QStringList>("rows"); // the table's rows: attribute texts of the file
        QTest::addColumn<int>("width");        // the dialog's width, 0: its own
        QTest::addColumn<Widths>("least");     // column -> the layout's width
        QTest::addColumn<Cells>("whole");      // texts shown whole
        QTest::addColumn<Cells>("cut");        // texts cut short
        QTest::addColumn<bool>("scrolls");

        const auto pub = [](const QString &topic, const QString &templ, const QString &mnemonic) {
            return QStringLiteral("Topic=\"%1\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" "
                                  "Position=\"10\" IPAddress=\"\" InputTemplate=\"\" Template=\"%2\" OnChange=\"Y\" "
                                  "OnTimer=\"N\" Time=\"500\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"%3\"")
                    .arg(topic.toHtmlEscaped(), templ.toHtmlEscaped(), mnemonic.toHtmlEscaped());
        };
        const QString topic1 = "plant/boiler-2/supply/temp";
        const QString topic2 = "plant/pump-3/speed";
        const QString templ1 = R"({"t":"$TIME$","v":$VALUE$})";
        const QString templ2 = R"({"d":"$DESC$","v":$VALUE$})";
        const QString mnem = "Boiler 2 supply";
        QTest::newRow("MQTT publish, ordinary topics and templates")
                << int(MQTT) << QStringList{pub(topic1, templ1, mnem), pub(topic2, templ2, "Pump 3")} << 0 << Widths{}
                << Cells{{MQTT_Pub::Topic, topic1}, {MQTT_Pub::Template, templ2}, {MQTT_Pub::Mnemonic, mnem}} << Cells{}
                << false;
        const QString long_mnem = "Boiler 2 supply temperature, boiler house, line 1, north wing";
        QTest::newRow("MQTT publish, a long mnemonic")
                << int(MQTT) << QStringList{pub(topic1, templ1, long_mnem), pub(topic2, templ2, "Pump 3")} << 0
                << Widths{}
                << Cells{{MQTT_Pub::Topic, topic1}, {MQTT_Pub::Template, templ1}, {MQTT_Pub::Template, templ2}}
                << Cells{{MQTT_Pub::Mnemonic, long_mnem}} << false;
        const QString long_topic = "plant/" + QString(240, 'x') + "/speed";
        QTest::newRow("MQTT publish, one topic of 251 characters")
                << int(MQTT) << QStringList{pub(long_topic, templ1, mnem), pub(topic2, templ2, "Pump 3")} << 0
                << Widths{}
                << Cells{{MQTT_Pub::Topic, topic1}, {MQTT_Pub::Template, templ1}, {MQTT_Pub::Template, templ2}}
                << Cells{{MQTT_Pub::Topic, long_topic}} << false;

        const QString name = QString(255, 'N');
        const QString var = QStringLiteral("Enable=\"Y\" Type=\"Int16\" Length=\"2\" Name=\"%1\" InitValue=\"\" "
                                           "Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"Pump 1 flow\"");
        const Widths ethercat{{0, 40},  {1, 50},  {2, 120}, {3, 100}, {4, 280},
                              {5, 100}, {6, 100}, {7, 100}, {8, 100}, {9, 100}};
        QTest::newRow("EtherCAT, a Name of 255 characters")
                << int(EtherCAT_Variables) << QStringList{var.arg(name), var.arg("Flow rate")} << 0 << ethercat
                << Cells{{9, "Pump 1 flow"}} << Cells{{4, name}} << false;
        QTest::newRow("EtherCAT, a Name of 255 characters, narrow")
                << int(EtherCAT_Variables) << QStringList{var.arg(name), var.arg("Flow rate")} << 700 << ethercat
                << Cells{{9, "Pump 1 flow"}} << Cells{{4, name}} << true;
    }

    void loaded_texts_fit()
    {
        QFETCH(int, editor);
        QFETCH(QStringList, rows);
        QFETCH(int, width);
        QFETCH(Widths, least);
        QFETCH(Cells, whole);
        QFETCH(Cells, cut);
        QFETCH(bool, scrolls);
        const Rule_Editor_Setup s = Rule_Editor_Setup_Of(editor);
        *s.file = Project_Path + QLatin1Char('/') + QLatin1String(s.file_name);
        QString xml;
        if (editor == MQTT)
            xml = "<MQTT_Set_Topic><MQTT_Publish><row " + rows.join("/><row ")
                  + "/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic><!--SW_VERSION = 1.005-->\n";
        else
            xml = "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row " + rows.join("/><row ")
                  + "/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables>"
                    "</EtherCAT_Slave><!--SW_VERSION = 1.006-->\n";
        QFile out(*s.file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(xml.toUtf8());
        out.close();
        std::unique_ptr<TRuleEditor> f = Make_Rule_Editor_For_Edition(editor);
        if (width > 0)
            f->resize(width, f->height());
        show(f.get());
        TRuleGrid *g = f->Grid(0);
        QVERIFY(g->viewport()->width() > 0);
        for (auto it = cut.cbegin(); it != cut.cend(); ++it)
            QCOMPARE(g->Cells(it.key(), 1), it.value()); // loaded whole

        QFont bold = g->horizontalHeader()->font();
        bold.setBold(true);
        const QFontMetrics header(bold);
        const QFontMetrics cell = g->fontMetrics();
        for (int c = 0; c < g->columnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            int need = qMax(least.value(c), header.horizontalAdvance(g->Cells(c, 0)) + 4);
            for (const QString &item : g->Combo_Items(c, 1))
                need = qMax(need, cell.horizontalAdvance(item) + 4);
            QVERIFY2(g->columnWidth(c) >= need, qPrintable(QStringLiteral("column %1 \"%2\": width %3, needs %4")
                                                                   .arg(c)
                                                                   .arg(g->Cells(c, 0))
                                                                   .arg(g->columnWidth(c))
                                                                   .arg(need)));
        }
        for (auto it = whole.cbegin(); it != whole.cend(); ++it)
            QVERIFY2(g->columnWidth(it.key()) >= cell.horizontalAdvance(it.value()) + 4,
                     qPrintable(QStringLiteral("column %1 for \"%2\": width %3")
                                        .arg(it.key())
                                        .arg(it.value())
                                        .arg(g->columnWidth(it.key()))));
        for (auto it = cut.cbegin(); it != cut.cend(); ++it)
            QVERIFY(g->columnWidth(it.key()) < cell.horizontalAdvance(it.value()));
        if (scrolls) {
            QVERIFY(shown_width(g) > g->viewport()->width());
            QVERIFY(g->horizontalScrollBar()->isVisible());
        } else {
            QCOMPARE(shown_width(g), g->viewport()->width()); // no scrolling sideways
            QVERIFY(!g->horizontalScrollBar()->isVisible());
        }
    }

    // A value typed and Tab: the editor that opens on the next cell, empty,
    // is framed in the focus colour, so that the cell being typed into shows.
    void open_editor_on_empty_cell_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("keys"); // typed in the first cell before the Tab
        QTest::addColumn<int>("next");     // the column Tab goes to
        QTest::newRow("CANopen SDO server, SubIndex") << int(SDO_Server) << "0x2000" << 2;
        QTest::newRow("EtherCAT variables, Name") << int(EtherCAT_Variables) << "Int16" << 4;
    }

    void open_editor_on_empty_cell()
    {
        QFETCH(int, editor);
        QFETCH(QString, keys);
        QFETCH(int, next);
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
        TRuleGrid *g = f->Grid(0);
        QCOMPARE(focused(), static_cast<QWidget *>(g));
        User_Types(keys);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(next, 1));
        auto *edit = qobject_cast<QLineEdit *>(focused());
        QVERIFY(edit && g->isAncestorOf(edit));
        QCOMPARE(edit->text(), QString());
        // As the window shows it: its edges in the focus colour, not its inside.
        const auto framed = [&] {
            const QColor mark = Focus_Mark_Color();
            const QImage shot = f->screen()->grabWindow(f->winId()).toImage();
            const QRect r(edit->mapTo(f.get(), QPoint(0, 0)), edit->size());
            for (const QPoint &p : {QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y()),
                                    QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom())})
                if (shot.pixelColor(p) != mark)
                    return false;
            return shot.pixelColor(r.center()) != mark;
        };
        QTRY_VERIFY(framed());
    }

    // The IO-Link channel editor: its port table takes the focus at port 1,
    // at its first column that takes typed text, at every showing; a Pin 4
    // mode typed with its capitals is that mode.
    void iolink_port_table_takes_focus()
    {
        Device_Type = 16;
        TFIO_Link_Set_Access f;
        for (int showing = 0; showing < 2; ++showing) {
            f.show();
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            TRuleGrid *g = f.ACG_IODD;
            QVERIFY(g->Data_Rows() > 0);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
            QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(IOLink_Port_Col::Pin4Mode, 1));
            User_Types(showing == 0 ? QStringLiteral("DOut") : QStringLiteral("DIn"));
            User_Presses(Qt::Key_Tab);
            QCOMPARE(g->Cells(IOLink_Port_Col::Pin4Mode, 1),
                     showing == 0 ? QStringLiteral("DOut") : QStringLiteral("DIn"));
            QTest::mouseClick(f.Btn_Cancel, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        }
    }
};

QTEST_MAIN(TestRuleEditorTyping)
#include "tst_rule_editor_typing.moc"
