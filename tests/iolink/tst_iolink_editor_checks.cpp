// The IO-Link channel editor's checks before saving. The program runs under
// a decimal-comma locale; every row of the table runs once with the user's
// separator (the comma) and once with a decimal point.
#include <QTest>

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "iolink/editor_fixture.h"
#include "iolink/iolink_editor_state.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "support/test_env.h"

using namespace editor_fixture;

namespace {

QByteArray Check_Device()
{
    auto var = [](const char *index, const QByteArray &type, const char *access = "rw") {
        return "<Variable id=\"V" + QByteArray(index) + "\" index=\"" + index + "\" accessRights=\"" + access + "\">"
               + type + "</Variable>";
    };
    return Device("<DatatypeCollection><Datatype id=\"D_U8\" xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
                  "</DatatypeCollection><VariableCollection><StdVariableRef id=\"V_StdU3\"/>"
                  + var("64", "<Datatype xsi:type=\"UIntegerT\" bitLength=\"3\"/>")
                  + var("65", "<Datatype xsi:type=\"IntegerT\" bitLength=\"3\"/>")
                  + var("66", "<Datatype xsi:type=\"BooleanT\"/>") + var("67", "<Datatype xsi:type=\"Float32T\"/>")
                  + var("68", "<Datatype xsi:type=\"ArrayT\" count=\"4\"><SimpleDatatype xsi:type=\"UIntegerT\" "
                              "bitLength=\"8\"/></Datatype>")
                  + var("69", "<Datatype xsi:type=\"RecordT\" bitLength=\"16\" subindexAccessSupported=\"false\">"
                              "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" "
                              "bitLength=\"8\"/></RecordItem><RecordItem subindex=\"2\" bitOffset=\"0\">"
                              "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></RecordItem></Datatype>")
                  + var("70", "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>", "ro")
                  + var("71", "<DatatypeRef datatypeId=\"D_Nowhere\"/>")
                  + var("72", "<DatatypeRef datatypeId=\"D_U8\"/>")
                  + var("73", "<Datatype xsi:type=\"StringT\" fixedLength=\"4\"/>") + "</VariableCollection>");
}

TProcDataObjValue Item(int position, int bits = 8, const char *id = "PD", const char *sub = "")
{
    TProcDataObjValue p;
    p.variableId = QLatin1String(id);
    p.SubIndex = QLatin1String(sub);
    p.BitLength = QString::number(bits);
    p.position = QString::number(position);
    return p;
}

// Port k as an IO-Link port with an IODD file but no decoded IODD.
TChannel_IOLink &IOLink_Port(TIOLink_Editor_State &s, int k)
{
    TChannel_IOLink &c = s.Channels[k];
    c.Pin4Mode = QStringLiteral("IO-Link");
    c.IODD_File = QStringLiteral("x.xml");
    return c;
}

} // namespace

class TestIOLinkEditorChecks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        QVERIFY(project_.path().size() > 0);
        check_file_ = project_.Add_IODD(QStringLiteral("chk.xml"), Check_Device());
    }

    void default_separator_follows_the_system()
    {
        QCOMPARE(Get_Decimal_Separator(), QChar(','));
        QCOMPARE(TIOLink_Editor_State().DecSep, QChar(','));
    }

    void checks_data();
    void checks();

    void values_of_simple_types_data();
    void values_of_simple_types();

    void var_in_range_shows_its_message()
    {
        TIOLink_Editor_State s;
        s.Create_Ports(TConverterModel(), Edition::PROFINET);
        Setup(s, QStringLiteral("iodd:0"));
        const int i = s.Channels[0].Get_Index(QStringLiteral("64"), QString());
        MessageRecorder rec;
        QVERIFY(s.VarInRange(QStringLiteral(" 7 "), 0, i));
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(!s.VarInRange(QStringLiteral("8"), 0, i));
        QCOMPARE(rec.texts(), QStringList{"Error in Channel #01!! Variable Index 64 and SubIndex  Value Error"});
        QVERIFY(!s.VarInRange(QStringLiteral("1"), 1, 0));
        QCOMPARE(rec.texts().last(), QStringLiteral("Error in Channel #02!! Channel doesn't exist"));
    }

private:
    // Runs a set-up step "name" or "name:a:b:...".
    void Setup(TIOLink_Editor_State &s, const QString &step);
    Project project_;
    QString check_file_;
};

