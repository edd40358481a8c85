#include "rules_fieldbus/ede_file.h"

#include "common/field_numbers.h"
#include "common/lang_texts.h"
#include "common/maker_constants.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"
#include "rules_fieldbus/bacnet_objects.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVector>

namespace {

constexpr int Txt_Not_Windows_1252 = 4280;      // key name, character, its code
constexpr int Txt_Type_Not_In_Image = 4281;     // table, Data_Type
constexpr int Txt_Mnemonic_Breaks_Line = 4282;  // table, the character shown
constexpr int Txt_Name_Character_Kept = 4283;   // table, character, its code, name length
constexpr int Txt_Name_Empty = 4284;            // table
constexpr int Txt_Name_Repeated = 4285;         // table, name, earlier row, its table, name length
constexpr int Txt_No_Device_Instance = 4286;    // ParGen.xml, element, field, panel, form
constexpr int Txt_Bad_Device_Instance = 4287;   // ParGen.xml, element, text, field, panel, form
constexpr int Txt_No_Instance_Value = 4288;     // ParGen.xml, element, text, field, panel, form
constexpr int Txt_Key_Not_Windows_1252 = 4289;  // table, character, its code, name length
constexpr int Txt_Project_Not_Windows_1252 = 4290; // configuration name, character, its code
constexpr int Txt_Table_Read = 2108;            // "BACnet in Read"
constexpr int Txt_Table_Write = 2109;           // "BACnet in Write"
constexpr int Txt_Set_Communication = 20;       // the form of the parameters
constexpr int Txt_BACnet_Slave_Panel = 774;     // its BACnet panel
constexpr int Txt_Device_Identifier = 797;      // the panel's field of BACnet_DEV_IDE
constexpr int Txt_Device_Instance = 811;        // the panel's field of BACnet_Ser_DEV_IDE
constexpr qint64 Device_Instance_Max = 4194302; // 4194303 is no device's instance
constexpr qint64 No_Instance = 4194303;         // BACnet's "no instance" value

const char Field_End = ';';

// The configuration name as one field of line 1: ";", CR and LF would add
// fields or lines, and a '"' would make a CSV reader take the field as
// quoted, with the separators after it, so they all become blanks.
QString Field(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('"'))
            c = QLatin1Char(' ');
    return text;
}

QString Header(const QString &first, const QString &second)
{
    return first + QLatin1Char(Field_End) + second + QStringLiteral(";;;;;;");
}

// Bytes that Windows-1252 leaves undefined.
bool Undefined_1252(uchar b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// The text in Windows-1252; false when a character has no place there.
bool Encode_1252(const QString &text, QByteArray &out)
{
    QStringEncoder enc("windows-1252");
    QStringDecoder dec("windows-1252");
    if (!enc.isValid() || !dec.isValid())
        return false;
    out = enc.encode(text);
    if (enc.hasError())
        return false;
    for (char c : std::as_const(out))
        if (Undefined_1252(uchar(c)))
            return false;
    const QString back = dec.decode(out);
    return !dec.hasError() && back == text;
}

// The first character of a line that Windows-1252 cannot hold.
QString First_Bad_Character(const QString &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        qsizetype n = 1;
        if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            n = 2;
        const QString ch = line.mid(i, n);
        QByteArray bytes;
        if (!Encode_1252(ch, bytes))
            return ch;
        i += n - 1;
    }
    return QString();
}

QString Code_Text(uint code) { return QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper(); }

// The character at i (a surrogate pair whole) and its code point.
uint Code_Point_At(const QString &text, qsizetype i, qsizetype &units)
{
    units = 1;
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    return c.unicode();
}

// A character that would change the fields or lines of an object line: the
// separator, the quote a CSV reader opens a quoted field with, and control
// characters (line ends among them).
bool Breaks_Line(uint code)
{
    return code == ';' || code == '"' || QChar::category(char32_t(code)) == QChar::Other_Control;
}

// The failure of a row with the filled text `text` of `text_id`.
TRule_Failure Row_Failure(int row, int text_id, const QString &text)
{
    TRule_Failure f = Rule_Row_Failure(row, text_id);
    f.message = LT(Txt_BACnet_Error_Row) + QString::number(row) + text;
    return f;
}

