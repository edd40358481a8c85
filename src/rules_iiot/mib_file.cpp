/*
 * Builds the SNMP MIB module from the SNMP trap file. Load_MIB_Data reads the enabled variables,
 * checks that their descriptions are valid and unique names, and fills the shared description
 * lists and the two Is_Int arrays. MIB_Lines renders the module only from those globals, so a load
 * must come before it. Write_MIB_File checks the list lengths, encodes each line to Windows-1252
 * with a round-trip check, and saves atomically. TMIB_File_Writer::Write chains target check, load
 * and write, so every written module reflects the file as it is at that moment.
 */
#include "rules_iiot/mib_file.h"

#include "common/lang_texts.h"
#include "common/maker_constants.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "rules_iiot/snmp_trap_file.h"

#include <QDir>
#include <QHash>
#include <QPair>
#include <QStringDecoder>
#include <QStringEncoder>

// Zero at start; each load sets only as many entries as it has variables. Entries past the lists
// keep older values, and MIB_Lines reads none of them.
std::array<quint8, MIB_Max_Variables> SNMP_Read_Is_Int{};
std::array<quint8, MIB_Max_Variables> SNMP_Write_Is_Int{};

namespace {

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Name of a variable: its description, or the fallback and its index.
QString Variable_Name(const QString &description, const char *fallback, int index)
{
    // An empty description at index 3 of the read table gives "bufferinval3".
    return description.isEmpty() ? QLatin1String(fallback) + QString::number(index) : description;
}

// Load_Section stores only 0 or 1, so only 1 gives INTEGER.
QString Syntax(quint8 is_int) { return is_int == 1 ? QStringLiteral("INTEGER") : QStringLiteral("OCTET STRING"); }

constexpr int Txt_Name_Taken = 4010; // file, section, row, description, section, row

// The names the module gives the variables: a description must be a name a
// MIB reader takes (the editor's check of descriptions: a lower-case letter
// first, then letters and digits, no name the module defines, no reserved
// word), and no two may be equal. An empty description takes the module's
// own name, with the variable's index. False with the message naming the
// file, the table, the row and the reason.
bool Check_Names(const QVector<TSNMP_Variable> &read, const QVector<TSNMP_Variable> &write, QString *error)
{
    // The path in the platform's separators, as shown in every message of this check.
    const QString file = QDir::toNativeSeparators(SNMP_Trap_File);
    const QVector<TSNMP_Variable> *tables[2] = {&read, &write};
    const QString sections[2] = {SNMP_Names::Read_Section, SNMP_Names::Write_Section};
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // First pass: every description in both tables is checked against the editor's rules before
    // any duplicate is looked for. The first failing row (read table first) gives the message,
    // worded as the editor's row error.
    for (int t = 0; t < 2; ++t)
        for (const TSNMP_Variable &v : *tables[t])
            if (const int id = SNMP_Description_Failure(v.description, t == 0)) {
                TRule_Failure f;
                f.row = v.row;
                f.text_id = id;
                return fail(file + QStringLiteral(": ") + Rule_Failure_Message(Txt_SNMP_Error_Row, f));
            }
    // Second pass: the first table and row of each description is recorded; a later equal
    // description, in either table, fails naming both places. For example, write row 2 "temp"
    // after read row 4 "temp" names write row 2 and then read row 4. Matching is exact and
    // case-sensitive. Empty descriptions are skipped, because their fallback names differ by
    // index.
    QHash<QString, QPair<int, int>> named; // description -> table, row
    for (int t = 0; t < 2; ++t)
        for (const TSNMP_Variable &v : *tables[t]) {
            if (v.description.isEmpty())
                continue;
            const auto first = named.constFind(v.description);
            if (first != named.constEnd())
                return fail(LT(Txt_Name_Taken)
                                    .arg(file, sections[t], QString::number(v.row), v.description,
                                         sections[first->first], QString::number(first->second)));
            named.insert(v.description, {t, v.row});
        }
    return true;
}

// Fills one list and its Is_Int array from the variables of a table.
void Load_Section(const QVector<TSNMP_Variable> &variables, QStringList &descriptions,
                  std::array<quint8, MIB_Max_Variables> &is_int)
{
    // The k-th variable, in enabled-row order, becomes index k + 1 in the module; at most
    // MIB_Max_Variables are taken.
    for (int k = 0; k < variables.size() && k < MIB_Max_Variables; ++k) {
        descriptions << variables.at(k).description;
        is_int[size_t(k)] = variables.at(k).is_int ? 1 : 0;
    }
}

} // namespace

