/*
 * Helpers behind the EtherCAT variable editors and the import of IO-Link channels into their
 * tables. Type lengths come from the shared Length rule. Calc_Position_Bit walks a table in row
 * order and packs the enabled rows into byte offsets, and Show_Group hands the enabled rows to the
 * groups in turn. Read_EtherCAT_Import loads IOLink_SetAccess.xml and passes each port to
 * Read_Port, which appends rows to both direction lists. A missing attribute is thrown by Need as
 * TMissing and caught once, which empties the result.
 */
#include "rules_iiot/ethercat_rules.h"

#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/project_xml.h"
#include "iolink/iolink_setaccess_file.h"
#include "rules_iiot/ethercat_files.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

QString L1(const char *s) { return QString::fromLatin1(s); }

// A negative or out-of-range column gives an empty text, so short rows and the master-to-slave
// Init Value column (-1) read as blank instead of failing.
QString Cell(const QStringList &row, int col) { return col >= 0 && col < row.size() ? row.at(col) : QString(); }

// Grows the row with empty cells up to col before writing, so a short row read from the file can
// take a Position and a Start Bit.
void Set(QStringList &row, int col, const QString &text)
{
    while (row.size() <= col)
        row << QString();
    row[col] = text;
}

// Reads column 2 directly, the type column in TEtherCAT_Columns' defaults. A Type of only spaces
// counts as blank and ends the walk.
bool Blank_Type(const QStringList &row) { return Cell(row, 2).trimmed().isEmpty(); }

} // namespace

QStringList EtherCAT_Var_Types()
{
    return {QStringLiteral("Bool"),  QStringLiteral("Int8"),   QStringLiteral("Int16"),  QStringLiteral("Int32"),
            QStringLiteral("UInt8"), QStringLiteral("UInt16"), QStringLiteral("UInt32"), QStringLiteral("Float32"),
            QStringLiteral("Array"), QStringLiteral("String")};
}

bool EtherCAT_Type_Length(const QString &type, QString &length, bool &editable)
{
    // Example: "UInt16" sets "2" and locks the cell, while "String" or "Array" sets a starting
    // Length of 10 the user may change. An unknown text leaves length untouched.
    const TEtherCAT_Length_Rule rule = EtherCAT_Length_Rule(type);
    editable = false;
    if (rule.fixed_size > 0) {
        length = QString::number(rule.fixed_size);
    } else if (rule.by_length) {
        length = QStringLiteral("10");
        editable = true;
    } else {
        return false;
    }
    return true;
}

// Only the exact text "Y" in column 1 counts: "y", " Y" or an empty cell are all disabled here.
bool EtherCAT_Row_Enabled(const QStringList &row) { return Cell(row, 1) == QLatin1String("Y"); }

// pos is the next free byte, bit the next free bit of the Bool byte in use, and run tells whether
// that byte is open. Example: Bool, Bool, UInt16, String of Length 5, Bool gives 0/0, 0/1, 1/0
// (the open Bool byte is closed first), 3/0, 9/0 (3 + 5 + 1). A disabled row does not close the
// run, so Bools on either side of it share a byte.
void Calc_Position_Bit(TRule_Rows &rows, bool SlaveMaster)
{
    const TEtherCAT_Columns &c = EtherCAT_Columns(SlaveMaster);
    qint64 pos = 0; // typed lengths are checked on OK only
    int bit = 0;
    bool run = false;
    for (QStringList &row : rows) {
        if (Blank_Type(row))
            return;
        if (!EtherCAT_Row_Enabled(row)) {
            Set(row, c.position, QStringLiteral("0"));
            Set(row, c.bit, QStringLiteral("0"));
            continue;
        }
        const QString type = Cell(row, c.type);
        if (type == QLatin1String("Bool")) {
            if (run) {
                Set(row, c.position, QString::number(pos));
                Set(row, c.bit, QString::number(bit));
                // After the eighth Bool the byte is full: bit wraps to 0 and pos moves on, so the
                // closing step below adds no second byte.
                if (++bit == 8) {
                    bit = 0;
                    ++pos;
                }
            } else {
                run = true;
                Set(row, c.position, QString::number(pos));
                Set(row, c.bit, QString::number(bit));
                bit = 1;
            }
            continue;
        }
        if (run) {
            run = false;
            // A partly used Bool byte is closed so that the next type starts on a whole byte.
            if (bit > 0)
                ++pos;
            bit = 0;
        }
        Set(row, c.position, QString::number(pos));
        Set(row, c.bit, QStringLiteral("0"));
        // Fixed-size types add their size whatever their Length says. String, Array and unknown
        // types add their Length, 0 when it is not a number, and a String adds one byte more.
        const int fixed = EtherCAT_Length_Rule(type).fixed_size;
        if (fixed > 0)
            pos += fixed;
        else
            pos += Str_To_Int_Def(Cell(row, c.length), 0) + (type == QLatin1String("String") ? 1 : 0);
    }
}

