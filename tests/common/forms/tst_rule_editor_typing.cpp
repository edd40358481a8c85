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
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "common/forms/rule_editor.h"
#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "rule_editor_kinds.h"
#include "support/test_env.h"

#include <memory>

namespace {

using Cells = QMap<int, QString>; // column -> text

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
                << int(EtherCAT_Variables) << 2 << "Int16||Flow rate|12||||Pump 1 flow"
                << Cells{{2, "Int16"}, {3, "2"}, {4, "Flow rate"}, {5, "12"}, {6, "0"}, {9, "Pump 1 flow"}}
                << Cells{{2, "Float32"}};
        QTest::newRow("OPC UA server") << int(OPC_UA_Server) << 2 << "String|Float|40|||Flow rate|Read Only||||Line 1"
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
        const QString file = *Rule_Editor_Setup_Of(editor).file;
        std::unique_ptr<TRuleEditor> f = open_editor(editor);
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

    // The IO-Link channel editor: its port table takes the focus at port 1,
    // at its first column that takes typed text, at every showing.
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
            QTest::mouseClick(f.Btn_Cancel, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        }
    }
};

QTEST_MAIN(TestRuleEditorTyping)
#include "tst_rule_editor_typing.moc"
