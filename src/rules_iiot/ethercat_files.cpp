/*
 * Reads, writes and checks the two EtherCAT rule files: the slave variable file and the group
 * file, each holding a slave-to-master and a master-to-slave table. EtherCAT_Columns feeds
 * EtherCAT_Var_Layout, which both Load and Compose use, so reading and writing share one column
 * map per direction. EtherCAT_Check_Variable applies the length rule and the initial-value checks,
 * then the image checks of EtherCAT_Image_Check_Variable; EtherCAT_Check_Variables reports the
 * first failing enabled row. EtherCAT_Enabled_Variables and EtherCAT_Image_Groups build the lists
 * the image uses, and on refusal they clear their outputs and name the file in the message.
 */
#include "rules_iiot/ethercat_files.h"

#include "common/field_numbers.h"
#include "common/lang_texts.h"
#include "common/numbers.h"

#include <QDir>

namespace {

QString L1(const char *s) { return QString::fromLatin1(s); }

// Reads an EtherCAT file's two tables (slave to master, then master to
// slave) whole: every element of each, and the elements' names.
TRule_File_Read Read_Both_Tables(const QString &path, const QVector<TRule_Table_Hold> &holds, TRule_Rows &s2m,
                                 TRule_Rows &m2s, QStringList &s2m_tags, QStringList &m2s_tags)
{
    // tables.value() gives an empty table for an index that was not read, so a missing table comes
    // back as no rows and no tags, while the read result is returned as it is.
    QVector<TRule_File_Table> tables;
    const TRule_File_Read r = Read_Rule_File_All(path, holds, tables);
    s2m = tables.value(0).rows;
    m2s = tables.value(1).rows;
    s2m_tags = tables.value(0).tags;
    m2s_tags = tables.value(1).tags;
    return r;
}

// An index outside the row gives an empty text, so short rows read as blank cells.
QString Cell(const QStringList &row, int col) { return col >= 0 && col < row.size() ? row.at(col) : QString(); }

// Flags are compared to exactly this text, so any other case or spelling counts as not set.
const QString Yes = QStringLiteral("Y");

QString Native(const QString &path) { return QDir::toNativeSeparators(path); }

// The texts of a failure as a reader outside the editors reports it: the
// file, then the editor's message.
QString File_Message(const QString &path, int error_row_id, const TRule_Failure &f)
{
    return Native(path) + QStringLiteral(": ") + Rule_Failure_Message(error_row_id, f);
}

// Case-sensitive match, unlike ESI_Map_Type.
bool Is_Array_Or_String(const QString &type)
{
    return type == QLatin1String("Array") || type == QLatin1String("String");
}

} // namespace

// Only the slave-to-master table has an InitValue column (5), so its later columns sit one further
// right than in master-to-slave. Members not set here keep the struct's defaults for both
// directions. Each table is built once, on the first call.
const TEtherCAT_Columns &EtherCAT_Columns(bool SlaveMaster)
{
    static const TEtherCAT_Columns s2m = [] {
        TEtherCAT_Columns c;
        c.init = 5;
        c.position = 6;
        c.bit = 7;
        c.group = 8;
        c.mnemonic = 9;
        c.count = 10;
        return c;
    }();
    static const TEtherCAT_Columns m2s = [] {
        TEtherCAT_Columns c;
        c.position = 5;
        c.bit = 6;
        c.group = 7;
        c.mnemonic = 8;
        c.count = 9;
        return c;
    }();
    return SlaveMaster ? s2m : m2s;
}

TRule_Table_Layout EtherCAT_Var_Layout(bool SlaveMaster)
{
    const TEtherCAT_Columns &c = EtherCAT_Columns(SlaveMaster);
    TRule_Table_Layout l;
    // The section is the path Variables/<direction>.
    l.section = L1(ECF::Variables) + QLatin1Char('/') + L1(SlaveMaster ? ECF::Slave_To_Master : ECF::Master_To_Slave);
    l.attributes = {
            {L1(ECF::Enable), c.enable}, {L1(ECF::Type), c.type}, {L1(ECF::Length), c.length}, {L1(ECF::Name), c.name}};
    if (SlaveMaster)
        l.attributes << TRule_Attribute{L1(ECF::InitValue), c.init};
    l.attributes << TRule_Attribute{L1(ECF::Position), c.position} << TRule_Attribute{L1(ECF::BitStart), c.bit}
                 << TRule_Attribute{L1(ECF::Group), c.group} << TRule_Attribute{L1(ECF::Mnemonic), c.mnemonic};
    // A row with a blank Type ends the table, and position, bit and group are computed columns.
    l.key_column = c.type;
    l.blank_key = TBlank_Key::Ends_Table;
    l.computed_columns = {c.position, c.bit, c.group};
    return l;
}