// cursor walks the rows, and each group with a Num_Var above 0 takes the next Num_Var enabled
// rows; disabled rows met on the way stay empty. Example: enabled T,F,T,T with groups A of 2 and B
// of 1 gives A, empty, A, B. Rows left over are padded empty.
QStringList Show_Group(const QVector<bool> &enabled, const QVector<TGroup> &groups)
{
    const int n = int(enabled.size());
    QStringList out;
    out.reserve(n);
    int cursor = 0;
    for (const TGroup &g : groups) {
        if (g.Num_Var <= 0)
            continue;
        int counted = 0;
        while (cursor < n && counted < g.Num_Var) {
            if (enabled.at(cursor)) {
                out << g.Name;
                ++counted;
            } else {
                out << QString();
            }
            ++cursor;
        }
    }
    while (out.size() < n)
        out << QString();
    return out;
}

// --- import ----------------------------------------------------------------

QString Get_Type(const QString &AType, int bitLen)
{
    // The name is compared trimmed and upper-cased, and the bit length picks the width: up to 8,
    // up to 16, up to 32, then Array. Example: UIntegerT of 12 bits gives UInt16, and IntegerT of
    // 64 bits gives Array. Any other name gives Array.
    const QString t = AType.trimmed().toUpper();
    const int band = bitLen <= 8 ? 0 : bitLen <= 16 ? 1 : bitLen <= 32 ? 2 : 3;
    if (t == QLatin1String("UINTEGERT")) {
        static const char *const u[] = {"UInt8", "UInt16", "UInt32", "Array"};
        return L1(u[band]);
    }
    if (t == QLatin1String("INTEGERT")) {
        static const char *const s[] = {"Int8", "Int16", "Int32", "Array"};
        return L1(s[band]);
    }
    if (t == QLatin1String("FLOAT32T"))
        return QStringLiteral("Float32");
    if (t == QLatin1String("BOOLEANT"))
        return QStringLiteral("Bool");
    return QStringLiteral("Array");
}

// ---- the import's reading of IOLink_SetAccess.xml ----

