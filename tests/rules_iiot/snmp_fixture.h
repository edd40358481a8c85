#pragma once
// A configuration folder with SNMP_Trap.xml as the SNMP editor writes it,
// and crafted files the editor's checks refuse, for the editor, image
// section and MIB tests.
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

#include "common/lang_texts.h"
#include "common/rule_file.h"
#include "common/ucomon.h"
#include "rules_iiot/snmp_trap_file.h"
#include "support/test_env.h"
#include "support/test_files.h"

// SNMP_Trap.xml with these row elements; each row is its attribute list
// ("Enable=\"Y\" Type=\"Int\" ...").
inline QByteArray SNMP_Trap_Xml(const QList<QByteArray> &read, const QList<QByteArray> &write)
{
    QByteArray x = "<SNMP_Trap><SNMP_Trap_Read>";
    for (const QByteArray &r : read)
        x += "<row " + r + "/>";
    x += "</SNMP_Trap_Read><SNMP_Trap_Write>";
    for (const QByteArray &r : write)
        x += "<row " + r + "/>";
    return x + "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->";
}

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

    // Writes SNMP_Trap.xml (SNMP_Trap_Xml).
    bool Rows(const QList<QByteArray> &read, const QList<QByteArray> &write = {})
    {
        return Write_Test_File(SNMP_Trap_File, SNMP_Trap_Xml(read, write));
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

// An entry's 48 bytes as the firmware reads them.
inline QByteArray SNMP_Entry(quint16 position, quint16 bit, quint16 numbits, quint8 conversion, quint8 flags,
                             quint32 time, const QByteArray &community, const QByteArray &description, quint32 ip)
{
    QByteArray e(48, '\0');
    qToLittleEndian<quint16>(position, e.data());
    qToLittleEndian<quint16>(bit, e.data() + 2);
    qToLittleEndian<quint16>(numbits, e.data() + 4);
    e[6] = char(conversion);
    e[7] = char(flags);
    qToLittleEndian<quint32>(time, e.data() + 8);
    e.replace(12, community.size(), community);
    e.replace(28, description.size(), description);
    qToLittleEndian<quint32>(ip, e.data() + 44);
    return e;
}

// Crafted files, as a user or an older version could write them by hand,
// that the editor's checks refuse: the editor shows its message at OK
// ("Error row ", the row and the check's text, or the check's text alone
// for a failure that names no row). The image section takes them as they
// stand. The MIB writer refuses those whose descriptions a MIB reader cannot
// take as names (`mib`: what its message says after the file's name; empty
// when it writes the module).
struct SNMP_Crafted {
    QList<QByteArray> read;
    QList<QByteArray> write;
    int row; // 0: the failure names no row
    int text_id;
    QString mib{};
};

// The message of a crafted case, as the editor shows it.
inline QString SNMP_Crafted_Message(const SNMP_Crafted &c)
{
    TRule_Failure f;
    f.row = c.row;
    f.text_id = c.text_id;
    f.no_row = c.row == 0;
    return Rule_Failure_Message(Txt_SNMP_Error_Row, f);
}

inline QList<QPair<QByteArray, SNMP_Crafted>> SNMP_Crafted_Cases()
{
    const auto r = [](const QByteArray &description) { return SNMP_Row(true, {{"Description", description}}); };
    const auto w = [](const QByteArray &description) { return SNMP_Row(false, {{"Description", description}}); };
    // The MIB writer refuses with the editor's message.
    const auto named = [](SNMP_Crafted c) {
        c.mib = QStringLiteral(": ") + SNMP_Crafted_Message(c);
        return c;
    };
    // The MIB writer refuses a description of two variables, naming both.
    const auto taken = [](SNMP_Crafted c, const QString &section, int row, const QString &description,
                          const QString &first_section, int first_row) {
        c.mib = LT(4010).arg(QString(), section).arg(row).arg(description, first_section).arg(first_row);
        return c;
    };
    const QString R = SNMP_Names::Read_Section, W = SNMP_Names::Write_Section;
    QList<QPair<QByteArray, SNMP_Crafted>> cases = {
            {"description a\"b c", named({{r("a&quot;b c")}, {}, 1, 3277})},
            {"description my var", named({{}, {w("first"), w("my var")}, 2, 3279})},
            {"description Temp", named({{r("Temp")}, {}, 1, 3277})},
            {"description 1abc", named({{r("1abc")}, {}, 1, 3277})},
            {"description a-b", named({{}, {w("a-b")}, 1, 3279})},
            {"description accented", named({{r("temp\xc3\xa9")}, {}, 1, 3277})},
            // Characters beyond one byte: the image section refuses them too.
            {"description Windows-1252 lacks",
             {{r("t\xe2\x82\xac\xe6\xb8\xa9")}, {}, 1, 3277, LT(3299).arg(QString(), R).arg(1).arg("Description")}},
            {"temp1 in both tables", taken({{r("temp1")}, {w("temp1")}, 0, 3280}, W, 1, "temp1", R, 1)},
            {"temp1 twice in the read table",
             taken({{r("temp1"), r("other"), r("temp1")}, {}, 0, 3280}, R, 3, "temp1", R, 1)},
            // The module names them bufferinval1 and bufferoutval1.
            {"two empty descriptions", {{r("")}, {w("")}, 0, 3280}},
            {"a name the module defines", named({{r("first"), r("bufferinval2")}, {}, 2, 3287})},
            {"a trap's name in the write table", named({{}, {w("trapval1")}, 1, 3288})},
            {"community with a hyphen", {{SNMP_Row(true, {{"Community_Name", "pub-lic"}})}, {}, 1, 3276}},
            {"type missing", {{SNMP_Row(true, {{"Type", SNMP_Missing}})}, {}, 1, 3261}},
            {"string start bit 3", {{}, {SNMP_Row(false, {{"Type", "String"}, {"Bit", "3"}})}, 1, 3272}},
            {"on timer without a time", {{SNMP_Row(true, {{"On_Timer", "Y"}})}, {}, 1, 3262}},
            {"address of three parts", {{SNMP_Row(true, {{"IP_Address", "192.168.1"}})}, {}, 1, 3268}},
            {"conversion empty", {{}, {SNMP_Row(false, {{"Conversion", ""}})}, 1, 3286}},
            // Disabled rows are not checked; the row is the element's place.
            {"after disabled rows", named({{SNMP_Row(true, {{"Enable", "N"}}),
                                            SNMP_Row(true, {{"Enable", "n"}, {"Description", "Bad one"}}), r("my var")},
                                           {},
                                           3,
                                           3277})},
    };
    // Words a MIB reader reserves: a module naming a variable so does not
    // load at all.
    for (const QByteArray word : {"current", "deprecated", "obsolete", "mandatory", "optional"}) {
        cases.append({"reserved word " + word + " (read)", named({{r("in1"), r(word)}, {}, 2, 3297})});
        cases.append({"reserved word " + word + " (write)", named({{r("in1")}, {w(word)}, 1, 3298})});
    }
    return cases;
}

Q_DECLARE_METATYPE(SNMP_Crafted)
