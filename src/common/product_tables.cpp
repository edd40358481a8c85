/*
 * Maps an edition code (Device_Type) to its product texts. Version, document and PROFINET
 * identifier texts come from one row per edition in kValues, which is searched by code. Software
 * code and description come from parallel string tables indexed through SW_Table_Index. Model
 * codes use their own index mapping, because HW_Model_Table has no entry for edition 19 or 20000.
 */
#include "common/product_tables.h"
#include "common/ucomon.h"

namespace {

// This is one row of per-edition texts. An empty text means the edition has no such value, and the
// lookups pass it on as the empty QString.
struct EditionValues {
    int code;
    const char *about;
    const char *query;
    const char *pargen;   // "SW_VERSION = " of ParGen.xml
    const char *record;   // configuration version in the parameter record
    const char *document;
    const char *profinet_id;
};

// Rows are found by their code, not by position, so their order and any gaps in the codes do not
// matter. Codes absent here make every lookup below return the empty text.
const EditionValues kValues[] = {
    {0, "1.000", "1.000", "1.000", "1.000", "QM41210", "0x01E8"},
    {1, "1.104", "1.104", "1.104", "1.104", "QM41211", "0x01E9"},
    {2, "1.000", "1.000", "1.000", "1.000", "QM41212", "0x01EA"},
    {3, "1.017", "1.017", "1.017", "1.017", "QM41213", "0x01EB"},
    {4, "1.000", "1.000", "1.000", "1.000", "QM41214", "0x01EC"},
    {5, "1.101", "1.101", "1.101", "1.101", "QM41215", "0x01ED"},
    {6, "1.004", "1.004", "1.004", "1.004", "QM41216", "0x01EE"},
    {7, "1.008", "1.008", "1.008", "1.008", "QM41217", "0x01EF"},
    {8, "1.000", "1.000", "1.000", "1.000", "QM41218", "0x01F0"},
    {9, "1.001", "1.001", "1.001", "1.001", "QM41219", "0x01F1"},
    {10, "1.000", "1.000", "1.000", "1.000", "QM41220", "0x01F2"},
    {11, "1.004", "1.004", "1.004", "1.004", "QM41221", "0x01F3"},
    {12, "1.001", "1.001", "1.001", "1.001", "QM41222", "0x01F4"},
    {13, "1.005", "1.005", "1.005", "1.005", "QM41223", "0x01F5"},
    {14, "1.000", "1.000", "1.000", "1.000", "QM41224", "0x01F6"},
    {15, "1.000", "1.000", "1.000", "1.000", "QM41225", "0x01F7"},
    {16, "1.018", "1.018", "1.018", "1.018", "QM41226", "0x01F8"},
    {17, "1.000", "1.000", "1.000", "1.000", "QM41227", "0x01F9"},
    {18, "1.000", "1.000", "1.000", "1.000", "QM41228", "0x01FA"},
    {19, "1.006", "1.006", "1.000", "1.006", "QM41229", ""},
    {10000, "1.005", "1.005", "1.005", "", "QM41X", "0x01E8"},
    {11000, "1.005", "1.000", "1.005", "", "", "0x01E8"},
    {20000, "1.000", "1.000", "1.005", "", "QM41-HUB", ""},
};

// Returns null for an unknown code; each caller turns that into the empty text.
const EditionValues *values_of(int device_type)
{
    for (const auto &v : kValues)
        if (v.code == device_type)
            return &v;
    return nullptr;
}

} // namespace

// There are 23 entries: 0..19 for the editions, then 20, 21 and 22 for 10000, 11000 and 20000.
const QStringList SW_Code_Table = {
    "QS41210", "QS41211", "QS41212", "QS41213", "QS41214", "QS41215", "QS41216", "QS41217",
    "QS41218", "QS41219", "QS41220", "QS41221", "QS41222", "QS41223", "QS41224", "QS41225",
    "QS41226", "QS41227", "QS41228", "QS41229", "QS41X", "P-NOVA", "QS41-HUB"};

const QStringList SW_Desc_Table = {
    "IO-Link / Modbus Master - Converter",      "IO-Link / Modbus Slave - Converter",
    "IO-Link / Modbus TCP Master - Converter",  "IO-Link / Modbus TCP Slave - Converter",
    "IO-Link / BACnet Master - Converter",      "IO-Link / BACnet Slave - Converter",
    "IO-Link / CAN - Converter",                "IO-Link / CANopen - Converter",
    "IO-Link / DeviceNet Master - Converter",   "IO-Link / DeviceNet Slave - Converter",
    "IO-Link / EtherNet/IP Master - Converter", "IO-Link / EtherNet/IP - Converter",
    "IO-Link / J1939 - Converter",              "IO-Link / MQTT - Converter",
    "IO-Link / NMEA0183 - Converter",           "IO-Link / NMEA2000 - Converter",
    "IO-Link / PROFINET - Converter",           "IO-Link / SNMP Manager - Converter",
    "IO-Link / SNMP Agent - Converter",         "IO-Link / EtherCAT Slave - Converter",
    "IO-Link Master Interface",                 "IO-Link Master Interface",
    "I/O Interface"};

