/*
 * Builds the external updater's XML job for the protocol-converter editions and saves it. A
 * per-edition table supplies the title's product code, the firmware image name and the device-kind
 * code. Compile_Update_Job writes the header elements, then the default processor's operations
 * directly in the root. It then adds an ESP32 section for the Modbus RTU slave, or STM32 and IMXRT
 * sections for the Modbus TCP, EtherNet/IP, MQTT and PROFINET editions. Write_Update_Job saves the
 * document only when it compiled without a writer error.
 */
#include "update/update_job.h"
#include "common/product_tables.h"

#include "common/project_xml.h"
#include "common/ucomon.h"


namespace {

// One row per converter edition: the device type it matches, the product code shown in the title,
// the firmware image file in the firmware folder, and the device-kind code written under
// Protections.
struct TEdition_Job {
    int device_type;
    const char *code;
    const char *firmware;
    const char *protection;
};

// An edition absent from this table falls back at each use: its title has no code, and its image
// and device-kind code are the first row's.
const TEdition_Job edition_jobs[] = {
    {0, "QS41210", "Sim41210.sim", "0x1E8"},  {1, "QS41211", "Sim41211.sim", "0x1E9"},
    {3, "QS41213", "Sim41213.sim", "0x1EB"},  {5, "QS41215", "Sim41215.sim", "0x1ED"},
    {6, "QS41216", "Sim41216.sim", "0x1EE"},  {7, "QS41217", "Sim41217.sim", "0x1EF"},
    {9, "QS41219", "Sim41219.sim", "0x1F1"},  {11, "QS41221", "Sim41221.sim", "0x1F3"},
    {12, "QS41222", "Sim41222.sim", "0x1F4"}, {13, "QS41223", "Sim41223.sim", "0x1F5"},
    {15, "QS41225", "Sim41225.sim", "0x1F7"}, {16, "QS41226", "Sim41226.sim", "0x1F8"},
    {18, "QS41228", "Sim41228.sim", "0x1FA"}, {19, "QS41229", "Sim41229.sim", "0x4A7"},
};

// Linear search by device type that returns the first matching row, or nullptr when none matches,
// so every caller tests the result before using it.
const TEdition_Job *edition_job(int device_type)
{
    for (const TEdition_Job &e : edition_jobs)
        if (e.device_type == device_type)
            return &e;
    return nullptr;
}

// The shared operation format under the names this writer uses.
using TOperation = TJob_Operation;

void text_element(TXml_Writer &w, const char *name, const QString &text)
{
    Write_Job_Text(w, name, text);
}

void write_operations(TXml_Writer &w, const QVector<TOperation> &ops, bool read_back)
{
    Write_Job_Operations(w, ops, read_back);
}

TOperation op(const QString &file, const char *start, const char *bank_type, const char *write_css,
              const char *address_css, const char *command_css)
{
    return Job_Operation(file, start, bank_type, write_css, address_css, command_css);
}

} // namespace

// The BACnet slave with bacnet_type 1 is checked before the table. Example: type 19 gives "0x4A7"
// from the table, and a type outside the table gives the first row's code.
QString Update_Protection_Code(int device_type, int bacnet_type)
{
    if (device_type == Edition::BACnet_Slave && bacnet_type == 1)
        return QStringLiteral("0x424");
    if (const TEdition_Job *e = edition_job(device_type))
        return QLatin1String(e->protection);
    return QStringLiteral("0x1E8");
}

// Example: type 7 gives Maker_Web_Host followed by " - QS41217 Ethernet Update"; an unknown type
// leaves the code out.
QString Update_Job_Title(int device_type)
{
    if (const TEdition_Job *e = edition_job(device_type))
        return Maker_Web_Host + QStringLiteral(" - ") + QLatin1String(e->code) + QStringLiteral(" Ethernet Update");
    return Maker_Web_Host + QStringLiteral(" - Ethernet Update");
}

