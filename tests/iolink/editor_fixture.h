/*
 * Builds the on-disk world that the IO-Link editor tests decode: a standard-definitions document,
 * device descriptions assembled from XML fragments, and a temporary configuration folder. Project
 * creates the folders "P/IODD" and "sd" under a temporary directory and writes the standard
 * definitions into "sd". It then points the globals Project_Path, ParGen_File,
 * IOLink_SetAccess_File and IOLink_StaDef_Path into that directory and empties the
 * standard-definitions cache. Decode reads the global IOLink_StaDef_Path, so a Project must exist
 * before Decode is called on a file written through Add_IODD.
 */
#pragma once
// Fixtures of the IO-Link channel editor tests: a configuration folder with
// its IODD folder, small standard definitions and small device descriptions
// written by the tests.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/ucomon.h"
#include "iolink/iodd_fixture.h"
#include "iolink/iodd_reader.h"

namespace editor_fixture {

// One 3-bit datatype (STD_D_U3), two variables and one event, with English texts for every name
// they use. V_Tag is a 16-bit record at index 24 with subindex access; item 1 sits at bitOffset 8
// (the high byte) and item 2 at bitOffset 0. V_StdU3 at index 40 uses STD_D_U3 by reference. Event
// code 16912 is the one Two_Events refers to through StdEventRef.
inline const QByteArray Standard_Definitions =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<IODDStandardDefinitions xmlns=\"http://www.io-link.com/IODD/2010/10\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<DatatypeCollection>\n"
        " <Datatype id=\"STD_D_U3\" xsi:type=\"UIntegerT\" bitLength=\"3\"/>\n"
        "</DatatypeCollection>\n"
        "<VariableCollection>\n"
        " <Variable id=\"V_Tag\" index=\"24\" accessRights=\"rw\"><Datatype xsi:type=\"RecordT\" bitLength=\"16\" "
        "subindexAccessSupported=\"true\">"
        "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
        "<Name textId=\"STD_T_A\"/></RecordItem>"
        "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
        "<Name textId=\"STD_T_B\"/></RecordItem></Datatype><Name textId=\"STD_T_TAG\"/></Variable>\n"
        " <Variable id=\"V_StdU3\" index=\"40\" accessRights=\"rw\"><DatatypeRef datatypeId=\"STD_D_U3\"/>"
        "<Name textId=\"STD_T_U3\"/></Variable>\n"
        "</VariableCollection>\n"
        "<EventCollection><Event code=\"16912\" type=\"Warning\"><Name "
        "textId=\"STD_T_EV\"/></Event></EventCollection>\n"
        "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">\n"
        " <Text id=\"STD_T_TAG\" value=\"Tag\"/><Text id=\"STD_T_A\" value=\"Tag A\"/><Text id=\"STD_T_B\" value=\"Tag "
        "B\"/>"
        " <Text id=\"STD_T_U3\" value=\"Std three bits\"/><Text id=\"STD_T_EV\" value=\"Temperature fault\"/>\n"
        "</PrimaryLanguage></ExternalTextCollection>\n"
        "</IODDStandardDefinitions>\n";

// A device description whose DeviceFunction holds `function`.
inline QByteArray Device(const QByteArray &function, const QByteArray &vendor_id = "888",
                         const QByteArray &texts = QByteArray())
{
    // `function` and `texts` are spliced in unescaped, so callers must pass well-formed IODD
    // fragments. `vendor_id` goes both into the vendorId attribute and into the device name, so
    // the default "888" yields the name "Sensor 888" and "310" yields "Sensor 310". The vendor
    // name is written with an XML entity and decodes to "Acme & Sons". The texts T_ON and T_LOW
    // are always present, so any fragment may name them. Extra `texts` follow the built-in ones
    // inside the same PrimaryLanguage.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"c\"/>\n"
           "<ProfileHeader><ProfileIdentification>IO Device Profile</ProfileIdentification>"
           "<ProfileRevision>1.1</ProfileRevision></ProfileHeader>\n"
           "<ProfileBody><DeviceIdentity vendorId=\""
           + vendor_id
           + "\" vendorName=\"Acme &amp; Sons\" deviceId=\"4711\">"
             "<VendorText textId=\"T_VT\"/><DeviceName textId=\"T_DN\"/></DeviceIdentity>\n"
             "<DeviceFunction>"
           + function
           + "</DeviceFunction></ProfileBody>\n"
             "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">"
             "<Text id=\"T_DN\" value=\"Sensor "
           + vendor_id
           + "\"/><Text id=\"T_VT\" value=\"vendor\"/>"
             "<Text id=\"T_ON\" value=\"On\"/><Text id=\"T_LOW\" value=\"Low range\"/>"
           + texts + "</PrimaryLanguage></ExternalTextCollection>\n</IODevice>\n";
}

// One event refers to the standard definitions' event 16912; the other is the device's own event
// 6000, named T_E1. Of the three devices below, only Record_Device supplies the text for T_E1.
inline const QByteArray Two_Events = "<EventCollection><StdEventRef code=\"16912\"/>"
                                     "<Event code=\"6000\" type=\"Error\"><Name textId=\"T_E1\"/></Event>"
                                     "</EventCollection>";

// Record variables (a standard one at index 24 and an own one), an 8-bit
// process data in each direction, two events.
inline QByteArray Record_Device()
{
    // V_Rec mirrors the standard V_Tag layout (item 1 at bitOffset 8, item 2 at 0) but has
    // subindexAccessSupported="false" and a signed second item. V_Plain is a 16-bit variable with
    // no Name. Only the in direction of the process data has a Name. Vendor id 310.
    return Device("<VariableCollection><StdVariableRef id=\"V_Tag\"/>"
                  "<Variable id=\"V_Rec\" index=\"64\" accessRights=\"rw\"><Datatype xsi:type=\"RecordT\" "
                  "bitLength=\"16\" subindexAccessSupported=\"false\">"
                  "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
                  "<Name textId=\"T_R1\"/></RecordItem>"
                  "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"IntegerT\" bitLength=\"8\"/>"
                  "<Name textId=\"T_R2\"/></RecordItem></Datatype><Name textId=\"T_REC\"/></Variable>"
                  "<Variable id=\"V_Plain\" index=\"65\" accessRights=\"rw\"><Datatype xsi:type=\"UIntegerT\" "
                  "bitLength=\"16\"/></Variable>"
                  "</VariableCollection>"
                  "<ProcessDataCollection><ProcessData id=\"P\">"
                  "<ProcessDataIn id=\"PDin\" bitLength=\"8\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
                  "<Name textId=\"T_PD\"/></ProcessDataIn>"
                  "<ProcessDataOut id=\"PDout\" bitLength=\"8\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
                  "</ProcessDataOut></ProcessData></ProcessDataCollection>"
                          + Two_Events,
                  "310",
                  "<Text id=\"T_REC\" value=\"Setpoint\"/><Text id=\"T_R1\" value=\"High\"/>"
                  "<Text id=\"T_R2\" value=\"Low\"/><Text id=\"T_E1\" value=\"Overload\"/>");
}

// Array process data in (three 8-bit elements, one with value ranges),
// simple process data out, two events.
inline QByteArray Array_Device()
{
    // V_A is an ArrayT of two 8-bit elements. The process data in is 24 bits, which is three 8-bit
    // elements. Its element type names the single value 0 with T_LOW ("Low range") and allows 1 to
    // 200. No extra texts are passed, so T_E1 has no text here. Vendor id 311.
    return Device("<VariableCollection><Variable id=\"V_A\" index=\"80\" accessRights=\"rw\">"
                  "<Datatype xsi:type=\"ArrayT\" count=\"2\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
                  "</Datatype></Variable></VariableCollection>"
                  "<ProcessDataCollection><ProcessData id=\"P\">"
                  "<ProcessDataIn id=\"PDin\" bitLength=\"24\"><Datatype xsi:type=\"ArrayT\" count=\"3\">"
                  "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"><SingleValue value=\"0\">"
                  "<Name textId=\"T_LOW\"/></SingleValue><ValueRange lowerValue=\"1\" upperValue=\"200\"/>"
                  "</SimpleDatatype></Datatype><Name textId=\"T_PD\"/></ProcessDataIn>"
                  "<ProcessDataOut id=\"PDout\" bitLength=\"8\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
                  "</ProcessDataOut></ProcessData></ProcessDataCollection>"
                          + Two_Events,
                  "311");
}

// Two process-data variants: variant 0 a record in (two Booleans and a
// float with a range), variant 1 a 16-bit process data in and an 8-bit out.
inline QByteArray Two_Variant_Device()
{
    // The two ProcessData entries are chosen by V_Mode: value 0 selects P0 and value 1 selects P1.
    // In P0's 40-bit record the Booleans sit at bitOffsets 39 and 38 and the Float32 at 0, so the
    // float fills bits 0 to 31. Only the first Boolean names a value (true as T_ON). P0 has no
    // process data out. P1 has 16 bits in and 8 out. Vendor id 312.
    return Device("<VariableCollection><Variable id=\"V_Mode\" index=\"90\" accessRights=\"rw\">"
                  "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Variable></VariableCollection>"
                  "<ProcessDataCollection>"
                  "<ProcessData id=\"P0\"><Condition variableId=\"V_Mode\" value=\"0\"/>"
                  "<ProcessDataIn id=\"PDin0\" bitLength=\"40\"><Datatype xsi:type=\"RecordT\" bitLength=\"40\">"
                  "<RecordItem subindex=\"1\" bitOffset=\"39\"><SimpleDatatype xsi:type=\"BooleanT\">"
                  "<SingleValue value=\"true\"><Name textId=\"T_ON\"/></SingleValue></SimpleDatatype></RecordItem>"
                  "<RecordItem subindex=\"2\" bitOffset=\"38\"><SimpleDatatype xsi:type=\"BooleanT\"/></RecordItem>"
                  "<RecordItem subindex=\"3\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"Float32T\">"
                  "<ValueRange lowerValue=\"-1.5\" upperValue=\"0.1\"/></SimpleDatatype></RecordItem>"
                  "</Datatype></ProcessDataIn></ProcessData>"
                  "<ProcessData id=\"P1\"><Condition variableId=\"V_Mode\" value=\"1\"/>"
                  "<ProcessDataIn id=\"PDin1\" bitLength=\"16\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"16\"/>"
                  "</ProcessDataIn>"
                  "<ProcessDataOut id=\"PDout1\" bitLength=\"8\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
                  "</ProcessDataOut></ProcessData>"
                  "</ProcessDataCollection>"
                          + Two_Events,
                  "312");
}

// A configuration folder with an IODD folder, and the standard definitions.
class Project {
public:
    Project()
    {
        // mkpath also creates "P", which is the configuration folder the globals point to.
        QDir(dir_.path()).mkpath(QStringLiteral("P/IODD"));
        QDir(dir_.path()).mkpath(QStringLiteral("sd"));
        // The standard definitions go into "sd", not into "P", so they are found only through
        // IOLink_StaDef_Path.
        Write_Fixture(dir_, QStringLiteral("sd/IODD-StandardDefinitions1.1.xml"), Standard_Definitions);
        Project_Path = dir_.filePath(QStringLiteral("P"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        // Unlike the other three globals, this path keeps a trailing slash.
        IOLink_StaDef_Path = dir_.filePath(QStringLiteral("sd")) + QLatin1Char('/');
        // Each Project has its own temporary "sd" folder, so definitions cached from an earlier
        // Project's folder must not be served to this one.
        TIODD::Clear_StandardDef_Cache();
    }
    // The globals are emptied before dir_ is destroyed and its folder is removed. dir_ is
    // destroyed after this body runs.
    ~Project()
    {
        Project_Path.clear();
        ParGen_File.clear();
        IOLink_SetAccess_File.clear();
    }
    // This is the temporary root, the parent of "P" and "sd", not the configuration folder
    // Project_Path.
    QString path() const { return dir_.path(); }
    // Writes an IODD copy into the configuration's IODD folder.
    QString Add_IODD(const QString &name, const QByteArray &bytes) const
    {
        // `name` is relative to "P/IODD". The result is whatever Write_Fixture returns for the
        // written file.
        return Write_Fixture(dir_, QStringLiteral("P/IODD/") + name, bytes);
    }
    void Write_ParGen(const QByteArray &children) const
    {
        // `children` are wrapped in a Par_Gen root element, and the whole file is replaced on each
        // call.
        Write_Fixture(dir_, QStringLiteral("P/ParGen.xml"), "<Par_Gen>" + children + "</Par_Gen>");
    }
    void Write_SetAccess(const QByteArray &bytes) const
    {
        // Unlike Write_ParGen, the bytes are written as given, with no root element added.
        Write_Fixture(dir_, QStringLiteral("P/IOLink_SetAccess.xml"), bytes);
    }

private:
    // The folder and everything written into it are removed when the Project goes.
    QTemporaryDir dir_;
};

// A decoded IODD as the editor keeps it.
inline std::unique_ptr<TIODD> Decode(const QString &file)
{
    auto iodd = std::make_unique<TIODD>();
    // The standard-definitions path must be set before Decode_IODD so that StdVariableRef and
    // StdEventRef entries resolve against this Project's "sd" folder.
    iodd->Set_StandardDef_Path(IOLink_StaDef_Path);
    // The TIODD is returned whatever the decode yields; tests inspect it themselves.
    iodd->Decode_IODD(file, false, false);
    return iodd;
}

} // namespace editor_fixture
