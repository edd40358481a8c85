/*
 * Produces the CANopen EDS text for the device from the PDO file and the SDO server file.
 * Load_EDS_PDO keeps each PDO's COB-ID and dimension. Load_EDS_SDO_Server groups server rows into
 * objects by Index, with one sub-object per SubIndex, and refuses rows an EDS cannot describe.
 * Sort_EDS_Sub_Indexs must then order each object's sub-objects before Build_EDS_Lines emits every
 * section through TLines. TEDS_File_Writer::Write runs these steps in that order and saves the
 * lines as Latin-1 text with CR LF endings.
 */
#include "rules_can/eds_file.h"

#include "common/lang_texts.h"
#include "common/maker_constants.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "rules_can/canopen_files.h"

#include <QHash>

#include <algorithm>

namespace {

const char EDS_File_Name[] = "CANopen_IOLink.eds";
const char EDS_Description[] = "Converter IO Link / MQTT";
const char EDS_Product_Number[] = "217";

// Name prefixes of the mapped PDO variables: receive PDOs 1..30, then
// transmit PDOs 1..30.
const char *const EDS_Var_Names[2 * EDS_Max_PDO] = {
        "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
        "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av",
        "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
        "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv",
};

// digits is a minimum width padded with zeros, and the text is upper-cased. Hex2 and Hex4 mask
// first so they never exceed their width: Hex2(0x1FF) gives FF and Hex4(0x1402) gives 1402.
QString Hex(quint32 v, int digits) { return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper(); }
QString Hex2(quint32 v) { return Hex(v & 0xFFu, 2); }
QString Hex4(quint32 v) { return Hex(v & 0xFFFFu, 4); }
QString Hex8(quint32 v) { return Hex(v, 8); }
QString Dec(qint64 v) { return QString::number(v); }
// Two decimal digits, a leading zero below 10 (the date and time lines).
QString Two_Digits(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }
// A sub-index in a section name: upper-case hexadecimal, no leading zeros.
QString Sub_Name(quint32 sub) { return QString::number(sub, 16).toUpper(); }

// ---- lines ----

class TLines {
public:
    void Add(const QString &line) { lines_.append(line); }
    void Add(const char *line) { lines_.append(QLatin1String(line)); }
    // A blank line closes each section.
    void Empty() { lines_.append(QString()); }
    QStringList &Lines() { return lines_; }

    // A simple object of the fixed table; `value` null: no DefaultValue line.
    void Simple(const QString &section, const char *name, const char *type, const char *access, const char *value,
                bool empty_after = true)
    {
        // Used by Fixed_Objects. A null value leaves out DefaultValue, as for the identity entries
        // and the client SDO COB-IDs.
        Add(QLatin1Char('[') + section + QLatin1Char(']'));
        Add(QStringLiteral("ParameterName=") + QLatin1String(name));
        Add("ObjectType=0x07");
        Add(QStringLiteral("DataType=") + QLatin1String(type));
        Add(QStringLiteral("AccessType=") + QLatin1String(access));
        if (value)
            Add(QStringLiteral("DefaultValue=") + QLatin1String(value));
        Add("PDOMapping=0");
        if (empty_after)
            Empty();
    }

    // The head of an array or record. SubNumber counts its sub-objects including sub0, so 1016
    // with sub0 to sub2 passes 3.
    void Header(const QString &section, int sub_number, const QString &name, const char *kind)
    {
        Add(QLatin1Char('[') + section + QLatin1Char(']'));
        Add(QStringLiteral("SubNumber=") + Dec(sub_number));
        Add(QStringLiteral("ParameterName=") + name);
        Add(QStringLiteral("ObjectType=") + QLatin1String(kind));
        Empty();
    }

