/*
 * Compiles the open configuration into per-variant bank buffers for one edition. Converter
 * editions follow a row of a constant plan table: run_converter resets the parameter record,
 * clears and reads the plan's sections, then for each processor variant encodes the sections one
 * after another in their banks and saves the record into bank 1 last, so it holds the base
 * addresses just stored. The master family goes through run_41x, which picks its sections from the
 * protocols read from the configuration. Section objects come from a registry that creates them
 * lazily and lets tests override them. Run_Builder turns thrown build errors into a message and an
 * empty list of built bank files.
 */
#include "update/bank_builders.h"

#include "common/product_tables.h"
#include "common/ucomon.h"

#include "image/iiot_records.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "iolink/iolink_image.h"
#include "iolink/process_image_size.h"
#include "rules_can/can_section.h"
#include "rules_can/canopen_section.h"
#include "rules_can/pgn_section.h"
#include "rules_fieldbus/fieldbus_section.h"
#include "rules_iiot/ethercat_section.h"
#include "rules_iiot/mqtt_section.h"
#include "rules_iiot/opcua_client_section.h"
#include "rules_iiot/opcua_server_section.h"
#include "rules_iiot/snmp_section.h"

#include <QCoreApplication>

#include <array>
#include <memory>

namespace {

// ---- sections -------------------------------------------------------------

struct TSection_Registry {
    // Built-in sections, owned here and indexed by int(Section_Kind); each slot stays empty until
    // Image_Section first asks for that kind.
    std::array<std::unique_ptr<TImageSection>, Section_Kind_Count> builtin;
    // Overrides installed by Set_Image_Section, not owned; a non-null entry takes precedence over
    // the built-in one. Value-initialised, so every slot starts null.
    std::array<TImageSection *, Section_Kind_Count> installed{};
};

// A function-local static, so the registry is constructed on first use rather than during static
// initialisation.
TSection_Registry &registry()
{
    static TSection_Registry r;
    return r;
}

// The two Modbus kinds share one class, told apart by the flag (true for TCP), as do J1939 and
// NMEA 2000 (true for NMEA 2000). The trailing nullptr is reached only for a value outside the
// enumeration.
std::unique_ptr<TImageSection> make_builtin(Section_Kind k)
{
    switch (k) {
    case Section_Kind::IOLink: return std::make_unique<TIOLink_Section>();
    case Section_Kind::ModbusM: return std::make_unique<TModbusM_Section>(false);
    case Section_Kind::ModbusTCPM: return std::make_unique<TModbusM_Section>(true);
    case Section_Kind::BACnet_Objects: return std::make_unique<TBACnet_Objects_Section>();
    case Section_Kind::BACnet_BDT: return std::make_unique<TBACnet_BDT_Section>();
    case Section_Kind::CAN: return std::make_unique<TCAN_Frames_Section>();
    case Section_Kind::CANopen: return std::make_unique<TCANopen_Section>();
    case Section_Kind::J1939: return std::make_unique<TPGN_Section>(false);
    case Section_Kind::NMEA2000: return std::make_unique<TPGN_Section>(true);
    case Section_Kind::SNMP: return std::make_unique<TSNMP_Section>();
    case Section_Kind::MQTT: return std::make_unique<TMQTT_Section>();
    case Section_Kind::EtherCAT: return std::make_unique<TEtherCAT_Section>();
    case Section_Kind::OPC_UA_Client: return std::make_unique<TOPC_UA_Client_Section>();
    case Section_Kind::OPC_UA_Server: return std::make_unique<TOPC_UA_Server_Section>();
    }
    return nullptr;
}

// ---- edition plans --------------------------------------------------------

using K = Section_Kind;
using V = Bank_Variant;

// One encode action: the bank number the section is written into, and which section.
struct TEncode_Step {
    int bank;
    Section_Kind kind;
};

// What a protocol converter's builder does, in the order of its steps.
struct TConverter_Plan {
    int device_type;
    const char *builder;
    QVector<Section_Kind> clear;     // after Init_Parameters
    QVector<Section_Kind> read;      // after Read_ParGen
    QVector<TEncode_Step> encode;    // per variant, in this order
    QVector<Bank_Variant> variants;  // main first
    bool pd_image_size = false;      // process image sizes before the IO-Link read
    int banks = 2;                   // banks 1..banks are written per variant
};

const QVector<TConverter_Plan> &converter_plans()
{
    // Rows leave pd_image_size and banks at their defaults unless listed: only device types 13 and
    // 19 write three banks, and only 16 sizes the process images. Device types 4, 8, 10, 14 and 17
    // have no row here.
    static const QVector<TConverter_Plan> plans = {
        {0, "Build_Banks_210", {K::IOLink, K::ModbusM}, {K::IOLink, K::ModbusM},
         {{2, K::ModbusM}, {2, K::IOLink}}, {V::Main}},
        {1, "Build_Banks_211", {K::IOLink}, {K::IOLink}, {{2, K::IOLink}}, {V::Main, V::ESP32}},
        {2, "Build_Banks_212", {K::IOLink, K::ModbusTCPM}, {K::IOLink, K::ModbusTCPM},
         {{2, K::ModbusTCPM}, {2, K::IOLink}}, {V::Main}},
        {3, "Build_Banks_213", {K::IOLink}, {K::IOLink}, {{2, K::IOLink}}, {V::Main, V::IMXRT}},
        {5, "Build_Banks_215", {K::BACnet_Objects, K::BACnet_BDT, K::IOLink},
         {K::BACnet_Objects, K::IOLink, K::BACnet_BDT},
         {{2, K::BACnet_Objects}, {2, K::BACnet_BDT}, {2, K::IOLink}}, {V::Main}},
        {6, "Build_Banks_216", {K::CAN, K::IOLink}, {K::CAN, K::IOLink}, {{2, K::CAN}, {2, K::IOLink}},
         {V::Main}},
        {7, "Build_Banks_217", {K::CANopen, K::IOLink}, {K::CANopen, K::IOLink},
         {{2, K::CANopen}, {2, K::IOLink}}, {V::Main}},
        {9, "Build_Banks_219", {K::IOLink}, {K::IOLink}, {{2, K::IOLink}}, {V::Main}},
        {11, "Build_Banks_221", {K::IOLink}, {K::IOLink}, {{2, K::IOLink}}, {V::Main, V::STM32, V::IMXRT}},
        {12, "Build_Banks_222", {K::J1939, K::IOLink}, {K::J1939, K::IOLink}, {{2, K::J1939}, {2, K::IOLink}},
         {V::Main}},
        {13, "Build_Banks_223", {K::MQTT, K::IOLink}, {K::MQTT, K::IOLink}, {{3, K::MQTT}, {2, K::IOLink}},
         {V::Main, V::STM32, V::IMXRT}, false, 3},
        {15, "Build_Banks_225", {K::NMEA2000, K::IOLink}, {K::NMEA2000, K::IOLink},
         {{2, K::NMEA2000}, {2, K::IOLink}}, {V::Main}},
        {16, "Build_Banks_226", {K::IOLink}, {K::IOLink}, {{2, K::IOLink}}, {V::Main, V::STM32, V::IMXRT},
         true},
        {18, "Build_Banks_228", {K::SNMP, K::IOLink}, {K::SNMP, K::IOLink}, {{2, K::SNMP}, {2, K::IOLink}},
         {V::Main}},
        {19, "Build_Banks_229", {K::EtherCAT, K::IOLink}, {K::IOLink, K::EtherCAT},
         {{2, K::EtherCAT}, {3, K::IOLink}}, {V::Main}, false, 3},
    };
    // Returns the static table, so pointers handed out by plan_of stay valid for the program's
    // lifetime.
    return plans;
}

// Linear search where the first matching row wins; null means the device type has no converter
// plan.
const TConverter_Plan *plan_of(int device_type)
{
    for (const TConverter_Plan &p : converter_plans())
        if (p.device_type == device_type)
            return &p;
    return nullptr;
}

QString overflow_error(Section_Kind k, Bank_Variant v, int bank)
{
    // Indexed by int(k), so the order must follow the Section_Kind enumeration.
    static const char *const names[Section_Kind_Count] = {
        "IO-Link", "Modbus master", "Modbus TCP master", "BACnet objects", "BACnet BDT", "CAN", "CANopen",
        "J1939", "NMEA 2000", "SNMP", "MQTT", "EtherCAT", "OPC UA client", "OPC UA server"};
    return QCoreApplication::translate("banks", "The %1 section does not fit into %2.")
            .arg(QLatin1String(names[int(k)]), Bank_File_Name(v, bank));
}

// Stores the base address field(s) of a section placed at `base`.
void store_base(Section_Kind k, quint32 base)
{
    // Both Modbus kinds write the same record field. For CANopen one section holds six tables, and
    // each field gets base plus that table's offset.
    switch (k) {
    case K::IOLink: Parameters.Set_U32(Par::IOLink_Base_Address, base); break;
    case K::ModbusM:
    case K::ModbusTCPM: Parameters.Set_U32(Par::ModbusM_Base_Address, base); break;
    case K::BACnet_Objects: Parameters.Set_U32(Par::BACnet_Objects_Base_Address, base); break;
    case K::BACnet_BDT: Parameters.Set_U32(Par::BACnet_BDT_Base_Address, base); break;
    case K::CAN: Parameters.Set_U32(Par::CAN_Base_Address, base); break;
    case K::CANopen: {
        // Position i is passed as CANopen_Table(i), so this order must match that enumeration.
        const quint32 fields[CANopen_Table_Count] = {
                Par::SDO_Server_Read_Base_Address, Par::SDO_Server_Write_Base_Address,
                Par::SDO_Client_Read_Base_Address, Par::SDO_Client_Write_Base_Address,
                Par::RPDO_Base_Address,            Par::TPDO_Base_Address};
        for (int i = 0; i < CANopen_Table_Count; ++i)
            Parameters.Set_U32(fields[i], base + CANopen_Table_Offset(CANopen_Table(i)));
        break;
    }
    case K::MQTT: Parameters.Set_U32(Par::MQTT_Base_Address, base); break;
    case K::EtherCAT: Parameters.Set_U32(Par::EtherCAT_Base_Address, base); break;
    case K::OPC_UA_Client: Parameters.Set_U32(Par::OPC_UA_Client_Base_Address, base); break;
    case K::OPC_UA_Server: Parameters.Set_U32(Par::OPC_UA_Server_Base_Address, base); break;
    case K::J1939:
    case K::NMEA2000:
    case K::SNMP: break; // their readers store their own addresses
    }
}

// Encodes one section at the current end of a bank.
void encode(Section_Kind k, Bank_Variant v, int bank, quint32 base)
{
    // Set_Base comes before Save so the section is encoded for the device address it will occupy.
    TImageSection *s = Image_Section(k);
    s->Set_Base(base);
    // A reference, so the bank's length advances in place and the next section encoded into the
    // same bank starts where this one ends.
    quint32 &len = Bank_Len(v, bank);
    // Bank 1 has its own limit, Bank1_Max; every other bank uses Bank_Max.
    const quint32 max = bank == 1 ? Bank1_Max : Bank_Max;
    // Save gets the current length as its start offset and returns the offset just past what it
    // wrote.
    const quint32 next = s->Save(len, Bank_Buffer(v, bank), max);
    // An end offset up to max + 1 is accepted; an end below the start offset is rejected too.
    if (next > max + 1 || next < len)
        throw Image_Build_Error(overflow_error(k, v, bank));
    // The length is updated only once the check has passed.
    len = next;
}

void place_record(Bank_Variant v)
{
    // Sets bank 1's length outright because the record is saved from offset 0. It must run after
    // every store_base of the variant, so the saved record carries the final addresses.
    Bank_Len(v, 1) = Save_Parameters(0, Bank_Buffer(v, 1), Bank1_Max);
}

void read_section(Section_Kind k)
{
    Image_Section(k)->Read();
}

void run_converter(const TConverter_Plan &p)
{
    const int dt = p.device_type;
    // The record is reset and the plan's sections cleared before reading, so nothing from a
    // previously built configuration survives into this one.
    Init_Parameters();
    for (Section_Kind k : p.clear)
        Image_Section(k)->Clear();
    QString why;
    // Read_ParGen's reason is thrown as a build error, which Run_Builder catches and reports.
    if (!Read_ParGen(&why))
        throw Image_Build_Error(why);
    // The sizes must be in the record before the IO-Link section is read.
    if (p.pd_image_size) {
        quint32 in = 0, out = 0;
        Get_IOLink_Process_Image_Size(Get_IOLink_Num_Channels(), in, out);
        Parameters.Set_U32(Par::NB_Input, in);
        Parameters.Set_U32(Par::NB_Output, out);
    }
    // Bit 0 of the BBMD flags decides whether the BDT section is used; when it is clear, both the
    // read loop and the encode loop skip it.
    const bool bbmd = (Parameters.U32(Par::BACnet_BBMD_Flags) & 1u) != 0;
    for (Section_Kind k : p.read) {
        if (k == K::BACnet_BDT && !bbmd)
            continue;
        // These read-time bases always use the Main variant's banks, even when other variants are
        // encoded later.
        if (k == K::EtherCAT) // its reader computes absolute addresses
            Image_Section(k)->Set_Base(Bank_Device_Address(V::Main, 2));
        if (k == K::MQTT)
            Parameters.Set_U32(Par::MQTT_Base_Address, Bank_Device_Address(V::Main, 3));
        read_section(k);
    }
    // For the EtherCAT edition both fields are set again after all reads: EtherCAT to Main bank 2,
    // IO-Link to Main bank 3.
    if (dt == Edition::EtherCAT) {
        Parameters.Set_U32(Par::EtherCAT_Base_Address, Bank_Device_Address(V::Main, 2));
        Parameters.Set_U32(Par::IOLink_Base_Address, Bank_Device_Address(V::Main, 3));
    }

    QVector<TBank_File> files;
    for (Bank_Variant v : p.variants) {
        // Banks 1 to p.banks restart at offset 0 for each variant, so every variant's layout
        // begins at its own bank addresses.
        for (int b = 1; b <= p.banks; ++b)
            Bank_Len(v, b) = 0;
        // Set per variant before encoding, so the record saved for each variant carries that
        // variant's web files address.
        Parameters.Set_U32(Par::Web_Files_Base_Address, Web_Files_Address(v));
        Parameters.Set_U32(Par::IOLink_Port_Count, 0);
        // Modbus_TCP_Slave takes the current variant's bank 2, while PROFINET and BACnet_Slave
        // below always take Main's.
        if (dt == Edition::Modbus_TCP_Slave)
            Parameters.Set_U32(Par::ModbusM_Base_Address, Bank_Device_Address(v, 2));
        if (dt == Edition::PROFINET)
            Parameters.Set_U32(Par::ModbusM_Base_Address, Bank_Device_Address(V::Main, 2));
        if (dt == Edition::BACnet_Slave)
            Parameters.Set_U32(Par::BACnet_BDT_Base_Address, Bank_Device_Address(V::Main, 2) + 0x10800);
        for (const TEncode_Step &st : p.encode) {
            if (st.kind == K::BACnet_BDT && !bbmd)
                continue;
            // Base is the bank's device address plus the bytes already used. Example: plan 0 on
            // Main places ModbusM at 0x80000; if it ends at offset 0x400, IO-Link goes to 0x80400.
            const quint32 base = Bank_Device_Address(v, st.bank) + Bank_Len(v, st.bank);
            store_base(st.kind, base);
            encode(st.kind, v, st.bank, base);
        }
        place_record(v);
        for (int b = 1; b <= p.banks; ++b)
            files.push_back({v, b});
    }
    // The list is published only after every variant has been built; a throw skips this line.
    Set_Built_Bank_Files(files);
}

void run_41x()
{
    // The port and channel count are set before Read_ParGen_41X, which may change them.
    Init_Parameters();
    Parameters.Set_U16(Par::App_Port, 5000);
    Parameters.Set_U8(Par::Ciabatta_Num_Channels, 8);
    Image_Section(K::IOLink)->Clear();
    Image_Section(K::EtherCAT)->Clear();
    Image_Section(K::MQTT)->Clear();
    Image_Section(K::OPC_UA_Client)->Clear();
    Image_Section(K::OPC_UA_Server)->Clear();
    // The protocols come from this configuration only: a configuration
    // without ParGen.xml must not be built with the protocols of the one
    // built before it.
    Selected_Protocol = 0;
    Selected_IIoT_Protocol = 0;
    QString why;
    if (!Read_ParGen_41X(&why))
        throw Image_Build_Error(why);
    // Values outside 1 to 4 leave the code as Init_Parameters set it; the IIoT switch below does
    // the same outside 1 to 3.
    switch (Selected_Protocol) {
    case 1: Parameters.Set_U8(Par::Ciabatta_Protocol_Code, 20); break;
    case 2: Parameters.Set_U8(Par::Ciabatta_Protocol_Code, 22); break;
    case 3: Parameters.Set_U8(Par::Ciabatta_Protocol_Code, 0); break;
    case 4: Parameters.Set_U8(Par::Ciabatta_Protocol_Code, 31); break;
    default: break;
    }
    switch (Selected_IIoT_Protocol) {
    case 1: Parameters.Set_U8(Par::Ciabatta_IIoT_Code, 9); break;
    case 2: Parameters.Set_U8(Par::Ciabatta_IIoT_Code, 2); break;
    case 3: Parameters.Set_U8(Par::Ciabatta_IIoT_Code, 3); break;
    default: break;
    }
    if (Selected_Protocol == 1) {
        quint32 in = 0, out = 0;
        Get_IOLink_Process_Image_Size(Get_IOLink_Num_Channels(), in, out);
        Parameters.Set_U32(Par::NB_Input, in);
        Parameters.Set_U32(Par::NB_Output, out);
    }
    // IO-Link is read once, at Main's bank 2, and encoded for each variant at that variant's bank
    // 2.
    Parameters.Set_U32(Par::IOLink_Base_Address, Bank_Device_Address(V::Main, 2));
    read_section(K::IOLink);

    QVector<TBank_File> files;
    // The same three variants that Edition_Variants returns for the master family.
    for (Bank_Variant v : {V::Main, V::STM32, V::IMXRT}) {
        const quint32 a2 = Bank_Device_Address(v, 2), a3 = Bank_Device_Address(v, 3),
                      a4 = Bank_Device_Address(v, 4);
        Parameters.Set_U32(Par::IOLink_Base_Address, a2);
        Parameters.Set_U32(Par::Web_Files_Base_Address, Web_Files_Address(v));
        // Each variant starts with the EtherCAT and IIoT base fields at zero, so none carries over
        // from the variant before. Only the selected protocols get their bank address, and their
        // sections are read again at this variant's addresses.
        Parameters.Set_U32(Par::EtherCAT_Base_Address, 0);
        if (Selected_Protocol == 4) {
            Parameters.Set_U32(Par::EtherCAT_Base_Address, a3);
            Image_Section(K::EtherCAT)->Set_Base(a3);
            read_section(K::EtherCAT);
        }
        Parameters.Set_U32(Par::MQTT_Base_Address, 0);
        Parameters.Set_U32(Par::OPC_UA_Client_Base_Address, 0);
        Parameters.Set_U32(Par::OPC_UA_Server_Base_Address, 0);
        // IOLink stands for "no IIoT section", since no IIoT choice maps to it.
        Section_Kind iiot = K::IOLink; // none
        switch (Selected_IIoT_Protocol) {
        case 1: iiot = K::MQTT; break;
        case 2: iiot = K::OPC_UA_Client; break;
        case 3: iiot = K::OPC_UA_Server; break;
        default: break;
        }
        if (iiot != K::IOLink) {
            store_base(iiot, a4);
            Image_Section(iiot)->Set_Base(a4);
            read_section(iiot);
        }
        // All four bank lengths are reset after this variant's reads and before its encodes.
        for (int b = 1; b <= 4; ++b)
            Bank_Len(v, b) = 0;
        // Each section starts its own bank: IO-Link in 2, EtherCAT in 3, the IIoT section in 4.
        encode(K::IOLink, v, 2, a2);
        if (Selected_Protocol == 4)
            encode(K::EtherCAT, v, 3, a3);
        if (iiot != K::IOLink)
            encode(iiot, v, 4, a4);
        place_record(v);
        // Banks 1 and 2 are always listed; banks 3 and 4 only when something was encoded into
        // them.
        files.push_back({v, 1});
        files.push_back({v, 2});
        if (Selected_Protocol == 4)
            files.push_back({v, 3});
        if (iiot != K::IOLink)
            files.push_back({v, 4});
    }
    Set_Built_Bank_Files(files);
}

} // namespace

