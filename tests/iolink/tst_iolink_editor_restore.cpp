// The IO-Link channel editor's state restored from IOLink_SetAccess.xml.
#include <QDirIterator>
#include <QTest>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/exchange_positions.h"
#include "iolink/iolink_editor_state.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "support/test_env.h"

using namespace editor_fixture;

namespace {

// Assigns an IODD copy to port k as the editor's Insert IODD does: the
// identity from the IODD, the lists from the first free bytes.
void Assign(TIOLink_Editor_State &s, int k, const Project &p, const QString &name, const QByteArray &bytes,
            int condition = 0)
{
    // Add_IODD stores the copy in the project before Decode reads it. Decode can throw EIODDError,
    // which round_trip_corpus catches to skip a file; the channel is still untouched at that
    // point.
    auto iodd = Decode(p.Add_IODD(name, bytes));
    // A reference into the state's channel vector, so every assignment below edits port k in
    // place. The caller must pass a k that is within Channels.
    TChannel_IOLink &c = s.Channels[k];
    const TDeviceIdentity &id = iodd->ProfileBody.DeviceIdentity;
    c.IODD_File = name;
    c.VendorID = id.VendorId;
    // The identity holds text ids, so vendor and device names are looked up through the decoded
    // IODD's text collection rather than copied from the identity.
    c.VendorName = iodd->GetDesc_ExtTextCol(false, id.VendorName);
    c.DeviceID = id.DeviceId;
    c.DeviceName = iodd->GetDesc_ExtTextCol(false, id.DeviceName);
    // The variant must be set before the lists are built. round_trip shows the effect: port 3,
    // assigned with condition 1, starts its input list with PDin1 instead of the first variant's
    // variable.
    c.ProcDataCondition = condition;
    int in = 0, out = 0;
    // Finds the first free input and output byte addresses left by the other channels, so the new
    // lists start after what is already placed. The function writes the addresses into in and out.
    Find_First_Address_Data_Free(s.Channels, k, in, out);
    IOLink_Build_Port_Lists(c, *iodd, in, out);
    // Moves ownership into the state last, because iodd is still dereferenced by the calls above.
    // After the move the local pointer no longer holds the IODD.
    s.IODD_List[size_t(k)] = std::move(iodd);
}

// Returns a writable reference to one variable of a channel, found by its index and sub-index
// text.
TVarObjValue &Var(TChannel_IOLink &c, const char *index, const char *sub)
{
    // Get_Index gives -1 for an unknown pair, as keys() checks for index 99. The assert stops the
    // test there instead of indexing with it.
    const int i = c.Get_Index(QLatin1String(index), QLatin1String(sub));
    Q_ASSERT(i >= 0);
    return c.Var_List[i];
}

// Wraps channel elements in the IO-Link root and channel container that the loader reads, followed
// by a trailing comment, so each test row only spells out its channels.
QByteArray File(const QByteArray &channels)
{
    return "<IO-Link><IO-Link_Channels>" + channels + "</IO-Link_Channels></IO-Link><!--SW_VERSION = 1.018-->";
}

// Writes booleans as True/False, the spelling the saved file uses, so flags and strings compare as
// text in probe expectations.
QString B(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// One value of the state by name: "ports", "limits", or "<port>:<what>".
QString Probe(const TIOLink_Editor_State &s, const QString &key)
{
    // Port count, e.g. "ports=6" when the selected device has six ports.
    if (key == QLatin1String("ports"))
        return QString::number(s.Channels.size());
    // Maximum input and output bytes joined as in/out, e.g. "limits=200/496".
    if (key == QLatin1String("limits"))
        return QStringLiteral("%1/%2").arg(s.Protocol_Max_Byte_In).arg(s.Protocol_Max_Byte_Out);
    // Port keys are 1-based: "3:TimeOut" gives k = 2 and what = "TimeOut". A key without a colon
    // makes left(-1) return the whole key, toInt gives 0, k becomes -1 and the probe answers "no
    // port".
    const int colon = key.indexOf(QLatin1Char(':'));
    const int k = key.left(colon).toInt() - 1;
    const QString what = key.mid(colon + 1);
    // An out-of-range port returns a text that cannot match any expectation, instead of indexing
    // past the vector.
    if (k < 0 || k >= s.Channels.size())
        return QStringLiteral("no port");
    const TChannel_IOLink &c = s.Channels[k];
    // Port_Rows holds the displayed row of each port, read through the "row ..." keys. It is
    // indexed with the same k as Channels.
    const TIOLink_Port_Row &r = s.Port_Rows[k];
    // Event keys have the form "event <code> <field>": "1:event 6000 TimeOut" splits into event,
    // 6000, TimeOut. The event is found by its code, not by its place in the list.
    if (what.startsWith(QLatin1String("event "))) {
        const QStringList p = what.split(QLatin1Char(' '));
        const int i = c.Event_Get_Index(p[1].toInt());
        if (i < 0)
            return QStringLiteral("no event");
        const TEventObjValue &e = c.Event_List[i];
        const QString f = p[2];
        // Position reports the byte and the bit together, e.g. "3/1", so one probe checks both.
        return f == QLatin1String("Enable")     ? B(e.Enable)
               : f == QLatin1String("TimeOut")  ? e.TimeOut
               : f == QLatin1String("Mnemonic") ? e.Mnemonic
               : f == QLatin1String("Position") ? e.Position + QLatin1Char('/') + e.Bit
                                                : QStringLiteral("?");
    }
    // Every channel and row field is formatted on each call, and one lookup picks the requested
    // entry. Compound entries join their parts with '/': Pin2 gives pos/bit/inv/type/mnemonic,
    // e.g. "4/1/N/None/m". lists gives the variable, input, output and event counts, e.g.
    // "7/1/1/2", with "-" for a process data list that is absent.
    const QHash<QString, QString> values = {
            {QStringLiteral("Pin4Mode"), c.Pin4Mode},
            {QStringLiteral("TypeA"), B(c.TypeA)},
            {QStringLiteral("ReadPin2"), c.ReadPin2},
            {QStringLiteral("MaxCurrent"), c.MaxCurrent},
            {QStringLiteral("ResetOnInvalidData"), c.ResetOnInvalidData},
            {QStringLiteral("TimeOut"), c.TimeOut},
            {QStringLiteral("Pin2"), c.Pin2_Pos + QLatin1Char('/') + c.Pin2_Bit + QLatin1Char('/') + c.Pin2_Inv
                                             + QLatin1Char('/') + c.Pin2_In_Type + QLatin1Char('/') + c.Pin2_Mne},
            {QStringLiteral("Pin4"), c.Pin4_Pos + QLatin1Char('/') + c.Pin4_Bit + QLatin1Char('/') + c.Pin4_Inv
                                             + QLatin1Char('/') + c.Pin4_Mne},
            {QStringLiteral("ProcDataCondition"), QString::number(c.ProcDataCondition)},
            {QStringLiteral("IODD_File"), c.IODD_File},
            {QStringLiteral("IODD"), s.IODD(k) ? QStringLiteral("yes") : QStringLiteral("no")},
            {QStringLiteral("lists"),
             QStringLiteral("%1/%2/%3/%4")
                     .arg(c.Var_List.size())
                     .arg(c.ProcDataIn_List ? QString::number(c.ProcDataIn_List->size()) : "-")
                     .arg(c.ProcDataOut_List ? QString::number(c.ProcDataOut_List->size()) : "-")
                     .arg(c.Event_List.size())},
            {QStringLiteral("row Channel"), r.Channel},
            {QStringLiteral("row Pin4Mode"), r.Pin4Mode},
            {QStringLiteral("row Type"), r.Type},
            {QStringLiteral("row ReadPin2"), r.ReadPin2},
            {QStringLiteral("row ReadPin2 editable"), B(r.ReadPin2_Editable)},
            {QStringLiteral("row Vendor"), r.Vendor},
            {QStringLiteral("row Device"), r.Device},
            {QStringLiteral("row FileName"), r.FileName},
            {QStringLiteral("row TimeOut"), r.TimeOut},
            {QStringLiteral("row MaxCurrent"), r.MaxCurrent},
            {QStringLiteral("row Reset"), r.ResetOnInvalidData},
    };
    // An unknown name returns a text that names it, so a misspelt key fails with the key shown in
    // the warning.
    return values.value(what, QStringLiteral("unknown probe ") + what);
}

// Whether every probe "key=value" of `expect` holds; a warning names each
// one that does not and what it is.
[[nodiscard]] bool Check_Probes(const TIOLink_Editor_State &s, const QStringList &expect)
{
    // Starts true and is cleared by any mismatch. The loop does not stop at the first one, so a
    // single run reports every failing probe.
    bool all = true;
    for (const QString &e : expect) {
        // The key is everything before the first '=', e.g. "1:row Type" from "1:row Type=B". The
        // expected value itself may be empty, as in "1:TimeOut=".
        const QString key = e.left(e.indexOf(QLatin1Char('=')));
        // Rebuilds the probe in the same key=value form as the expectation, so one string
        // comparison decides and the warning shows both side by side.
        const QString actual = key + QLatin1Char('=') + Probe(s, key);
        if (actual != e) {
            qWarning("expected %s, found %s", qPrintable(e), qPrintable(actual));
            all = false;
        }
    }
    return all;
}

} // namespace

// QtTest runs the private slots in declaration order. Each *_data slot supplies the rows for the
// slot of the same name, which reads them with QFETCH.
class TestIOLinkEditorRestore : public QObject {
    Q_OBJECT
private slots:
    // Loads the texts once for all tests, so messages such as the "Error!! The file " text in
    // unreadable_iodd_copy have their wording.
    void initTestCase() { Load_Default_Texts(); }