    // A variable of the PDO objects (ObjectType 0x07).
    void Var(const QString &section, const QString &name, const char *type, const char *access, const QString &value,
             bool mapping)
    {
        // Unlike Simple, always writes DefaultValue. Only PDO_Variables passes mapping true, which
        // makes its sub-objects mappable.
        Add(QLatin1Char('[') + section + QLatin1Char(']'));
        Add(QStringLiteral("ParameterName=") + name);
        Add("ObjectType=0x07");
        Add(QStringLiteral("DataType=") + QLatin1String(type));
        Add(QStringLiteral("AccessType=") + QLatin1String(access));
        Add(QStringLiteral("DefaultValue=") + value);
        Add(mapping ? "PDOMapping=1" : "PDOMapping=0");
        Empty();
    }

private:
    QStringList lines_;
};

void Fixed_Objects(TLines &l)
{
    // Together these are the objects listed under MandatoryObjects (1000, 1001, 1018) and the
    // eight fixed OptionalObjects entries in Build_EDS_Lines. Those lists must change in step with
    // any object added here.
    l.Simple(QStringLiteral("1000"), "Device Type", "0x0007", "const", "0x000101A4");
    l.Simple(QStringLiteral("1001"), "Error Register", "0x0005", "ro", "0x00");
    l.Simple(QStringLiteral("1005"), "COB-ID SYNC", "0x0007", "rw", "0x80000080");
    l.Simple(QStringLiteral("1006"), "Communication Cycle Period", "0x0007", "rw", "0x00000000");
    l.Simple(QStringLiteral("1008"), "Manufacturer Device Name", "0x0009", "const", "s1");
    l.Simple(QStringLiteral("1014"), "COB-ID EMCY", "0x0007", "ro", "$NODEID+0x80");
    l.Header(QStringLiteral("1016"), 3, QStringLiteral("Heartbeat Consumer Entries"), "0x08");
    l.Simple(QStringLiteral("1016sub0"), "Number of Entries", "0x0005", "ro", "0x02");
    l.Simple(QStringLiteral("1016sub1"), "Consumer Heartbeat Time 1", "0x0007", "rw", "0x00000000");
    l.Simple(QStringLiteral("1016sub2"), "Consumer Heartbeat Time 2", "0x0007", "rw", "0x00000000");
    l.Simple(QStringLiteral("1017"), "Producer Heartbeat Time", "0x0006", "rw", "0x000003E8");
    l.Header(QStringLiteral("1018"), 5, QStringLiteral("Identity Object"), "0x09");
    l.Simple(QStringLiteral("1018sub0"), "number of entries", "0x0005", "ro", "0x4");
    l.Simple(QStringLiteral("1018sub1"), "Vendor Id", "0x0007", "ro", nullptr);
    l.Simple(QStringLiteral("1018sub2"), "Product Code", "0x0007", "ro", nullptr);
    l.Simple(QStringLiteral("1018sub3"), "Revision number", "0x0007", "ro", nullptr);
    l.Simple(QStringLiteral("1018sub4"), "Serial number", "0x0007", "ro", nullptr);
    l.Header(QStringLiteral("1029"), 2, QStringLiteral("Error Behaviour"), "0x08");
    l.Simple(QStringLiteral("1029sub0"), "Number of Entries", "0x0005", "ro", "1");
    l.Simple(QStringLiteral("1029sub1"), "Communication Error", "0x0005", "rw", "0x0");
    l.Header(QStringLiteral("1280"), 4, QStringLiteral("Client SDO Parameter 1"), "0x09");
    l.Simple(QStringLiteral("1280sub0"), "Number of Entries", "0x0005", "ro", "0x03");
    l.Simple(QStringLiteral("1280sub1"), "COB-ID Client -> Server", "0x0007", "rw", nullptr);
    l.Simple(QStringLiteral("1280sub2"), "COB-ID Server -> Client", "0x0007", "rw", nullptr);
    // The last fixed object runs straight into the next section.
    l.Simple(QStringLiteral("1280sub3"), "Node ID of the SDO Server", "0x0005", "rw", nullptr, false);
}

// Communication objects of one direction (base 0x1400 or 0x1800).
void PDO_Communication(TLines &l, const QVector<EDS_PDO_Entry> &pdos, quint32 base, const char *name)
{
    // PDO i becomes object base + i with four sub-objects. The name passed ends in a space, so the
    // third receive PDO with COB-ID 0x201 gives [1402] named Receive PDO Communication Parameter
    // 3, with sub1 DefaultValue=0x00000201. Transmission type and inhibit time are the same for
    // every PDO.
    for (int i = 0; i < pdos.size(); ++i) {
        const QString x = Hex4(base + quint32(i));
        l.Header(x, 4, QLatin1String(name) + Dec(i + 1), "0x09");
        l.Var(x + QStringLiteral("sub0"), QStringLiteral("Number of Entries"), "0x0005", "ro", QStringLiteral("0x03"),
              false);
        l.Var(x + QStringLiteral("sub1"), QStringLiteral("COB-ID"), "0x0007", "rw",
              QStringLiteral("0x") + Hex8(quint32(pdos[i].COB_ID)), false);
        l.Var(x + QStringLiteral("sub2"), QStringLiteral("Transmission Type"), "0x0005", "rw", QStringLiteral("0xFE"),
              false);
        l.Var(x + QStringLiteral("sub3"), QStringLiteral("Inhibit Time"), "0x0006", "rw", QStringLiteral("0x0"), false);
    }
}

// Mapping objects of one direction (base 0x1600 or 0x1A00), mapping the
// variables of `var_base` (0x7000 or 0x7050).
void PDO_Mapping(TLines &l, const QVector<EDS_PDO_Entry> &pdos, quint32 base, quint32 var_base, bool numbered,
                 const char *name)
{
    // Each mapping entry is the variable object's index, the sub-index and 08, the length in bits
    // of one byte. The first receive PDO with Dim 2 gives [1600sub1] 0x70000108 and [1600sub2]
    // 0x70000208, under SubNumber 3. Receive mapping names carry no number; transmit ones get "
    // 1", " 2" and so on.
    for (int i = 0; i < pdos.size(); ++i) {
        const int d = pdos[i].Dim;
        const QString x = Hex4(base + quint32(i));
        l.Header(x, d + 1, QLatin1String(name) + (numbered ? QLatin1Char(' ') + Dec(i + 1) : QString()), "0x09");
        l.Var(x + QStringLiteral("sub0"), QStringLiteral("Number of Entries"), "0x0005", "ro",
              QStringLiteral("0x") + Hex2(quint32(d)), false);
        for (int k = 1; k <= d; ++k)
            l.Var(x + QStringLiteral("sub") + Sub_Name(quint32(k)), QStringLiteral("Mapping Entry ") + Dec(k), "0x0007",
                  "ro", QStringLiteral("0x") + Hex4(var_base + quint32(i)) + Hex2(quint32(k)) + QStringLiteral("08"),
                  false);
    }
}

// Variable objects of one direction (base 0x7000 or 0x7050).
void PDO_Variables(TLines &l, const QVector<EDS_PDO_Entry> &pdos, quint32 base, bool transmit)
{
    // Each byte of a PDO becomes one mappable sub-object, named by the PDO's prefix and its
    // position. The first transmit PDO uses entry EDS_Max_PDO of EDS_Var_Names, l, so with Dim 2
    // its subs are l1 and l2. Load_EDS_PDO's limit check keeps i inside each half of that table.
    for (int i = 0; i < pdos.size(); ++i) {
        const int d = pdos[i].Dim;
        const QString x = Hex4(base + quint32(i));
        l.Header(x, d + 1, (transmit ? QStringLiteral("TPDO") : QStringLiteral("RPDO")) + Dec(i + 1), "0x08");
        l.Var(x + QStringLiteral("sub0"), QStringLiteral("Number of Entries"), "0x0005", transmit ? "rw" : "ro",
              QStringLiteral("0x") + Hex2(quint32(d)), false);
        const QString prefix = QLatin1String(EDS_Var_Names[(transmit ? EDS_Max_PDO : 0) + i]);
        for (int k = 1; k <= d; ++k)
            l.Var(x + QStringLiteral("sub") + Sub_Name(quint32(k)), prefix + Dec(k), "0x0005", transmit ? "rwr" : "rww",
                  QStringLiteral("0x00"), true);
    }
}

void Application_Objects(TLines &l, const QVector<SDO_Index> &objects)
{
    // One record per SDO index, in the order the loader met them. When the sorted subs do not
    // start at 0, a sub0 is generated that holds the largest sub-index, which is why sorting must
    // come first. For example, subs 1 and 3 give SubNumber 3, sub0 DefaultValue=0x03, and sections
    // sub1 and sub3. A server row at sub-index 0 is emitted as sub0 itself.
    for (const SDO_Index &o : objects) {
        const QString x = Hex4(o.Index);
        const int m = int(o.Sub_Indexs.size());
        const bool own_sub0 = m > 0 && o.Sub_Indexs.first().Sub == 0;
        l.Header(x, own_sub0 ? m : m + 1, QStringLiteral("App Vars"), "0x9");
        if (!own_sub0) {
            const quint32 largest = m > 0 ? o.Sub_Indexs.last().Sub : 0;
            l.Add(QLatin1Char('[') + x + QStringLiteral("sub0]"));
            l.Add("ParameterName=Largest Sub-Index supported");
            l.Add("ObjectType=0x7");
            l.Add("DataType=0x0005");
            l.Add("AccessType=ro");
            l.Add(QStringLiteral("DefaultValue=0x") + Hex2(largest));
            l.Add("PDOMapping=0");
            l.Empty();
        }
        for (const SDO_Sub_Type &s : o.Sub_Indexs) {
            l.Add(QLatin1Char('[') + x + QStringLiteral("sub") + Sub_Name(s.Sub) + QLatin1Char(']'));
            l.Add("ParameterName=Application Variable");
            l.Add("ObjectType=0x7");
            // The byte count picks the type and its limits: 1 and 2 as written, and any other
            // count is written as 4 bytes.
            if (s.Quantity == 1) {
                l.Add("DataType=0x0005");
                l.Add("LowLimit=0x00");
                l.Add("HighLimit=0xFF");
                l.Add("DefaultValue=0x00");
            } else if (s.Quantity == 2) {
                l.Add("DataType=0x0006");
                l.Add("LowLimit=0x0000");
                l.Add("HighLimit=0xFFFF");
                l.Add("DefaultValue=0x0000");
            } else {
                l.Add("DataType=0x0007");
                l.Add("LowLimit=0x00000000");
                l.Add("HighLimit=0xFFFFFFFF");
                l.Add("DefaultValue=0x00000000");
            }
            // Readonly is already cleared by the loader when any row of the pair came from the
            // write table.
            l.Add(s.Readonly ? "AccessType=ro" : "AccessType=rw");
            l.Add("PDOMapping=0");
            l.Empty();
        }
    }
}

} // namespace