void TestIOLinkEditorChecks::checks_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("expected"); // the error shown, "" for none
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QChar>("sep");
    const int P = Edition::PROFINET, M = Edition::IOLink_Master, T = Edition::Modbus_TCP_Master;
    struct Row {
        const char *name;
        int edition;
        QStringList setup;
        const char *expected;
        bool warning;
    };
    const Row rows[] = {
            {"all ports Disable", P, {}, "", false},
            {"IO-Link port without IODD file",
             P,
             {"pin4:0:IO-Link"},
             "Error in Channel #01!! Must Select an IODD file for use this channel",
             false},
            {"a DIn port is not an IO-Link port", P, {"pin4:0:DIn", "pins:0:N:0:0:3:7"}, "", false},
            {"port time-out 65000", P, {"iodd:0", "timeout:0:65000"}, "", false},
            {"port time-out empty", P, {"iodd:0", "timeout:0:"}, "", false},
            {"port time-out 65001",
             P,
             {"iodd:0", "timeout:0:65001"},
             "Error in Channel #01!! TimeOut must be between 0 and 65000 seconds",
             false},
            {"port time-out -1",
             P,
             {"iodd:0", "timeout:0:-1"},
             "Error in Channel #01!! TimeOut must be between 0 and 65000 seconds",
             false},
            {"port time-out abc",
             P,
             {"iodd:0", "timeout:0:abc"},
             "Error in Channel #01!! TimeOut must be between 0 and 65000 seconds",
             false},
            {"master, class B without Max Current",
             M,
             {"iodd:0", "classb:0:"},
             "Error in Channel #01!! Max Current must be selected",
             false},
            {"master, class B with Max Current", M, {"iodd:0", "classb:0:1A"}, "", false},
            {"PROFINET, class B without Max Current", P, {"iodd:0", "classb:0:"}, "", false},
            {"UIntegerT 3 bits, 7", P, {"iodd:0", "var:0:64::7"}, "", false},
            {"UIntegerT 3 bits, 8",
             P,
             {"iodd:0", "var:0:64::8"},
             "Error in Channel #01!! Variable Index 64 and SubIndex  Value Error",
             false},
            {"UIntegerT 3 bits, -1",
             P,
             {"iodd:0", "var:0:64::-1"},
             "Error in Channel #01!! Variable Index 64 and SubIndex  Value Error",
             false},
            {"UIntegerT trimmed", P, {"iodd:0", "var:0:64:: 7 "}, "", false},
            {"IntegerT 3 bits, -4 and 3", P, {"iodd:0", "var:0:65::-4", "iodd:1", "var:1:65::3"}, "", false},
            {"IntegerT 3 bits, -5",
             P,
             {"iodd:0", "var:0:65::-5"},
             "Error in Channel #01!! Variable Index 65 and SubIndex  Value Error",
             false},
            {"IntegerT not a whole number",
             P,
             {"iodd:0", "var:0:65::1.0"},
             "Error in Channel #01!! Variable Index 65 and SubIndex  Value Error",
             false},
            {"BooleanT 1", P, {"iodd:0", "var:0:66::1"}, "", false},
            {"BooleanT 2",
             P,
             {"iodd:0", "var:0:66::2"},
             "Error in Channel #01!! Variable Index 66 and SubIndex  Value Error",
             false},
            {"Float32T with the user's separator", P, {"iodd:0", "var:0:67::-1{sep}5E3"}, "", false},
            {"Float32T with the other separator",
             P,
             {"iodd:0", "var:0:67::1{other}5"},
             "Error in Channel #01!! Variable Index 67 and SubIndex  Value Error",
             false},
            {"Float32T not a number",
             P,
             {"iodd:0", "var:0:67::x"},
             "Error in Channel #01!! Variable Index 67 and SubIndex  Value Error",
             false},
            {"array element 3", P, {"iodd:0", "var:0:68:3:255"}, "", false},
            {"array element 0", P, {"iodd:0", "var:0:68:0:0"}, "", false},
            {"array element value 256",
             P,
             {"iodd:0", "var:0:68:1:256"},
             "Error in Channel #01!! Variable Index 68 and SubIndex 1 Value Error",
             false},
            {"array sub-index a",
             P,
             {"iodd:0", "add:0:68:a:1"},
             "Error in Channel #01!! Variable Index 68 and SubIndex a SubIndex not exists",
             false},
            {"array sub-index 4",
             P,
             {"iodd:0", "add:0:68:4:1"},
             "Error in Channel #01!! Variable Index 68 and SubIndex 4 SubIndex not exists",
             false},
            {"whole record enabled",
             P,
             {"iodd:0", "var:0:69::1"},
             "Error in Channel #01!! Variable Index 69 and SubIndex  SubIndex not exists",
             false},
            {"record, one item enabled",
             P,
             {"iodd:0", "var:0:69:1:1"},
             "Error in Channel #01!! Variable Index 69 must be all selected or unselected",
             false},
            {"record, both items enabled", P, {"iodd:0", "var:0:69:1:1", "var:0:69:2:255"}, "", false},
            {"record item value 256",
             P,
             {"iodd:0", "var:0:69:2:256", "var:0:69:1:1"},
             "Error in Channel #01!! Variable Index 69 and SubIndex 2 Value Error",
             false},
            {"Read Only with an empty value", P, {"iodd:0", "var:0:70::"}, "", false},
            {"empty value",
             P,
             {"iodd:0", "var:0:72:: "},
             "Error in Channel #01!! Variable Index 72 and SubIndex  cannot be embty",
             false},
            {"standard variable reference, 7", P, {"iodd:0", "var:0:40::7"}, "", false},
            {"standard variable reference, 8",
             P,
             {"iodd:0", "var:0:40::8"},
             "Error in Channel #01!! Variable Index 40 and SubIndex  Value Error",
             false},
            {"own type reference",
             P,
             {"iodd:0", "var:0:72::256"},
             "Error in Channel #01!! Variable Index 72 and SubIndex  Value Error",
             false},
            {"type reference not found", P, {"iodd:0", "var:0:71::anything"}, "", false},
            {"string", P, {"iodd:0", "var:0:73::any text"}, "", false},
            {"variable the IODD does not have",
             P,
             {"iodd:0", "add:0:99::1"},
             "Error in Channel #01!! Variable Index 99 and SubIndex  cannot exists",
             false},
            {"variable of a port without decoded IODD",
             P,
             {"pin4:0:IO-Link", "file:0", "add:0:64::1"},
             "Error in Channel #01!! Channel doesn't exist",
             false},
            {"variable position 1437", P, {"iodd:0", "var:0:72::1", "field:0:72::Position:1437"}, "", false},
            {"variable position 1438",
             P,
             {"iodd:0", "var:0:72::1", "field:0:72::Position:1438"},
             "Error in Channel #01!! Position of Variable Index 72 and SubIndex  must be a valid value, better if "
             "major of "
             "512",
             false},
            {"variable read time 65536",
             P,
             {"iodd:0", "var:0:72::1", "field:0:72::ReadTime:65536"},
             "Error in Channel #01!! Read Time of Variable Index 72 and SubIndex  must be between 0 and 65535",
             false},
            {"variable read position x",
             P,
             {"iodd:0", "var:0:72::1", "field:0:72::ReadPos:x"},
             "Error in Channel #01!! Read Position of Variable Index 72 and SubIndex  must be a valid value, better if "
             "major of 512",
             false},
            {"variable at 10, Modbus TCP master", T, {"iodd:0", "var:0:72::1", "field:0:72::Position:10"}, "", true},
            {"variable read at 511, Modbus TCP master",
             T,
             {"iodd:0", "var:0:72::1", "field:0:72::ReadPos:511"},
             "",
             true},
            {"variable at 512, Modbus TCP master",
             T,
             {"iodd:0", "var:0:72::1", "field:0:72::Position: 512 "},
             "",
             false},
            {"variable at 10, PROFINET", P, {"iodd:0", "var:0:72::1", "field:0:72::Position:10"}, "", false},
            {"variable at 10, EtherCAT",
             Edition::EtherCAT,
             {"iodd:0", "var:0:72::1", "field:0:72::Position:10"},
             "",
             false},
            {"variable at 10, master with Modbus TCP",
             M,
             {"protocol:3", "iodd:0", "var:0:72::1", "field:0:72::Position:10"},
             "",
             true},
            {"variable at 10, master with EtherCAT",
             M,
             {"protocol:4", "iodd:0", "var:0:72::1", "field:0:72::Position:10"},
             "",
             false},
            {"disabled variable at 10", T, {"iodd:0", "field:0:72::Position:10"}, "", false},
            {"process data in, gradient with a comma", P, {"in:0:0:8:gradient:1,5"}, "", false},
            {"process data in, gradient abc",
             P,
             {"in:0:0:8:gradient:abc"},
             "Error in Channel #01!! ProcessData In Index PD and SubIndex 1 Gradient must be a valid float value",
             false},
            {"process data in, offset 32768",
             P,
             {"in:0:0:8:offset:32768"},
             "Error in Channel #01!! ProcessData In Index PD and SubIndex 1 Offset must be a valid value",
             false},
            {"process data in, offset -32768", P, {"in:0:0:8:offset:-32768"}, "", false},
            {"process data in, position 1438",
             P,
             {"in:0:1438:8"},
             "Error in Channel #01!! ProcessData In Index PD and SubIndex 1 Position must be a valid value [0..1437]",
             false},
            {"process data in, bit 8",
             P,
             {"in:0:0:1:bit:8"},
             "Error in Channel #01!! ProcessData In Index PD and SubIndex 1 Start Bit must be a valid value [0..7]",
             false},
            {"process data out, gradient empty",
             P,
             {"out:0:0:8:gradient:"},
             "Error in Channel #01!! ProcessData Out Index PD and SubIndex 1 Gradient must be a valid float value",
             false},
            {"process data out, offset x",
             P,
             {"out:0:0:8:offset:x"},
             "Error in Channel #01!! ProcessData Out Index PD and SubIndex 1 Offset must be a valid value",
             false},
            {"process data out, position 1438",
             P,
             {"out:0:1438:8"},
             "Error in Channel #01!! ProcessData Out Index PD and SubIndex 1 Position must be a valid value [0..1437]",
             false},
            {"process data out, bit -1",
             P,
             {"out:0:0:1:bit:-1"},
             "Error in Channel #01!! ProcessData Out Index PD and SubIndex 1 Start Bit must be a valid value [0..7]",
             false},
            {"16-bit output at 1437",
             P,
             {"out:0:1437:16"},
             "Error!! Too many bytes used in ProcessData Out (#1439)",
             false},
            {"16-bit input at 1437",
             P,
             {"in:0:1437:16"},
             "Error!! Too many bytes used in ProcessData In (#1439)",
             false},
            {"output limit of the master with EtherNet/IP",
             M,
             {"limits:100:50", "out:0:50:8"},
             "Error in Channel #01!! ProcessData Out Index PD and SubIndex 1 Position must be a valid value [0..  49]",
             false},
            {"second port's inputs overlap",
             P,
             {"in:0:0:8", "in:0:1:8", "in:1:1:8"},
             "Error in Channel #02!! ProcessData In Position must start at index #02!",
             false},
            {"second port's inputs follow", P, {"in:0:0:8", "in:0:1:8", "in:1:2:8"}, "", false},
            {"second port's outputs overlap",
             P,
             {"out:0:0:16", "out:1:1:8"},
             "Error in Channel #02!! ProcessData Out Position must start at index #02!",
             false},
            {"an event extends the inputs",
             P,
             {"in:0:0:8", "event:0:1:0", "in:1:1:8"},
             "Error in Channel #02!! ProcessData In Position must start at index #02!",
             false},
            {"pin 2 extends the inputs",
             P,
             {"in:0:0:8", "pins:0:Y:2:0::", "in:1:2:8"},
             "Error in Channel #02!! ProcessData In Position must start at index #03!",
             false},
            {"a port without inputs keeps the start",
             P,
             {"in:0:0:16", "file:1", "pin4:1:IO-Link", "in:2:1:8"},
             "Error in Channel #03!! ProcessData In Position must start at index #02!",
             false},
            {"a DIn port does not move the start",
             P,
             {"in:0:0:16", "pin4:1:DIn", "pins:1:N:0:0:9:0", "in:2:2:8"},
             "",
             false},
            {"event time-out 100000001",
             P,
             {"in:0:0:8", "event:0:1:0:100000001"},
             "Error in Channel #01!! Event Code 6000, TimeOut must be beetwen 0 and 100000000",
             false},
            {"event position 1438",
             P,
             {"in:0:0:8", "event:0:1438:0"},
             "Error in Channel #01!! Event Code 6000, Position must be a valid value [0..1437]",
             false},
            {"IO-Link pin 2 position x",
             P,
             {"in:0:0:8", "pins:0:Y:x:0::"},
             "Error in Channel #01!! I/O Options, Pin 2, Position must be a valid value [0..1437]",
             false},
            {"DIn pin 2 bit 8",
             P,
             {"pin4:0:DIn", "pins:0:Y:0:8:0:1"},
             "Error in Channel #01!! I/O Options, Pin 2, Start Bit must be a valid value [0..7]",
             false},
            {"DIn pin 2 of a class B port is not checked",
             P,
             {"pin4:0:DIn", "classb:0:", "pins:0:Y:x:x:0:1"},
             "",
             false},
            {"DOut pin 4 position empty",
             P,
             {"pin4:0:DOut", "pins:0:N:0:0::1"},
             "Error in Channel #01!! I/O Options, Pin 4, Position must be a valid value [0..1437]",
             false},
            {"DIn pin 4 bit 8",
             P,
             {"pin4:0:DIn", "pins:0:N:0:0:0:8"},
             "Error in Channel #01!! I/O Options, Pin 4, Start Bit must be a valid value [0..7]",
             false},
            {"the first failure in port order",
             P,
             {"iodd:0", "timeout:0:x", "pin4:1:IO-Link"},
             "Error in Channel #01!! TimeOut must be between 0 and 65000 seconds",
             false},
    };
    for (const QChar sep : {QChar(','), QChar('.')})
        for (const Row &r : rows)
            QTest::addRow("%s [%c]", r.name, char(sep.unicode()))
                    << r.edition << r.setup << QString::fromUtf8(r.expected) << r.warning << sep;
}

