/*
 * Produces the PROFINET GSDML description of the device: the file-name parts, the parameters from
 * the ParGen file, the byte sizes of each port from the IO-Link port file, and the XML text
 * itself. Write_GSDML_File fixes the order. Read_GSDML_Parameters resets and fills the globals
 * below, then GSDML_Lines turns them into tab-indented lines, which are saved as UTF-8 with a
 * byte-order mark and CR LF endings. GSDML_Lines only reads these globals, apart from
 * PROFINET_Diag_Length, so it must follow a parameter read. TGSDML_File_Writer wraps the write for
 * the description-file save flow and checks the target first.
 */
#include "rules_fieldbus/gsdml_file.h"

#include "common/code_tables.h"
#include "common/lang_texts.h"
#include "common/maker_constants.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_setaccess_file.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"

#include <QDir>
#include <QFileInfo>

// One entry per channel, sized to GSDML_Num_Channels and cleared on every parameter read; each
// enabled entry becomes one module of the document.
QVector<TDev_IOLink> GSDML_Channels;
// Reset to 8 on every read, then narrowed by the selected device or master model.
int GSDML_Num_Channels = 8;
// Model codes for the editions before the IO-Link master; the position of the ParGen selection in
// this list sets the channel count.
QStringList GSDML_Device_List;
// Reset to this default on every read, unless the ParGen file names a station.
QString PROFINET_Station_Name = QStringLiteral("devicename1");
QString GSDML_Product_Code;
QString GSDML_Device_ID;
bool PROFINET_Diagnostic = false;
bool PROFINET_Diag_Extended = false;
// Set by GSDML_Lines only while diagnostics are on: 8 for extended, otherwise 1.
int PROFINET_Diag_Length = 1;