namespace {

// Sets the reason only when error is non-null and returns false, so callers can return its result
// directly.
bool Refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool Load_EDS_PDO(TEDS_Data &data, QString *error)
{
    // Both lists are emptied first. A refusal therefore leaves them empty or, when the transmit
    // table fails, holding the receive entries only.
    data.EDS_Rx_PDO.clear();
    data.EDS_Tx_PDO.clear();
    TCANopen_File file(TCANopen_Kind::PDO);
    if (!file.Load(PDO_CANopen_File))
        return Refuse(error, file.Load_Error());
    // The size limit is tested on both tables, counting each table's surplus rows too, before any
    // row is checked.
    for (int t = 0; t < 2; ++t)
        if (file.Table(t).Count() + file.Table(t).surplus > EDS_Max_PDO)
            return Refuse(error, LT(5157).arg(file.File_Name(), file.Section_Name(t), QString::number(EDS_Max_PDO)));
    // Check_Every_Row returns its problem as text, or an empty string when there is none.
    const QString check = file.Check_Every_Row();
    if (!check.isEmpty())
        return Refuse(error, check);
    QVector<EDS_PDO_Entry> *lists[2] = {&data.EDS_Rx_PDO, &data.EDS_Tx_PDO};
    // A PDO's place in its list becomes its object offset in the EDS, so the rows keep file order.
    for (int t = 0; t < 2; ++t) {
        QVector<TPDO_Row> rows;
        if (!file.PDOs(t, rows, error))
            return false;
        for (const TPDO_Row &r : rows)
            lists[t]->append(EDS_PDO_Entry{qint32(r.COB_ID), qint32(r.Dimension)});
    }
    return true;
}

namespace {

// What an EDS cannot describe of an SDO server row the device takes: a
// sub-index 0xFF (the structure of the object in CANopen), a sub-index 0
// (the object's number of entries, UNSIGNED8) of more than one byte, and a
// write row whose Index and SubIndex the read table has with another size
// (the EDS has one sub-object for both, of one size). `read_rows`: the first
// read row of each Index and SubIndex. Empty when the row can be described.
QString EDS_SDO_Refusal(const TCANopen_File &file, bool write, const TSDO_Row &r,
                        const QHash<quint32, TSDO_Row> &read_rows)
{
    // Every refusal begins with the file name and the row number of the offending row.
    const QString where =
            file.File_Name() + QStringLiteral(": ") + LT(Txt_SDO_Server_Error_Row) + QString::number(r.row);
    // Sub-index 0xFF and a sub0 of more than one byte are refused in both tables, each case with
    // its own read or write text.
    if (r.SubIndex == 0xFF)
        return where + LT(write ? 2771 : 2770);
    if (r.SubIndex == 0 && r.NByte != 1)
        return where + LT(write ? 2773 : 2772);
    if (!write)
        return QString();
    // The key packs Index and SubIndex: Index 0x2000, SubIndex 3 gives 0x200003. A write row whose
    // pair has no read row, or a read row of the same size, is accepted.
    const auto read = read_rows.constFind(quint32(r.Index) << 8 | r.SubIndex);
    if (read == read_rows.constEnd() || read->NByte == r.NByte)
        return QString();
    return where
           + LT(2774).arg(QStringLiteral("0x") + Hex4(r.Index), QStringLiteral("0x") + Hex2(r.SubIndex),
                          QString::number(int(r.NByte)), QString::number(int(read->NByte)), QString::number(read->row));
}

} // namespace

bool Load_EDS_SDO_Server(TEDS_Data &data, QString *error)
{
    TCANopen_File file(TCANopen_Kind::SDO_Server);
    if (!file.Load(SDO_Server_CANopen_File))
        return Refuse(error, file.Load_Error());
    const QString check = file.Check_Every_Row();
    if (!check.isEmpty())
        return Refuse(error, check);
    QHash<quint32, TSDO_Row> read_rows; // (Index << 8 | SubIndex) -> its first read row
    // The read table comes first, so all read rows are in read_rows before any write row is
    // checked against them.
    for (int t = 0; t < 2; ++t) {
        QVector<TSDO_Row> rows;
        if (!file.SDOs(t, rows, error))
            return false;
        for (const TSDO_Row &r : rows) {
            const QString refusal = EDS_SDO_Refusal(file, t == 1, r, read_rows);
            if (!refusal.isEmpty())
                return Refuse(error, refusal);
            // Only the first read row of a pair is kept; it is the row the size message names.
            if (t == 0 && !read_rows.contains(quint32(r.Index) << 8 | r.SubIndex))
                read_rows.insert(quint32(r.Index) << 8 | r.SubIndex, r);
            SDO_Sub_Type s;
            s.Sub = r.SubIndex;
            s.Quantity = r.NByte;
            s.Readonly = t == 0;
            // A new Index is appended, so objects keep the order in which their Index first
            // appears. Only sub-objects are sorted later.
            const int at = Find_EDS_SDO_Index(data, r.Index);
            if (at < 0) {
                SDO_Index o;
                o.Index = r.Index;
                o.Sub_Indexs.append(s);
                data.EDS_SDO_Objects.append(o);
                continue;
            }
            // One section per (Index, SubIndex): a repeated pair keeps its
            // first size (a write row of the same pair has it, see above)
            // and becomes writable when any of its rows is.
            QVector<SDO_Sub_Type> &subs = data.EDS_SDO_Objects[at].Sub_Indexs;
            auto same = std::find_if(subs.begin(), subs.end(), [&](const SDO_Sub_Type &u) { return u.Sub == s.Sub; });
            if (same == subs.end())
                subs.append(s);
            else
                same->Readonly = same->Readonly && s.Readonly;
        }
    }
    return true;
}

// Linear search by Index. It returns -1 when the Index is absent, which the loader takes as a new
// object.
int Find_EDS_SDO_Index(const TEDS_Data &data, int Index)
{
    for (int i = 0; i < data.EDS_SDO_Objects.size(); ++i)
        if (data.EDS_SDO_Objects[i].Index == Index)
            return i;
    return -1;
}

// Orders each object's sub-objects by sub-index. Application_Objects relies on this order for its
// sub0 test and for the largest sub-index. The objects themselves keep their order.
void Sort_EDS_Sub_Indexs(TEDS_Data &data)
{
    for (SDO_Index &o : data.EDS_SDO_Objects)
        std::stable_sort(o.Sub_Indexs.begin(), o.Sub_Indexs.end(),
                         [](const SDO_Sub_Type &a, const SDO_Sub_Type &b) { return a.Sub < b.Sub; });
}

// Uses a 12-hour clock with a two-digit hour and minute and no space before AM or PM: 00:05 gives
// 12:05AM and 13:07 gives 01:07PM.
QString EDS_Time_Text(const QTime &t)
{
    const int h = t.hour();
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2%3").arg(Two_Digits(h12), Two_Digits(t.minute()),
                                         h < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QString EDS_Date_Text(const QDate &d)
{
    // Month and day in two digits, then the year as a plain number, joined by hyphens.
    return QStringLiteral("%1-%2-%3").arg(Two_Digits(d.month()), Two_Digits(d.day()), QString::number(d.year()));
}

QStringList Build_EDS_Lines(const TEDS_Data &data, const QDateTime &now)
{
    // The creation and modification stamps share one time and one date.
    const QString time = EDS_Time_Text(now.time());
    const QString date = EDS_Date_Text(now.date());
    const QString maker = QLatin1String(Maker::EDS_Maker_Name);
    const QString description = QLatin1String(EDS_Description);
    const int n_rx = int(data.EDS_Rx_PDO.size()), n_tx = int(data.EDS_Tx_PDO.size());
    TLines l;

    l.Add("[FileInfo]");
    l.Add(QStringLiteral("FileName=") + QLatin1String(EDS_File_Name));
    l.Add("FileVersion=1");
    l.Add("FileRevision=0");
    l.Add("EDSVersion=4.0");
    l.Add(QStringLiteral("Description=") + description);
    l.Add(QStringLiteral("CreationTime=") + time);
    l.Add(QStringLiteral("CreationDate=") + date);
    l.Add(QStringLiteral("CreatedBy=") + maker);
    l.Add(QStringLiteral("ModificationTime=") + time);
    l.Add(QStringLiteral("ModificationDate=") + date);
    l.Add(QStringLiteral("ModifiedBy=") + maker);
    l.Empty();

    l.Add("[DeviceInfo]");
    l.Add(QStringLiteral("VendorName=") + maker);
    l.Add("VendorNumber=0x00");
    l.Add(QStringLiteral("ProductName=") + description);
    l.Add(QStringLiteral("ProductNumber=") + QLatin1String(EDS_Product_Number));
    l.Add("RevisionNumber=0x0");
    l.Add(QStringLiteral("OrderCode=") + HW_Model_Table.at(Edition::CANopen));
    for (const char *line :
         {"BaudRate_10=1", "BaudRate_20=1", "BaudRate_50=1", "BaudRate_125=1", "BaudRate_250=1", "BaudRate_500=1",
          "BaudRate_800=0", "BaudRate_1000=1", "DynamicChannelsSupported=0", "GroupMessaging=0", "LSS_Supported=0",
          "Granularity=0", "SimpleBootUpSlave=1", "SimpleBootUpMaster=0"})
        l.Add(line);
    l.Add(QStringLiteral("NrOfRXPDO=") + Dec(n_rx));
    l.Add(QStringLiteral("NrOfTXPDO=") + Dec(n_tx));
    l.Empty();

    l.Add("[Comments]");
    l.Add("Lines=0");
    l.Empty();

    l.Add("[DummyUsage]");
    // Seven dummy entries, all set to 0.
    for (int i = 1; i <= 7; ++i)
        l.Add(QStringLiteral("Dummy000%1=0").arg(i));
    l.Empty();

    l.Add("[MandatoryObjects]");
    l.Add("SupportedObjects=3");
    l.Add("1=0x1000");
    l.Add("2=0x1001");
    l.Add("3=0x1018");
    l.Empty();

    l.Add("[OptionalObjects]");
    // Counts the 8 fixed objects plus, for each PDO, its communication, mapping and variable
    // objects. The numbering k runs on through kinds below, so n_rx 2 and n_tx 1 give 17 entries:
    // 9 and 10 are 0x1400 and 0x1401, 11 and 12 are 0x1600 and 0x1601, 13 is 0x1800, 14 is 0x1A00,
    // 15 and 16 are 0x7000 and 0x7001, and 17 is 0x7050.
    l.Add(QStringLiteral("SupportedObjects=") + Dec(8 + 3 * n_rx + 3 * n_tx));
    int k = 0;
    for (const char *o : {"0x1005", "0x1006", "0x1008", "0x1014", "0x1016", "0x1017", "0x1029", "0x1280"})
        l.Add(Dec(++k) + QLatin1Char('=') + QLatin1String(o));
    const struct {
        quint32 base;
        int count;
    } kinds[] = {{0x1400, n_rx}, {0x1600, n_rx}, {0x1800, n_tx}, {0x1A00, n_tx}, {0x7000, n_rx}, {0x7050, n_tx}};
    for (const auto &kind : kinds)
        for (int i = 0; i < kind.count; ++i)
            l.Add(Dec(++k) + QStringLiteral("=0x") + Hex4(kind.base + quint32(i)));
    l.Empty();

    l.Add("[ManufacturerObjects]");
    // Lists each SDO index once, in the loader's order, numbered again from 1.
    l.Add(QStringLiteral("SupportedObjects=") + Dec(data.EDS_SDO_Objects.size()));
    k = 0;
    for (const SDO_Index &o : data.EDS_SDO_Objects)
        l.Add(Dec(++k) + QStringLiteral("=0x") + Hex4(o.Index));
    l.Empty();

    // The object sections follow the same group order as the OptionalObjects list, then the
    // application objects, and the last line is blank.
    Fixed_Objects(l);
    PDO_Communication(l, data.EDS_Rx_PDO, 0x1400, "Receive PDO Communication Parameter ");
    PDO_Mapping(l, data.EDS_Rx_PDO, 0x1600, 0x7000, false, "Receive PDO Mapping Parameter");
    PDO_Communication(l, data.EDS_Tx_PDO, 0x1800, "Transmit PDO Communication Parameter ");
    PDO_Mapping(l, data.EDS_Tx_PDO, 0x1A00, 0x7050, true, "Transmit PDO Mapping Parameter");
    PDO_Variables(l, data.EDS_Rx_PDO, 0x7000, false);
    PDO_Variables(l, data.EDS_Tx_PDO, 0x7050, true);
    Application_Objects(l, data.EDS_SDO_Objects);
    l.Empty();
    return l.Lines();
}

TDescription_File_Spec TEDS_File_Writer::Spec() const
{
    // The file filter and default suffix for .eds files.
    TDescription_File_Spec s;
    s.filter = QStringLiteral("Electronic Data Sheet (*.eds)");
    s.default_suffix = QStringLiteral("eds");
    return s;
}

bool TEDS_File_Writer::Write(const QString &path, QString *error) const
{
    // The target is tested before any file is read.
    if (!Description_Target_Allowed(path, error))
        return false;
    QString why;
    TEDS_Data data;
    // The PDO file is loaded before the SDO server file. The first failure stops the build, and
    // its reason is passed on.
    if (!Load_EDS_PDO(data, &why) || !Load_EDS_SDO_Server(data, &why)) {
        if (error)
            *error = why;
        return false;
    }
    // Must run before Build_EDS_Lines, which reads each object's first and last sub-index.
    Sort_EDS_Sub_Indexs(data);
    // When clock_ is set it replaces the current time, so the stamps can be fixed.
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    QByteArray bytes;
    // Each line ends in CR LF, including the final blank line.
    for (const QString &line : Build_EDS_Lines(data, now)) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    if (!Save_File_Atomic(path, bytes, false, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

const TDescription_File_Writer &EDS_File_Writer()
{
    // Built once, on the first call, and shared by every caller.
    static const TEDS_File_Writer writer;
    return writer;
}

// The null error pointer drops the reason, so callers see only success or failure.
bool Write_EDS_File(const QString &file_name) { return EDS_File_Writer().Write(file_name, nullptr); }