TDescription_File_Spec TMIB_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("Management Information Base (*.mib)");
    s.default_suffix = QStringLiteral("mib");
    s.overwrite_question = 1505;
    return s;
}

bool TMIB_File_Writer::Write(const QString &path, QString *error) const
{
    // Short-circuits in order: a refused target skips loading, and a failed load writes nothing.
    return Description_Target_Allowed(path, error) && Load_MIB_Data(error) && Write_MIB_File(path, error);
}

const TDescription_File_Writer &MIB_File_Writer()
{
    // Built once, on the first call; every caller gets the same object.
    static const TMIB_File_Writer writer;
    return writer;
}

// Errors are dropped; only the result tells success.
bool Create_MIB_File(const QString &file_name) { return MIB_File_Writer().Write(file_name, nullptr); }

bool Load_MIB_Data(QString *error)
{
    // Cleared before reading, so any failure below leaves both lists empty.
    SNMP_Read_Descriptions.clear();
    SNMP_Write_Descriptions.clear();
    QVector<TSNMP_Variable> read, write;
    if (!Load_SNMP_Variables(SNMP_Trap_File, read, write, error) || !Check_Names(read, write, error))
        return false;
    Load_Section(read, SNMP_Read_Descriptions, SNMP_Read_Is_Int);
    Load_Section(write, SNMP_Write_Descriptions, SNMP_Write_Is_Int);
    return true;
}