void TestIOLinkEditorChecks::Setup(TIOLink_Editor_State &s, const QString &step)
{
    const QStringList a = step.split(QLatin1Char(':'));
    const QString &name = a[0];
    const int k = a.size() > 1 ? a[1].toInt() : 0;
    auto entry = [&](const QString &index, const QString &sub) -> TVarObjValue & {
        const int i = s.Channels[k].Get_Index(index, sub);
        if (i < 0)
            qFatal("no variable entry %s/%s", qPrintable(index), qPrintable(sub));
        return s.Channels[k].Var_List[i];
    };
    if (name == QLatin1String("iodd")) { // port k: IO-Link with the check IODD and its lists
        TChannel_IOLink &c = IOLink_Port(s, k);
        c.IODD_File = QStringLiteral("chk.xml");
        s.IODD_List[size_t(k)] = Decode(check_file_);
        Create_List_Variables(c, *s.IODD(k));
    } else if (name == QLatin1String("file")) {
        IOLink_Port(s, k);
    } else if (name == QLatin1String("pin4")) {
        s.Channels[k].Pin4Mode = a[2];
    } else if (name == QLatin1String("timeout")) {
        s.Channels[k].TimeOut = a[2];
    } else if (name == QLatin1String("classb")) {
        s.Channels[k].TypeA = false;
        s.Channels[k].MaxCurrent = a[2];
    } else if (name == QLatin1String("protocol")) {
        s.Protocol = a[1].toInt();
    } else if (name == QLatin1String("limits")) {
        s.Protocol_Max_Byte_In = a[1].toInt();
        s.Protocol_Max_Byte_Out = a[2].toInt();
    } else if (name == QLatin1String("var")) { // var:k:index:sub:value  enables the entry
        TVarObjValue &v = entry(a[2], a[3]);
        v.Enable = true;
        v.Value = a.mid(4).join(QLatin1Char(':'));
    } else if (name == QLatin1String("add")) { // add:k:index:sub:value  a new enabled entry
        TVarObjValue v;
        v.Index = a[2];
        v.SubIndex = a[3];
        v.Value = a[4];
        v.Access = QStringLiteral("Read Write");
        v.Enable = true;
        s.Channels[k].Var_List << v;
    } else if (name == QLatin1String("field")) { // field:k:index:sub:name:value
        TVarObjValue &v = entry(a[2], a[3]);
        const QString value = a[5];
        if (a[4] == QLatin1String("Position"))
            v.Position = value;
        else if (a[4] == QLatin1String("ReadTime"))
            v.ReadTime = value;
        else
            v.ReadPos = value;
    } else if (name == QLatin1String("in") || name == QLatin1String("out")) {
        // in:k:position:bits[:field:value]  one more process-data item
        TChannel_IOLink &c = s.Channels[k];
        if (c.Pin4Mode != QLatin1String("IO-Link"))
            IOLink_Port(s, k);
        auto &list = c.PD_List(name == QLatin1String("in"));
        TProcDataObjValue p = Item(a[2].toInt(), a[3].toInt());
        p.SubIndex = QString::number(list.size() + 1);
        if (a.size() > 5) {
            if (a[4] == QLatin1String("gradient"))
                p.gradient = a[5];
            else if (a[4] == QLatin1String("offset"))
                p.offset = a[5];
            else
                p.bit = a[5];
        }
        list << p;
    } else if (name == QLatin1String("event")) { // event:k:position:bit[:timeout]
        TEventObjValue e;
        e.RealCode = 6000;
        e.Code = QStringLiteral("6000");
        e.Position = a[2];
        e.Bit = a[3];
        if (a.size() > 4)
            e.TimeOut = a[4];
        s.Channels[k].Event_List << e;
    } else if (name == QLatin1String("pins")) { // pins:k:ReadPin2:Pin2_Pos:Pin2_Bit:Pin4_Pos:Pin4_Bit
        TChannel_IOLink &c = s.Channels[k];
        c.ReadPin2 = a[2];
        c.Pin2_Pos = a[3];
        c.Pin2_Bit = a[4];
        c.Pin4_Pos = a[5];
        c.Pin4_Bit = a[6];
    } else {
        qFatal("unknown set-up step %s", qPrintable(step));
    }
}