// The first row of the object file that the list cannot describe as the
// image holds it (the image's own refusals are checked before): read rows,
// then write rows, each for its type, its Mnemonic and its object name, the
// Mnemonic cut to `name_length`.
TRule_Failure Rows_Refusal(const TBACnet_Objects_File &doc, int name_length)
{
    struct TNamed {
        int table;
        int row;
    };
    QHash<QString, TNamed> names;
    for (int t = 0; t < 2; ++t) {
        const TRule_Rows &rows = t ? doc.Write : doc.Read;
        const QString table = LT(t ? Txt_Table_Write : Txt_Table_Read);
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList &row = rows.at(i);
            const int r = i + 1;
            const QString type = row.value(BACnet_Col::Data_Type);
            if (BACnet_Image_Type(type) < 0)
                return Row_Failure(r, Txt_Type_Not_In_Image, LT(Txt_Type_Not_In_Image).arg(table, type));
            const QString mnemonic = row.value(BACnet_Col::Mnemonic);
            for (qsizetype k = 0, n = 1; k < mnemonic.size(); k += n) {
                const uint code = Code_Point_At(mnemonic, k, n);
                if (Breaks_Line(code)) {
                    // A control character is shown by its code alone.
                    QString what = QStringLiteral("U+") + Code_Text(code);
                    if (QChar::category(char32_t(code)) != QChar::Other_Control)
                        what = QLatin1Char('"') + mnemonic.mid(k, n) + QStringLiteral("\" (") + what + QLatin1Char(')');
                    return Row_Failure(r, Txt_Mnemonic_Breaks_Line, LT(Txt_Mnemonic_Breaks_Line).arg(table, what));
                }
            }
            const QString name = mnemonic.left(name_length);
            const QString length = QString::number(name_length);
            // The image keeps the low byte of each character of the name;
            // the key name carries the whole Mnemonic in Windows-1252.
            for (qsizetype k = 0, n = 1; k < mnemonic.size(); k += n) {
                const uint code = Code_Point_At(mnemonic, k, n);
                const QString ch = mnemonic.mid(k, n);
                if (k < name.size() && code > 0xFF)
                    return Row_Failure(r, Txt_Name_Character_Kept,
                                       LT(Txt_Name_Character_Kept).arg(table, ch, Code_Text(code), length));
                QByteArray bytes;
                if (!Encode_1252(ch, bytes))
                    return Row_Failure(r, Txt_Key_Not_Windows_1252,
                                       LT(Txt_Key_Not_Windows_1252).arg(table, ch, Code_Text(code), length));
            }
            if (name.isEmpty())
                return Row_Failure(r, Txt_Name_Empty, LT(Txt_Name_Empty).arg(table));
            const auto earlier = names.constFind(name);
            if (earlier != names.cend())
                return Row_Failure(r, Txt_Name_Repeated,
                                   LT(Txt_Name_Repeated)
                                           .arg(table, name, QString::number(earlier->row),
                                                LT(earlier->table ? Txt_Table_Write : Txt_Table_Read), length));
            names.insert(name, {t, r});
        }
    }
    return TRule_Failure();
}

// The device instance as the image reads it, in decimal; empty with the
// reason in `error` when ParGen.xml gives none, gives BACnet's "no
// instance" value or no number from 0 to 4194302. The messages name the
// field of the parameters' BACnet Slave panel that sets it.
QString Device_Instance(const TBACnet_EDE_Data &data, QString *error)
{
    const QString file = Rule_File_Shown(ParGen_File);
    const QString &element = data.BACnet_Device_Element;
    const QString field =
            LT(element == QLatin1String(PG::BACnet_Ser_DEV_IDE) ? Txt_Device_Instance : Txt_Device_Identifier);
    const QString panel = LT(Txt_BACnet_Slave_Panel).trimmed();
    const QString form = LT(Txt_Set_Communication).trimmed();
    if (!data.BACnet_Device_Instance_Given) {
        if (error)
            *error = LT(Txt_No_Device_Instance).arg(file, element, field, panel, form);
        return QString();
    }
    const QString &text = data.BACnet_Device_Instance;
    const TField_Value v = Read_Field(text, 0, No_Instance);
    if (v.state != TField_Value::Fits || v.value > Device_Instance_Max) {
        if (error)
            *error = LT(v.state == TField_Value::Fits ? Txt_No_Instance_Value : Txt_Bad_Device_Instance)
                             .arg(file, element, text, field, panel, form);
        return QString();
    }
    return QString::number(v.value);
}

} // namespace