TRule_Table_Layout EtherCAT_Group_Layout(bool SlaveMaster)
{
    TRule_Table_Layout l;
    l.section = L1(SlaveMaster ? ECF::Group_Slave_To_Master : ECF::Group_Master_To_Slave);
    // The group tables use columns 1 to 3, and column 1, the name, is the key.
    l.attributes = {{L1(ECF::Group_Name), 1}, {L1(ECF::Num_Variables), 2}, {L1(ECF::Mnemonic), 3}};
    l.key_column = 1;
    l.blank_key = TBlank_Key::Ends_Table;
    return l;
}

// --- EtherCAT_Slave.xml -----------------------------------------------------

TRule_File_Read TEtherCAT_Slave_File::Load(const QString &path)
{
    return Read_Both_Tables(path,
                            {{EtherCAT_Var_Layout(true), EtherCAT_Columns(true).count},
                             {EtherCAT_Var_Layout(false), EtherCAT_Columns(false).count}},
                            s2m, m2s, s2m_tags, m2s_tags);
}

bool TEtherCAT_Slave_File::Compose(QByteArray &out, QString *error) const
{
    TRule_File_Writer w(L1(ECF::Slave_Root));
    w.Start_Element(L1(ECF::Variables));
    for (bool sm : {true, false}) {
        TRule_Table_Layout l = EtherCAT_Var_Layout(sm);
        // The writer has already started the Variables element, so each table's section here is
        // only the direction name.
        l.section = L1(sm ? ECF::Slave_To_Master : ECF::Master_To_Slave); // inside Variables
        w.Write_Table(l, Rows(sm));
    }
    w.End_Element();
    return w.Finish(L1(ECF::Slave_Version), out, error);
}

// For a fixed-size type the Length is ignored: "Int16" gives 2 bytes whatever the Length holds.
// Array or String gives its Length in bytes only when it lies between EtherCAT_Min_Length and
// EtherCAT_Max_Length, otherwise length_ok is false and bytes is 0. Any other type keeps the
// default-constructed result.
TEtherCAT_Length_Rule EtherCAT_Length_Rule(const QString &type, const std::optional<qint64> &length)
{
    static const struct {
        const char *type;
        int size;
    } fixed[] = {
            {"Bool", 1},   {"Int8", 1},  {"UInt8", 1},  {"Int16", 2},
            {"UInt16", 2}, {"Int32", 4}, {"UInt32", 4}, {"Float32", 4},
    };
    TEtherCAT_Length_Rule r;
    for (const auto &f : fixed)
        if (type == QLatin1String(f.type)) {
            r.fixed_size = f.size;
            r.length_ok = true;
            r.bytes = f.size;
            return r;
        }
    if (!Is_Array_Or_String(type))
        return r;
    r.by_length = true;
    r.length_ok = length && *length >= EtherCAT_Min_Length && *length <= EtherCAT_Max_Length;
    r.bytes = r.length_ok ? int(*length) : 0;
    return r;
}

// Returns a text id, or 0 when the row passes.
int EtherCAT_Check_Variable(const QStringList &row, bool SlaveMaster)
{
    const TEtherCAT_Columns &c = EtherCAT_Columns(SlaveMaster);
    const QString type = Cell(row, c.type);
    const TEtherCAT_Length_Rule rule = EtherCAT_Length_Rule(type, Field_Number(Cell(row, c.length)));
    const bool array = type == QLatin1String("Array");
    // Slave-to-master tells Array and String apart by id, while master-to-slave has one id for
    // both.
    if (rule.by_length && !rule.length_ok)
        return SlaveMaster ? (array ? 3752 : 3756) : 3758;
    if (SlaveMaster) {
        const QString init = Cell(row, c.init);
        // Two hexadecimal digits make one byte: "0A1B" holds 2 bytes and must not exceed the
        // Array's Length. An odd count is checked first, then the size, then the digits.
        if (array && !init.isEmpty()) {
            if (init.size() % 2 != 0)
                return 3753;
            if (init.size() / 2 > rule.bytes)
                return 3754;
            if (!CheckArraySting(init))
                return 3755;
        } else if (type == QLatin1String("String") && init.size() > rule.bytes) {
            return 3757;
        }
    }
    return EtherCAT_Image_Check_Variable(row, SlaveMaster);
}