// This table has 22 entries with nothing for 11000, so 21 is the hub. SW_Table_Index does not fit
// it for 11000 or 20000.
const QStringList SW_Update_Name_Table = {
    "QS41210", "QS41211", "QS41212", "QS41213", "QS41214", "QS41215", "QS41216", "QS41217",
    "QS41218", "QS41219", "QS41220", "QS41221", "QS41222", "QS41223", "QS41224", "QS41225",
    "QS41226", "QS41227", "QS41228", "QS41229", "QS41X", "QS41-HUB"};

// There are 21 entries with no model for edition 19 or 20000; 19 and 20 are the master family.
const QStringList HW_Model_Table = {
    "QB41210", "QB41211", "QB41212", "QB41213", "QB41214", "QB41215", "QB41216",
    "QB41217", "QB41218", "QB41219", "QB41220", "QB41221", "QB41222", "QB41223",
    "QB41224", "QB41225", "QB41226", "QB41227", "QB41228", "QB41X", "P-NOVA"};

bool Is_Converter_Edition(int d) { return d >= 0 && d <= 19; }
bool Is_Master_Family(int d) { return d == 10000 || d == 11000; }
bool Is_41X_Group(int d) { return d == 10000 || d == 11000 || d == 20000; }
bool Is_Known_Edition(int d) { return Is_Converter_Edition(d) || Is_41X_Group(d); }

// For example, 11000 gives 21, which SW_Code_Table maps to "P-NOVA". Any code outside 0..19,
// 10000, 11000 and 20000 gives -1.
int SW_Table_Index(int d)
{
    if (Is_Converter_Edition(d))
        return d;
    if (d == 10000)
        return 20;
    if (d == 11000)
        return 21;
    if (d == 20000)
        return 22;
    return -1;
}

QString SW_Code_Of(int d)
{
    const int i = SW_Table_Index(d);
    // The index is checked first, so at() is only reached with a valid index.
    return i < 0 ? QString() : SW_Code_Table.at(i);
}

QString SW_Desc_Of(int d)
{
    const int i = SW_Table_Index(d);
    return i < 0 ? QString() : SW_Desc_Table.at(i);
}

QString Version_About(int d)
{
    const auto *v = values_of(d);
    return v ? QString::fromLatin1(v->about) : QString();
}

QString Version_Query(int d)
{
    const auto *v = values_of(d);
    return v ? QString::fromLatin1(v->query) : QString();
}

QString Version_ParGen(int d)
{
    const auto *v = values_of(d);
    return v ? QString::fromLatin1(v->pargen) : QString();
}

QString Version_Record(int d)
{
    const auto *v = values_of(d);
    return v ? QString::fromLatin1(v->record) : QString();
}

QString Document_Code(int d)
{
    const auto *v = values_of(d);
    return v ? QString::fromLatin1(v->document) : QString();
}

QString Get_HW_Model_Code_Of(int d)
{
    // Edition 19 is left out because the table has no entry for it; index 19 holds the 10000
    // model.
    if (d >= 0 && d <= 18)
        return HW_Model_Table.at(d);
    if (d == 10000)
        return HW_Model_Table.at(19);
    if (d == 11000)
        return HW_Model_Table.at(20);
    return QString();
}

QString Get_HW_Model_Code()
{
    // Reads the current Device_Type on each call.
    return Get_HW_Model_Code_Of(Device_Type);
}

QString Get_PROFINET_DeviceID_Of(int d)
{
    const auto *v = values_of(d);
    return v ? QString::fromLatin1(v->profinet_id) : QString();
}

QString Get_PROFINET_DeviceID()
{
    return Get_PROFINET_DeviceID_Of(Device_Type);
}

QString Get_PROFINET_DeviceID_Master(int model_index)
{
    // The indexes come in pairs; for example, 2 and 3 both give 0x52D. Any other index, including
    // one outside 0..7, gives 0x52C.
    switch (model_index) {
    case 2: case 3: return QStringLiteral("0x52D");
    case 4: case 5: return QStringLiteral("0x52E");
    case 6: case 7: return QStringLiteral("0x52F");
    default: return QStringLiteral("0x52C");
    }
}