namespace {

// Start value of a range's minimum, so the first item at a smaller position replaces it.
constexpr qint64 Range_Start_Min = 999999;

// ---- the file name ----

bool is_control(QChar c) { return c.category() == QChar::Other_Control; }

// ---- channel sizes ----

struct TRange {
    // An empty range keeps min 999999 and max 0, so its count max - min is negative; the > 0 tests
    // on the counts treat that as no data.
    qint64 min = Range_Start_Min;
    qint64 max = 0;
    // An item of `bits` bits at byte p: one byte for 0 or 1 bits.
    void add(qint64 p, qint64 bits)
    {
        // max is one past the last byte. Example: p = 4 and bits = 12 give end 4 + 19/8 = 6,
        // covering bytes 4 and 5; bits = 8 gives 5, and bits = 0 also gives 5.
        const qint64 end = bits > 1 ? p + (bits + 7) / 8 : p + 1;
        if (p < min)
            min = p;
        if (end > max)
            max = end;
    }
};

// The IO-Link ports as IOLink_SetAccess.xml holds them: a position or size
// of a process-data record or a variable is 0 when missing or not a number;
// a pin or event position is -1 then, and only 0 or more are items.
using namespace IOLink_File;

template <class A> qint64 number(const TIOLink_File_Row<A> &row, A a) { return row.Int(a, 0, 0); }
template <class A> qint64 position(const TIOLink_File_Row<A> &row, A a) { return row.Int(a, -1, -1); }

// The count is max - min, e.g. an 8-bit item at byte 2 and a 16-bit item at byte 5 give min 2, max
// 7 and count 5.
void store_in(TDev_IOLink &c, const TRange &r)
{
    c.Max_ByteIn = r.max;
    c.Min_ByteIn = r.min;
    c.Num_ByteIn = r.max - r.min;
}

void store_out(TDev_IOLink &c, const TRange &r)
{
    c.Max_ByteOut = r.max;
    c.Min_ByteOut = r.min;
    c.Num_ByteOut = r.max - r.min;
}

void read_iolink_channel(const TIOLink_File_Port &ch, TDev_IOLink &c)
{
    // Without the IODD copy the channel stays disabled, with all its sizes as cleared.
    if (IODD_Copy_Path(ch.Settings.Text(Port_Attr::FileName)).isEmpty())
        return; // no module without the device's IODD copy
    c.Enable = true;
    TRange in, out;
    // Process-data input sets the input flag even when it holds no records.
    if (ch.Has_PD_In) {
        c.En_ByteIn = true;
        for (const TIOLink_File_PD_Record &p : ch.PD_In)
            in.add(number(p, PD_Attr::Position), number(p, PD_Attr::BitLength));
    }
    if (ch.Settings.Is(Port_Attr::ReadPin2, "Y")) {
        c.En_ByteIn = true;
        if (const qint64 p = position(ch.Settings, Port_Attr::Pin2Pos); p >= 0)
            in.add(p, 8);
    }
    for (const TIOLink_File_Event &e : ch.Events) {
        // Only enabled events count, and each one sets the input flag even when its position is
        // missing.
        if (!e.Is(Event_Attr::Enable, "True"))
            continue;
        c.En_ByteIn = true;
        if (const qint64 p = position(e, Event_Attr::Position); p >= 0)
            in.add(p, 8);
    }
    // Enabled variables add to both sides: ReadPos goes to the input range and Position to the
    // output range, each with Length given to add as its bit count.
    for (const TIOLink_File_Variable &v : ch.Variables)
        if (v.Is(Var_Attr::Enable, "True"))
            in.add(number(v, Var_Attr::ReadPos), number(v, Var_Attr::Length));
    store_in(c, in);
    // A positive count enables input even without process data, pin 2 or events.
    if (c.Num_ByteIn > 0)
        c.En_ByteIn = true;

    if (ch.Has_PD_Out) {
        c.En_ByteOut = true;
        for (const TIOLink_File_PD_Record &p : ch.PD_Out)
            out.add(number(p, PD_Attr::Position), number(p, PD_Attr::BitLength));
    }
    for (const TIOLink_File_Variable &v : ch.Variables)
        if (v.Is(Var_Attr::Enable, "True"))
            out.add(number(v, Var_Attr::Position), number(v, Var_Attr::Length));
    store_out(c, out);
    if (c.Num_ByteOut > 0)
        c.En_ByteOut = true;
}

void read_digital_channel(const TIOLink_File_Port &ch, TDev_IOLink &c)
{
    TRange in, out;
    if (ch.Settings.Is(Port_Attr::ReadPin2, "Y")) {
        c.Enable = c.En_ByteIn = true;
        if (const qint64 p = position(ch.Settings, Port_Attr::Pin2Pos); p >= 0)
            in.add(p, 8);
    }
    // Pin 4 is an input for DIn; the only other mode the caller passes is DOut, which makes pin 4
    // an output.
    if (ch.Settings.Is(Port_Attr::Pin4Mode, "DIn")) {
        c.Enable = c.En_ByteIn = true;
        if (const qint64 p = position(ch.Settings, Port_Attr::Pin4Pos); p >= 0)
            in.add(p, 8);
    } else {
        c.Enable = c.En_ByteOut = true;
        // The output sizes are stored only when pin 4 has a valid position.
        if (const qint64 p = position(ch.Settings, Port_Attr::Pin4Pos); p >= 0) {
            out.add(p, 8);
            store_out(c, out);
        }
    }
    // The input sizes are always stored, so a channel with no input items gets a negative count.
    store_in(c, in);
}

// ---- the document ----

// An attribute value: & < > " and the blanks a parser would normalise are
// written as references. False for a character XML cannot hold.
bool xml_value(const QString &text, QString &out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole, so characters outside the basic plane pass
        // through.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        // A lone surrogate, U+FFFE, U+FFFF, or any control character other than tab, line feed and
        // carriage return cannot appear in XML, so the whole value is refused.
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD))
            return false;
        switch (u) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // Tab, LF and CR become character references because attribute-value normalisation would
        // otherwise turn them into spaces; apostrophes stay as they are, since every value is
        // written inside double quotes.
        case 0x9: out += QLatin1String("&#9;"); break;
        case 0xA: out += QLatin1String("&#10;"); break;
        case 0xD: out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
    return true;
}

