#include "rules_iiot/snmp_section.h"

#include "common/ip_address.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "rules_iiot/snmp_rules.h"

#include <QDir>
#include <QFileInfo>

std::array<SNMP_Trap_Entry, SNMP_Table_Capacity> SNMP_Read_Table;
std::array<SNMP_Trap_Entry, SNMP_Table_Capacity> SNMP_Write_Table;

namespace {

using Table = std::array<SNMP_Trap_Entry, SNMP_Table_Capacity>;

const QString A_Community_Name = QStringLiteral("Community_Name");
const QString A_Description = QStringLiteral("Description");

bool Is_Y(const QDomElement &r, const char *name)
{
    const QString a = QLatin1String(name);
    return r.hasAttribute(a) && r.attribute(a).toUpper() == QLatin1String("Y");
}

// Sets `field` from an attribute read by the system's integer parser (`def`
// when it is not a number); a missing attribute leaves the field.
template <typename T> void Number(const QDomElement &r, const char *name, int def, T &field)
{
    const QString a = QLatin1String(name);
    if (r.hasAttribute(a))
        field = T(Str_To_Int_Def(r.attribute(a), def));
}

void Text_Field(const QDomElement &r, const QString &name, std::array<quint8, 16> &field)
{
    if (!r.hasAttribute(name))
        return;
    const QString v = r.attribute(name);
    for (qsizetype i = 0; i < v.size() && i < qsizetype(field.size()); ++i)
        field[size_t(i)] = quint8(v.at(i).unicode() & 0xFF);
}

// Fills one entry from an enabled row (`read`: a row of the read table).
void Fill_Entry(const QDomElement &r, bool read, SNMP_Trap_Entry &e)
{
    Text_Field(r, A_Community_Name, e.Community_Name);
    e.Flags = 0;
    if (r.hasAttribute(QStringLiteral("Type")) && r.attribute(QStringLiteral("Type")).toUpper() == QLatin1String("INT"))
        e.Flags |= SNMP_Flag_Int;
    if (read) {
        if (Is_Y(r, "On_Change"))
            e.Flags |= SNMP_Flag_On_Change;
        if (Is_Y(r, "On_Command"))
            e.Flags |= SNMP_Flag_On_Command;
        if (Is_Y(r, "On_Timer"))
            e.Flags |= SNMP_Flag_On_Timer;
        Number(r, "Time", 0, e.Time);
    }
    Number(r, "Position", 0, e.Position);
    Number(r, "Bit", 0, e.Bit);
    if (r.hasAttribute(QStringLiteral("NumBits"))) {
        Number(r, "NumBits", 1, e.NumBits);
        if (!(e.Flags & SNMP_Flag_Int))
            e.NumBits = quint16(e.NumBits * 8);
    }
    Text_Field(r, A_Description, e.Description);
    if (read && r.hasAttribute(QStringLiteral("IP_Address"))) {
        quint8 a = 0, b = 0, c = 0, d = 0;
        IP_To_Bytes(r.attribute(QStringLiteral("IP_Address")), a, b, c, d); // a part that is no octet gives 0
        e.IP_Address = (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | quint32(d);
    }
    if (r.hasAttribute(QStringLiteral("Conversion")))
        e.Conversion = Get_SNMP_Conversion(r.attribute(QStringLiteral("Conversion")).trimmed().toUpper());
}

// Refuses what the table or an entry's text fields cannot hold.
void Check_Fits(const QString &file, const QString &section, const QVector<QDomElement> &rows,
                const QVector<int> &places)
{
    if (rows.size() > SNMP_Table_Capacity)
        throw Image_Build_Error(LT(3290).arg(file, section).arg(rows.size()).arg(SNMP_Table_Capacity));
    for (int i = 0; i < rows.size(); ++i) {
        // The community name is the agent's shared secret: the message gives
        // its length only.
        const QString community = rows.at(i).attribute(A_Community_Name);
        if (community.size() > SNMP_Text_Field_Max)
            throw Image_Build_Error(
                    LT(3291).arg(file, section).arg(places.at(i)).arg(community.size()).arg(SNMP_Text_Field_Max));
        const QString description = rows.at(i).attribute(A_Description);
        if (description.size() > SNMP_Text_Field_Max)
            throw Image_Build_Error(LT(3292).arg(file, section)
                                            .arg(places.at(i))
                                            .arg(description)
                                            .arg(description.size())
                                            .arg(SNMP_Text_Field_Max));
    }
}

void Fill_Table(const QVector<QDomElement> &rows, bool read, Table &table)
{
    for (int i = 0; i < rows.size(); ++i)
        Fill_Entry(rows.at(i), read, table[size_t(i)]);
}

void Put16(QByteArray &b, quint32 &at, quint16 v)
{
    b[at++] = char(v & 0xFF);
    b[at++] = char(v >> 8);
}

void Put32(QByteArray &b, quint32 &at, quint32 v)
{
    Put16(b, at, quint16(v & 0xFFFF));
    Put16(b, at, quint16(v >> 16));
}

void Save_Table(const Table &table, quint32 &at, QByteArray &b)
{
    for (const SNMP_Trap_Entry &e : table) {
        Put16(b, at, e.Position);
        Put16(b, at, e.Bit);
        Put16(b, at, e.NumBits);
        b[at++] = char(e.Conversion);
        b[at++] = char(e.Flags);
        Put32(b, at, e.Time);
        for (quint8 c : e.Community_Name)
            b[at++] = char(c);
        for (quint8 c : e.Description)
            b[at++] = char(c);
        Put32(b, at, e.IP_Address);
    }
}

} // namespace

void Clear_SNMP_Trap()
{
    SNMP_Read_Table.fill(SNMP_Trap_Entry());
    SNMP_Write_Table.fill(SNMP_Trap_Entry());
}

void Read_SNMP_Trap()
{
    Parameters.Set_U32(Par::SNMP_Read_Count, 0);
    Parameters.Set_U32(Par::SNMP_Write_Count, 0);
    Parameters.Set_U32(Par::SNMP_Read_Base_Address, SNMP_Read_Base);
    Parameters.Set_U32(Par::SNMP_Write_Base_Address, SNMP_Write_Base);
    TSNMP_Trap_File file;
    QString why;
    if (!Load_SNMP_Trap_File(SNMP_Trap_File, file, &why))
        throw Image_Build_Error(why);
    if (!file.exists)
        return;
    const QString name = QDir::toNativeSeparators(SNMP_Trap_File);
    Check_Fits(name, SNMP_Read_Section, file.read, file.read_rows);
    Check_Fits(name, SNMP_Write_Section, file.write, file.write_rows);
    Fill_Table(file.read, true, SNMP_Read_Table);
    Fill_Table(file.write, false, SNMP_Write_Table);
    Parameters.Set_U32(Par::SNMP_Read_Count, quint32(file.read.size()));
    Parameters.Set_U32(Par::SNMP_Write_Count, quint32(file.write.size()));
}

quint32 Save_SNMP_Trap(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    const quint64 end = quint64(Offset) + SNMP_Section_Size;
    if (end > quint64(Max) + 1 || end > quint64(Buffer.size()))
        throw Image_Build_Error(LT(3293).arg(SNMP_Section_Size));
    quint32 at = Offset;
    Save_Table(SNMP_Read_Table, at, Buffer);
    Save_Table(SNMP_Write_Table, at, Buffer);
    return at;
}

quint8 Get_SNMP_Conversion(const QString &Text)
{
    static const char *const codes[] = {"FLOAT", "FLOAT * 10", "FLOAT * 100", "FLOAT / 10", "FLOAT / 100"};
    for (int i = 0; i < 5; ++i)
        if (Text == QLatin1String(codes[i]))
            return quint8(i + 1);
    return 0;
}
