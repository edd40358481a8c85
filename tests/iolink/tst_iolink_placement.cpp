// Converter model, exchange-memory placement and the port lists built from an IODD.
#include <QDirIterator>
#include <QTest>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "iolink/converter_model.h"
#include "iolink/exchange_positions.h"
#include "iolink/iodd_fixture.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_setaccess_file.h"
#include "iolink/port_lists.h"
#include "support/test_env.h"

namespace {

// A process-data item with only its bit length set, as the text these lists hold.
TProcDataObjValue PD(int bits)
{
    TProcDataObjValue p;
    p.BitLength = QString::number(bits);
    return p;
}

// Byte and bit as one string, so empty position fields show as a lone slash.
QString Place(const QString &pos, const QString &bit) { return pos + QLatin1Char('/') + bit; }

// A simple type of the given kind; the bit length stays 0 where the callers pass none, as they do
// for Booleans.
std::unique_ptr<TSimpleDataType> Simple(TActualSimpleDataType t, int bits = 0)
{
    auto s = std::make_unique<TSimpleDataType>();
    s->ActualSimpleDataType = t;
    s->BitLength = bits;
    return s;
}

// Record items get sub-indices from 1 and bit offsets in listed order, and an item of bit length 0
// still takes one bit. UInteger 8, UInteger 8, Boolean 0 gives offsets 0, 8 and 16 and a record
// length of 17.
std::unique_ptr<TDataType> Record(const QList<QPair<TActualSimpleDataType, int>> &items)
{
    auto dt = std::make_unique<TDataType>();
    dt->IsSimpleDataType = false;
    dt->ComplexDataType = std::make_unique<TComplexDataType>();
    dt->ComplexDataType->ActualComplexDataType = acdtRecordT;
    int sub = 1, ofs = 0;
    for (const auto &it : items) {
        auto ri = std::make_unique<TRecordItem>();
        ri->SubIndex = sub++;
        ri->BitOffset = ofs;
        ri->Name = QStringLiteral("TI_item%1").arg(ri->SubIndex);
        ri->SimpleTD = Simple(it.first, it.second);
        ofs += it.second ? it.second : 1;
        dt->ComplexDataType->Arr_RecItem.push_back(std::move(ri));
    }
    dt->ComplexDataType->BitLength = ofs;
    return dt;
}

// An array of count elements of one simple type; the array's own bit length is left unset.
std::unique_ptr<TDataType> Array(TActualSimpleDataType t, int bits, int count)
{
    auto dt = std::make_unique<TDataType>();
    dt->IsSimpleDataType = false;
    dt->ComplexDataType = std::make_unique<TComplexDataType>();
    dt->ComplexDataType->ActualComplexDataType = acdtArrayT;
    dt->ComplexDataType->Count = count;
    dt->ComplexDataType->Arr_RecItem.push_back(Simple(t, bits));
    return dt;
}

} // namespace

