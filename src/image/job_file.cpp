/*
 * Builds and checks the updater's job file. Job_Operation fills a TJob_Operation from fixed texts,
 * Write_Job_Operations streams a list of them through a TXml_Writer, and Save_Job_File parses the
 * resulting bytes before storing them. Job_Missing_Images reads a stored job back and reports the
 * program images it names that are absent. Update_Job_Path and Updater_Program locate the job and
 * the program that runs it.
 */
#include "image/job_file.h"

#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

// Only the six given texts are set; port, port_sec and the internal-data group keep the struct's
// defaults, so every operation built here carries the same ports and WID values.
TJob_Operation Job_Operation(const QString &file, const char *start, const char *bank_type, const char *write_css,
                             const char *address_css, const char *command_css)
{
    TJob_Operation o;
    o.file = file;
    o.start = QLatin1String(start);
    o.bank_type = QLatin1String(bank_type);
    o.write_css = QLatin1String(write_css);
    o.address_css = QLatin1String(address_css);
    o.command_css = QLatin1String(command_css);
    return o;
}

void Write_Job_Text(TXml_Writer &w, const char *name, const QString &text)
{
    w.writeTextElement(QLatin1String(name), text);
}

void Write_Job_Operations(TXml_Writer &w, const QVector<TJob_Operation> &ops, bool read_back,
                          bool go_to_app_after_last)
{
    w.writeStartElement(QStringLiteral("Operations"));
    // Every operation's elements are written in the same order, and empty texts still produce an
    // element, so Ope_Protection_Enabled and Ope_IP_Address are always present and empty.
    for (int i = 0; i < ops.size(); ++i) {
        const TJob_Operation &o = ops[i];
        w.writeStartElement(QStringLiteral("Operation"));
        Write_Job_Text(w, "Ope_Protection_Enabled", QString());
        Write_Job_Text(w, "Ope_GoToBoot_Before", QStringLiteral("0"));
        Write_Job_Text(w, "Ope_GoToApp_Before", QStringLiteral("0"));
        Write_Job_Text(w, "Ope_IP_Address", QString());
        Write_Job_Text(w, "Ope_Port", o.port);
        Write_Job_Text(w, "Ope_Port_Sec", o.port_sec);
        Write_Job_Text(w, "Ope_Erase_Memory", QStringLiteral("0"));
        Write_Job_Text(w, "Ope_FileName", o.file);
        Write_Job_Text(w, "Ope_Start_Address", o.start);
        Write_Job_Text(w, "Ope_Memory_Type", QStringLiteral("0"));
        Write_Job_Text(w, "Ope_Bank_Type", o.bank_type);
        Write_Job_Text(w, "Ope_Read_Back", read_back ? QStringLiteral("1") : QStringLiteral("0"));
        Write_Job_Text(w, "Ope_Write_CSS", o.write_css);
        Write_Job_Text(w, "Ope_Address_CSS", o.address_css);
        Write_Job_Text(w, "Ope_Command_CSS", o.command_css);
        // With internal_data false the four WID elements are left out entirely rather than written
        // empty.
        if (o.internal_data) {
            Write_Job_Text(w, "Ope_Write_Internal_Data", QStringLiteral("0"));
            Write_Job_Text(w, "Ope_WID_Address", o.wid_address);
            Write_Job_Text(w, "Ope_WID_Command", o.wid_command);
            Write_Job_Text(w, "Ope_WID_Data", o.wid_data);
        }
        // Example: three operations with go_to_app_after_last set give "0", "0", "1"; with it
        // cleared all three are "0".
        const bool last = go_to_app_after_last && i == ops.size() - 1;
        Write_Job_Text(w, "Ope_GoToApp_After", last ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeEndElement();
    }
    w.writeEndElement();
}

QStringList Job_Missing_Images(const QString &path)
{
    QStringList missing;
    QDomDocument doc;
    // A job that cannot be loaded gives an empty list, the same answer as a job whose images are
    // all present.
    if (!Load_Xml_File(path, doc))
        return missing;
    const QDomNodeList ops = doc.documentElement().elementsByTagName(QStringLiteral("Operation"));
    for (int i = 0; i < ops.size(); ++i) {
        const QDomElement o = ops.at(i).toElement();
        // Only bank type exactly "1" is checked; configuration-bank files ("2") and operations
        // without the element are skipped.
        if (o.firstChildElement(QStringLiteral("Ope_Bank_Type")).text() != QLatin1String("1"))
            continue;
        const QString file = o.firstChildElement(QStringLiteral("Ope_FileName")).text();
        // A file named by several operations is reported once, at its first position; a relative
        // name is tested against the process's current directory.
        if (!QFileInfo(file).isFile() && !missing.contains(file))
            missing << file;
    }
    return missing;
}

bool Save_Job_File(const QString &path, const QByteArray &job, QString *error, const QString &writer_error)
{
    QDomDocument doc;
    QString why;
    // The job is parsed before anything is written, so an empty or malformed job never replaces an
    // existing file at path.
    bool ok = !job.isEmpty();
    if (!ok)
        why = !writer_error.isEmpty()
                      ? writer_error
                      : QCoreApplication::translate("job_file", "a text of the job cannot be written as XML");
    else
        ok = Parse_Xml(job, doc, &why);
    if (!ok) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
        return false;
    }
    if (!Save_File_Atomic(path, job, true, &why)) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
        return false;
    }
    return true;
}

QString Update_Job_Path() { return Path_Join(Exe_Path, QStringLiteral("Ethernet_Update.xml")); }

QString Updater_Program(int device_type)
{
    // A set variable is used as given, with no check that the program exists.
    const QByteArray over = qgetenv("CONFIGURATOR_UPDATER");
    if (!over.isEmpty())
        return QString::fromLocal8Bit(over);
    // The updaters come with the program: they lie beside it, not in the
    // user's data folder.
    return Path_Join(Program_Folder(), device_type == Edition::IOLink_Master_Private
                                               ? QStringLiteral("Ethernet_Update_Kelmor.exe")
                                               : QStringLiteral("Ethernet_Update.exe"));
}