namespace {

using namespace IOLink_File;

// An attribute the import needs; a missing one stops it.
struct TMissing {
    QString element;
    QString attribute;
};

// Throws rather than returning, so one catch in Read_EtherCAT_Import covers a missing attribute
// anywhere in a port.
template <class A> QString Need(const TIOLink_File_Row<A> &row, A a)
{
    if (!row.Has(a))
        throw TMissing{QString::fromUtf8(row.Element()), QLatin1String(Name(a))};
    return row.Text(a);
}

// Rounds up to whole bytes: 12 bits give "2", 0 bits give "0".
QString Bytes_Of(int bits) { return QString::number((bits + 7) / 8); }

TEtherCAT_Import_Row Typed_Row(const QString &var_type, const QString &bits_text, const QString &name,
                               const QString &pos, const QString &bit)
{
    // A bit length that is not a number becomes 0, which gives the 8-bit type and a Length of "0".
    const int bits = Str_To_Int_Def(bits_text, 0);
    return {Get_Type(var_type, bits), Bytes_Of(bits), name, pos, bit};
}

void Read_Port(const TIOLink_File_Port &channel, TEtherCAT_Import &r)
{
    const TIOLink_File_Settings &iodd = channel.Settings;
    // Ports without settings, or not in IO-Link mode, add nothing. Within a port, rows are
    // appended in this order: process data in then out, pin-2 state, events, parameters.
    if (!channel.Has_Settings || !iodd.Is(Port_Attr::Pin4Mode, "IO-Link"))
        return;
    if (channel.Has_Process_Data) {
        for (bool in : {true, false}) {
            for (const TIOLink_File_PD_Record &e : channel.PD(in)) {
                const TEtherCAT_Import_Row row =
                        Typed_Row(Need(e, PD_Attr::VarType), Need(e, PD_Attr::BitLength), Need(e, PD_Attr::Name),
                                  Need(e, PD_Attr::Position), Need(e, PD_Attr::Bit));
                (in ? r.s2m : r.m2s) << row;
            }
        }
    }
    if (iodd.Is(Port_Attr::ReadPin2, "Y"))
        r.s2m << TEtherCAT_Import_Row{QStringLiteral("Bool"), QStringLiteral("1"), QStringLiteral("Pin2 State"),
                                      iodd.Text(Port_Attr::Pin2Pos), iodd.Text(Port_Attr::Pin2Bit)};
    for (const TIOLink_File_Event &e : channel.Events) {
        if (!e.Is(Event_Attr::Enable, "True"))
            continue;
        // An event without a name still gives its row, with an empty name.
        r.s2m << TEtherCAT_Import_Row{QStringLiteral("Bool"), QStringLiteral("1"), e.Text(Event_Attr::Name),
                                      Need(e, Event_Attr::Position), Need(e, Event_Attr::Bit)};
    }
    for (const TIOLink_File_Variable &e : channel.Variables) {
        if (!e.Is(Var_Attr::Enable, "True"))
            continue;
        // A ReadTime that is not a number counts as -1, meaning not read. ReadTime is needed of
        // every enabled parameter, even one that is only written. A parameter that is both read
        // and written gives a row in each direction, the read one at ReadPos/ReadBit.
        const bool read = Str_To_Int_Def(Need(e, Var_Attr::ReadTime), -1) >= 0;
        const bool write = e.Is(Var_Attr::On_Change, "True") || e.Is(Var_Attr::On_Timer, "True");
        if (read)
            r.s2m << Typed_Row(Need(e, Var_Attr::VarType), Need(e, Var_Attr::Length), Need(e, Var_Attr::Name),
                               Need(e, Var_Attr::ReadPos), Need(e, Var_Attr::ReadBit));
        if (write)
            r.m2s << Typed_Row(Need(e, Var_Attr::VarType), Need(e, Var_Attr::Length), Need(e, Var_Attr::Name),
                               Need(e, Var_Attr::Position), Need(e, Var_Attr::Bit));
    }
}

} // namespace

bool Read_EtherCAT_Import(const QString &path, TEtherCAT_Import &result, QString *error)
{
    // Cleared here and again in failed, so rows from ports read before a failure are dropped.
    result = TEtherCAT_Import();
    const QString file = QDir::toNativeSeparators(path);
    auto failed = [&](const QString &why) {
        result = TEtherCAT_Import();
        if (error)
            *error = Format_Lang(Txt_EC_Import_Failed, {file, why});
        return false;
    };
    TIOLink_SetAccess_File doc;
    QString why;
    if (!doc.Load(path, &why))
        return failed(why);
    if (!doc.Has_Channels)
        return failed(LT(Txt_EC_Import_No_Channels));
    // port counts every port from 1, IO-Link or not, and names the one whose reading threw.
    int port = 0;
    try {
        for (const TIOLink_File_Port &ch : doc.Ports) {
            ++port;
            Read_Port(ch, result);
        }
    } catch (const TMissing &m) {
        return failed(Format_Lang(Txt_EC_Import_No_Attribute, {port, m.element, m.attribute}));
    }
    return true;
}

// ---- end of the import's reading ----