QStringList MIB_Lines()
{
    QStringList l;
    const QString in = Blanks(4), in9 = Blanks(9);
    // The fixed head of the module; the maker's organization, contact and enterprise number come
    // from Maker constants.
    l << QStringLiteral("GATEWAY DEFINITIONS ::= BEGIN") << QStringLiteral("IMPORTS")
      << Blanks(7) + QStringLiteral("MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE")
      << in9 + QStringLiteral("FROM SNMPv2-SMI") << in9 + QStringLiteral("DisplayString, TimeStamp")
      << in9 + QStringLiteral("FROM SNMPv2-TC") << in9 + QStringLiteral("enterprises")
      << in9 + QStringLiteral("FROM RFC1155-SMI;") << QString() << QStringLiteral("identity MODULE-IDENTITY")
      << in + QStringLiteral("LAST-UPDATED \"201701310000Z\"")
      << in + QStringLiteral("ORGANIZATION \"") + QLatin1String(Maker::MIB_Organization) + QLatin1Char('"')
      << in + QStringLiteral("CONTACT-INFO") << QStringLiteral("\t \"") + QLatin1String(Maker::MIB_Address_Street)
      << in + QLatin1String(Maker::MIB_Address_Town) << in + QLatin1String(Maker::MIB_Country)
      << in + QStringLiteral("email:    ") + QLatin1String(Maker::MIB_Email) + QLatin1Char('"')
      << in + QStringLiteral("DESCRIPTION") << QStringLiteral("\t\"MIB objects for agent module \"")
      << in + QStringLiteral("REVISION     \"201701310000Z\"") << in + QStringLiteral("DESCRIPTION")
      << QStringLiteral("\t\"Corrected notification \"") << in + QStringLiteral("REVISION     \"200202060000Z\"")
      << in + QStringLiteral("DESCRIPTION") << QStringLiteral("\t\"First draft\"")
      << in + QStringLiteral("::= { brivak 2 }")
      << QStringLiteral("brivak") + Blanks(10) + QStringLiteral("OBJECT IDENTIFIER ::= { enterprises ")
                    + QString::number(Maker::MIB_Enterprise_Number) + QStringLiteral(" }")
      << QStringLiteral("gateway OBJECT IDENTIFIER::= { brivak 1 }")
      << QStringLiteral("application OBJECT IDENTIFIER::= { gateway 1 }")
      << QStringLiteral("data OBJECT IDENTIFIER::= { application 1 }")
      << QStringLiteral("hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  "
                        "DESCRIPTION \"\" ::= { data 1}")
      << QStringLiteral("countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  "
                        "DESCRIPTION \"\" ::= { data 2}")
      << QStringLiteral("countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  "
                        "DESCRIPTION \"\" ::= { data 3}");

    // Input block.
    l << QStringLiteral("bufferin OBJECT IDENTIFIER::= { data 4 }");
    // Eight fixed block objects take children 1 to 8 of bufferin; child 9 holds the configured
    // read variables.
    for (int n = 1; n <= 8; ++n)
        l << QStringLiteral("bufferinblk%1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current "
                            "DESCRIPTION \"data block n.%1\" ::= { bufferin %1 }")
                        .arg(n);
    l << QStringLiteral(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    // Kept so that each trap names exactly the object its read variable got.
    QStringList read_names;
    for (int k = 0; k < SNMP_Read_Descriptions.size(); ++k) {
        const QString &d = SNMP_Read_Descriptions.at(k);
        const int i = k + 1;
        read_names << Variable_Name(d, "bufferinval", i);
        // For example, k = 0 with an empty description and Is_Int 1 gives "bufferinval1
        // OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION "" ::= {
        // bufferinval 1 }".
        l << read_names.last() + QStringLiteral(" OBJECT-TYPE SYNTAX ") + Syntax(SNMP_Read_Is_Int[size_t(k)])
                        + QStringLiteral(" MAX-ACCESS read-only STATUS current DESCRIPTION \"") + d
                        + QStringLiteral("\" ::= { bufferinval ") + QString::number(i) + QStringLiteral(" }");
    }

    // Output block.
    l << QStringLiteral("bufferout OBJECT IDENTIFIER::= { data 5 }");
    for (int n = 1; n <= 8; ++n)
        l << QStringLiteral("bufferoutblk%1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current "
                            "DESCRIPTION \"data block n.%1\" ::= { bufferout %1 }")
                        .arg(n);
    l << QStringLiteral(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    // Same numbering as the read block, under bufferoutval and with read-write access.
    for (int k = 0; k < SNMP_Write_Descriptions.size(); ++k) {
        const QString &d = SNMP_Write_Descriptions.at(k);
        const int i = k + 1;
        l << Variable_Name(d, "bufferoutval", i) + QStringLiteral(" OBJECT-TYPE SYNTAX ")
                        + Syntax(SNMP_Write_Is_Int[size_t(k)])
                        + QStringLiteral(" MAX-ACCESS read-write STATUS current DESCRIPTION \"") + d
                        + QStringLiteral("\" ::= { bufferoutval ") + QString::number(i) + QStringLiteral(" }");
    }

    // Traps: one per read variable, carrying that variable.
    l << QStringLiteral("traps OBJECT IDENTIFIER::= { application 2 }")
      << QStringLiteral(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    // Trap k + 1 carries read variable k + 1; for example, trapval2 lists read_names[1].
    for (int k = 0; k < SNMP_Read_Descriptions.size(); ++k) {
        const QString i = QString::number(k + 1);
        l << QStringLiteral("trapval") + i + QStringLiteral(" NOTIFICATION-TYPE OBJECTS { ") + read_names.at(k)
                        + QStringLiteral(" } STATUS current DESCRIPTION \"") + SNMP_Read_Descriptions.at(k)
                        + QStringLiteral("\" ::= { trapsval ") + i + QStringLiteral(" }");
    }
    l << QStringLiteral("END");
    return l;
}

bool Write_MIB_File(const QString &FileName, QString *error)
{
    // Names the read section if the read list is too long, else the write section, and gives the
    // longer of the two counts.
    if (SNMP_Read_Descriptions.size() > MIB_Max_Variables || SNMP_Write_Descriptions.size() > MIB_Max_Variables) {
        if (error)
            *error = LT(3290).arg(QDir::toNativeSeparators(SNMP_Trap_File),
                                  SNMP_Read_Descriptions.size() > MIB_Max_Variables ? SNMP_Names::Read_Section
                                                                                    : SNMP_Names::Write_Section,
                                  QString::number(qMax(SNMP_Read_Descriptions.size(), SNMP_Write_Descriptions.size())),
                                  QString::number(MIB_Max_Variables));
        return false;
    }
    QByteArray bytes;
    // A fresh encoder and decoder for each line, so one line's error state never marks later
    // lines. The round trip rejects characters the encoder would silently replace.
    for (const QString &line : MIB_Lines()) {
        // Every character must come back from its Windows-1252 byte.
        QStringEncoder encode("windows-1252");
        QStringDecoder decode("windows-1252");
        const QByteArray b = encode(line);
        if (!encode.isValid() || encode.hasError() || QString(decode(b)) != line) {
            if (error)
                *error = LT(3294).arg(line);
            return false;
        }
        // CR LF after every line, the last one included.
        bytes += b;
        bytes += "\r\n";
    }
    QString why;
    // Reached only when every line encoded, so a refused module leaves any older file untouched.
    if (!Save_File_Atomic(FileName, bytes, false, &why)) {
        if (error)
            *error = LT(3295).arg(why);
        return false;
    }
    return true;
}
