#include "rules_iiot/esi_file.h"
#include "rules_iiot/ethercat_files.h"
#include "rules_iiot/ethercat_section.h"

#include "common/lang_texts.h"
#include "common/maker_constants.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "image/banks.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Native(const QString &path) { return QDir::toNativeSeparators(path); }

bool Exists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// An unsigned 32-bit number as the parameters form accepts it: decimal up to
// 4294967295, or any integer text (a negative one as its 32-bit pattern).
quint32 U32_Or(const QString &text, quint32 def)
{
    bool ok = false;
    const qulonglong u = text.trimmed().toULongLong(&ok, 10);
    if (ok && u <= 0xFFFFFFFFull)
        return quint32(u);
    return quint32(Str_To_Int_Def(text, int(def)));
}

QString Hex(quint32 v, int digits) { return QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0')); }

QString Indent(int n) { return QString(n, QLatin1Char(' ')); }

// Is c a character XML 1.0 can hold?
bool Xml_Char(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text with the characters XML reserves escaped; false when it holds a
// character XML cannot hold (a control character or a broken surrogate).
bool Escape(const QString &text, QString &out)
{
    out.clear();
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(c, text.at(i + 1));
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || !Xml_Char(u))
            return false;
        switch (u) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        // Line breaks as references: a parser would turn a bare CR into a LF,
        // and every line of the file ends with CR LF.
        case '\r': out += QLatin1String("&#13;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        default: out += c; break;
        }
    }
    return true;
}

// Builds the lines; the first text XML cannot hold stops it.
class TLines {
public:
    void Add(const QString &line) { lines_.append(line); }
    void Add(int indent, const QString &line) { lines_.append(Indent(indent) + line); }
    // A configuration text, escaped.
    QString Text(const QString &text)
    {
        QString out;
        if (!Escape(text, out) && bad_.isNull())
            bad_ = text;
        return out;
    }
    bool Ok() const { return bad_.isNull(); }
    const QString &Bad() const { return bad_; }
    QStringList &Lines() { return lines_; }

private:
    QStringList lines_;
    QString bad_;
};

void Pdo_List(TLines &l, const QList<TEtherCAT_Rule> &rules, bool inputs)
{
    const QString element = inputs ? QStringLiteral("TxPdo") : QStringLiteral("RxPdo");
    const QString sm = inputs ? QStringLiteral("3") : QStringLiteral("2");
    const quint32 pdo_base = inputs ? 0x1A00 : 0x1600;
    const QString prefix = inputs ? QStringLiteral("Inputs_") : QStringLiteral("Outputs_");
    const quint32 entry_base = inputs ? 0x6000 : 0x7000;
    const QString tabs5(5, QLatin1Char('\t')), tabs6(6, QLatin1Char('\t'));
    const QString bit = QStringLiteral("BIT");
    int k = 0;
    int free = 8;
    const int n = int(rules.size());
    for (int i = 0; i < n; ++i) {
        const TEtherCAT_Rule &r = rules[i];
        if (i % 16 == 0) {
            l.Add(8, QStringLiteral("<%1 Mandatory=\"true\" Fixed=\"true\" Sm=\"%2\">").arg(element, sm));
            l.Add(10, QStringLiteral("<Index>#x%1</Index>").arg(Hex(pdo_base + quint32(k), 4)));
            l.Add(10, QStringLiteral("<Name>%1%2</Name>").arg(prefix, ESI_Format_Index(k)));
            l.Add(QString());
            ++k;
        }
        l.Add(10, QStringLiteral("<Entry>"));
        l.Add(12, QStringLiteral("<Index>#x%1</Index>").arg(Hex(entry_base + quint32(i), 4)));
        l.Add(12, QStringLiteral("<SubIndex>0</SubIndex>"));
        l.Add(12, QStringLiteral("<BitLen>%1</BitLen>").arg(r.Length));
        l.Add(12, QStringLiteral("<Name>") + l.Text(r.Name) + QStringLiteral("</Name>"));
        l.Add(12, QStringLiteral("<DataType>") + l.Text(r.DataType) + QStringLiteral("</DataType>"));
        l.Add(10, QStringLiteral("</Entry>"));
        l.Add(QString());
        if (r.DataType == bit) {
            --free;
            if (free == 0) {
                free = 8;
            } else if (i == n - 1 || rules[i + 1].DataType != bit) {
                l.Add(tabs5 + QStringLiteral("<Entry>"));
                l.Add(tabs6 + QStringLiteral("<Index>#x0</Index>"));
                l.Add(tabs6 + QStringLiteral("<SubIndex>0</SubIndex>"));
                l.Add(tabs6 + QStringLiteral("<BitLen>%1</BitLen>").arg(free));
                l.Add(tabs5 + QStringLiteral("</Entry>"));
                l.Add(QString());
                free = 8;
            }
        } else {
            free = 8;
        }
        if (i % 16 == 15)
            l.Add(8, QStringLiteral("</%1>").arg(element));
    }
    if (n > 0 && n % 16 != 0)
        l.Add(8, QStringLiteral("</%1>").arg(element));
}