void TestIOLinkEditorChecks::checks()
{
    QFETCH(int, edition);
    QFETCH(QStringList, setup);
    QFETCH(QString, expected);
    QFETCH(bool, warning);
    QFETCH(QChar, sep);
    TIOLink_Editor_State s;
    TConverterModel model; // eight class A ports
    s.Create_Ports(model, edition);
    if (sep != s.DecSep)
        s.DecSep = sep;
    const QChar other = sep == QLatin1Char(',') ? QChar('.') : QChar(',');
    for (QString step : setup)
        Setup(s, step.replace(QLatin1String("{sep}"), QString(sep)).replace(QLatin1String("{other}"), QString(other)));
    const QByteArray before = Write_IOLink_SetAccess(s.Channels, edition);

    MessageRecorder rec;
    const bool ok = s.Check_Configuration();
    QCOMPARE(ok, expected.isEmpty());
    QStringList shown;
    for (const auto &e : rec.entries())
        shown << QStringLiteral("%1: %2").arg(e.kind == MsgKind::Error ? "error" : "warning", e.text);
    QStringList want;
    if (!expected.isEmpty())
        want << QStringLiteral("error: ") + expected;
    if (warning)
        want << QStringLiteral("warning: ") + LT(1745);
    QCOMPARE(shown, want);
    QCOMPARE(Write_IOLink_SetAccess(s.Channels, edition), before);
}