int Get_BACnet_Object_Type(const QString &Text) { return BACnet_Image_Type(Text); }

int Next_BACnet_Instance(TBACnet_EDE_Data &data, int Code)
{
    int index = BACnet_Object_Type_Index(Code);
    if (index < 0)
        index = BACnet_Object_Type_Index(BACnet_Object_Code::Analog_Input);
    return data.BACnet_Instance_Counters[std::size_t(index)]++;
}

void Clear_BACnet_Instances(TBACnet_EDE_Data &data) { data.BACnet_Instance_Counters.fill(0); }

QString Get_EDE_Model_Code() { return Device_Type == Edition::BACnet_Slave ? QStringLiteral("QB41215") : QString(); }

QString Get_EDE_TimeStamp(const QDateTime &now) { return now.toString(QStringLiteral("HH:mm:ss dd/MM/yyyy")); }

bool Read_BACnet_EDE_Parameters(TBACnet_EDE_Data &data, QString *error)
{
    data.BACnet_Desc_Limit = false;
    data.BACnet_Device_Instance.clear();
    data.BACnet_Device_Instance_Given = false;
    data.BACnet_Device_Element = QLatin1String(PG::BACnet_DEV_IDE);
    ParGen_Reader reader;
    if (!reader.Load_Configuration(nullptr, error))
        return false;
    const bool serial = reader.Number(QLatin1String(PG::BACnet_Type), 0) == 1; // BACnet MS/TP
    if (serial)
        data.BACnet_Device_Element = QLatin1String(PG::BACnet_Ser_DEV_IDE);
    const std::optional<QString> instance = reader.Find(data.BACnet_Device_Element);
    data.BACnet_Device_Instance = instance.value_or(QString());
    data.BACnet_Device_Instance_Given = instance.has_value();
    data.BACnet_Desc_Limit = reader.Text(QLatin1String(PG::BACnet_Desc_Chars_Limit)) == QLatin1String("1");
    return true;
}

bool Read_BACnet_EDE_Objects(TBACnet_EDE_Data &data, QString *error)
{
    const QString path = BACnet_Slave_SetAccess_File;
    TBACnet_Objects_File doc;
    const TRule_File_Read r = doc.Load(path);
    if (!r.exists)
        return true;
    // The list describes what the image holds: a file the image refuses, or
    // a row the list cannot describe as the image holds it, gives no list.
    const int name_length = data.BACnet_Desc_Limit ? 32 : 16;
    QVector<TBACnet_Image_Object> objects;
    QString refused = r.read ? doc.Image_Objects(path, data.BACnet_Desc_Limit, &objects)
                             : LT(Txt_Rule_File_Unreadable).arg(Rule_File_Shown(path), r.error);
    if (refused.isEmpty()) {
        const TRule_Failure f = Rows_Refusal(doc, name_length);
        if (f.failed())
            refused = Rule_File_Refusal(path, Txt_BACnet_Error_Row, f);
    }
    QString device;
    if (refused.isEmpty() && !objects.isEmpty())
        device = Device_Instance(data, &refused);
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    // Every row is an object of the image, in the image's order within its
    // type, so counting per type gives each its place among its type there.
    for (const TBACnet_Image_Object &object : std::as_const(objects)) {
        const QString instance = QString::number(Next_BACnet_Instance(data, object.code));
        TBACnet_EDE_Obj o;
        o.Keyname = device + QLatin1Char('_') + object.mnemonic + QLatin1Char('_') + instance;
        o.DevObjInstance = device;
        o.ObjectName = object.mnemonic.left(name_length);
        o.ObjectType = QString::number(object.code);
        o.ObjectInstance = instance;
        o.Description = o.ObjectName;
        o.UnitCode = QString::number(object.eng_unit);
        data.EDE_Objects.append(o);
    }
    return true;
}