// What a variable the image takes must be for its PDO entry to describe it
// as the image holds it: one of the ten types by its exact text (the
// mapping below would take " bool" or "BOOL" for a Bool and anything else
// for a bit, where the image holds a type it does not know, of Length
// bytes); an Array or String of a Length the Length rule allows (the image
// holds 0 bytes, or 1 for a Length that is no number, where the entry would
// say "ARRAY [0..-1]" or "STRING(0)"); a Name of at most 255 bytes, as the
// device's string table keeps one length byte per name. The Length of a
// fixed-size type is not read: the image holds the type's size. The text
// after "Error row n" of the first failure, empty when it passes.
QString Entry_Failure(const TEtherCAT_Variable &v, bool SlaveMaster)
{
    const TEtherCAT_Length_Rule rule = EtherCAT_Length_Rule(v.Type, v.Length);
    if (rule.fixed_size == 0 && !rule.by_length)
        return LT(SlaveMaster ? 3789 : 3795).arg(v.Type);
    if (!rule.length_ok)
        return LT(SlaveMaster ? (v.Type == QLatin1String("Array") ? 3752 : 3756) : 3758);
    const qsizetype name_bytes = v.Name.toUtf8().size();
    if (name_bytes > 255)
        return LT(SlaveMaster ? 3796 : 3797).arg(name_bytes);
    return QString();
}

// The process data entries of one direction, each of the bytes its image
// entry holds (Entry_Failure passed); counts the input bytes: the bits of
// the entries and of the paddings after a run of BIT entries.
QList<TEtherCAT_Rule> Rules(const QVector<TEtherCAT_Variable> &vars, int *bytes)
{
    QList<TEtherCAT_Rule> rules;
    int bits = 0; // bits used in the byte of an open BIT run, 0 when none is open
    for (const TEtherCAT_Variable &v : vars) {
        TEtherCAT_Rule r;
        r.Length = EtherCAT_Length_Rule(v.Type, v.Length).bytes;
        ESI_Map_Type(v.Type, r.Length, r.DataType);
        r.Name = v.Name;
        if (bytes) {
            if (r.DataType == QLatin1String("BIT")) {
                if (bits == 0 || bits == 8) {
                    *bytes += 1;
                    bits = 1;
                } else {
                    ++bits;
                }
            } else {
                bits = 0;
                *bytes += r.Length / 8; // whole bytes: a String's counts its end
            }
        }
        rules.append(r);
    }
    return rules;
}

} // namespace

TDescription_File_Spec TESI_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("EtherCAT ESI File (*.xml)");
    s.default_suffix = QStringLiteral("xml");
    s.overwrite_question = 1505;
    return s;
}

bool TESI_File_Writer::Write(const QString &path, QString *error) const
{
    return Description_Target_Allowed(path, error) && ESI_Build(path, error);
}

const TDescription_File_Writer &ESI_File_Writer()
{
    static const TESI_File_Writer writer;
    return writer;
}

bool Create_ESI_File(const QString &file_name) { return ESI_File_Writer().Write(file_name, nullptr); }