void TestIOLinkEditorChecks::values_of_simple_types_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("UIntegerT 64 bits, largest 64-bit integer")
            << int(asdtUIntegerT) << 64 << "9223372036854775807" << true;
    QTest::newRow("UIntegerT beyond 64-bit integers") << int(asdtUIntegerT) << 64 << "9223372036854775808" << false;
    QTest::newRow("UIntegerT 8 bits, 255") << int(asdtUIntegerT) << 8 << "255" << true;
    QTest::newRow("UIntegerT hexadecimal") << int(asdtUIntegerT) << 8 << "$10" << false;
    QTest::newRow("IntegerT 8 bits, -128") << int(asdtIntegerT) << 8 << "-128" << true;
    QTest::newRow("IntegerT 8 bits, 128") << int(asdtIntegerT) << 8 << "128" << false;
    QTest::newRow("IntegerT with a plus sign") << int(asdtIntegerT) << 8 << "+5" << true;
    QTest::newRow("BooleanT 0") << int(asdtBooleanT) << 0 << "0" << true;
    QTest::newRow("BooleanT empty") << int(asdtBooleanT) << 0 << "" << false;
    QTest::newRow("Float32T with the comma") << int(asdtFloat32T) << 0 << "2,25" << true;
    QTest::newRow("Float32T without decimals") << int(asdtFloat32T) << 0 << "-7" << true;
    QTest::newRow("Float32T with the point") << int(asdtFloat32T) << 0 << "2.25" << false;
    QTest::newRow("Float32T two commas") << int(asdtFloat32T) << 0 << "2,2,5" << false;
    QTest::newRow("OctetStringT anything") << int(asdtOctetStringT) << 0 << "zz" << true;
}

void TestIOLinkEditorChecks::values_of_simple_types()
{
    QFETCH(int, type);
    QFETCH(int, bits);
    QFETCH(QString, value);
    QFETCH(bool, valid);
    TSimpleDataType t;
    t.ActualSimpleDataType = TActualSimpleDataType(type);
    t.BitLength = bits;
    QCOMPARE(Check_SimpleDataType(t, value), valid); // the user's separator: the comma
}

int main(int argc, char **argv)
{
    // The checks' decimal separator is the user's: run under a comma locale.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    TestIOLinkEditorChecks t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_iolink_editor_checks.moc"
