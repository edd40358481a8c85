#pragma once
// A configuration folder with the EtherCAT files the variable and group
// editors write, for the image section and ESI tests, and the schema check
// of ESI files.
#include <QByteArray>
#include <QList>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

// The ETG schema of ESI files in the corpus; empty when the corpus is absent.
inline QString Schema()
{
    const QString corpus = Corpus_Dir();
    return corpus.isEmpty() ? QString() : corpus + QStringLiteral("/schemas/esi/v1.17/EtherCATInfo.xsd");
}

// xmllint's verdict on a file against the ETG schema; empty when valid or
// when the corpus is absent.
inline QString Schema_Errors(const QString &file)
{
    if (Schema().isEmpty())
        return QString();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), Schema(), file});
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmllint did not run: ") + p.errorString();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

class EtherCAT_Project {
public:
    EtherCAT_Project()
    {
        Project_Name = QStringLiteral("P1");
        Project_Path = dir.path() + QStringLiteral("/PROJECTS/P1");
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        EtherCAT_Slave_File = Project_Path + QStringLiteral("/EtherCAT_Slave.xml");
        EtherCAT_Slave_Group_File = Project_Path + QStringLiteral("/EtherCAT_Slave_Group.xml");
    }
    ~EtherCAT_Project()
    {
        Project_Name.clear();
        Project_Path.clear();
        ParGen_File.clear();
        IOLink_SetAccess_File.clear();
        EtherCAT_Slave_File.clear();
        EtherCAT_Slave_Group_File.clear();
    }

    // Writes EtherCAT_Slave.xml as the variable editor does; each row is its
    // attribute list ("Enable=\"Y\" Type=\"Bool\" ...").
    bool Variables(const QList<QByteArray> &s2m, const QList<QByteArray> &m2s = {})
    {
        QByteArray x = "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>";
        for (const QByteArray &r : s2m)
            x += "<row " + r + "/>";
        x += "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>";
        for (const QByteArray &r : m2s)
            x += "<row " + r + "/>";
        x += "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.006-->";
        return Write_Test_File(EtherCAT_Slave_File, x);
    }

    // Writes EtherCAT_Slave_Group.xml; each group "name:count".
    bool Groups(const QStringList &s2m, const QStringList &m2s = {})
    {
        auto rows = [](const QStringList &groups) {
            QByteArray x;
            for (const QString &g : groups) {
                const QStringList p = g.split(QLatin1Char(':'));
                x += "<row Group_Name=\"" + p[0].toUtf8() + "\" Num_Variables=\"" + p.value(1).toUtf8()
                     + "\" Mnemonic=\"\"/>";
            }
            return x;
        };
        return Write_Test_File(EtherCAT_Slave_Group_File,
                               "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>" + rows(s2m)
                                       + "</Slave_to_Master><Master_to_Slave>" + rows(m2s)
                                       + "</Master_to_Slave></PROFINET_Master_to_Modbus_TCP_Master>"
                                         "<!--SW_VERSION = 1.006-->");
    }

    bool ParGen(const QByteArray &elements)
    {
        return Write_Test_File(ParGen_File, "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.000-->");
    }

    TempProgramDir dir;
};

// One variable row of the variable editor.
inline QByteArray Var(const char *type, const char *name = "", const char *init = "", const char *length = nullptr,
                      const char *enable = "Y")
{
    QByteArray len = length ? QByteArray(length) : QByteArray();
    if (!length) {
        const QByteArray t(type);
        len = t == "Int16" || t == "UInt16"                     ? "2"
              : t == "Int32" || t == "UInt32" || t == "Float32" ? "4"
              : t == "Array" || t == "String"                   ? "10"
                                                                : "1";
    }
    return QByteArray("Enable=\"") + enable + "\" Type=\"" + type + "\" Length=\"" + len + "\" Name=\"" + name
           + "\" InitValue=\"" + init + "\" Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"";
}

// n variable rows of one type, named V0, V1, ...
inline QList<QByteArray> Many(const char *type, int n)
{
    QList<QByteArray> rows;
    for (int i = 0; i < n; ++i)
        rows << Var(type, QByteArray("V").append(QByteArray::number(i)).constData());
    return rows;
}