QStringList BACnet_EDE_Lines(const TBACnet_EDE_Data &data, const QDateTime &now)
{
    const QString domain = QString::fromLatin1(Maker::Web_Domain);
    QStringList lines;
    lines << Header(QStringLiteral("PROJECT_NAME"), QLatin1Char(' ') + domain + QLatin1Char('-') + Get_EDE_Model_Code()
                                                            + QLatin1Char('-') + Field(Project_Name))
          << QStringLiteral("VERSION_OF_REFERENCEFILE;1.0;;;;;;")
          << Header(QStringLiteral("TIMESTAMP_OF_LAST_CHANGE"), Get_EDE_TimeStamp(now))
          << Header(QStringLiteral("AUTHOR_OF_LAST_CHANGE"), domain) << QStringLiteral("VERSION_OF_LAYOUT;2;;;;;;")
          << QStringLiteral("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;")
          << QStringLiteral("# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                            "unit-code;");
    for (const TBACnet_EDE_Obj &o : data.EDE_Objects) {
        QString line;
        for (const QString *f : {&o.Keyname, &o.DevObjInstance, &o.ObjectName, &o.ObjectType, &o.ObjectInstance,
                                 &o.Description, &o.UnitCode})
            line += *f + QLatin1Char(Field_End);
        lines << line;
    }
    return lines;
}

bool Write_BACnet_EDE_File(const TBACnet_EDE_Data &data, int Mode, const QString &Path, const QDateTime &now,
                           QString *error)
{
    if (Mode != 0)
        return true;
    const QStringList lines = BACnet_EDE_Lines(data, now);
    QByteArray bytes;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line;
        if (!Encode_1252(lines.at(i), line)) {
            if (error) {
                // Line 1 names the configuration; the others are the
                // objects (their rows are checked before, see Rows_Refusal).
                const QString ch = First_Bad_Character(lines.at(i));
                const uint code = ch.size() == 2 ? QChar::surrogateToUcs4(ch.at(0), ch.at(1))
                                                 : (ch.isEmpty() ? 0u : uint(ch.at(0).unicode()));
                const int object = i - (int(lines.size()) - int(data.EDE_Objects.size()));
                if (object >= 0)
                    *error = LT(Txt_Not_Windows_1252).arg(data.EDE_Objects.at(object).Keyname, ch, Code_Text(code));
                else
                    *error = LT(Txt_Project_Not_Windows_1252).arg(Project_Name, ch, Code_Text(code));
            }
            return false;
        }
        bytes += line;
        bytes += "\r\n";
    }
    return Save_File_Atomic(Path, bytes, false, error);
}

bool Create_BACnet_EDE_File(const QString &Path, const QDateTime &now, QString *error)
{
    TBACnet_EDE_Data data; // emptied and freed at the end, also after a failure
    Clear_BACnet_Instances(data);
    return Read_BACnet_EDE_Parameters(data, error) && Read_BACnet_EDE_Objects(data, error)
           && Write_BACnet_EDE_File(data, 0, Path, now, error);
}

TDescription_File_Spec TEDE_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("CSV (MS-DOS) (*.csv)");
    s.forced_suffix = QStringLiteral(".csv");
    s.overwrite_question = 1505;
    s.question_has_cancel = true;
    return s;
}

bool TEDE_File_Writer::Write(const QString &path, QString *error) const
{
    return Description_Target_Allowed(path, error)
           && Create_BACnet_EDE_File(path, clock_ ? clock_() : QDateTime::currentDateTime(), error);
}

const TDescription_File_Writer &EDE_File_Writer()
{
    static const TEDE_File_Writer writer;
    return writer;
}

bool Build_BACnet_EDE_File(const QString &file_name) { return EDE_File_Writer().Write(file_name, nullptr); }