TImageSection *Image_Section(Section_Kind kind)
{
    TSection_Registry &r = registry();
    const int i = int(kind);
    // An installed override always wins; otherwise the built-in section is created on first
    // request and reused afterwards.
    if (r.installed[i])
        return r.installed[i];
    if (!r.builtin[i])
        r.builtin[i] = make_builtin(kind);
    return r.builtin[i].get();
}

void Set_Image_Section(Section_Kind kind, TImageSection *section)
{
    // Passing nullptr removes the override. The pointer is not owned, so the caller must keep the
    // section alive while it is installed.
    registry().installed[int(kind)] = section;
}

quint32 Bank_Device_Address(Bank_Variant v, int bank)
{
    // Rows are indexed by int(v) and columns hold banks 2, 3 and 4. The second row has zeros for
    // banks 3 and 4, the value the header gives for a missing bank.
    static const quint32 table[Bank_Variant_Count][3] = {
        {0x80000, 0xA0000, 0xB0000},
        {0x310000, 0, 0},
        {0x080E0000, 0x08100000, 0x08120000},
        {0x70240000, 0x70260000, 0x70280000},
    };
    // Bank 1 or anything above 4 gives 0 without touching the table.
    if (bank < 2 || bank > 4)
        return 0;
    return table[int(v)][bank - 2];
}