    void round_trip_data()
    {
        // Each row sets the edition, so the same save and load runs for both families.
        QTest::addColumn<int>("edition");
        QTest::newRow("PROFINET") << int(Edition::PROFINET);
        QTest::newRow("IO-Link master") << int(Edition::IOLink_Master);
    }
    void round_trip()
    {
        QFETCH(int, edition);
        Project p;
        // Device_Type is global and is read by the loading in b.Show(), so it must be set before
        // either state is built.
        Device_Type = edition;
        // The master family saves and restores type, current and reset settings. The checks at the
        // end differ on this flag.
        const bool master = Is_Master_Family(edition);
        TIOLink_Editor_State a;
        a.Create_Ports(Get_ParGen_SelectDevice(), edition);
        // The default selected device gives eight ports. The Channels indices below assume that
        // count.
        QCOMPARE(a.Channels.size(), 8);

        // port 1: record variables, values, an enabled event, scaled process data
        Assign(a, 0, p, QStringLiteral("rec.xml"), Record_Device());
        // c0 stays a reference into a.Channels for all the edits below.
        TChannel_IOLink &c0 = a.Channels[0];
        c0.Pin4Mode = QStringLiteral("IO-Link");
        c0.TimeOut = QStringLiteral("5");
        // Sub-indices 1 and 2 of index 64 get value, timer and time, so item-level variables with
        // timers must survive the round trip.
        for (const char *sub : {"1", "2"}) {
            TVarObjValue &v = Var(c0, "64", sub);
            v.Enable = true;
            v.Value = QLatin1String(sub);
            v.On_Timer = true;
            v.Time = QStringLiteral("250");
        }
        // Index 24 is enabled with a read time, and index 65 is sent on command, so the
        // record-level flags are covered as well.
        Var(c0, "24", "1").Enable = true;
        Var(c0, "24", "1").Value = QStringLiteral("7");
        Var(c0, "24", "1").ReadTime = QStringLiteral("100");
        Var(c0, "65", "").On_CMD = true;
        // Only the second event is enabled and renamed, so a restore that ignored event codes or
        // order would differ in the saved bytes.
        c0.Event_List[1].Enable = true;
        c0.Event_List[1].Mnemonic = QStringLiteral("OVL");
        c0.Event_List[1].TimeOut = QStringLiteral("20");
        (*c0.ProcDataIn_List)[0].gradient = QStringLiteral("0,5");
        (*c0.ProcDataIn_List)[0].offset = QStringLiteral("3");
        (*c0.ProcDataIn_List)[0].unitCode = QStringLiteral("1001");
        // port 2: array process data with value ranges
        Assign(a, 1, p, QStringLiteral("arr.xml"), Array_Device());
        // Without IO-Link on pin 4 the port would not be an IO-Link port, even though it has an
        // IODD and lists.
        a.Channels[1].Pin4Mode = QStringLiteral("IO-Link");
        (*a.Channels[1].ProcDataIn_List)[2].gradient = QStringLiteral("2");
        // port 3: two variants, the second one chosen
        Assign(a, 2, p, QStringLiteral("two.xml"), Two_Variant_Device(), 1);
        a.Channels[2].Pin4Mode = QStringLiteral("IO-Link");
        // The condition passed to Assign picked the second variant before the save, and this check
        // confirms it.
        QCOMPARE(a.Channels[2].ProcDataIn_List->first().variableId, QStringLiteral("PDin1"));
        // port 4: digital input with its pin settings, no IODD
        TChannel_IOLink &c3 = a.Channels[3];
        c3.Pin4Mode = QStringLiteral("DIn");
        c3.ReadPin2 = QStringLiteral("Y");
        c3.Pin2_Pos = QStringLiteral("30");
        c3.Pin2_Bit = QStringLiteral("2");
        c3.Pin2_Inv = QStringLiteral("Y");
        c3.Pin2_In_Type = QStringLiteral("PNP (Pull Down)");
        c3.Pin2_Mne = QStringLiteral("P2");
        c3.Pin4_Pos = QStringLiteral("30");
        c3.Pin4_Bit = QStringLiteral("3");
        c3.Pin4_Inv = QStringLiteral("Y");
        c3.Pin4_Mne = QStringLiteral("P4");
        c3.TimeOut = QStringLiteral("9");
        // port 5: no IODD, left as created; the master family's own settings
        if (master) {
            c0.MaxCurrent = QStringLiteral("0.25A");
            a.Channels[1].TypeA = false;
            a.Channels[1].MaxCurrent = QStringLiteral("1A");
            a.Channels[1].ResetOnInvalidData = QStringLiteral("Y");
        }
        // Positions are computed before the bytes are taken, so the saved and reloaded states
        // compare with their positions filled in.
        Calc_Auto_Position(a.Channels, edition, a.Protocol);
        // Both states get the same name step before their bytes are taken, so the comparison at
        // 216 sees them in the same form.
        a.Add_Name_to_Configuration();
        // The expected bytes are taken from the state in memory. The file write follows and must
        // reproduce them when loaded.
        const QByteArray saved = a.Configuration_Bytes();
        QVERIFY(a.Save_Configuration(IOLink_SetAccess_File));

        // Catches every message from here on. The load must raise none.
        MessageRecorder rec;
        TIOLink_Editor_State b;
        // b never gets Create_Ports. Show alone has to create the ports and load the file, as the
        // checks on its channels show.
        b.Show();
        b.Add_Name_to_Configuration();
        QVERIFY(rec.texts().isEmpty());
        // Byte equality covers every field the file holds, including variables, events and process
        // data scaling.
        QCOMPARE(b.Configuration_Bytes(), saved);
        // The condition is checked on its own, because the byte comparison alone would not say
        // which field differs if the variant were lost.
        QCOMPARE(b.Channels[2].ProcDataCondition, 1);
        // The rows shown to the user are checked as well: names from the IODD, file name, timeout
        // and pin modes. Port 5, left as created, shows Disable and no file.
        QVERIFY(Check_Probes(b, {"1:row Vendor=Acme & Sons", "1:row Device=Sensor 310", "1:row FileName=rec.xml",
                                 "1:row TimeOut=5", "1:row Pin4Mode=IO-Link", "4:row Pin4Mode=DIn", "4:row ReadPin2=Y",
                                 "5:row Pin4Mode=Disable", "5:row FileName="}));
        // Port 2 was made class B, so its row shows type B and ReadPin2 as N and not editable.
        // Port 1 keeps class A.
        if (master)
            QVERIFY(Check_Probes(b, {"2:row Type=B", "2:row ReadPin2=N", "2:row ReadPin2 editable=False",
                                     "2:row MaxCurrent=1A", "2:row Reset=Y", "1:row Type=A"}));
        else
            QVERIFY(Check_Probes(b, {"2:row Type=", "2:row MaxCurrent="}));
    }