class TLines {
public:
    explicit TLines(QStringList &lines) : lines_(lines) {}
    // Each line gets depth tabs in front, e.g. depth 2 gives two tabs.
    void operator()(int depth, const QString &text) { lines_.append(QString(depth, QLatin1Char('\t')) + text); }
    void operator()(int depth, const char *text) { (*this)(depth, QString::fromUtf8(text)); }

private:
    QStringList &lines_;
};

// Eight uppercase hex digits with leading zeros, e.g. 10 gives 0000000A.
QString hex8(int n) { return QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper(); }

} // namespace

// ---- the file name ----

QString GSDML_Name_Fix1(int device_type)
{
    // The prefix depends only on the edition: one for each IO-Link master edition and a third for
    // every other edition.
    if (device_type == Edition::IOLink_Master)
        return QStringLiteral("GSDML-V2.31-Brivak-QB41X");
    if (device_type == Edition::IOLink_Master_Private)
        return QStringLiteral("GSDML-V2.31-Kelmor-PNOVA");
    return QStringLiteral("GSDML-V2.31-Brivak-QB41226");
}

QString GSDML_Name_Fix2(const QDate &date)
{
    // Month and day are padded to two digits, e.g. month 3 becomes 03, which gives -YYYYMMDD.xml.
    const auto two_digits = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return QStringLiteral("-%1%2%3.xml")
            .arg(QString::number(date.year()), two_digits(date.month()), two_digits(date.day()));
}

QString Compose_GSDML_File_Name(const QString &fix1, const QString &user, const QString &fix2)
{
    // A user part of only blanks is dropped; any other part is kept as typed, blanks included.
    if (user.trimmed().isEmpty())
        return fix1 + fix2;
    // A leading underscore is kept, and no second one is added.
    if (user.startsWith(QLatin1Char('_')))
        return fix1 + user + fix2;
    return fix1 + QLatin1Char('_') + user + fix2;
}

bool GSDML_User_Part_Valid(const QString &user)
{
    // Only slashes, backslashes and control characters are refused, so an empty part is valid.
    for (QChar c : user)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || is_control(c))
            return false;
    return true;
}

// ---- parameters and channels ----

void Clear_GSDML_Channels()
{
    // Resets every entry without changing the count.
    for (TDev_IOLink &c : GSDML_Channels)
        c = TDev_IOLink();
}

bool Read_IOLink_Channel_Sizes(int NumChannels, QString *error)
{
    // A missing or unnamed port file is no error; the channels simply stay cleared.
    if (IOLink_SetAccess_File.isEmpty() || !QFileInfo::exists(IOLink_SetAccess_File))
        return true;
    TIOLink_SetAccess_File file;
    QString why;
    if (!file.Load(IOLink_SetAccess_File, &why)) {
        // Message 1814 gets the native path and the loader's reason.
        if (error)
            *error = LT(1814).arg(QDir::toNativeSeparators(IOLink_SetAccess_File), why);
        return false;
    }
    // Nothing is described that the image's IO-Link section would refuse.
    why = IOLink_Section_Refusal(file);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // Ports beyond the channel count or beyond the channel table are ignored.
    for (int i = 0; i < file.Ports.size() && i < NumChannels && i < GSDML_Channels.size(); ++i) {
        const TIOLink_File_Port &ch = file.Ports[i];
        if (!ch.Has_Settings)
            continue;
        TDev_IOLink &c = GSDML_Channels[i];
        // The port's pin 4 mode chooses the reader; any other mode leaves the channel disabled.
        if (ch.Settings.Is(Port_Attr::Pin4Mode, "IO-Link"))
            read_iolink_channel(ch, c);
        else if (ch.Settings.Is(Port_Attr::Pin4Mode, "DIn") || ch.Settings.Is(Port_Attr::Pin4Mode, "DOut"))
            read_digital_channel(ch, c);
    }
    return true;
}