quint32 Web_Files_Address(Bank_Variant v)
{
    // One web files address per variant, indexed by int(v).
    static const quint32 table[Bank_Variant_Count] = {0xC0000, 0x350000, 0x081C0000, 0x703C0000};
    return table[int(v)];
}

QVector<Bank_Variant> Edition_Variants(int device_type)
{
    // The master family is checked first, so the plan table is never consulted for it.
    if (Is_Master_Family(device_type))
        return {V::Main, V::STM32, V::IMXRT};
    if (const TConverter_Plan *p = plan_of(device_type))
        return p->variants;
    return {};
}

QString Builder_Name(int device_type)
{
    if (Is_Master_Family(device_type))
        return QStringLiteral("Build_Banks_41X");
    if (const TConverter_Plan *p = plan_of(device_type))
        return QString::fromLatin1(p->builder);
    return QString();
}

bool Run_Builder(int device_type, QString *error)
{
    // The file list and error are cleared up front. An edition with neither builder returns false
    // with the error still empty.
    Set_Built_Bank_Files({});
    if (error)
        error->clear();
    try {
        if (Is_Master_Family(device_type))
            run_41x();
        else if (const TConverter_Plan *p = plan_of(device_type))
            run_converter(*p);
        else
            return false;
        return true;
    } catch (const Image_Build_Error &e) {
        if (error)
            *error = e.message();
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    }
    // On failure the file list is left empty, so no caller sees bank files from a failed build.
    Set_Built_Bank_Files({});
    return false;
}

bool Has_Bank_Builder(int device_type)
{
    return !Builder_Name(device_type).isEmpty();
}

bool Build_Banks(QString *error)
{
    if (error)
        error->clear();
    Set_Built_Bank_Files({});
    // This check comes first so that an edition without a builder returns false with an empty
    // error.
    if (!Has_Bank_Builder(Device_Type))
        return false;
    return Run_Builder(Device_Type, error);
}

int Build_And_Save_Banks(QString *detail)
{
    QString why;
    if (!Build_Banks(&why)) {
        if (detail)
            *detail = why;
        // The message id depends on whether a builder exists; Save_Banks is never reached after a
        // failed build.
        return Has_Bank_Builder(Device_Type) ? 1444 : 1442;
    }
    if (!Save_Banks(&why)) {
        if (detail)
            *detail = why;
        // Reached only after a successful build, when writing the bank files fails.
        return 1443;
    }
    return 0;
}
