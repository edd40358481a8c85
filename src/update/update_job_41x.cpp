/*
 * Builds the IO-Link master family's update job from the dialog's entries and from model and
 * protocol codes read from the configuration's ParGen.xml. Read_Configuration_41X fills a
 * TMaster_Configuration, and Master_Job_Bank_Files turns its protocol codes into the list of bank
 * files. Compile_Update_Job_41X walks a fixed three-row processor table. It writes the main
 * processor's operations directly in the root and each other processor's in its own section.
 * Write_Update_Job_41X runs these steps in that order and hands the bytes to Save_Job_File.
 */
#include "update/update_job_41x.h"

#include "common/code_tables.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"


bool Read_Configuration_41X(int device_type, int &Device, int &Protocol, int &IIoTProt, QString *error)
{
    // Cleared first so that a true result never carries a reason left over from an earlier call.
    if (error)
        error->clear();
    if (!Is_Master_Family(device_type))
        return true;
    ParGen_Reader pargen;
    bool present = false;
    if (!pargen.Load_Configuration(&present, error))
        return false;
    if (!present)
        return true;
    // A missing element gives 0, not the parameters form's default choice.
    auto text = [&](const char *name) { return pargen.Find(QLatin1String(name)).value_or(QString()); };
    Device = Get_Master_Model_Index(text(PG::Select_Device_Select_Device));
    Protocol = Get_Fieldbus_Protocol_Code(text(PG::Select_Protocol_Select_Protocol));
    IIoTProt = Get_IIoT_Protocol_Code(text(PG::Select_IIoT_Protocol_Select_IIoT_Protocol));
    return true;
}

QString Master_Protection_Code(int model_index)
{
    // Indices pair up, an even index sharing its code with the next odd one. Example: 4 and 5 both
    // give "0x52E", while 0, 1 and anything outside 2..7 reach the default.
    switch (model_index) {
    case 2:
    case 3: return QStringLiteral("0x52D");
    case 4:
    case 5: return QStringLiteral("0x52E");
    case 6:
    case 7: return QStringLiteral("0x52F");
    default: return QStringLiteral("0x52C");
    }
}

QString Master_Job_Title(int device_type)
{
    // Only the private edition has a fixed title; every other device type, master or not, gets the
    // maker host's title.
    if (device_type == Edition::IOLink_Master_Private)
        return QStringLiteral("Kelmor - P-NOVA Ethernet Update");
    return Maker_Web_Host + QStringLiteral(" - QS41X Ethernet Update");
}

QVector<TBank_File> Master_Job_Bank_Files(int protocol, int iiot_protocol)
{
    QVector<TBank_File> files;
    // Example: protocol 4 with IIoT 2 gives banks 1, 2, 3 and 4 for each of the three variants,
    // twelve entries in all. Protocol 1 with IIoT 0 gives six entries.
    for (Bank_Variant v : {Bank_Variant::Main, Bank_Variant::STM32, Bank_Variant::IMXRT}) {
        files.push_back({v, 1});
        files.push_back({v, 2});
        if (protocol == 4)
            files.push_back({v, 3});
        if (iiot_protocol >= 1 && iiot_protocol <= 3)
            files.push_back({v, 4});
    }
    return files;
}

