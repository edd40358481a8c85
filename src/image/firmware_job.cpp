/*
 * Builds the XML job that tells the updater to write a firmware file into an IO-Link device, and
 * saves it. Compile_XML_IO_LINK_Firmware_Update first refuses any name that is not a bare file
 * name. It then joins the name onto FW_Download_Path, builds the bytes with IO_Link_Firmware_Job
 * and hands them to Save_Job_File. The job builder streams the root fields, then one operation
 * list for each processor entry, and returns nothing when the writer reports a failure.
 */
#include "image/firmware_job.h"
#include "image/job_file.h"

#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

#include <QCoreApplication>

QByteArray IO_Link_Firmware_Job(const QString &ip, int channel_item, const QString &firmware_file, QString *error)
{
    // One firmware operation per processor, differing only in where it goes.
    struct TProc {
        // A null tag writes the operations straight under the root element, with no wrapping
        // element and no protection of its own.
        const char *tag;        // nullptr: the default processor's list in the root
        const char *protection; // the section's Address_Protection
        const char *start;
        const char *address_css;
    };
    static const TProc procs[] = {
            {nullptr, nullptr, "0x8000", "0x07A00"},
            {"STM32", "0x08020000", "0x08040000", "0x08020200"},
            {"IMXRT", "0x70030000", "0x70040000", "0x70030200"},
    };
    // Every processor gets the same single operation. Only its start and address come from the
    // entry, and both ports are forced to "5000".
    auto operations = [&](const TProc &p) {
        TJob_Operation o = Job_Operation(firmware_file, p.start, "1", "1", p.address_css);
        o.port = QStringLiteral("5000");
        o.port_sec = QStringLiteral("5000");
        return QVector<TJob_Operation>{o};
    };

    QByteArray out;
    TXml_Writer w(&out);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("Ethernet_Update"));
    Write_Job_Text(w, "Version", QStringLiteral("1000"));
    Write_Job_Text(w, "Title", Maker_Web_Host + QStringLiteral(" - IO-Link Ethernet Update"));
    Write_Job_Text(w, "IP_Address_Dev", ip);
    Write_Job_Text(w, "Application_Port", QStringLiteral("5000"));
    Write_Job_Text(w, "Boot_Port", QStringLiteral("5000"));
    Write_Job_Text(w, "Boot_Port_Sec", QStringLiteral("5000"));
    Write_Job_Text(w, "Address_Protection", QStringLiteral("0x07800"));
    Write_Job_Text(w, "Enable_Update_IO_Link_Device", QStringLiteral("1"));
    // Item index 0 becomes channel "1", and -1 (no item) becomes "0".
    Write_Job_Text(w, "IO_Link_Update_Channel", QString::number(channel_item + 1));
    w.writeStartElement(QStringLiteral("Protections"));
    Write_Job_Text(w, "Protection", QStringLiteral("0x531"));
    w.writeEndElement();
    // The entry order fixes the XML order: the default list first, then the STM32 and IMXRT
    // elements.
    for (const TProc &p : procs) {
        if (p.tag) {
            w.writeStartElement(QLatin1String(p.tag));
            Write_Job_Text(w, "Address_Protection", QLatin1String(p.protection));
        }
        Write_Job_Operations(w, operations(p), true, false);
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

bool Compile_XML_IO_LINK_Firmware_Update(const QString &FW_filename, const QString &IP_Address_Device, int channel_item,
                                         QString *error)
{
    // Checking the name before the join keeps the path inside FW_Download_Path.
    if (!Is_Bare_Name(FW_filename)) {
        if (error)
            *error = QCoreApplication::translate("firmware_job", "Not a plain file name for the firmware: \"%1\"")
                             .arg(FW_filename);
        return false;
    }
    const QString file = Path_Join(FW_Download_Path, FW_filename);
    QString why;
    const QByteArray job = IO_Link_Firmware_Job(IP_Address_Device, channel_item, file, &why);
    // job is empty when building failed; why carries that reason along to Save_Job_File.
    return Save_Job_File(Update_Job_Path(), job, error, why);
}

// The edition is fixed here and does not follow Device_Type.
QString IO_Link_Firmware_Updater_Program() { return Updater_Program(Edition::IOLink_Master); }