bool Read_GSDML_Parameters(QString *error)
{
    const int d = Device_Type;
    const bool master = Is_Master_Family(d);
    // Each read starts from the defaults, so values from an earlier edition or file do not carry
    // over.
    GSDML_Num_Channels = 8;
    PROFINET_Station_Name = QStringLiteral("devicename1");
    int model_index = 0;
    PROFINET_Diagnostic = false;
    PROFINET_Diag_Extended = false;

    GSDML_Device_List.clear();
    // The four model codes are the hardware model code followed by fixed suffixes.
    if (d < Edition::IOLink_Master)
        for (const char *suffix : {"-A1-4A", "-A1-2A", "-A1-2A-2B", "-A1-2B"})
            GSDML_Device_List.append(Get_HW_Model_Code() + QLatin1String(suffix));

    if (!ParGen_File.isEmpty() && QFileInfo::exists(ParGen_File)) {
        ParGen_Reader pg;
        QString why;
        // A ParGen file that exists but fails to load stops the read with message 1814; a missing
        // one just keeps the defaults.
        if (!pg.Load(ParGen_File, &why)) {
            if (error)
                *error = LT(1814).arg(QDir::toNativeSeparators(ParGen_File), why);
            return false;
        }
        if (d < Edition::IOLink_Master) {
            if (const auto v = pg.Find(QLatin1String(PG::IOLink_SelectDevice))) {
                // Positions 0 and 2 give 4 channels and positions 1 and 3 give 2; a value not in
                // the list keeps 8.
                const int i = GSDML_Device_List.indexOf(*v);
                if (i == 0 || i == 2)
                    GSDML_Num_Channels = 4;
                else if (i == 1 || i == 3)
                    GSDML_Num_Channels = 2;
            }
        }
        if (master) {
            if (const auto v = pg.Find(QLatin1String(PG::Select_Device_Select_Device)))
                model_index = Get_Master_Model_Index(*v);
        }
        // The station name and the diagnostic settings are read only for the PROFINET edition and
        // the master family.
        if (d == Edition::PROFINET || master) {
            if (const auto v = pg.Find(QLatin1String(PG::PROFINET_NAME_STA)))
                PROFINET_Station_Name = *v;
            if (const auto v = pg.Find(QLatin1String(PG::PROFINET_ENABLE_DIAGNOSTIC)))
                PROFINET_Diagnostic = *v == QLatin1String("1");
            if (const auto v = pg.Find(QLatin1String(PG::PROFINET_DIAGNOSTIC_TYPE)))
                PROFINET_Diag_Extended = v->trimmed().toUpper() == QLatin1String("EXTENDED");
        }
    }
    // For masters the model decides and overrides the count above: models 2, 3, 6 and 7 have 4
    // channels and the rest 8, which includes the case where no model was read (index 0).
    if (master)
        GSDML_Num_Channels = (model_index == 2 || model_index == 3 || model_index == 6 || model_index == 7) ? 4 : 8;
    GSDML_Product_Code = Get_HW_Model_Code();
    // Masters take the device ID of their model; other editions take the edition's own ID.
    GSDML_Device_ID = master ? Get_PROFINET_DeviceID_Master(model_index) : Get_PROFINET_DeviceID();

    // resize keeps existing entries, so the clear that follows is needed to drop sizes left from
    // an earlier read.
    GSDML_Channels.resize(GSDML_Num_Channels);
    Clear_GSDML_Channels();
    // When the port read fails, the function returns false with the parameter globals already set.
    return Read_IOLink_Channel_Sizes(GSDML_Num_Channels, error);
}

// ---- the document ----