int EtherCAT_Image_Check_Variable(const QStringList &row, bool SlaveMaster)
{
    const TEtherCAT_Columns &c = EtherCAT_Columns(SlaveMaster);
    // The entry's 8-bit length holds the Length wherever it gives the size.
    if (EtherCAT_Length_Rule(Cell(row, c.type)).fixed_size == 0 && !Field_Fits(Cell(row, c.length), 0, 255))
        return SlaveMaster ? 3770 : 3771;
    // These ranges match the quint32 and quint8 casts in EtherCAT_Enabled_Variables.
    if (!Field_Fits(Cell(row, c.position), 0, 0xFFFFFFFFll))
        return SlaveMaster ? 3772 : 3773;
    if (!Field_Fits(Cell(row, c.bit), 0, 255))
        return SlaveMaster ? 3774 : 3775;
    return 0;
}

bool CheckArraySting(const QString &InitValue)
{
    // Upper-casing first lets lowercase digits pass, and an empty value returns true.
    for (const QChar ch : InitValue.toUpper()) {
        const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        const bool hex = ch >= QLatin1Char('A') && ch <= QLatin1Char('F');
        if (!digit && !hex)
            return false;
    }
    return true;
}

// Slave-to-master rows come first, and only rows whose column 1 holds Y are checked. The failure's
// row is 1-based, and a default failure means every row passed.
TRule_Failure EtherCAT_Check_Variables(const TRule_Rows &s2m, const TRule_Rows &m2s)
{
    for (bool sm : {true, false}) {
        const TRule_Rows &rows = sm ? s2m : m2s;
        for (int i : Rule_Walk(rows, EtherCAT_Var_Layout(sm))) {
            if (Cell(rows.at(i), 1) != Yes)
                continue;
            if (const int id = EtherCAT_Check_Variable(rows.at(i), sm)) {
                TRule_Failure f;
                f.row = i + 1;
                f.text_id = id;
                return f;
            }
        }
    }
    return TRule_Failure();
}

bool EtherCAT_Enabled_Variables(const TEtherCAT_Slave_File &file, const QString &path, TEtherCAT_Variables &out,
                                QString *error, const TEtherCAT_Variable_Check &also)
{
    out = TEtherCAT_Variables();
    // Every refusal clears out, so a partial list never remains.
    auto refuse = [&](const QString &message) {
        if (error)
            *error = message;
        out = TEtherCAT_Variables();
        return false;
    };
    for (bool sm : {true, false}) {
        const TEtherCAT_Columns &c = EtherCAT_Columns(sm);
        const TRule_Rows &rows = file.Rows(sm);
        const QStringList &tags = sm ? file.s2m_tags : file.m2s_tags;
        QVector<TEtherCAT_Variable> &vars = sm ? out.s2m : out.m2s;
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList &row = rows.at(i);
            // Rows are counted over all elements of the table, so v.row is the element's 1-based
            // place among them, even when some elements are not rows.
            if (tags.value(i) != QLatin1String(ECF::Row) || Cell(row, c.enable) != Yes)
                continue;
            if (const int id = EtherCAT_Image_Check_Variable(row, sm)) {
                TRule_Failure f;
                f.row = i + 1;
                f.text_id = id;
                return refuse(File_Message(path, Txt_EC_Error_Row, f));
            }
            TEtherCAT_Variable v;
            v.row = i + 1;
            v.Type = Cell(row, c.type);
            v.Length = Field_Number(Cell(row, c.length));
            // A blank or unreadable cell gives 0.
            v.Position = quint32(Field_Number(Cell(row, c.position)).value_or(0));
            v.BitStart = quint8(Field_Number(Cell(row, c.bit)).value_or(0));
            v.Name = Cell(row, c.name);
            if (sm)
                v.InitValue = Cell(row, c.init);
            // The optional extra check refuses with its reason, written after the row number.
            if (also) {
                const QString why = also(v, sm);
                if (!why.isEmpty())
                    return refuse(Native(path) + QStringLiteral(": ") + LT(Txt_EC_Error_Row) + QString::number(v.row)
                                  + why);
            }
            vars.append(v);
        }
        // The limit applies to the enabled variables of each direction after the whole table is
        // read, and the message takes the path and the count.
        if (vars.size() > EtherCAT_Table_Rows)
            return refuse(LT(sm ? 3781 : 3782).arg(Native(path), QString::number(vars.size())));
    }
    return true;
}