    void round_trip_corpus()
    {
        // The test is skipped when no corpus is available.
        REQUIRE_CORPUS();
        CorpusStandardDefs sd;
        Project p;
        // The IODDs in the corpus are decoded against the corpus's standard definitions. Clearing
        // the cache keeps definitions loaded by earlier tests from being reused.
        IOLink_StaDef_Path = sd.path();
        TIODD::Clear_StandardDef_Cache();
        Device_Type = Edition::PROFINET;
        QStringList files;
        QDirIterator it(Corpus_Dir() + QStringLiteral("/iodd/devices"), {QStringLiteral("*.xml")});
        while (it.hasNext())
            files << it.next();
        // The directory order is not defined, so sorting makes the same three files land on the
        // same ports in every run.
        files.sort();
        TIOLink_Editor_State a;
        a.Create_Ports(Get_ParGen_SelectDevice(), Device_Type);
        int k = 0;
        for (const QString &file : files) {
            // Only three ports are filled. Files after the third readable one are ignored.
            if (k == 3)
                break;
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            try {
                Assign(a, k, p, QFileInfo(file).fileName(), bytes);
            } catch (const EIODDError &) {
                // A file that cannot be decoded is skipped without advancing k, so the next file
                // goes to the same port.
                continue;
            }
            TChannel_IOLink &c = a.Channels[k];
            c.Pin4Mode = QStringLiteral("IO-Link");
            // Enables every third variable with its own index as the value, e.g. variables 0, 3
            // and 6 get the values "0", "3" and "6", so values differ from port to port.
            for (int i = 0; i < c.Var_List.size(); i += 3) {
                c.Var_List[i].Enable = true;
                c.Var_List[i].Value = QString::number(i);
            }
            for (auto &e : c.Event_List)
                e.Enable = true;
            ++k;
        }
        // Fails if fewer than three corpus files could be decoded.
        QCOMPARE(k, 3);
        // Protocol 0 is passed instead of a state's protocol.
        Calc_Auto_Position(a.Channels, Device_Type, 0);
        a.Add_Name_to_Configuration();
        QVERIFY(a.Save_Configuration(IOLink_SetAccess_File));
        TIOLink_Editor_State b;
        b.Show();
        b.Add_Name_to_Configuration();
        // Both states are compared after the same name step, as in round_trip.
        QCOMPARE(b.Configuration_Bytes(), a.Configuration_Bytes());
    }

