#pragma once
// A configuration folder with SNMP_Trap.xml as the SNMP editor writes it,
// for the image section and MIB tests.
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QString>

#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

class SNMP_Project {
public:
    SNMP_Project()
    {
        Project_Name = QStringLiteral("P1");
        Project_Path = dir.path() + QStringLiteral("/PROJECTS/P1");
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        SNMP_Trap_File = Project_Path + QStringLiteral("/SNMP_Trap.xml");
    }
    ~SNMP_Project()
    {
        Project_Name.clear();
        Project_Path.clear();
        ParGen_File.clear();
        IOLink_SetAccess_File.clear();
        SNMP_Trap_File.clear();
    }

    // Writes SNMP_Trap.xml; each row is its attribute list
    // ("Enable=\"Y\" Type=\"Int\" ...").
    bool Rows(const QList<QByteArray> &read, const QList<QByteArray> &write = {})
    {
        QByteArray x = "<SNMP_Trap><SNMP_Trap_Read>";
        for (const QByteArray &r : read)
            x += "<row " + r + "/>";
        x += "</SNMP_Trap_Read><SNMP_Trap_Write>";
        for (const QByteArray &r : write)
            x += "<row " + r + "/>";
        x += "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";
        return Write_Test_File(SNMP_Trap_File, x);
    }

    TempProgramDir dir;
};

// Attribute changes of a row: a value replaces the default, SNMP_Missing
// leaves the attribute out, a name that is not a default one is appended.
using SNMP_Attrs = QList<QPair<QByteArray, QByteArray>>;
inline const QByteArray SNMP_Missing = QByteArrayLiteral("\x01missing");

// A row as the editor saves it (read table, or write table when !read): an
// enabled Int row of 8 bits at position 0 with the community name "Public".
inline QByteArray SNMP_Row(bool read, const SNMP_Attrs &changes = {})
{
    SNMP_Attrs a;
    if (read)
        a = {{"Enable", "Y"},        {"Community_Name", "Public"},
             {"Type", "Int"},        {"On_Change", "N"},
             {"On_Command", "N"},    {"On_Timer", "N"},
             {"Time", ""},           {"Position", "0"},
             {"Bit", "0"},           {"NumBits", "8"},
             {"Description", ""},    {"IP_Address", "192.168.1.125"},
             {"Conversion", "None"}, {"Mnemonic", ""}};
    else
        a = {{"Enable", "Y"},  {"Community_Name", "Public"}, {"Type", "Int"},        {"Position", "0"}, {"Bit", "0"},
             {"NumBits", "8"}, {"Description", ""},          {"Conversion", "None"}, {"Mnemonic", ""}};
    for (const auto &c : changes) {
        bool found = false;
        for (auto &d : a)
            if (d.first == c.first) {
                d.second = c.second;
                found = true;
            }
        if (!found)
            a << c;
    }
    QByteArray x;
    for (const auto &d : a)
        if (d.second != SNMP_Missing)
            x += d.first + "=\"" + d.second + "\" ";
    return x;
}