bool GSDML_Lines(QStringList &lines, QString *error)
{
    lines.clear();
    QString station;
    // The station name is the only value whose refusal stops the document, with message 1813.
    if (!xml_value(PROFINET_Station_Name, station)) {
        if (error)
            *error = LT(1813);
        return false;
    }
    const bool private_label = Device_Type == Edition::IOLink_Master_Private;
    QString vendor;
    // The vendor name and the device info text follow the edition; the private-label IO-Link
    // master gets its own pair.
    xml_value(private_label ? QStringLiteral("Kelmor") : QString::fromUtf8(Maker::PROFINET_Vendor_Name), vendor);
    const QString info_device = private_label ? QStringLiteral("Kelmor Gateways") : QStringLiteral("Brivak Gateways");
    QString product, device_id;
    xml_value(GSDML_Product_Code, product);
    xml_value(GSDML_Device_ID, device_id);
    const QString gsdml_ns = QStringLiteral("http://www.profibus.com/GSDML/2003/11/DeviceProfile");
    const QString xsi_ns = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

    TLines L(lines);
    L(0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    L(0, R"(<!-- A fieldbus integration example. -->)");
    L(0,
      QStringLiteral(
              R"(<ISO15745Profile xmlns="%1" xmlns:xsi="%2" xsi:schemaLocation="%1 ..\xsd\GSDML-DeviceProfile-v2.31.xsd">)")
              .arg(gsdml_ns, xsi_ns));
    L(1, "<ProfileHeader>");
    L(2, "<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>");
    L(2, "<ProfileRevision>1.00</ProfileRevision>");
    L(2, "<ProfileName>Device Profile for PROFINET Devices</ProfileName>");
    L(2, "<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>");
    L(2, "<ProfileClassID>Device</ProfileClassID>");
    L(2, "<ISO15745Reference>");
    L(3, "<ISO15745Part>4</ISO15745Part>");
    L(3, "<ISO15745Edition>1</ISO15745Edition>");
    L(3, "<ProfileTechnology>GSDML</ProfileTechnology>");
    L(2, "</ISO15745Reference>");
    L(1, "</ProfileHeader>");
    L(1, "<ProfileBody>");
    L(2, QStringLiteral(R"(<DeviceIdentity VendorID="%1" DeviceID="%2">)")
                 .arg(QString::fromUtf8(Maker::PROFINET_Vendor_ID), device_id));
    L(3, R"(<InfoText TextId="IDT_INFO_Device"/>)");
    L(3, QStringLiteral(R"(<VendorName Value="%1"/>)").arg(vendor));
    L(2, "</DeviceIdentity>");
    L(2, "<DeviceFunction>");
    L(3, QStringLiteral(R"(<Family MainFamily="Gateway" ProductFamily="%1"/>)").arg(product));
    L(2, "</DeviceFunction>");
    L(2, "<ApplicationProcess>");
    L(3, "<DeviceAccessPointList>");
    // The escaped station name fills both ImplementationType and DNS_CompatibleName.
    L(4,
      QStringLiteral(
              R"(<DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..9" )"
              R"(ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="%1" DNS_CompatibleName="%1" )"
              R"(FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" )"
              R"(ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" )"
              R"(SharedDeviceSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">)")
              .arg(station));
    L(5, "<ModuleInfo>");
    L(6, R"(<Name TextId="IDT_NAME_DAP1"/>)");
    L(6, R"(<InfoText TextId="IDT_INFO_DAP1"/>)");
    L(6, QStringLiteral(R"(<VendorName Value="%1"/>)").arg(vendor));
    L(6, QStringLiteral(R"(<OrderNumber Value="%1"/>)").arg(product));
    L(5, "</ModuleInfo>");
    L(5, "<SubslotList>");
    L(6, R"(<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>)");
    L(6, R"(<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>)");
    L(6, R"(<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>)");
    L(6, R"(<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>)");
    L(5, "</SubslotList>");
    L(5, R"(<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>)");
    L(5, "<UseableModules>");
    // Modules sit in slots 1 up to the channel count, one for each enabled channel, and the
    // diagnostic module takes slot 9. The same Enable test chooses these references, the module
    // items and their texts below, so every referenced ID is defined.
    for (int i = 0; i < GSDML_Channels.size(); ++i)
        if (GSDML_Channels[i].Enable)
            L(6, QStringLiteral(R"(<ModuleItemRef ModuleItemTarget="IDM_%1" FixedInSlots="%1" />)").arg(i + 1));
    if (PROFINET_Diagnostic)
        L(6, R"(<ModuleItemRef ModuleItemTarget="IDM_D" FixedInSlots="9" />)");
    L(5, "</UseableModules>");
    L(5, "<VirtualSubmoduleList>");
    L(6, R"(<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000" >)");
    L(7, R"(<IOData IOPS_Length="1" IOCS_Length="1"/>)");
    L(7, "<ModuleInfo>");
    L(8, R"(<Name TextId="IDT_NAME_VS1"/>)");
    L(8, R"(<InfoText TextId="IDT_INFO_VS1"/>)");
    L(7, "</ModuleInfo>");
    L(6, "</VirtualSubmoduleItem>");
    L(5, "</VirtualSubmoduleList>");
    L(5, "<SystemDefinedSubmoduleList>");
    L(6,
      R"(<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" )"
      R"(SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">)");
    L(7, "<ApplicationRelations>");
    L(8, R"(<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>)");
    L(7, "</ApplicationRelations>");
    L(6, "</InterfaceSubmoduleItem>");
    L(6,
      R"(<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" )"
      R"(MaxPortRxDelay="350" MaxPortTxDelay="160"/>)");
    L(6,
      R"(<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" )"
      R"(MaxPortRxDelay="350" MaxPortTxDelay="160"/>)");
    L(5, "</SystemDefinedSubmoduleList>");
    L(5,
      "<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->");
    L(5, R"(<!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->)");
    L(4, "</DeviceAccessPointItem>");
    L(3, "</DeviceAccessPointList>");
    L(3, "<ModuleList>");
    L(4, R"(<!-- The "normal" module carrying the FAP. -->)");

    for (int i = 0; i < GSDML_Channels.size(); ++i) {
        const TDev_IOLink &c = GSDML_Channels[i];
        if (!c.Enable)
            continue;
        const QString n = QString::number(i + 1);
        // Channel 3 gives the ID IDM_3 and the ident number 0x00000003.
        const QString nx = hex8(i + 1);
        L(4, QStringLiteral(R"(<ModuleItem ID="IDM_%1" ModuleIdentNumber="0x%2">)").arg(n, nx));
        L(5, "<ModuleInfo>");
        L(6, QStringLiteral(R"(<Name TextId="IDT_NAME_M%1"/>)").arg(n));
        L(6, QStringLiteral(R"(<InfoText TextId="IDT_INFO_M%1"/>)").arg(n));
        L(6, R"(<OrderNumber Value="12345-0040-M"/>)");
        L(5, "</ModuleInfo>");
        L(5, "<VirtualSubmoduleList>");
        L(6, QStringLiteral(R"(<VirtualSubmoduleItem ID="IDM_%1" SubmoduleIdentNumber="0x%2" >)").arg(n, nx));
        L(7, R"(<IOData IOPS_Length="1" IOCS_Length="1" >)");
        // A data item needs a length of at least one byte: a flag set
        // without a positioned item writes no item.
        if (c.En_ByteIn && c.Num_ByteIn > 0)
            L(8,
              QStringLiteral(R"(<Input> <DataItem DataType="OctetString" Length="%1" TextId="IDT_Input_1"/> </Input>)")
                      .arg(c.Num_ByteIn));
        if (c.En_ByteOut && c.Num_ByteOut > 0)
            L(8,
              QStringLiteral(R"(<Output><DataItem DataType="OctetString" Length="%1" TextId="IDT_Output_1"/></Output>)")
                      .arg(c.Num_ByteOut));
        L(7, "</IOData>");
        L(7, "<RecordDataList>");
        L(8, R"(<ParameterRecordDataItem Index="128" Length="2" >)");
        L(9, QStringLiteral(R"(<Name TextId="IDT_NAME_M%1_IDT_REF_channel"/>)").arg(n));
        L(9, R"(<Const ByteOffset="0" Data="0x00,0x00"/>)");
        L(9,
          R"(<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" )"
          R"(BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" )"
          R"(ID="IDT_REF_reaction_to_cpu_stop" />)");
        L(9, "<MenuList>");
        L(10, QStringLiteral(R"(<MenuItem ID="IDT_NAME_M%1_IDT_REF_channel">)").arg(n));
        L(11, QStringLiteral(R"(<Name TextId="IDT_NAME_M%1_IDT_REF_channel"/>)").arg(n));
        L(11, R"(<MenuRef MenuTarget="IDT_NAME_Module_Base_Parameters"/>)");
        L(10, "</MenuItem>");
        L(10, R"(<MenuItem ID="IDT_NAME_Module_Base_Parameters">)");
        L(11, R"(<Name TextId="IDT_NAME_Module_Base_Parameters"/>)");
        L(11, R"(<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>)");
        L(10, "</MenuItem>");
        L(9, "</MenuList>");
        L(8, "</ParameterRecordDataItem>");
        L(7, "</RecordDataList>");
        L(7, "<ModuleInfo>");
        L(8, QStringLiteral(R"(<Name TextId="IDT_NAME_M%1"/>)").arg(n));
        L(8, QStringLiteral(R"(<InfoText TextId="IDT_INFO_M%1"/>)").arg(n));
        L(7, "</ModuleInfo>");
        L(6, "</VirtualSubmoduleItem>");
        L(5, "</VirtualSubmoduleList>");
        L(4, "</ModuleItem>");
    }

    if (PROFINET_Diagnostic) {
        // The global keeps the length written into the diagnostic module.
        PROFINET_Diag_Length = PROFINET_Diag_Extended ? 8 : 1;
        L(4, R"(<ModuleItem ID="IDM_D" ModuleIdentNumber="0x00000009">)");
        L(5, "<ModuleInfo>");
        L(6, R"(<Name TextId="IDT_NAME_MD"/>)");
        L(6, R"(<InfoText TextId="IDT_INFO_MD"/>)");
        L(6, R"(<OrderNumber Value="12345-0040-M"/>)");
        L(5, "</ModuleInfo>");
        L(5, "<VirtualSubmoduleList>");
        L(6, R"(<VirtualSubmoduleItem ID="IDM_D" SubmoduleIdentNumber="0x00000009" >)");
        L(7, R"(<IOData IOPS_Length="1" IOCS_Length="1" >)");
        L(8, QStringLiteral(R"(<Input> <DataItem DataType="OctetString" Length="%1" TextId="IDT_Input_1"/> </Input>)")
                     .arg(PROFINET_Diag_Length));
        L(7, "</IOData>");
        L(7, "<ModuleInfo>");
        L(8, R"(<Name TextId="IDT_NAME_MD"/>)");
        L(8, R"(<InfoText TextId="IDT_INFO_MD"/>)");
        L(7, "</ModuleInfo>");
        L(6, "</VirtualSubmoduleItem>");
        L(5, "</VirtualSubmoduleList>");
        L(4, "</ModuleItem>");
    }

    L(3, "</ModuleList>");
    L(3, "<ValueList>");
    L(4, R"(<ValueItem ID="IDV_reaction_to_cpu_stop">)");
    L(5, "<Assignments>");
    L(6, R"(<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>)");
    L(6, R"(<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>)");
    L(6, R"(<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>)");
    L(5, "</Assignments>");
    L(4, "</ValueItem>");
    L(3, "</ValueList>");
    L(3, "<CategoryList>");
    L(4, R"(<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">)");
    L(5, R"(<InfoText TextId="IDT_INFO_DI"/>)");
    L(4, "</CategoryItem>");
    L(4, R"(<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">)");
    L(5, R"(<InfoText TextId="IDT_INFO_DO"/>)");
    L(4, "</CategoryItem>");
    L(3, "</CategoryList>");
    L(3, "<ExternalTextList>");
    L(4, "<PrimaryLanguage>");
    L(5, QStringLiteral(R"(<Text TextId="IDT_INFO_Device" Value="%1"/>)").arg(info_device));
    L(5, R"(<Text TextId="IDT_NAME_DAP1" Value="IOLINKDevice"/>)");
    L(5, R"(<Text TextId="IDT_INFO_DAP1" Value="Profinet IOLINK Adapter"/>)");
    L(5, R"(<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>)");
    L(5, R"(<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>)");
    L(5, R"(<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>)");
    L(5, R"(<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>)");
    L(5, R"(<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>)");
    L(5, R"(<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>)");
    L(5, R"(<Text TextId="IDT_NAME_IS" Value="I"/>)");
    L(5, R"(<Text TextId="IDT_NAME_PS1" Value="P1"/>)");
    L(5, R"(<Text TextId="IDT_NAME_PS2" Value="P2"/>)");
    // Texts are written only for enabled channels, matching the module items above.
    for (int i = 0; i < GSDML_Channels.size(); ++i) {
        if (!GSDML_Channels[i].Enable)
            continue;
        const QString n = QString::number(i + 1);
        L(5, QStringLiteral(R"(<Text TextId="IDT_NAME_M%1" Value="Module %1"/>)").arg(n));
        L(5, QStringLiteral(R"(<Text TextId="IDT_INFO_M%1" Value="device IOLINK %1"/>)").arg(n));
        L(5, QStringLiteral(R"(<Text TextId="IDT_NAME_M%1_IDT_REF_channel" Value="Canale %1"/>)").arg(n));
    }
    if (PROFINET_Diagnostic) {
        L(5, R"(<Text TextId="IDT_NAME_MD" Value="Module_Diagnostic"/>)");
        L(5, R"(<Text TextId="IDT_INFO_MD" Value="Diagnostic"/>)");
    }
    L(5, R"(<Text TextId="IDT_Input_1" Value="Input byte"/>)");
    L(5, R"(<Text TextId="IDT_Output_1" Value="Output word"/>)");
    L(5, R"(<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>)");
    L(5, R"(<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>)");
    L(5, R"(<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>)");
    L(5, R"(<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>)");
    L(5, R"(<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>)");
    L(5, R"(<Text TextId="IDT_NAME_Module_Base_Parameters" Value="Base Parameters"/>)");
    L(5, R"(<Text TextId="IDT_ASSIGN_do_set_substitude_values" Value="Output substitute value"/>)");
    L(5, R"(<Text TextId="IDT_ASSIGN_do_values_will_hold" Value="Keep last value"/>)");
    L(5, R"(<Text TextId="IDT_ASSIGN_do_continue_counting" Value="Continue operation"/>)");
    L(4, "</PrimaryLanguage>");
    L(3, "</ExternalTextList>");
    L(2, "</ApplicationProcess>");
    L(1, "</ProfileBody>");
    L(0, "</ISO15745Profile>");
    return true;
}