    void no_file()
    {
        Project p;
        Device_Type = Edition::PROFINET;
        // A state that only had its ports created is the reference for "nothing loaded".
        TIOLink_Editor_State fresh;
        fresh.Create_Ports(Get_ParGen_SelectDevice(), Device_Type);
        TIOLink_Editor_State s;
        s.Create_Ports(Get_ParGen_SelectDevice(), Device_Type);
        MessageRecorder rec;
        // No configuration file was written, so loading must raise no message and leave every
        // field as created.
        s.Load_Configuration();
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(s.Configuration_Bytes(), fresh.Configuration_Bytes());
        QCOMPARE(s.Port_Rows.size(), 8);
        // Every one of the eight ports is checked, not a sample.
        for (int k = 1; k <= 8; ++k)
            QVERIFY(Check_Probes(s, {QStringLiteral("%1:row Pin4Mode=Disable").arg(k),
                                     QStringLiteral("%1:row Vendor=").arg(k), QStringLiteral("%1:row Type=").arg(k),
                                     QStringLiteral("%1:IODD=no").arg(k)}));
        // The channel label pads the port number to two digits, e.g. "Channel #08".
        QVERIFY(Check_Probes(s, {"limits=1438/1438", "1:row Channel=Channel #01", "8:row Channel=Channel #08"}));
    }