QByteArray Compile_Update_Job_41X(const TUpdate_Job_Input &in, const TMaster_Configuration &conf, QString *error)
{
    const bool firmware = in.option == Update_Firmware_And_Configuration || in.option == Update_Firmware;
    const bool config = in.option == Update_Firmware_And_Configuration || in.option == Update_Configuration;
    // A fieldbus code of 4 switches every processor to its E firmware image at once.
    const bool e_image = conf.Protocol == 4;
    const QString bin = Path_Join(in.project_path, QStringLiteral("bin"));

    // Per processor: its section, firmware and web pages images, and the
    // device addresses of the images and banks 1 to 4.
    struct TProc {
        Bank_Variant variant;
        const char *tag; // nullptr: the default processor's list in the root
        const char *protection;
        // firmware_m is used unless e_image is set, then firmware_e; fw_css goes where
        // Job_Operation takes the firmware operation's address field.
        const char *firmware_m, *firmware_e, *fw_start, *fw_css;
        const char *web, *web_start;
        // Indexed by bank number minus one, so bank 1 uses element 0 and bank 4 element 3.
        const char *bank_start[4];
    };
    // clang-format off
    static const TProc procs[] = {
        {Bank_Variant::Main, nullptr, nullptr, "Sim41XxMx.sim", "Sim41XxEx.sim", "0x8000", "0x07A00",
         "web_files_io_link.bin", "0xC0000", {"0x07000", "0x80000", "0xA0000", "0xB0000"}},
        {Bank_Variant::STM32, "STM32", "0x08020000", "Sim41XxMx_STM32.sim", "Sim41XxEx_STM32.sim", "0x08040000",
         "0x08020200", "web_files_io_link_stm32.bin", "0x081C0000",
         {"0x08020800", "0x080E0000", "0x08100000", "0x08120000"}},
        {Bank_Variant::IMXRT, "IMXRT", "0x70030000", "Sim41XxMx_IMXRT.sim", "Sim41XxEx_IMXRT.sim", "0x70040000",
         "0x70030200", "web_files_io_link_imxrt.bin", "0x703C0000",
         {"0x70030800", "0x70240000", "0x70260000", "0x70280000"}},
    };
    // clang-format on
    const QVector<TBank_File> banks = Master_Job_Bank_Files(conf.Protocol, conf.IIoTProt);

    QByteArray out;
    TXml_Writer w(&out);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("Ethernet_Update"));
    Write_Job_Text(w, "Version", QStringLiteral("1000"));
    Write_Job_Text(w, "Title", Master_Job_Title(in.device_type));
    QStringList ip = in.ip;
    while (ip.size() < 4)
        ip << QString();
    Write_Job_Text(w, "IP_Address_Dev", ip.mid(0, 4).join(QLatin1Char('.')));
    Write_Job_Text(w, "Application_Port", QStringLiteral("5000"));
    Write_Job_Text(w, "Boot_Port", QStringLiteral("2008"));
    Write_Job_Text(w, "Boot_Port_Sec", QStringLiteral("2007"));
    Write_Job_Text(w, "Address_Protection", QStringLiteral("0x07800"));
    w.writeStartElement(QStringLiteral("Protections"));
    Write_Job_Text(w, "Protection", Master_Protection_Code(conf.Device));
    w.writeEndElement();

    // Each processor builds a fresh list. The order of procs fixes the document's order: root
    // operations first, then the STM32 section, then the IMXRT section.
    for (const TProc &p : procs) {
        QVector<TJob_Operation> ops;
        if (firmware) {
            ops << Job_Operation(Path_Join(in.firmware_path, QLatin1String(e_image ? p.firmware_e : p.firmware_m)),
                                 p.fw_start, "1", "1", p.fw_css);
            ops << Job_Operation(Path_Join(in.firmware_path, QLatin1String(p.web)), p.web_start, "1", "0", "0x07A00");
        }
        if (config) {
            // Bank files are filtered by variant, so each processor gets only its own banks, in
            // the order Master_Job_Bank_Files produced them.
            for (const TBank_File &b : banks)
                if (b.variant == p.variant)
                    ops << Job_Operation(Path_Join(bin, Bank_File_Name(b.variant, b.bank)), p.bank_start[b.bank - 1],
                                         "2", "0", "0x07A00");
        }
        // The main row has no tag, so its operations go directly into the root, with no section
        // and no Address_Protection of their own.
        if (p.tag) {
            w.writeStartElement(QLatin1String(p.tag));
            Write_Job_Text(w, "Address_Protection", QLatin1String(p.protection));
        }
        Write_Job_Operations(w, ops, in.read_back);
        if (p.tag)
            w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // A text XML cannot hold: no damaged job.
    if (!w.Ok()) {
        if (error)
            *error = w.Error_Text();
        return QByteArray();
    }
    return out;
}

bool Write_Update_Job_41X(const QString &path, const TUpdate_Job_Input &in, QString *error)
{
    // conf starts at all zeros, so a non-master edition or an absent ParGen.xml compiles with
    // model 0 and no protocols.
    TMaster_Configuration conf;
    if (!Read_Configuration_41X(in.device_type, conf.Device, conf.Protocol, conf.IIoTProt, error))
        return false;
    QString why;
    const QByteArray job = Compile_Update_Job_41X(in, conf, &why);
    // The compile reason travels with the bytes, which are empty when the compile failed.
    return Save_Job_File(path, job, error, why);
}
