/*
 * Works out the IO-Link port layout of the selected converter from its edition and ParGen.xml. Two
 * suffix tables list the port variants: editions that Has_Long_List accepts use Long_List and the
 * others use Short_List. An edition's device list is its hardware code followed by each suffix in
 * table order, so a position in IOLink_Get_Device_List is also the table index that
 * IOLink_Variant_Ports reads. Get_ParGen_SelectDevice matches the file's chosen variant against
 * that list to get the position. Editions of the 41X group skip the tables and take their counts
 * from the master model name instead.
 */
#include "iolink/converter_model.h"

#include <QFileInfo>

#include "common/code_tables.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"

namespace {

// One port variant: the text added after the hardware model code, with `a` copied to nA and `b` to
// nB by IOLink_Variant_Ports.
struct Variant {
    const char *suffix;
    int a, b;
};

// Order matters: an entry's index is the position that IOLink_Variant_Ports receives, so inserting
// an entry shifts every later variant.
const Variant Long_List[] = {
    {"-A1-4A", 4, 0},    {"-A1-2A", 2, 0},    {"-A1-2A-2B", 2, 2}, {"-A1-2B", 0, 2},
    {"-A1-4B", 0, 4},    {"-A1-4A-4B", 4, 4}, {"-A1-8A", 8, 0},    {"-A1-6A", 6, 0},
    {"-A1-2A-4B", 2, 4}, {"-A1-4A-2B", 4, 2},
};

// A subset of Long_List's suffixes in its own order, so one suffix can sit at another position:
// -A1-2A-4B is entry 5 here and entry 8 in Long_List.
const Variant Short_List[] = {
    {"-A1-4A", 4, 0}, {"-A1-2A", 2, 0},    {"-A1-2A-2B", 2, 2}, {"-A1-2B", 0, 2},
    {"-A1-4B", 0, 4}, {"-A1-2A-4B", 2, 4}, {"-A1-6A", 6, 0},
};

// The editions listed here take Long_List; every other edition takes Short_List.
bool Has_Long_List(int device_type)
{
    switch (device_type) {
    case Edition::Modbus_TCP_Master: case Edition::Modbus_TCP_Slave: case Edition::BACnet_Slave: case Edition::EtherNetIP: case Edition::MQTT: case Edition::PROFINET: case Edition::SNMP_Agent:
        return true;
    default:
        return false;
    }
}

const char *const Eight_Port_Models[] = {"QB41X8MK",   "QB41X8MB",   "QB41X8EK",   "QB41X8EB",
                                         "VTQ-8M-31K", "VTQ-8M-52S", "VTQ-8E-31K", "VTQ-8E-52S"};

} // namespace

// Searches Long_List only, whatever the edition, which also covers every Short_List suffix. The
// comparison is case-sensitive and the first matching suffix wins; for example, code + "-A1-2A-4B"
// gives 2 + 4 = 6.
int IOLink_Variant_Port_Count(const QString &code, const QString &name)
{
    for (const auto &v : Long_List)
        if (name == code + QLatin1String(v.suffix))
            return v.a + v.b;
    return 0;
}

// The extra name for the one edition is appended after all Long_List entries, at position 10.
// IOLink_Variant_Ports maps that position to 8 class A ports.
QStringList IOLink_Get_Device_List(int device_type)
{
    QStringList list;
    if (Is_41X_Group(device_type))
        return list;
    const QString code = Get_HW_Model_Code_Of(device_type);
    if (Has_Long_List(device_type)) {
        for (const auto &v : Long_List)
            list << code + QLatin1String(v.suffix);
        if (device_type == Edition::Modbus_TCP_Slave)
            list << QStringLiteral("QZ41PLX-4-M");
    } else {
        for (const auto &v : Short_List)
            list << code + QLatin1String(v.suffix);
    }
    return list;
}