    void keys()
    {
        Project p;
        Device_Type = Edition::PROFINET;
        p.Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        p.Add_IODD(QStringLiteral("arr.xml"), Array_Device());
        // Port 1 has one entry for the whole record 24, an index 99 that the IODD does not define,
        // and an item 64/2. Port 2's input records are out of order and include one with another
        // VariableId.
        p.Write_SetAccess(
                File("<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/><Variables>"
                     "<Variable Enable=\"True\" Index=\"24\" SubIndex=\"\" Value=\"9\" ReadPos=\"600\"/>"
                     "<Variable Enable=\"True\" Index=\"99\" SubIndex=\"\" Value=\"1\"/>"
                     "<Variable Enable=\"True\" Index=\"64\" SubIndex=\"2\" Value=\"-3\"/>"
                     "</Variables></Channel>"
                     "<Channel><IODD_File FileName=\"arr.xml\" Pin4Mode=\"IO-Link\"/><ProcessData>"
                     "<processDataCondition>0</processDataCondition><ProcessDataIn>"
                     "<PD_Record VariableId=\"PDin\" SubIndex=\"3\" Gradient=\"g3\" Offset=\"o3\" Position=\"13\" "
                     "Bit=\"0\"/>"
                     "<PD_Record VariableId=\"PDin\" SubIndex=\"1\" Gradient=\"g1\" Offset=\"o1\" Position=\"11\"/>"
                     "<PD_Record VariableId=\"Other\" SubIndex=\"2\" Gradient=\"gx\"/>"
                     "<PD_Record VariableId=\"PDin\" SubIndex=\"2\" Gradient=\"g2\" Offset=\"o2\" Position=\"12\" "
                     "Bit=\"0\"/>"
                     "</ProcessDataIn></ProcessData></Channel>"));
        TIOLink_Editor_State s;
        s.Create_Ports(Get_ParGen_SelectDevice(), Device_Type);
        s.Load_Configuration();
        const TChannel_IOLink &c0 = s.Channels[0];
        // An empty sub-index addresses the whole record.
        const TVarObjValue &whole = c0.Var_List[c0.Get_Index(QStringLiteral("24"), QString())];
        QVERIFY(whole.Enable);
        QCOMPARE(whole.Value, QStringLiteral("9"));
        QCOMPARE(whole.ReadPos, QStringLiteral("600"));
        // The whole-record entry must not spill into the record's items 1 and 2.
        for (const char *sub : {"1", "2"}) {
            const TVarObjValue &item = c0.Var_List[c0.Get_Index(QStringLiteral("24"), QLatin1String(sub))];
            QVERIFY(!item.Enable);
            QVERIFY(item.Value.isEmpty());
        }
        QCOMPARE(c0.Get_Value(QStringLiteral("64"), QStringLiteral("2")), QStringLiteral("-3"));
        // An index unknown to the IODD is dropped: it is neither added to the list nor written out
        // again.
        QCOMPARE(c0.Get_Index(QStringLiteral("99"), QString()), -1);
        QVERIFY(!s.Configuration_Bytes().contains("Index=\"99\""));

        // Records are matched by VariableId and SubIndex rather than by order. The records saved
        // as sub-indices 3, 1 and 2 end up in order 1 to 3 with positions 11 to 13, and the
        // "Other" record leaves the size at 3.
        const auto &in = *s.Channels[1].ProcDataIn_List;
        QCOMPARE(in.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(in[i].SubIndex, QString::number(i + 1));
            QCOMPARE(in[i].gradient, QStringLiteral("g%1").arg(i + 1));
            QCOMPARE(in[i].offset, QStringLiteral("o%1").arg(i + 1));
            QCOMPARE(in[i].position, QStringLiteral("1%1").arg(i + 1));
        }
        // A record without "Bit" or "UnitCode" restores them empty.
        QCOMPARE(in[0].bit, QString());
        QCOMPARE(in[0].unitCode, QString());
    }