bool Write_GSDML_File(const QString &Path, QString *error)
{
    // The parameters are read again on every write, so the file follows the current ParGen and
    // port files.
    if (!Read_GSDML_Parameters(error))
        return false;
    QStringList lines;
    if (!GSDML_Lines(lines, error))
        return false;
    // The UTF-8 byte-order mark comes first, then each line as UTF-8 ending in CR LF.
    QByteArray data("\xEF\xBB\xBF");
    for (const QString &l : lines) {
        data += l.toUtf8();
        data += "\r\n";
    }
    return Save_File_Atomic(Path, data, false, error);
}

// ---- the writer ----

TDescription_File_Spec TGSDML_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    // Save dialogs offer XML files, and 1811 is the text id of the overwrite question.
    s.filter = QStringLiteral("PROFINET XML (*.xml)");
    s.overwrite_question = 1811;
    s.composed_name = true;
    return s;
}

bool TGSDML_File_Writer::Write(const QString &path, QString *error) const
{
    // The target is checked first, and only an allowed path is written.
    return Description_Target_Allowed(path, error) && Write_GSDML_File(path, error);
}

const TDescription_File_Writer &GSDML_File_Writer()
{
    // Built on the first call and shared by all callers.
    static const TGSDML_File_Writer writer;
    return writer;
}

// The reason for a failure is dropped, and only the result is returned.
bool Save_GSDML_File(const QString &file_name) { return GSDML_File_Writer().Write(file_name, nullptr); }