// Reads the counts by position from the same table IOLink_Get_Device_List used for this edition.
// When it returns false (41X group, negative or out-of-range position), nA and nB are left
// untouched.
bool IOLink_Variant_Ports(int device_type, int position, int &nA, int &nB)
{
    if (Is_41X_Group(device_type) || position < 0)
        return false;
    if (Has_Long_List(device_type)) {
        if (position < int(std::size(Long_List))) {
            nA = Long_List[position].a;
            nB = Long_List[position].b;
            return true;
        }
        // This is the entry IOLink_Get_Device_List appends for this edition, right after the
        // table.
        if (device_type == Edition::Modbus_TCP_Slave && position == int(std::size(Long_List))) {
            nA = 8;
            nB = 0;
            return true;
        }
        return false;
    }
    if (position < int(std::size(Short_List))) {
        nA = Short_List[position].a;
        nB = Short_List[position].b;
        return true;
    }
    return false;
}

// Any load failure returns TConverterModel's defaults. For other editions only the port counts can
// change. For the 41X group, the master fields are filled only for the master family, and the port
// counts are then set from the model name.
TConverterModel Get_ParGen_SelectDevice(const QString &pargen_file, int device_type)
{
    TConverterModel m;
    ParGen_Reader pargen;
    if (pargen_file.isEmpty() || !QFileInfo(pargen_file).isFile() || !pargen.Load(pargen_file))
        return m;
    if (!Is_41X_Group(device_type)) {
        const std::optional<QString> variant = pargen.IOLink_Select_Device();
        if (!variant)
            return m;
        // Case-insensitive, unlike IOLink_Variant_Port_Count; the first match gives the position.
        int found = -1;
        const QStringList list = IOLink_Get_Device_List(device_type);
        for (int i = 0; i < list.size(); ++i)
            if (list[i].compare(*variant, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        // When no list entry matches, the model keeps its default counts.
        int a = 8, b = 0;
        if (found >= 0 && IOLink_Variant_Ports(device_type, found, a, b)) {
            m.NChannelsA = a;
            m.NChannelsB = b;
            m.Num_Channels = a + b;
        }
        return m;
    }
    QString model;
    if (Is_Master_Family(device_type)) {
        model = pargen.Master_Model(device_type);
        m.IndexDeviceCiabatta = Get_Master_Model_Index(model);
        m.Protocol = Get_Fieldbus_Protocol_Code(pargen.Text(QLatin1String(PG::Select_Protocol_Select_Protocol)));
        m.IIoT_Protocol = Get_IIoT_Protocol_Code(pargen.Text(QLatin1String(PG::Select_IIoT_Protocol_Select_IIoT_Protocol)));
    }
    // Num_Channels starts at 4 with 4 + 4 class ports; only the model names below raise it to 8.
    // Outside the master family `model` stays empty, so no name matches.
    m.NChannelsA = 4;
    m.NChannelsB = 4;
    m.Num_Channels = 4;
    for (const char *eight : Eight_Port_Models)
        if (model == QLatin1String(eight))
            m.Num_Channels = 8;
    return m;
}

TConverterModel Get_ParGen_SelectDevice()
{
    return Get_ParGen_SelectDevice(ParGen_File, Device_Type);
}

// Class B applies only outside the 41X group and only to the first NChannelsB ports. For example,
// NChannelsB 2 makes ports 0 and 1 class B and every later port class A.
bool IOLink_Port_Is_TypeA(int device_type, int i, int NChannelsB)
{
    return !(!Is_41X_Group(device_type) && i < NChannelsB);
}

// Both limits start at 1438. They are replaced only for the master family, when the file loads and
// its fieldbus protocol code is 2.
void IOLink_Protocol_Max_Bytes(const QString &pargen_file, int device_type, int &max_in, int &max_out)
{
    max_in = 1438;
    max_out = 1438;
    if (!Is_Master_Family(device_type))
        return;
    ParGen_Reader pargen;
    if (pargen_file.isEmpty() || !QFileInfo(pargen_file).isFile() || !pargen.Load(pargen_file))
        return;
    if (Get_Fieldbus_Protocol_Code(pargen.Text(QLatin1String(PG::Select_Protocol_Select_Protocol))) != 2)
        return;
    max_in = pargen.EtherNetIP_NB_Input();
    max_out = pargen.EtherNetIP_NB_Output();
}