void ESI_Map_Type(const QString &TypeText, int &Length, QString &DataType)
{
    const QString t = TypeText.trimmed().toUpper();
    const int L = Length;
    static const struct {
        const char *type;
        const char *data_type;
    } fixed[] = {
            {"Bool", "BIT"},    {"Int8", "SINT"},   {"Int16", "INT"},    {"Int32", "DINT"},
            {"UInt8", "USINT"}, {"UInt16", "UINT"}, {"UInt32", "UDINT"}, {"Float32", "REAL"},
    };
    for (const auto &f : fixed) {
        const QString type = QLatin1String(f.type);
        if (t == type.toUpper()) {
            DataType = QLatin1String(f.data_type);
            // A Bool is one bit of a byte it shares; the others their size.
            Length = type == QLatin1String("Bool") ? 1 : 8 * EtherCAT_Length_Rule(type).fixed_size;
            return;
        }
    }
    if (t == QLatin1String("ARRAY")) {
        DataType = QStringLiteral("ARRAY [0..%1] OF BYTE").arg(L - 1);
        Length = 8 * L;
    } else if (t == QLatin1String("STRING")) {
        DataType = QStringLiteral("STRING(%1)").arg(L);
        Length = 8 * (L + 1);
    } else {
        DataType = QStringLiteral("BIT");
        Length = 1;
    }
}

QString ESI_Format_Index(int N) { return QString::number(N).rightJustified(3, QLatin1Char('0')); }

bool ESI_Load_Data(TESI_Data &data, QString *error)
{
    data = TESI_Data();
    ParGen_Reader pg;
    if (Exists(ParGen_File)) {
        QString why;
        if (!pg.Load(ParGen_File, &why)) {
            if (error)
                *error = LT(3785).arg(Native(ParGen_File), why);
            return false;
        }
    }
    data.ESI_Device_Name = pg.Find(QLatin1String(PG::EtherCAT_Slave_Name)).value_or(QStringLiteral("EtherCAT Slave"));
    data.ESI_Revision = U32_Or(pg.Text(QLatin1String(PG::EtherCAT_Slave_Revision_Number), QString()), 0);
    data.ESI_Node_Address =
            quint16(Str_To_Int_Def(pg.Text(QLatin1String(PG::EtherCAT_Slave_Node_Address), QString()), 1));
    if (Is_Master_Family(Device_Type)) {
        static const QStringList four_port_e = {QStringLiteral("QB41X4EK"), QStringLiteral("QB41X4EB"),
                                                QStringLiteral("VTQ-4E-31K"), QStringLiteral("VTQ-4E-52S")};
        const QString model = pg.Text(QLatin1String(PG::Select_Device_Select_Device), QString());
        data.ESI_Product_Code = QLatin1String(four_port_e.contains(model) ? Maker::EtherCAT_Product_Code_Master_4E
                                                                          : Maker::EtherCAT_Product_Code_Master);
    } else {
        data.ESI_Product_Code = QLatin1String(Maker::EtherCAT_Product_Code_Converter);
    }

    // The variables as the image section takes them: a file the section
    // refuses gives no ESI file either, nor does a variable its entry could
    // not describe as the image holds it.
    TEtherCAT_Slave_File file;
    const TRule_File_Read r = file.Load(EtherCAT_Slave_File);
    if (r.exists && !r.read) {
        if (error)
            *error = LT(3785).arg(Native(EtherCAT_Slave_File), r.error);
        return false;
    }
    TEtherCAT_Variables vars;
    if (!EtherCAT_Enabled_Variables(file, EtherCAT_Slave_File, vars, error, Entry_Failure))
        return false;
    const quint64 size = EtherCAT_Section_Size(vars, {}, {});
    if (size > Bank_Size) {
        if (error)
            *error = Native(EtherCAT_Slave_File) + QStringLiteral(": ")
                     + LT(3780).arg(QString::number(size), QString::number(Bank_Size));
        return false;
    }
    data.ESI_Inputs = Rules(vars.s2m, &data.ESI_Input_Bytes);
    data.ESI_Outputs = Rules(vars.m2s, nullptr);
    return true;
}