class TestIOLinkPlacement : public QObject {
    Q_OBJECT
private slots:
    // Each row gives an edition, the ParGen.xml body (a null one means no file) and the expected
    // port count, A and B counts and protocol. Edition 0 accepts a lower-case name, and edition
    // 10000 reads Select_Device_Select_Device, or gives eight ports when only a protocol is given.
    // Edition 20000 gives four ports with an unrelated element.
    void model_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<int>("ports");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("protocol");
        QTest::newRow("16 long list") << 16 << QByteArray("<IOLink_SelectDevice>QB41226-A1-2A-4B</IOLink_SelectDevice>")
                                      << 6 << 2 << 4 << 0;
        QTest::newRow("0 short list") << 0 << QByteArray("<IOLink_SelectDevice>qb41210-a1-2a-4b</IOLink_SelectDevice>")
                                      << 6 << 2 << 4 << 0;
        QTest::newRow("1 long-only suffix") << 1 << QByteArray("<IOLink_SelectDevice>QB41211-A1-8A</IOLink_SelectDevice>")
                                            << 8 << 8 << 0 << 0;
        QTest::newRow("3 own model") << 3 << QByteArray("<IOLink_SelectDevice>QZ41PLX-4-M</IOLink_SelectDevice>")
                                     << 8 << 8 << 0 << 0;
        QTest::newRow("16 -A1-2A-2B") << 16 << QByteArray("<IOLink_SelectDevice>QB41226-A1-2A-2B</IOLink_SelectDevice>")
                                      << 4 << 2 << 2 << 0;
        QTest::newRow("no file") << 16 << QByteArray() << 8 << 8 << 0 << 0;
        QTest::newRow("10000 four ports") << 10000
                                          << QByteArray("<Select_Device_Select_Device>QB41X4EB</Select_Device_Select_Device>")
                                          << 4 << 4 << 4 << 0;
        QTest::newRow("10000 default model") << 10000
                                             << QByteArray("<Select_Protocol_Select_Protocol>EtherCAT Slave"
                                                           "</Select_Protocol_Select_Protocol>")
                                             << 8 << 4 << 4 << 4;
        QTest::newRow("hub") << 20000 << QByteArray("<X/>") << 4 << 4 << 4 << 0;
    }
    void model()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        QFETCH(int, ports);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, protocol);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ParGen.xml"));
        // Only a non-null body writes a file; the no-file row passes a path where nothing exists.
        if (!pargen.isNull()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<ParGen>" + pargen + "</ParGen>");
        }
        const TConverterModel m = Get_ParGen_SelectDevice(file, edition);
        QCOMPARE(m.Num_Channels, ports);
        QCOMPARE(m.NChannelsA, a);
        QCOMPARE(m.NChannelsB, b);
        QCOMPARE(m.Protocol, protocol);
    }

    // At edition 16 with 2 as the last argument, ports 0 and 1 are not type A and port 2 is.
    // Device lists hold 11 names at edition 3, 7 at edition 0 and none at 10000.
    void port_class_and_limits()
    {
        QVERIFY(!IOLink_Port_Is_TypeA(16, 0, 2));
        QVERIFY(!IOLink_Port_Is_TypeA(16, 1, 2));
        QVERIFY(IOLink_Port_Is_TypeA(16, 2, 2));
        QVERIFY(IOLink_Port_Is_TypeA(10000, 0, 4));
        QCOMPARE(IOLink_Get_Device_List(3).size(), 11);
        QCOMPARE(IOLink_Get_Device_List(0).size(), 7);
        QVERIFY(IOLink_Get_Device_List(10000).isEmpty());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ParGen.xml"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<ParGen><Select_Protocol_Select_Protocol>EtherNet/IP Slave</Select_Protocol_Select_Protocol>"
                "<EtherNetIP_NB_Input>200</EtherNetIP_NB_Input></ParGen>");
        f.close();
        // At edition 10000 the EtherNet/IP input size comes from EtherNetIP_NB_Input, 200, and the
        // output size is 496; at edition 16 the same file gives 1438 input bytes.
        int in = 0, out = 0;
        IOLink_Protocol_Max_Bytes(file, 10000, in, out);
        QCOMPARE(in, 200);
        QCOMPARE(out, 496);
        IOLink_Protocol_Max_Bytes(file, 16, in, out);
        QCOMPARE(in, 1438);
    }

    // Bit items pack within a byte and wider items start on a whole byte. The 16-bit item at 0/0
    // puts the following 1-bit item at 2/0, and the next port starts on a fresh byte at 3/0.
    void auto_process_data()
    {
        TChannels ch(2);
        for (auto &c : ch) {
            c.Pin4Mode = QStringLiteral("IO-Link");
            c.IODD_File = QStringLiteral("d.xml");
        }
        ch[0].PD_List(true) << PD(16) << PD(1);
        ch[1].PD_List(true) << PD(1);
        QVERIFY(Calc_Auto_Position(ch, 16, 0));
        QCOMPARE(Place((*ch[0].ProcDataIn_List)[0].position, (*ch[0].ProcDataIn_List)[0].bit), QStringLiteral("0/0"));
        QCOMPARE(Place((*ch[0].ProcDataIn_List)[1].position, (*ch[0].ProcDataIn_List)[1].bit), QStringLiteral("2/0"));
        QCOMPARE(Place((*ch[1].ProcDataIn_List)[0].position, (*ch[1].ProcDataIn_List)[0].bit), QStringLiteral("3/0"));

        TChannels one(1);
        one[0].Pin4Mode = QStringLiteral("IO-Link");
        one[0].IODD_File = QStringLiteral("d.xml");
        for (int i = 0; i < 9; ++i)
            one[0].PD_List(false) << PD(1);
        one[0].PD_List(false) << PD(8) << PD(1) << PD(1) << PD(8);
        // Nine single bits fill byte 0 and take 1/0. The 8-bit item then moves to 2/0, the two
        // bits share byte 3, and the last 8-bit item goes to 4/0.
        QVERIFY(Calc_Auto_Position(one, 19, 0));
        QStringList got;
        for (const auto &p : *one[0].ProcDataOut_List)
            got << Place(p.position, p.bit);
        QCOMPARE(got, QStringList({"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0", "2/0", "3/0",
                                   "3/1", "4/0"}));
    }

    // A port not in IO-Link mode gets pin places only. Reading pin 2 puts pin 2 at 1/0 ahead of
    // pin 4 at 1/1; otherwise pin 2 reads 0/0 and pin 4 takes 1/0. A Disable port keeps its pin 4
    // text k/k.
    void auto_pins_and_events_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("pin2");
        QTest::addColumn<QString>("expect");   // pin2 place, pin4 place
        QTest::newRow("DIn with pin 2") << "DIn" << "Y" << "1/0 1/1";
        QTest::newRow("DIn alone") << "DIn" << "N" << "0/0 1/0";
        QTest::newRow("DOut") << "DOut" << "N" << "0/0 1/0";
        QTest::newRow("Disable keeps pin 4") << "Disable" << "N" << "0/0 k/k";
    }
    void auto_pins_and_events()
    {
        QFETCH(QString, mode);
        QFETCH(QString, pin2);
        QFETCH(QString, expect);
        // port 1 is an IO-Link port with one input byte, so the port under test starts at input byte 1
        // (and output byte 1 after its one output byte).
        TChannels ch(2);
        ch[0].Pin4Mode = QStringLiteral("IO-Link");
        ch[0].IODD_File = QStringLiteral("d.xml");
        ch[0].PD_List(true) << PD(8);
        ch[0].PD_List(false) << PD(8);
        ch[1].Pin4Mode = mode;
        ch[1].ReadPin2 = pin2;
        ch[1].Pin4_Pos = ch[1].Pin4_Bit = QStringLiteral("k");
        ch[1].PD_List(true) << PD(8);
        (*ch[1].ProcDataIn_List)[0].position = QStringLiteral("7");
        TEventObjValue e;
        e.Enable = true;
        e.Position = QStringLiteral("5");
        ch[1].Event_List << e;
        TVarObjValue v;
        v.Position = QStringLiteral("3");
        ch[1].Var_List << v;
        QVERIFY(Calc_Auto_Position(ch, 16, 0));
        QCOMPARE(Place(ch[1].Pin2_Pos, ch[1].Pin2_Bit) + QLatin1Char(' ') + Place(ch[1].Pin4_Pos, ch[1].Pin4_Bit),
                 expect);
        // For this non-IO-Link port the process-data and event positions become 0 and the variable
        // position is emptied.
        QCOMPARE((*ch[1].ProcDataIn_List)[0].position, QStringLiteral("0"));
        QCOMPARE(ch[1].Event_List[0].Position, QStringLiteral("0"));
        QCOMPARE(ch[1].Var_List[0].Position, QString());
    }

    // Events are placed bit by bit in byte 0 in list order, skipping disabled ones, which still
    // read 0/0. A variable gets write and read places only when it is enabled, has a Dimension and
    // is written on timer or on change. timer16 takes 0/0 and reads at 1/0, and the one-bit
    // variable takes 2/0 and 3/0. The command-only, whole-array and disabled ones stay empty, and
    // the disabled one's preset 9 is cleared.
    void auto_events_and_variables()
    {
        TChannels ch(1);
        auto &c = ch[0];
        c.Pin4Mode = QStringLiteral("IO-Link");
        for (int i = 0; i < 4; ++i) {
            TEventObjValue e;
            e.Enable = i != 1;
            c.Event_List << e;
        }
        TVarObjValue timer16; // 16 bits written on timer and read
        timer16.Enable = true;
        timer16.Dimension = QStringLiteral("16");
        timer16.On_Timer = true;
        timer16.ReadTime = QStringLiteral("100");
        TVarObjValue cmd_only = timer16;
        cmd_only.On_Timer = false;
        cmd_only.On_CMD = true;
        cmd_only.ReadTime.clear();
        TVarObjValue whole_array = timer16;
        whole_array.Dimension.clear();
        TVarObjValue bit = timer16;
        bit.Dimension = QStringLiteral("1");
        bit.On_Timer = false;
        bit.On_Change = true;
        TVarObjValue off = timer16;
        off.Enable = false;
        off.Position = QStringLiteral("9");
        c.Var_List << timer16 << cmd_only << whole_array << bit << off;
        QVERIFY(Calc_Auto_Position(ch, 16, 0));
        QStringList ev;
        for (const auto &e : c.Event_List)
            ev << Place(e.Position, e.Bit);
        QCOMPARE(ev, QStringList({"0/0", "0/0", "0/1", "0/2"}));
        auto places = [&](int i) {
            const auto &v = c.Var_List[i];
            return Place(v.Position, v.Bit) + QLatin1Char(' ') + Place(v.ReadPos, v.ReadBit);
        };
        QCOMPARE(places(0), QStringLiteral("0/0 1/0"));
        QCOMPARE(places(1), QStringLiteral("/ /"));
        QCOMPARE(places(2), QStringLiteral("/ /"));
        QCOMPARE(places(3), QStringLiteral("2/0 3/0"));
        QCOMPARE(places(4), QStringLiteral("/ /"));

        // On a copy, 1016 as the second argument keeps a preset position 42. The arguments 0, and
        // 10000 with 2, make the call fail; 11000 with 4 succeeds and replaces 42 with 0.
        TChannels keep = ch;
        keep[0].Var_List[0].Position = QStringLiteral("42");
        QVERIFY(Calc_Auto_Position(keep, 1016, 0));
        QCOMPARE(keep[0].Var_List[0].Position, QStringLiteral("42"));
        QVERIFY(!Calc_Auto_Position(keep, 0, 0));
        QVERIFY(!Calc_Auto_Position(keep, 10000, 2));
        QVERIFY(Calc_Auto_Position(keep, 11000, 4));
        QCOMPARE(keep[0].Var_List[0].Position, QStringLiteral("0"));
    }

    // First free input and output bytes before port index n: for 0 they are 0. After port 0, with
    // an input record at byte 2, an output byte at 3 and nine events, they are 7 and 5, and for
    // index 2 the input moves to 8.
    void first_free()
    {
        TChannels ch(2);
        ch[0].Pin4Mode = QStringLiteral("DOut");
        ch[0].PD_List(true) << PD(16);
        (*ch[0].ProcDataIn_List)[0].position = QStringLiteral("2");
        ch[0].PD_List(false) << PD(8);
        (*ch[0].ProcDataOut_List)[0].position = QStringLiteral("3");
        ch[0].Event_List.resize(9);
        int in = -1, out = -1;
        Find_First_Address_Data_Free(ch, 0, in, out);
        QCOMPARE(in, 0);
        QCOMPARE(out, 0);
        Find_First_Address_Data_Free(ch, 1, in, out);
        QCOMPARE(in, 7);
        QCOMPARE(out, 5);
        Find_First_Address_Data_Free(ch, 2, in, out);
        QCOMPARE(in, 8);
    }

    // Builds an IODD by hand: two variables, two process-data variants chosen by
    // ProcDataCondition, a menu naming gradients, and nine events sharing one external text.
    void lists_from_iodd()
    {
        TIODD iodd;
        auto &df = iodd.ProfileBody.DeviceFunction;
        // variables: a record of three items, an array of four
        auto rec = std::make_unique<TVariable>();
        rec->Index = 64;
        rec->Name = QStringLiteral("TI_rec");
        rec->DataType = Record({{asdtUIntegerT, 8}, {asdtUIntegerT, 8}, {asdtBooleanT, 0}});
        rec->DataType->ComplexDataType->SubIndexAccessSupPresent = true;
        rec->DataType->ComplexDataType->SubIndexAccessSup = true;
        df.VariableCollection.Var_List.push_back(std::move(rec));
        auto arr = std::make_unique<TVariable>();
        arr->Index = 65;
        arr->DataType = Array(asdtUIntegerT, 8, 4);
        df.VariableCollection.Var_List.push_back(std::move(arr));
        // variant 0: record in (two Booleans and a 16-bit item); variant 1: 12 Booleans in, simple out
        auto v0 = std::make_unique<TProcessData>();
        v0->ProcessDataIn = std::make_unique<TProcessDataInOut>();
        v0->ProcessDataIn->Id = QStringLiteral("PDin0");
        v0->ProcessDataIn->DataType = Record({{asdtBooleanT, 0}, {asdtBooleanT, 0}, {asdtUIntegerT, 16}});
        auto v1 = std::make_unique<TProcessData>();
        v1->ProcessDataIn = std::make_unique<TProcessDataInOut>();
        v1->ProcessDataIn->Id = QStringLiteral("PDin1");
        v1->ProcessDataIn->Name = QStringLiteral("TI_pd");
        v1->ProcessDataIn->DataType = Array(asdtBooleanT, 0, 12);
        v1->ProcessDataOut = std::make_unique<TProcessDataInOut>();
        v1->ProcessDataOut->Id = QStringLiteral("PDout1");
        v1->ProcessDataOut->BitLength = 16;
        v1->ProcessDataOut->DataType->SimpleDataType = Simple(asdtUIntegerT, 16);
        df.ProcessDataCollection.ProcessData_List.push_back(std::move(v0));
        df.ProcessDataCollection.ProcessData_List.push_back(std::move(v1));
        // a menu scales the whole output process data and the array input
        auto menu = std::make_unique<TMenu>();
        for (const char *name : {"V_ProcessDataOutput", "V_ProcessDataInput"}) {
            auto ref = std::make_unique<TMenuVariableRef>();
            ref->VariableId = QLatin1String(name);
            ref->Gradient = QStringLiteral("0.1");
            menu->MenuVariableRef_List.push_back(std::move(ref));
        }
        df.UserInterface.MenuCollection.Menu_List.push_back(std::move(menu));
        for (int i = 0; i < 9; ++i) {
            auto e = std::make_unique<TEventData>();
            e->Code = 0x1800 + i;
            e->Name = QStringLiteral("TI_ev");
            df.EventCollection.Event_List.push_back(std::move(e));
        }
        iodd.ExtTextCol.List_Ids << QStringLiteral("TI_rec") << QStringLiteral("TI_ev");
        iodd.ExtTextCol.PriLang_Values << QStringLiteral("Record var") << QStringLiteral("Event text");

        TChannel_IOLink port;
        port.ProcDataCondition = 0;
        Create_List_Variables(port, iodd);
        // One entry per variable plus one per record item or array element: 1 + 3 for the record
        // and 1 + 4 for the array.
        QCOMPARE(port.Var_List.size(), 4 + 5);
        QVERIFY(port.Var_List[0].SubIndex_Present);
        QCOMPARE(port.Var_List[0].subindexAccessSupported, QStringLiteral("1"));
        // Entry 3 is the record's Boolean item, at bit offset 16 after two 8-bit items and one bit
        // long.
        QCOMPARE(port.Var_List[3].bit_offset, QStringLiteral("16"));
        QCOMPARE(port.Var_List[3].Dimension, QStringLiteral("1"));
        // The array elements at entries 5 to 8 carry sub-indices 0 to 3 here and no total bit
        // length.
        QCOMPARE(port.Var_List[5].SubIndex, QStringLiteral("0"));
        QCOMPARE(port.Var_List[8].SubIndex, QStringLiteral("3"));
        QCOMPARE(port.Var_List[8].total_bit_length, QString());

        // Variant 0 from byte 10: the two Booleans share byte 10 and the 16-bit item takes bytes
        // 11 and 12, so the next free byte returned is 13. Variant 0 has no output, so the output
        // list stays null and the output call returns its start of 3 unchanged.
        QCOMPARE(Create_List_ProcessDataIn(port, iodd, 10), 13);
        QStringList got;
        for (const auto &p : *port.ProcDataIn_List)
            got << Place(p.position, p.bit);
        QCOMPARE(got, QStringList({"10/0", "10/1", "11/0"}));
        QVERIFY(!port.ProcDataOut_List);
        QCOMPARE(Create_List_ProcessDataOut(port, iodd, 3), 3);

        port.ProcessData_Erase();
        port.ProcDataCondition = 1;
        // Variant 1: twelve Booleans from byte 4 fill 4/0 to 5/3 and return 6. They are numbered 1
        // to 12 and take the gradient the menu gives for the input.
        QCOMPARE(Create_List_ProcessDataIn(port, iodd, 4), 6);
        got.clear();
        for (const auto &p : *port.ProcDataIn_List)
            got << Place(p.position, p.bit);
        QCOMPARE(got, QStringList({"4/0", "4/1", "4/2", "4/3", "4/4", "4/5", "4/6", "4/7", "5/0", "5/1", "5/2", "5/3"}));
        QCOMPARE(port.ProcDataIn_List->first().SubIndex, QStringLiteral("1"));
        QCOMPARE(port.ProcDataIn_List->last().SubIndex, QStringLiteral("12"));
        QCOMPARE(port.ProcDataIn_List->first().gradient, QStringLiteral("0.1"));
        QCOMPARE(port.ProcDataIn_List->first().unitCode, QString());
        // The 16-bit simple output from byte 0 returns 2.
        QCOMPARE(Create_List_ProcessDataOut(port, iodd, 0), 2);
        const TProcDataObjValue &simple = port.ProcDataOut_List->first();
        QCOMPARE(simple.gradient, QStringLiteral("1"));   // simple process data take no scaling
        QCOMPARE(simple.unitCode, QStringLiteral("-1"));

        // Nine events from byte 3 fill 3/0 to 3/7 and put the ninth at 4/0, returning 5; each
        // takes the external text of its TI_ev name.
        QCOMPARE(Create_List_Event(port, iodd, 3), 5);
        QCOMPARE(Place(port.Event_List[7].Position, port.Event_List[7].Bit), QStringLiteral("3/7"));
        QCOMPARE(Place(port.Event_List[8].Position, port.Event_List[8].Bit), QStringLiteral("4/0"));
        QCOMPARE(port.Event_List[0].Name, QStringLiteral("Event text"));

        // a saved variant the IODD does not have reads as variant 0
        port.ProcessData_Erase();
        port.ProcDataCondition = 7;
        QCOMPARE(Create_List_ProcessDataIn(port, iodd, 10), 13);
        // The port's ProcDataCondition is rewritten to 0 as well.
        QCOMPARE(port.ProcDataCondition, 0);

        Add_Name_to_Configuration_Variables(port, iodd);
        Add_Name_to_Configuration_ProcessData(port, iodd);
        // Names come from the external text collection where the id is listed there; TI_item1
        // isn't, so the item keeps its id.
        QCOMPARE(port.Var_List[0].Name, QStringLiteral("Record var"));
        QCOMPARE(port.Var_List[0].VarType, QStringLiteral("RecordT"));
        QCOMPARE(port.Var_List[1].Name, QStringLiteral("TI_item1"));
        QCOMPARE(port.Var_List[3].VarType, QStringLiteral("BooleanT"));
        QCOMPARE(port.Var_List[6].VarType, QStringLiteral("UIntegerT"));
        QCOMPARE(port.ProcDataIn_List->at(2).VarType, QStringLiteral("UIntegerT"));
    }

    // Runs the whole chain on the first five corpus IODDs that decode, by sorted file name. It
    // builds the port lists, checks their counts against the model, places the entries, saves
    // IOLink_SetAccess.xml, reads it back and encodes the section.
    void corpus_devices()
    {
        REQUIRE_CORPUS();
        CorpusStandardDefs sd;
        TempProgramDir dir;
        Load_Default_Texts();
        // These globals point the reader at a project under dir and are cleared at the end.
        IOLink_StaDef_Path = sd.path();
        Project_Path = dir.path() + QStringLiteral("/P");
        QDir().mkpath(Project_Path + QStringLiteral("/IODD"));
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        Device_Type = 16;
        QStringList files;
        QDirIterator it(Corpus_Dir() + QStringLiteral("/iodd/devices"), {QStringLiteral("*.xml")});
        while (it.hasNext())
            files << it.next();
        files.sort();
        int checked = 0;
        for (const QString &file : files) {
            if (checked == 5)
                break;
            const QString name = QFileInfo(file).fileName();
            TIODD iodd;
            iodd.Set_StandardDef_Path(sd.path());
            if (!iodd.Decode_IODD(file, false, false))
                continue;
            const auto &df = iodd.ProfileBody.DeviceFunction;
            TChannels ch(1);
            TChannel_IOLink &port = ch[0];
            port.IODD_File = name;
            port.Pin4Mode = QStringLiteral("IO-Link");
            IOLink_Build_Port_Lists(port, iodd, 0, 0);
            Add_Name_to_Configuration_Variables(port, iodd);
            Add_Name_to_Configuration_ProcessData(port, iodd);
            // counts agree with the model: one entry per variable plus its items or elements
            int expect_vars = 0;
            QList<QPair<const TVariable *, bool>> vars;
            for (const auto &ref : df.VariableCollection.StdVar_List)
                if (ref->VarType == vtStdVarRef)
                    if (const TVariable *sv = ref->Get_Index_Var_Ref(&iodd))
                        vars << qMakePair(sv, true);
            for (const auto &v : df.VariableCollection.Var_List)
                if (v->VarType == vtVariable)
                    vars << qMakePair(v.get(), false);
            // Standard variable references count once resolved. Each variable adds one entry plus
            // its record items or array elements, matching the counting in lists_from_iodd.
            for (const auto &[v, std_ref] : vars) {
                ++expect_vars;
                const TDataType *dt = v->Resolved_DataType(&iodd, std_ref);
                if (const TComplexDataType *record = Record_Of(dt))
                    expect_vars += int(record->RecordItems().size());
                else if (const TComplexDataType *array = Element_Array_Of(dt))
                    expect_vars += array->Count;
            }
            QVERIFY2(port.Var_List.size() == expect_vars, qPrintable(name));
            QCOMPARE(int(port.Event_List.size()),
                     int(df.EventCollection.StdEventRef_List.size() + df.EventCollection.Event_List.size()));
            // process data: bit lengths add up to the layout's bit length (records and simple types)
            if (!df.ProcessDataCollection.ProcessData_List.empty()) {
                const auto &pdi = df.ProcessDataCollection.ProcessData_List[0]->ProcessDataIn;
                if (pdi && port.ProcDataIn_List) {
                    int bits = 0;
                    for (const auto &p : *port.ProcDataIn_List)
                        bits = qMax(bits, p.BitOffset.toInt() + p.BitLength.toInt());
                    // The end of the furthest item, its bit offset plus its length, must lie
                    // within the first variant's input bit length.
                    QVERIFY2(bits <= pdi->BitLength, qPrintable(name));
                    QVERIFY2(!port.ProcDataIn_List->isEmpty(), qPrintable(name));
                }
            }
            // enable what a channel holds (255 parameters at most), place, save, and
            // encode the section from the saved file
            const int enabled = qMin(int(port.Var_List.size()), 255);
            for (int k = 0; k < enabled; ++k)
                port.Var_List[k].Enable = true;
            for (auto &e : port.Event_List)
                e.Enable = true;
            Calc_Auto_Position(ch, 16, 0);
            QVERIFY(QFile::copy(file, Project_Path + QStringLiteral("/IODD/") + name));
            // The lambda supplies the text for each saved entry from the IODD's external text
            // collection.
            QVERIFY(Save_IOLink_SetAccess(IOLink_SetAccess_File, ch, 16,
                                          [&](int, const QString &id) { return iodd.GetDesc_ExtTextCol(false, id); }));
            // Parameters are reset and old channels dropped, so the read and the port count
            // reflect this device alone.
            Init_Parameters();
            Clear_IOLink_Channels();
            Read_IOLink_SetAccess();
            QCOMPARE(int(IOLink_Ports[0].num_param), enabled);
            QCOMPARE(IOLink_Ports[0].bit_rate, quint8(iodd.PhysicalLayer.Get_BitRate()));
            QByteArray bank;
            const quint32 next = Save_IOLink_Channels(0x80000, 0, bank, 0x7FFFF);
            // For a section at offset 0, the offset past the encoded bytes equals
            // IOLink_Section_Size.
            QCOMPARE(next, IOLink_Section_Size());
            QCOMPARE(Parameters.U32(Par::IOLink_Port_Count), 1u);
            // The IODD copy is removed, so the next device starts with an empty IODD folder.
            QFile::remove(Project_Path + QStringLiteral("/IODD/") + name);
            ++checked;
        }
        // At least one corpus file must have decoded and run through the chain.
        QVERIFY(checked > 0);
        Project_Path.clear();
        IOLink_SetAccess_File.clear();
    }
};

QTEST_GUILESS_MAIN(TestIOLinkPlacement)
#include "tst_iolink_placement.moc"
