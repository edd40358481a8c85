#include "rules_fieldbus/ede_file.h"

#include "common/lang_texts.h"
#include "common/maker_constants.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"
#include "rules_fieldbus/bacnet_objects.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr int Txt_Not_Windows_1252 = 4280; // line, character, its code

const char Field_End = ';';

// A text from outside as one field: ";", CR and LF would add fields or
// lines, and a '"' would make a CSV reader take the field as quoted, with
// the separators after it, so they all become blanks.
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

} // namespace

int Get_BACnet_Object_Type(const QString &Text)
{
    const QString t = Text.trimmed().toUpper();
    for (int i = 0; i < BACnet_Object_Type_Count; ++i)
        if (t == QLatin1String(BACnet_Object_Type(i).name))
            return BACnet_Object_Type(i).code;
    return BACnet_Object_Code::Analog_Input;
}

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
    ParGen_Reader reader;
    if (!reader.Load_Configuration(nullptr, error))
        return false;
    const bool serial = reader.Number(QLatin1String(PG::BACnet_Type), 0) == 1; // BACnet MS/TP
    data.BACnet_Device_Instance = reader.Text(QLatin1String(serial ? PG::BACnet_Ser_DEV_IDE : PG::BACnet_DEV_IDE));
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
    // The list describes what the image holds: a file the image refuses
    // gives no list.
    const QString refused = r.read ? doc.Image_Objects(path, data.BACnet_Desc_Limit)
                                   : LT(Txt_Rule_File_Unreadable).arg(Rule_File_Shown(path), r.error);
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    const int name_length = data.BACnet_Desc_Limit ? 32 : 16;
    const QString device = Field(data.BACnet_Device_Instance);
    QSet<QString> keys;
    for (const TRule_Rows *rows : {&doc.Read, &doc.Write}) {
        for (const QStringList &row : *rows) {
            const int code = Get_BACnet_Object_Type(row.value(BACnet_Col::Data_Type));
            const QString instance = QString::number(Next_BACnet_Instance(data, code));
            const QString mnemonic = Field(row.value(BACnet_Col::Mnemonic));
            TBACnet_EDE_Obj o;
            o.Keyname = device + QLatin1Char('_') + mnemonic + QLatin1Char('_') + instance;
            while (keys.contains(o.Keyname)) // the same name and instance in another type
                o.Keyname += QLatin1Char('_') + QString::number(code);
            keys.insert(o.Keyname);
            o.DevObjInstance = device;
            o.ObjectName = mnemonic.left(name_length);
            o.ObjectType = QString::number(code);
            o.ObjectInstance = instance;
            o.Description = o.ObjectName;
            o.UnitCode = Field(row.value(BACnet_Col::Eng_Unit));
            data.EDE_Objects.append(o);
        }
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
                const QString ch = First_Bad_Character(lines.at(i));
                const uint code = ch.size() == 2 ? QChar::surrogateToUcs4(ch.at(0), ch.at(1))
                                                 : (ch.isEmpty() ? 0u : uint(ch.at(0).unicode()));
                *error = LT(Txt_Not_Windows_1252)
                                 .arg(QString::number(i + 1), ch,
                                      QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper());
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
    return Create_BACnet_EDE_File(path, clock_ ? clock_() : QDateTime::currentDateTime(), error);
}

const TDescription_File_Writer &EDE_File_Writer()
{
    static const TEDE_File_Writer writer;
    return writer;
}

bool Build_BACnet_EDE_File(const QString &file_name) { return EDE_File_Writer().Write(file_name, nullptr); }