bool ESI_Lines(const TESI_Data &d, QStringList &lines, QString *error)
{
    TLines l;
    const QString vendor =
            QLatin1String(Device_Type == Edition::IOLink_Master_Private ? Maker::EtherCAT_Private_Label_Vendor_Name
                                                                        : Maker::EtherCAT_Vendor_Name);
    const QString group = l.Text(vendor + QStringLiteral(" Slaves"));
    const QString vendor_logo = QLatin1String(Maker::EtherCAT_Vendor_Logo);
    const QString group_logo = QLatin1String(Maker::EtherCAT_Group_Logo);
    const QString device = l.Text(d.ESI_Device_Name);

    l.Add(QStringLiteral("<?xml version=\"1.0\"?>"));
    l.Add(QStringLiteral("<EtherCATInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:noNamespaceSchemaLocation=\"EtherCATInfo.xsd\" Version=\"1.6\">"));
    l.Add(2, QStringLiteral("<Vendor>"));
    l.Add(4, QStringLiteral("<Id>#x%1</Id>").arg(Hex(Maker::EtherCAT_Vendor_Id, 8)));
    l.Add(4, QStringLiteral("<Name>") + l.Text(vendor) + QStringLiteral("</Name>"));
    l.Add(4, QStringLiteral("<ImageData16x14>") + vendor_logo + QStringLiteral("</ImageData16x14>"));
    l.Add(2, QStringLiteral("</Vendor>"));

    l.Add(2, QStringLiteral("<Descriptions>"));
    l.Add(4, QStringLiteral("<Groups>"));
    l.Add(6, QStringLiteral("<Group SortOrder=\"0\">"));
    l.Add(8, QStringLiteral("<Type>") + group + QStringLiteral("</Type>"));
    l.Add(8, QStringLiteral("<Name LcId=\"1031\">") + group + QStringLiteral("</Name>"));
    l.Add(8, QStringLiteral("<Name LcId=\"1033\">") + group + QStringLiteral("</Name>"));
    l.Add(8, QStringLiteral("<ImageData16x14>") + group_logo + QStringLiteral("</ImageData16x14>"));
    l.Add(6, QStringLiteral("</Group>"));
    l.Add(4, QStringLiteral("</Groups>"));

    l.Add(4, QStringLiteral("<Devices>"));
    l.Add(6, QStringLiteral("<Device Physics=\"YY\">"));
    l.Add(8, QStringLiteral("<Type ProductCode=\"#x%1\" RevisionNo=\"#x%2\">")
                             .arg(d.ESI_Product_Code, Hex(d.ESI_Revision, 2))
                     + device + QStringLiteral("</Type>"));
    l.Add(8, QStringLiteral("<Name LcId=\"1033\">") + device + QStringLiteral("</Name>"));
    l.Add(8, QStringLiteral("<Name LcId=\"1031\">") + device + QStringLiteral("</Name>"));

    l.Add(8, QStringLiteral("<Info>"));
    l.Add(10, QStringLiteral("<StateMachine>"));
    l.Add(12, QStringLiteral("<Timeout>"));
    l.Add(14, QStringLiteral("<PreopTimeout>2000</PreopTimeout>"));
    l.Add(14, QStringLiteral("<SafeopOpTimeout>9000</SafeopOpTimeout>"));
    l.Add(14, QStringLiteral("<BackToInitTimeout>5000</BackToInitTimeout>"));
    l.Add(14, QStringLiteral("<BackToSafeopTimeout>200</BackToSafeopTimeout>"));
    l.Add(12, QStringLiteral("</Timeout>"));
    l.Add(10, QStringLiteral("</StateMachine>"));
    l.Add(10, QStringLiteral("<Mailbox>"));
    l.Add(12, QStringLiteral("<Timeout>"));
    l.Add(14, QStringLiteral("<RequestTimeout>100</RequestTimeout>"));
    l.Add(14, QStringLiteral("<ResponseTimeout>2000</ResponseTimeout>"));
    l.Add(12, QStringLiteral("</Timeout>"));
    l.Add(10, QStringLiteral("</Mailbox>"));
    l.Add(10, QStringLiteral("<IdentificationReg134>true</IdentificationReg134>"));
    l.Add(8, QStringLiteral("</Info>"));

    l.Add(8, QStringLiteral("<GroupType>") + group + QStringLiteral("</GroupType>"));
    l.Add(8, QStringLiteral("<Fmmu>Outputs</Fmmu>"));
    l.Add(8, QStringLiteral("<Fmmu>Inputs</Fmmu>"));

    l.Add(8, QStringLiteral("<Sm MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" "
                            "ControlByte=\"#x26\" Enable=\"0\">MBoxOut</Sm>"));
    l.Add(8, QStringLiteral("<Sm MinSize=\"0\" MaxSize=\"0\" DefaultSize=\"0\" StartAddress=\"#x1FFF\" "
                            "ControlByte=\"#x22\" Enable=\"0\">MBoxIn</Sm>"));
    // The outputs follow three buffers of the inputs, on a multiple of 4.
    const quint32 outputs = 0x1000 + 4 * ((3 * quint32(d.ESI_Input_Bytes) + 3) / 4);
    l.Add(8,
          QStringLiteral("<Sm StartAddress=\"#x%1\" ControlByte=\"#x64\" DefaultSize=\"1\" Enable=\"1\">Outputs</Sm>")
                  .arg(Hex(outputs, 4)));
    l.Add(8, QStringLiteral(
                     "<Sm StartAddress=\"#x1000\" ControlByte=\"#x20\" DefaultSize=\"1\" Enable=\"1\">Inputs</Sm>"));

    Pdo_List(l, d.ESI_Outputs, false);
    Pdo_List(l, d.ESI_Inputs, true);

    l.Add(8, QStringLiteral("<Mailbox DataLinkLayer=\"true\">"));
    l.Add(10, QStringLiteral("<EoE />"));
    l.Add(10, QStringLiteral("<CoE SdoInfo=\"true\" SegmentedSdo=\"true\" CompleteAccess=\"true\" />"));
    l.Add(10, QStringLiteral("<FoE />"));
    l.Add(8, QStringLiteral("</Mailbox>"));

    l.Add(8, QStringLiteral("<Dc>"));
    static const struct {
        const char *name;
        const char *desc;
        const char *assign;
    } modes[] = {{"Synchron", "SM-Synchron", "0"}, {"DC", "DC-Synchron", "300"}};
    for (const auto &m : modes) {
        l.Add(10, QStringLiteral("<OpMode>"));
        l.Add(12, QStringLiteral("<Name>%1</Name>").arg(QLatin1String(m.name)));
        l.Add(12, QStringLiteral("<Desc>%1</Desc>").arg(QLatin1String(m.desc)));
        l.Add(12, QStringLiteral("<AssignActivate>#x%1</AssignActivate>").arg(QLatin1String(m.assign)));
        l.Add(12, QStringLiteral("<CycleTimeSync0 Factor=\"1\">0</CycleTimeSync0>"));
        l.Add(12, QStringLiteral("<ShiftTimeSync0>0</ShiftTimeSync0>"));
        l.Add(12, QStringLiteral("<CycleTimeSync1 Factor=\"1\">0</CycleTimeSync1>"));
        l.Add(10, QStringLiteral("</OpMode>"));
    }
    l.Add(8, QStringLiteral("</Dc>"));

    l.Add(8, QStringLiteral("<Eeprom>"));
    l.Add(10, QStringLiteral("<ByteSize>2048</ByteSize>"));
    // The node address, low byte first.
    l.Add(10, QStringLiteral("<ConfigData>800F00CC8813ff00") + Hex(d.ESI_Node_Address & 0xFFu, 2)
                      + Hex(quint32(d.ESI_Node_Address) >> 8, 2) + QStringLiteral("00800000</ConfigData>"));
    l.Add(8, QStringLiteral("</Eeprom>"));

    l.Add(8, QStringLiteral("<ImageData16x14>") + group_logo + QStringLiteral("</ImageData16x14>"));
    l.Add(6, QStringLiteral("</Device>"));
    l.Add(4, QStringLiteral("</Devices>"));
    l.Add(2, QStringLiteral("</Descriptions>"));
    l.Add(QStringLiteral("</EtherCATInfo>"));

    if (!l.Ok()) {
        if (error)
            *error = LT(3786).arg(l.Bad());
        return false;
    }
    lines = l.Lines();
    return true;
}

bool ESI_Write_File(const TESI_Data &data, const QString &FileName, QString *error)
{
    QStringList lines;
    if (!ESI_Lines(data, lines, error))
        return false;
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    QString why;
    if (!Save_File_Atomic(FileName, bytes, false, &why)) {
        if (error)
            *error = LT(3787).arg(why);
        return false;
    }
    return true;
}

bool ESI_Build(const QString &FileName, QString *error)
{
    TESI_Data data;
    return ESI_Load_Data(data, error) && ESI_Write_File(data, FileName, error);
}