    void defaults_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expect");
        // Opens port 1 with rec.xml, so event rows have a decoded IODD whose events the file can
        // address.
        const QByteArray rec = "<IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/>";
        // Builds a file whose port 1 holds only the given events.
        auto events = [&](const QByteArray &event) {
            return File("<Channel>" + rec + "<Events>" + event + "</Events></Channel>");
        };
        // An empty FileName gives a channel without an IODD, so only the attributes under test
        // count.
        auto pin = [](const QByteArray &attributes) {
            return File("<Channel><IODD_File FileName=\"\" " + attributes + "/></Channel>");
        };
        // Port 1 uses the two-variant IODD, so the condition text decides which variant's lists
        // are built.
        auto condition = [](const QByteArray &text) {
            return File("<Channel><IODD_File FileName=\"two.xml\" Pin4Mode=\"IO-Link\"/><ProcessData>"
                        "<processDataCondition>"
                        + text + "</processDataCondition></ProcessData></Channel>");
        };
        const int P = Edition::PROFINET, M = Edition::IOLink_Master;
        // Missing attributes fall back to the values expected here: Mnemonic "0" and TimeOut
        // "1000".
        QTest::newRow("event without Mnemonic and TimeOut")
                << P << QByteArray() << events("<Event Enable=\"True\" Code=\"6000\" Position=\"3\" Bit=\"1\"/>")
                << QStringList{"1:event 6000 Mnemonic=0", "1:event 6000 TimeOut=1000", "1:event 6000 Enable=True",
                               "1:event 6000 Position=3/1"};
        QTest::newRow("event without Position and Bit")
                << P << QByteArray() << events("<Event Code=\"16912\" TimeOut=\"5\" Mnemonic=\"\"/>")
                << QStringList{"1:event 16912 Position=0/0", "1:event 16912 Mnemonic=", "1:event 16912 TimeOut=5",
                               "1:event 16912 Enable=False"};
        // Only the exact text True enables an event. "true" leaves it disabled.
        QTest::newRow("event Enable other than True")
                << P << QByteArray() << events("<Event Enable=\"true\" Code=\"6000\"/>")
                << QStringList{"1:event 6000 Enable=False"};
        // An unknown code and a missing code change no event and add none, so lists still shows
        // two events.
        QTest::newRow("event code unknown or missing")
                << P << QByteArray() << events("<Event Enable=\"True\" Code=\"77\"/><Event Enable=\"True\"/>")
                << QStringList{"1:event 6000 Enable=False", "1:event 16912 Enable=False", "1:lists=7/1/1/2"};
        // Pin4Mode is compared case-sensitively. An unmatched mode leaves Disable.
        QTest::newRow("Pin4Mode io-link") << P << QByteArray() << pin("Pin4Mode=\"io-link\"")
                                          << QStringList{"1:Pin4Mode=Disable", "1:row Pin4Mode=Disable"};
        // Inv comes back as N and the mnemonic as empty when the file omits them.
        QTest::newRow("Pin4Mode DOut") << P << QByteArray() << pin("Pin4Mode=\"DOut\" Pin4Pos=\"2\" Pin4Bit=\"5\"")
                                       << QStringList{"1:Pin4Mode=DOut", "1:row Pin4Mode=DOut", "1:Pin4=2/5/N/"};
        QTest::newRow("no attributes")
                << P << QByteArray() << pin("")
                << QStringList{"1:Pin4Mode=Disable", "1:ReadPin2=N",  "1:Pin2=//N/None/",       "1:Pin4=//N/",
                               "1:TimeOut=",         "1:MaxCurrent=", "1:ResetOnInvalidData=N", "1:row ReadPin2=N"};
        // A PROFINET edition ignores the master's Type, MaxCurrent and ResetOnInvalidData, and its
        // row cells stay empty.
        QTest::newRow("PROFINET does not read the master's settings")
                << P << QByteArray() << pin("Type=\"0\" MaxCurrent=\"1A\" ResetOnInvalidData=\"Y\"")
                << QStringList{"1:TypeA=True", "1:MaxCurrent=", "1:ResetOnInvalidData=N",
                               "1:row Type=", "1:row MaxCurrent="};
        // Type 2 makes the port class B. The channel keeps ReadPin2=Y, but the row shows N and
        // cannot be edited.
        QTest::newRow("master, Type 2") << M << QByteArray() << pin("Pin4Mode=\"DIn\" Type=\"2\" ReadPin2=\"Y\"")
                                        << QStringList{"1:TypeA=False", "1:ReadPin2=Y", "1:row Type=B",
                                                       "1:row ReadPin2=N", "1:row ReadPin2 editable=False"};
        // Type 1 is class A, where ReadPin2 is shown and editable.
        QTest::newRow("master, Type 1") << M << QByteArray() << pin("Type=\"1\" ReadPin2=\"Y\"")
                                        << QStringList{"1:TypeA=True", "1:row Type=A", "1:row ReadPin2=Y",
                                                       "1:row ReadPin2 editable=True"};
        // On the master family a port without these attributes gets class A, 0.25A and reset N. A
        // port absent from the file shows the same type.
        QTest::newRow("master, no Type and no current")
                << M << QByteArray() << pin("")
                << QStringList{"1:TypeA=True",           "1:row Type=A",           "1:MaxCurrent=0.25A",
                               "1:row MaxCurrent=0.25A", "1:ResetOnInvalidData=N", "1:row Reset=N",
                               "2:row Type=A",           "2:row Pin4Mode=Disable"};
        // Text that is not a number gives variant 0, whose lists are three inputs and no output
        // ("1/3/-/2").
        QTest::newRow("processDataCondition x")
                << P << QByteArray() << condition("x") << QStringList{"1:ProcDataCondition=0", "1:lists=1/3/-/2"};
        // Variant 1 has one input and one output.
        QTest::newRow("processDataCondition 1")
                << P << QByteArray() << condition("1") << QStringList{"1:ProcDataCondition=1", "1:lists=1/1/1/2"};
        // A condition past the last variant falls back to 0 instead of failing the load.
        QTest::newRow("processDataCondition beyond the variants")
                << P << QByteArray() << condition("2") << QStringList{"1:ProcDataCondition=0", "1:lists=1/3/-/2"};
        QTest::newRow("processDataCondition negative")
                << P << QByteArray() << condition("-1") << QStringList{"1:ProcDataCondition=0"};
        // Ten channels with timeouts 1 to 10, written for an eight-port device.
        QByteArray ten;
        for (int i = 0; i < 10; ++i)
            ten += "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DOut\" TimeOut=\"" + QByteArray::number(i + 1)
                   + "\"/></Channel>";
        // Channels beyond the port count are ignored. Port 8 takes the eighth channel's timeout.
        QTest::newRow("ten channels for eight ports")
                << P << QByteArray() << File(ten) << QStringList{"ports=8", "8:TimeOut=8", "8:Pin4Mode=DOut"};
        // A channel is matched to its port by its place in the file, so the empty first channel
        // leaves port 1 as created, while the second still sets port 2.
        QTest::newRow("a Channel without IODD_File keeps its creation values")
                << P << QByteArray()
                << File("<Channel><Variables/></Channel><Channel><IODD_File Pin4Mode=\"DIn\"/></Channel>")
                << QStringList{"1:Pin4Mode=Disable", "1:row Pin4Mode=Disable", "2:Pin4Mode=DIn"};
        // The selected device in ParGen decides the ports: six, of which the first four are class
        // B. The file's Type="1" does not make port 1 class A.
        QTest::newRow("six ports, four of class B")
                << P << QByteArray("<IOLink_SelectDevice>QB41226-A1-2A-4B</IOLink_SelectDevice>")
                << File("<Channel><IODD_File FileName=\"\" ReadPin2=\"Y\" Type=\"1\"/></Channel>")
                << QStringList{"ports=6",
                               "1:TypeA=False",
                               "4:TypeA=False",
                               "5:TypeA=True",
                               "6:TypeA=True",
                               "1:row ReadPin2=Y",
                               "1:row ReadPin2 editable=False",
                               "5:row ReadPin2 editable=True",
                               "6:row Channel=Channel #06"};
        // Channels placed directly under the root, outside IO-Link_Channels, are not read.
        QTest::newRow("no IO-Link_Channels")
                << P << QByteArray()
                << QByteArray("<IO-Link><Channel><IODD_File Pin4Mode=\"DOut\"/></Channel></IO-Link>")
                << QStringList{"ports=8", "1:Pin4Mode=Disable", "1:row Pin4Mode=Disable"};
        // With the EtherNet/IP protocol the input limit comes from ParGen (200). The output limit
        // is expected to be 496.
        QTest::newRow("master with EtherNet/IP limits")
                << M
                << QByteArray("<Select_Protocol_Select_Protocol>EtherNet/IP Slave</Select_Protocol_Select_Protocol>"
                              "<EtherNetIP_NB_Input>200</EtherNetIP_NB_Input>")
                << QByteArray() << QStringList{"limits=200/496"};
        // With the PROFINET protocol the EtherNet/IP input count in ParGen is ignored.
        QTest::newRow("master with PROFINET limits")
                << M
                << QByteArray("<Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
                              "<EtherNetIP_NB_Input>200</EtherNetIP_NB_Input>")
                << QByteArray() << QStringList{"limits=1438/1438"};
    }
    void defaults()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expect);
        Project p;
        Device_Type = edition;
        p.Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        p.Add_IODD(QStringLiteral("two.xml"), Two_Variant_Device());
        // A null array means no ParGen is written. The limit rows also pass no configuration file.
        if (!pargen.isNull())
            p.Write_ParGen(pargen);
        if (!file.isNull())
            p.Write_SetAccess(file);
        MessageRecorder rec;
        TIOLink_Editor_State s;
        s.Create_Ports(Get_ParGen_SelectDevice(), edition);
        s.Load_Configuration();
        // None of the rows may produce a message, even those with invalid values.
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(Check_Probes(s, expect));
    }

    void missing_copies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("gone.xml");
        // Names with path parts are treated as missing, even though the file exists once the path
        // is followed.
        QTest::newRow("not a bare name") << QStringLiteral("../IODD/rec.xml");
        // A copy in a sub-folder of the IODD folder is not used, although setup creates it.
        QTest::newRow("in a sub-folder") << QStringLiteral("sub/rec.xml");
        // A link inside the IODD folder that points outside it is not followed.
        QTest::newRow("link out of the folder") << QStringLiteral("link.xml");
    }
    void missing_copies()
    {
        QFETCH(QString, name);
        Project p;
        Device_Type = Edition::PROFINET;
        p.Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        // Setup makes sub/rec.xml and link.xml real files, so these rows test the name rules
        // rather than a missing file.
        QDir(Project_Path).mkpath(QStringLiteral("IODD/sub"));
        p.Add_IODD(QStringLiteral("sub/rec.xml"), Record_Device());
        QVERIFY(QFile::copy(Project_Path + QStringLiteral("/IODD/rec.xml"),
                            Project_Path + QStringLiteral("/rec_outside.xml")));
        QVERIFY(QFile::link(Project_Path + QStringLiteral("/rec_outside.xml"),
                            Project_Path + QStringLiteral("/IODD/link.xml")));
        // Port 1 carries pin settings, a stale vendor name, a variable, a process data record and
        // an event. Port 2 uses a valid copy, to show that loading goes on after it.
        p.Write_SetAccess(
                File("<Channel><IODD_File FileName=\"" + name.toUtf8()
                     + "\" Pin4Mode=\"IO-Link\" ReadPin2=\"Y\" Pin2Pos=\"4\" Pin2Bit=\"1\" Pin2Mne=\"m\" TimeOut=\"6\" "
                       "VendorName=\"Old\"/>"
                       "<Variables><Variable Enable=\"True\" Index=\"24\" SubIndex=\"\" Value=\"9\"/></Variables>"
                       "<ProcessData><processDataCondition>0</processDataCondition><ProcessDataIn>"
                       "<PD_Record VariableId=\"PDin\" SubIndex=\"\" Position=\"4\"/></ProcessDataIn></ProcessData>"
                       "<Events><Event Enable=\"True\" Code=\"6000\"/></Events></Channel>"
                       "<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        MessageRecorder rec;
        TIOLink_Editor_State s;
        s.Create_Ports(Get_ParGen_SelectDevice(), Device_Type);
        s.Load_Configuration();
        // A missing copy is silent, unlike a copy that cannot be parsed.
        QVERIFY(rec.texts().isEmpty());
        // The file name and pin settings of port 1 survive, but it gets no IODD and no lists. The
        // row leaves vendor, device and file name empty while showing the timeout.
        QVERIFY(Check_Probes(s, {"1:IODD_File=" + name, "1:IODD=no", "1:lists=0/-/-/0", "1:Pin4Mode=IO-Link",
                                 "1:Pin2=4/1/N/None/m", "1:TimeOut=6",
                                 "1:row Vendor=", "1:row Device=", "1:row FileName=", "1:row TimeOut=6", "2:IODD=yes",
                                 "2:row FileName=rec.xml", "2:lists=7/1/1/2"}));
        // The saved VendorName is not restored. Names only come from a loaded IODD.
        QVERIFY(s.Channels[0].VendorName.isEmpty());
        // The next save keeps the file name and the pin settings, and no list.
        const QByteArray again = s.Configuration_Bytes();
        QVERIFY(again.contains("FileName=\"" + name.toUtf8() + "\""));
        QVERIFY(again.contains("<Variables/><ProcessData><processDataCondition>0</processDataCondition>"
                               "</ProcessData><Events/>"));
    }

    void unreadable_iodd_copy()
    {
        Project p;
        Device_Type = Edition::PROFINET;
        // The copy is not well-formed XML, so decoding it fails.
        p.Add_IODD(QStringLiteral("bad.xml"), "<IODevice><ProfileBody></IODevice>");
        p.Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        p.Write_SetAccess(File("<Channel><IODD_File FileName=\"bad.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"3\"/>"
                               "<Events><Event Enable=\"True\" Code=\"6000\"/></Events></Channel>"
                               "<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/>"
                               "<Events><Event Enable=\"True\" Code=\"6000\"/></Events></Channel>"
                               "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DOut\"/></Channel>"));
        MessageRecorder rec;
        TIOLink_Editor_State s;
        s.Create_Ports(Get_ParGen_SelectDevice(), Device_Type);
        s.Load_Configuration();
        // Exactly one error is raised, for the bad copy, and loading continues to the following
        // channels.
        QCOMPARE(rec.entries().size(), 1);
        QCOMPARE(rec.entries()[0].kind, MsgKind::Error);
        const QString text = rec.entries()[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Error!! The file ")) && text.contains(QStringLiteral("bad.xml"))
                         && text.contains(QStringLiteral("not well-formed")),
                 qPrintable(text));
        // Port 1 keeps its file name and timeout but gets no lists. Ports 2 and 3 are restored
        // normally.
        QVERIFY(Check_Probes(s, {"1:IODD_File=bad.xml", "1:IODD=no", "1:lists=0/-/-/0", "1:TimeOut=3",
                                 "1:row FileName=", "2:IODD=yes", "2:event 6000 Enable=True", "3:Pin4Mode=DOut"}));
    }

    void unreadable_files_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("named");
        // A valid channel whose settings would show in the probes if it were applied.
        const QByteArray good = File("<Channel><IODD_File FileName=\"\" Pin4Mode=\"DOut\" Type=\"0\"/></Channel>");
        QTest::newRow("configuration not well-formed")
                << int(Edition::PROFINET) << QByteArray() << QByteArray("<IO-Link><IO-Link_Channels><Channel>")
                << QStringLiteral("IOLink_SetAccess.xml");
        // A DOCTYPE is refused even though the rest of the file is valid.
        QTest::newRow("configuration with a DOCTYPE") << int(Edition::PROFINET) << QByteArray()
                                                      << QByteArray("<!DOCTYPE IO-Link [<!ENTITY x \"DOut\">]>") + good
                                                      << QStringLiteral("IOLink_SetAccess.xml");
        // On the master family a malformed ParGen is reported by its own name, even though the
        // configuration is valid.
        QTest::newRow("master's ParGen.xml not well-formed")
                << int(Edition::IOLink_Master) << QByteArray("<Select_Device_Select_Device>") << good
                << QStringLiteral("ParGen.xml");
    }
    void unreadable_files()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        QFETCH(QByteArray, file);
        QFETCH(QString, named);
        Project p;
        Device_Type = edition;
        if (!pargen.isNull())
            p.Write_ParGen(pargen);
        p.Write_SetAccess(file);
        MessageRecorder rec;
        TIOLink_Editor_State s;
        s.Create_Ports(Get_ParGen_SelectDevice(), edition);
        s.Load_Configuration();
        // Every row gives exactly one message, which names the file at fault.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts()[0].contains(named), qPrintable(rec.texts()[0]));
        // The state stays as created: eight ports, the limits above, and port 1 disabled and class
        // A. Even the valid channel of the ParGen row is not applied.
        QVERIFY(Check_Probes(
                s, {"ports=8", "limits=1438/1438", "1:Pin4Mode=Disable", "1:row Pin4Mode=Disable", "1:TypeA=True"}));
    }

    void running_start_value()
    {
        // Manual placement: the lists of a port whose saved channel has no
        // process data keep the places the running start value gave them.
        Project p;
        // This edition places data manually, as the comment above says.
        Device_Type = Edition::Modbus_TCP_Master;
        p.Add_IODD(QStringLiteral("arr.xml"), Array_Device());
        // Port 1 has a ProcessData element without records, and port 2 has none. Both get their
        // lists rebuilt from the IODD.
        p.Write_SetAccess(File("<Channel><IODD_File FileName=\"arr.xml\" Pin4Mode=\"IO-Link\"/><ProcessData>"
                               "<processDataCondition>0</processDataCondition></ProcessData></Channel>"
                               "<Channel><IODD_File FileName=\"arr.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        TIOLink_Editor_State s;
        s.Show();
        // Joins each item's position and bit, e.g. "0/0 1/0 2/0". It dereferences the optional, so
        // both lists must exist.
        auto places = [](const std::optional<QVector<TProcDataObjValue>> &list) {
            QStringList out;
            for (const auto &item : *list)
                out << item.position + QLatin1Char('/') + item.bit;
            return out.join(QLatin1Char(' '));
        };
        // port 1: in 0..2, out 3, events at 4 (the running value goes on from
        // the rebuilt output: 4)
        QCOMPARE(places(s.Channels[0].ProcDataIn_List), QStringLiteral("0/0 1/0 2/0"));
        QCOMPARE(places(s.Channels[0].ProcDataOut_List), QStringLiteral("3/0"));
        QCOMPARE(s.Channels[1].Event_List.size(), 2);
        // Port 2 continues the running value: inputs 4 to 6, output 7, and both events at byte 8,
        // on bits 0 and 1.
        QCOMPARE(places(s.Channels[1].ProcDataIn_List), QStringLiteral("4/0 5/0 6/0"));
        QCOMPARE(places(s.Channels[1].ProcDataOut_List), QStringLiteral("7/0"));
        QVERIFY(Check_Probes(s, {"2:event 16912 Position=8/0", "2:event 6000 Position=8/1"}));
    }
};

// Runs the tests without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestIOLinkEditorRestore)
#include "tst_iolink_editor_restore.moc"