QByteArray Compile_Update_Job(const TUpdate_Job_Input &in, QString *error)
{
    const int dt = in.device_type;
    // An option outside the three enum values sets neither flag. The header and sections are still
    // written, but no operation is added to any list.
    const bool firmware = in.option == Update_Firmware_And_Configuration || in.option == Update_Firmware;
    const bool config = in.option == Update_Firmware_And_Configuration || in.option == Update_Configuration;
    const QString fw = in.firmware_path;
    const QString bin = Path_Join(in.project_path, QStringLiteral("bin"));
    auto fwf = [&](const char *name) { return Path_Join(fw, QLatin1String(name)); };
    auto bank = [&](const char *name) { return Path_Join(bin, QLatin1String(name)); };
    // Null for an edition outside the table; only the default processor's firmware name reads it,
    // with a fallback.
    const TEdition_Job *e = edition_job(dt);

    QByteArray out;
    TXml_Writer w(&out);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("Ethernet_Update"));
    text_element(w, "Version", QStringLiteral("1000"));
    text_element(w, "Title", Update_Job_Title(dt));
    // Pads the typed octets to four so the join always has three dots, and drops entries past the
    // fourth. Example: {"192","168"} gives "192.168..".
    QStringList ip = in.ip;
    while (ip.size() < 4)
        ip << QString();
    text_element(w, "IP_Address_Dev", ip.mid(0, 4).join(QLatin1Char('.')));
    text_element(w, "Application_Port", QStringLiteral("10000"));
    text_element(w, "Boot_Port", QStringLiteral("2008"));
    text_element(w, "Boot_Port_Sec", QStringLiteral("2007"));
    text_element(w, "Address_Protection", QStringLiteral("0x07800"));
    w.writeStartElement(QStringLiteral("Protections"));
    text_element(w, "Protection", Update_Protection_Code(dt, in.bacnet_type));
    w.writeEndElement();

    // Default processor.
    QVector<TOperation> ops;
    // Default processor order: firmware image and web pages when firmware is chosen, then banks 1
    // and 2, with bank 3 only for MQTT and EtherCAT.
    if (firmware) {
        ops << op(fwf(e ? e->firmware : "Sim41210.sim"), "0x8000", "1", "1", "0x07A00", "0x02");
        ops << op(fwf("web_files_io_link.bin"), "0xC0000", "1", "0", "0x07A00", "0x02");
    }
    if (config) {
        ops << op(bank("bank1.bin"), "0x07000", "2", "0", "0x07A00", "0x02");
        ops << op(bank("bank2.bin"), "0x80000", "2", "0", "0x07A00", "0x02");
        if (dt == Edition::MQTT || dt == Edition::EtherCAT)
            ops << op(bank("bank3.bin"), "0xA0000", "2", "0", "0x07A00", "0x02");
    }
    write_operations(w, ops, in.read_back);

    // ops is cleared first so the ESP32 section does not repeat the default processor's
    // operations.
    if (dt == Edition::Modbus_RTU_Slave) {
        ops.clear();
        if (firmware) {
            // Each firmware operation is a copy of Job_Operation's result. Its wid_address and
            // wid_command are then overridden and wid_data emptied before it is added. The bank
            // operations below keep Job_Operation's values.
            for (TOperation o : {op(fwf("Sim41211_ESP32.sim"), "0x110000", "1", "0", "0x78100", "0x0B"),
                                 op(fwf("web_files_io_link.bin"), "0x350000", "1", "0", "0x78100", "0x0B")}) {
                o.wid_address = QStringLiteral("0x78200");
                o.wid_command = QStringLiteral("0x0B");
                o.wid_data = QString();
                ops << o;
            }
        }
        if (config) {
            ops << op(bank("bank1_ESP32.bin"), "0x09000", "2", "0", "0x07A00", "0x02");
            ops << op(bank("bank2_ESP32.bin"), "0x310000", "2", "0", "0x07A00", "0x02");
        }
        w.writeStartElement(QStringLiteral("ESP32"));
        text_element(w, "Address_Protection", QStringLiteral("0x7800"));
        write_operations(w, ops, in.read_back);
        w.writeEndElement();
    }

    // Each of these editions gets two sections in the order of procs, with operations rebuilt per
    // processor from that row's names and addresses.
    if (dt == Edition::Modbus_TCP_Slave || dt == Edition::EtherNetIP || dt == Edition::MQTT || dt == Edition::PROFINET) {
        struct TProc {
            const char *tag, *protection, *firmware, *fw_start, *fw_css, *web, *web_start, *bank1, *bank1_start,
                *bank2, *bank2_start, *bank3, *bank3_start;
        };
        const TProc procs[] = {
            {"STM32", "0x08020000", "Sim41213_STM32.sim", "0x08040000", "0x08020200", "web_files_io_link_stm32.bin",
             "0x081C0000", "bank1_STM32.bin", "0x08020800", "bank2_STM32.bin", "0x080E0000", "bank3_STM32.bin",
             "0x08100000"},
            {"IMXRT", "0x70030000", "Sim41213_IMXRT.sim", "0x70040000", "0x70030200", "web_files_io_link_imxrt.bin",
             "0x703C0000", "bank1_IMXRT.bin", "0x70030800", "bank2_IMXRT.bin", "0x70240000", "bank3_IMXRT.bin",
             "0x70260000"},
        };
        for (const TProc &p : procs) {
            ops.clear();
            if (firmware) {
                TOperation f = op(fwf(p.firmware), p.fw_start, "1", "1", p.fw_css, "0x02");
                // Only the processor firmware image has internal_data cleared; its web pages and
                // bank operations keep what Job_Operation sets.
                f.internal_data = false;
                ops << f;
                ops << op(fwf(p.web), p.web_start, "1", "0", "0x07A00", "0x02");
            }
            if (config) {
                ops << op(bank(p.bank1), p.bank1_start, "2", "0", "0x50100", "0x0B");
                ops << op(bank(p.bank2), p.bank2_start, "2", "0", "0x50100", "0x0B");
                if (dt == Edition::MQTT)
                    ops << op(bank(p.bank3), p.bank3_start, "2", "0", "0x07A00", "0x02");
            }
            w.writeStartElement(QLatin1String(p.tag));
            text_element(w, "Address_Protection", QLatin1String(p.protection));
            write_operations(w, ops, in.read_back);
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    w.writeEndDocument();
    // Any writer error discards the whole document. The caller gets an empty array and, when it
    // asked for one, the writer's error text.
    if (!w.Ok()) {
        if (error)
            *error = w.Error_Text();
        return QByteArray();
    }
    return out;
}

bool Write_Update_Job(const QString &path, const TUpdate_Job_Input &in, QString *error)
{
    const QByteArray data = Compile_Update_Job(in, error);
    // An empty result only comes from a failed compile, which has already put its reason in error,
    // so nothing is saved.
    if (data.isEmpty())
        return false;
    return Save_File_Atomic(path, data, true, error);
}
