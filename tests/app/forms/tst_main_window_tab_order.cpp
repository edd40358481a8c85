// The main window from the keyboard: Tab goes through its buttons as they
// stand on the screen, row by row from the top and left to right in a row,
// whatever steps the edition or the configuration's protocols add; Shift+Tab
// goes the same way back. Every edition, and every protocol and IIoT choice
// of the editions that have them.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QAbstractButton>
#include <QToolButton>

#include <algorithm>

#include "app/forms/TFMaravelloFirmWare.h"
#include "app/wizard.h"
#include "common/code_tables.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

namespace {

// The configuration "Conf", reopened at start, with the protocols chosen in
// its ParGen.xml (none written when `protocol` is empty).
bool Reopened_Conf(int edition, const QString &protocol, const QString &iiot)
{
    Device_Type = edition;
    QDir(Projects_Path).mkdir("Conf");
    if (!Write_Test_File(Exe_Path + "/Tessaro.xml",
                         "<Conf_Settings><lastproj><projectname>Conf</projectname></lastproj></Conf_Settings>"))
        return false;
    if (protocol.isEmpty())
        return true;
    return Write_Test_File(Projects_Path + "/Conf/ParGen.xml",
                           "<ParGen><Select_Protocol_Select_Protocol>" + protocol.toUtf8()
                                   + "</Select_Protocol_Select_Protocol><Select_IIoT_Protocol_Select_IIoT_Protocol>"
                                   + iiot.toUtf8() + "</Select_IIoT_Protocol_Select_IIoT_Protocol></ParGen>");
}

// The window's controls that Tab can reach, in the order a reader meets
// them: by their tops, then left to right.
QList<QWidget *> Screen_Order(QWidget &w)
{
    QList<QWidget *> stops;
    for (QWidget *c : w.findChildren<QWidget *>())
        if (c->isVisibleTo(&w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
            stops << c;
    std::stable_sort(stops.begin(), stops.end(), [&w](const QWidget *a, const QWidget *b) {
        const QPoint pa = a->mapTo(&w, QPoint()), pb = b->mapTo(&w, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return stops;
}

QStringList Names(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *w : widgets)
        names << Widget_Name(w);
    return names;
}

} // namespace

class TestMainWindowTabOrder : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Device_Type = 16; }

    void tab_follows_the_steps_on_screen_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("iiot");
        QTest::addColumn<QStringList>("stops"); // the buttons as shown, top to bottom; empty: the wizard's
        const QStringList top = {
                "Btn_Info", "Btn_Opz", "Btn_Close", "Btn_New", "Btn_Open", "Btn_Prm_Gen", "Btn_IOLink_Set_Access"};
        QTest::newRow("5") << 5 << QString() << QString()
                           << top
                                      + QStringList{"Btn_BACnet_SetAccess", "Btn_BACnet_BDT_Access",
                                                    "Btn_BACnet_EDE_File", "Btn_CreateBin"};
        QTest::newRow("16") << 16 << QString() << QString() << top + QStringList{"Btn_PROFINET_XML", "Btn_CreateBin"};
        QTest::newRow("10000 PROFINET+MQTT")
                << 10000 << "PROFINET Slave"
                << "MQTT"
                << top + QStringList{"Btn_MQTT_Set_Topic", "Btn_PROFINET_XML", "Btn_CreateBin", "Btn_DataLiveView"};
        QTest::newRow("10000 EtherCAT+MQTT")
                << 10000 << "EtherCAT Slave"
                << "MQTT"
                << top + QStringList{"Btn_EtherCAT_Set_Group", "Btn_EtherCAT_Set_Access", "Btn_MQTT_Set_Topic",
                                     "Btn_EtherCAT_ESI_File",  "Btn_CreateBin",           "Btn_DataLiveView"};
        // Every other edition, and every choice of the editions with protocols
        // to choose (without a ParGen.xml: the first protocol, no IIoT).
        for (int d = 0; Is_Converter_Edition(d); ++d)
            if (d != 5 && d != 16)
                QTest::addRow("%d", d) << d << QString() << QString() << QStringList();
        for (int d : {Edition::IOLink_Master, Edition::IOLink_Master_Private, Edition::IO_Hub}) {
            QTest::addRow("%d no ParGen", d) << d << QString() << QString() << QStringList();
            for (const char *protocol : {"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave", "EtherCAT Slave"})
                for (const char *iiot : {"None", "MQTT", "OPC UA Client", "OPC UA Server"})
                    QTest::addRow("%d %s+%s", d, protocol, iiot) << d << protocol << iiot << QStringList();
        }
    }
    void tab_follows_the_steps_on_screen()
    {
        QFETCH(int, edition);
        QFETCH(QString, protocol);
        QFETCH(QString, iiot);
        QFETCH(QStringList, stops);
        TempProgramDir dir;
        QVERIFY(Reopened_Conf(edition, protocol, iiot));
        TFMaravelloFirmWare w;
        QCOMPARE(Project_Path, Projects_Path + "/Conf");
        QVERIFY(Show_Active(&w));

        const QList<QWidget *> order = Screen_Order(w);
        if (stops.isEmpty()) {
            // The title panel's buttons, then the edition's steps as the
            // wizard lays them out for the configuration's protocols.
            int fieldbus = 1, iiot_code = 0;
            if (!protocol.isEmpty()) {
                fieldbus = Get_Fieldbus_Protocol_Code(protocol);
                iiot_code = Get_IIoT_Protocol_Code(iiot);
            }
            stops = QStringList{"Btn_Info", "Btn_Opz", "Btn_Close"}
                    + Wizard_Button_Order(Compute_Wizard_Layout(edition, fieldbus, iiot_code));
        }
        QCOMPARE(Names(order), stops);
        // No button shown is left out of the round.
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
            if (b->isVisibleTo(&w) && b->isEnabled())
                QVERIFY2(order.contains(b), qPrintable(Widget_Name(b)));

        // Tab from the first button goes round them all once, in that
        // order, and back to the first.
        order.first()->setFocus(Qt::TabFocusReason);
        QStringList way;
        for (qsizetype i = 0; i < order.size(); ++i) {
            User_Tabs(true);
            way << Widget_Name(QApplication::focusWidget());
        }
        QCOMPARE(way, Names(order.mid(1)) + QStringList{Widget_Name(order.first())});

        // Shift+Tab goes the same way back, from the last to the first.
        way.clear();
        for (qsizetype i = 0; i < order.size(); ++i) {
            User_Tabs(false);
            way << Widget_Name(QApplication::focusWidget());
        }
        QStringList back = Names(order);
        std::reverse(back.begin(), back.end());
        QCOMPARE(way, back);
    }
};

QTEST_MAIN(TestMainWindowTabOrder)
#include "tst_main_window_tab_order.moc"