// --- EtherCAT_Slave_Group.xml -----------------------------------------------

TRule_File_Read TEtherCAT_Group_File::Load(const QString &path)
{
    return Read_Both_Tables(path,
                            {{EtherCAT_Group_Layout(true), EtherCAT_Group_Columns},
                             {EtherCAT_Group_Layout(false), EtherCAT_Group_Columns}},
                            s2m, m2s, s2m_tags, m2s_tags);
}

bool TEtherCAT_Group_File::Compose(QByteArray &out, QString *error) const
{
    TRule_File_Writer w(L1(ECF::Group_Root));
    for (bool sm : {true, false})
        w.Write_Table(EtherCAT_Group_Layout(sm), Rows(sm));
    return w.Finish(L1(ECF::Group_Version), out, error);
}

TRule_Failure EtherCAT_Check_Groups(const TRule_Rows &s2m, const TRule_Rows &m2s)
{
    for (bool sm : {true, false}) {
        const TRule_Rows &rows = sm ? s2m : m2s;
        qint64 sum = 0;
        // Each Num_Variables must lie between 1 and EtherCAT_Table_Rows, and their sum per
        // direction may not pass it. The sum is a qint64, so adding many large counts cannot
        // overflow, and its failure carries no row.
        for (int i : Rule_Walk(rows, EtherCAT_Group_Layout(sm))) {
            const int n = Rule_Int(Cell(rows.at(i), 2));
            if (n < 1 || n > EtherCAT_Table_Rows) {
                TRule_Failure f;
                f.row = i + 1;
                f.text_id = sm ? 3826 : 3828;
                return f;
            }
            sum += n;
        }
        if (sum > EtherCAT_Table_Rows) {
            TRule_Failure f;
            f.text_id = sm ? 3827 : 3829;
            f.no_row = true;
            return f;
        }
    }
    return TRule_Failure();
}

QVector<TGroup> EtherCAT_Editor_Groups(const TEtherCAT_Group_File &file, bool SlaveMaster)
{
    QVector<TGroup> out;
    // Every row is taken, whatever its tag or name, and a count that is not a number gives 0.
    for (const QStringList &row : file.Rows(SlaveMaster))
        out << TGroup{Cell(row, 1), Str_To_Int_Def(Cell(row, 2), 0)};
    return out;
}

bool EtherCAT_Image_Groups(const TEtherCAT_Group_File &file, const QString &path, QVector<TGroup> &s2m,
                           QVector<TGroup> &m2s, QString *error)
{
    s2m.clear();
    m2s.clear();
    for (bool sm : {true, false}) {
        QVector<TGroup> &groups = sm ? s2m : m2s;
        const TRule_Rows &rows = file.Rows(sm);
        for (int i = 0; i < rows.size(); ++i)
            if (file.Tags(sm).value(i) == QLatin1String(ECF::Row) && !Cell(rows.at(i), 1).isEmpty())
                groups << TGroup{Cell(rows.at(i), 1), Str_To_Int_Def(Cell(rows.at(i), 2), 0)};
        // Too many groups in either direction clears both lists before refusing.
        if (groups.size() > EtherCAT_Group_Rows) {
            if (error)
                *error = LT(sm ? 3783 : 3784).arg(Native(path), QString::number(groups.size()));
            s2m.clear();
            m2s.clear();
            return false;
        }
    }
    return true;
}
