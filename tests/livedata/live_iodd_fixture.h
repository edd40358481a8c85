/*
 * Builds IODD documents as byte arrays for the live view's tests. Live_IODD_Document wraps a
 * device-function fragment and an English text fragment in a fixed frame. Live_Test_IODD supplies
 * one such fragment: variables that cover access rights, single values mixed with ranges, records,
 * arrays, buttons and a menu condition, plus process data and all four role menus. Nothing is
 * escaped, so every fragment and the device name must already be valid XML.
 */
#pragma once
// A device description for the live view's tests: role menus with a record,
// record item references, access rights, single values and ranges, a
// condition, buttons, an array variable, and process data (an array in, a
// record out), with the vendor and device id given.
#include <QByteArray>
#include <QString>

// The frame of a test IODD: identity (vendor "Acme", texts T_VT and T_DN),
// the device function `fn` and the English texts.
inline QByteArray Live_IODD_Document(int vendor_id, int device_id, const QByteArray &fn, const QByteArray &texts)
{
    // The ids are written with QByteArray::number, so they always appear in decimal. fn goes
    // inside DeviceFunction and texts inside the English PrimaryLanguage, both exactly as given.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"c\"/>\n"
           "<ProfileHeader><ProfileIdentification>IO Device Profile</ProfileIdentification>"
           "<ProfileRevision>1.1</ProfileRevision></ProfileHeader>\n"
           "<ProfileBody><DeviceIdentity vendorId=\""
           + QByteArray::number(vendor_id) + "\" vendorName=\"Acme\" deviceId=\"" + QByteArray::number(device_id)
           + "\"><VendorText textId=\"T_VT\"/><DeviceName textId=\"T_DN\"/>"
             "</DeviceIdentity>\n<DeviceFunction>"
           + fn
           + "</DeviceFunction></ProfileBody>\n"
             "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">"
           + texts + "</PrimaryLanguage></ExternalTextCollection>\n</IODevice>\n";
}

// The defaults give vendor 888 and device 4711. Tests pass other values to get a different
// identity or device name from the same content.
inline QByteArray Live_Test_IODD(int vendor_id = 888, int device_id = 4711, const QByteArray &device_name = "Sensor")
{
    // D_Rec is 24 bits: item 1 (8 bits) sits at bit offset 16, above the 16-bit item 2 at offset
    // 0. D_Out packs a Boolean at bit 0 and an 8-bit speed at bit 1, 9 bits in total. V_ListRange
    // places single values on both sides of its range, V_RangeList puts one after its range, and
    // V_TwoRanges has two disjoint ranges with its default of -2 in the first. The M_Param menu
    // refers to record sub-index 0 and to sub-index 2 with a read-only restriction. Under the IODD
    // rule value × gradient + offset, V_Scaled's default of 50 reads as 50 × 0.1 + 2 = 7.
    const QByteArray fn =
            "<DatatypeCollection>"
            "<Datatype id=\"D_Rec\" xsi:type=\"RecordT\" bitLength=\"24\">"
            "<RecordItem subindex=\"1\" bitOffset=\"16\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
            "<Name textId=\"T_R1\"/><Description textId=\"T_R1D\"/></RecordItem>"
            "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"IntegerT\" bitLength=\"16\"/>"
            "<Name textId=\"T_R2\"/></RecordItem></Datatype>"
            "<Datatype id=\"D_Out\" xsi:type=\"RecordT\" bitLength=\"9\">"
            "<RecordItem subindex=\"1\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"BooleanT\"><SingleValue "
            "value=\"false\"/>"
            "<SingleValue value=\"true\"><Name textId=\"T_On\"/></SingleValue></SimpleDatatype><Name "
            "textId=\"T_Valve\"/></RecordItem>"
            "<RecordItem subindex=\"2\" bitOffset=\"1\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
            "<Name textId=\"T_Speed\"/><Description textId=\"T_SpeedD\"/></RecordItem></Datatype>"
            "</DatatypeCollection>"
            "<VariableCollection>"
            "<Variable id=\"V_Rec\" index=\"64\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_Rec\"/>"
            "<RecordItemInfo subindex=\"1\" defaultValue=\"7\"/><Name textId=\"T_Rec\"/></Variable>"
            "<Variable id=\"V_RO\" index=\"65\" accessRights=\"ro\" defaultValue=\"3\">"
            "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/><Name textId=\"T_RO\"/><Description "
            "textId=\"T_ROD\"/></Variable>"
            "<Variable id=\"V_WO\" index=\"66\" accessRights=\"wo\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
            "<Name textId=\"T_WO\"/></Variable>"
            "<Variable id=\"V_ListRange\" index=\"67\" accessRights=\"rw\" defaultValue=\"1\">"
            "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"><SingleValue value=\"1\"><Name "
            "textId=\"T_One\"/></SingleValue>"
            "<ValueRange lowerValue=\"0\" upperValue=\"10\"/><SingleValue value=\"2\"><Name "
            "textId=\"T_Two\"/></SingleValue>"
            "</Datatype><Name textId=\"T_LR\"/></Variable>"
            "<Variable id=\"V_RangeList\" index=\"68\" accessRights=\"rw\" defaultValue=\"9\">"
            "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"><ValueRange lowerValue=\"0\" upperValue=\"100\"/>"
            "<SingleValue value=\"5\"><Name textId=\"T_Five\"/></SingleValue></Datatype><Name "
            "textId=\"T_RL\"/></Variable>"
            "<Variable id=\"V_TwoRanges\" index=\"69\" accessRights=\"rw\" defaultValue=\"-2\">"
            "<Datatype xsi:type=\"IntegerT\" bitLength=\"16\"><ValueRange lowerValue=\"-5\" upperValue=\"5\"/>"
            "<ValueRange lowerValue=\"10\" upperValue=\"20\"/></Datatype><Name textId=\"T_TR\"/></Variable>"
            "<Variable id=\"V_Mode\" index=\"70\" accessRights=\"rw\" defaultValue=\"1\">"
            "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/><Name textId=\"T_Mode\"/></Variable>"
            "<Variable id=\"V_Scaled\" index=\"71\" accessRights=\"rw\" defaultValue=\"50\">"
            "<Datatype xsi:type=\"UIntegerT\" bitLength=\"16\"/><Name textId=\"T_Scaled\"/></Variable>"
            "<Variable id=\"V_Cmd\" index=\"72\" accessRights=\"wo\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\">"
            "<SingleValue value=\"130\"><Name textId=\"T_Restore\"/></SingleValue></Datatype><Name "
            "textId=\"T_Cmd\"/></Variable>"
            "<Variable id=\"V_Float\" index=\"73\" accessRights=\"rw\" defaultValue=\"2.5\">"
            "<Datatype xsi:type=\"Float32T\"><ValueRange lowerValue=\"0\" upperValue=\"10.5\"/></Datatype>"
            "<Name textId=\"T_Float\"/></Variable>"
            "<Variable id=\"V_Str\" index=\"74\" accessRights=\"ro\" defaultValue=\"abc\">"
            "<Datatype xsi:type=\"StringT\" fixedLength=\"8\" encoding=\"UTF-8\"/><Name textId=\"T_Str\"/></Variable>"
            "<Variable id=\"V_Arr\" index=\"75\" accessRights=\"ro\"><Datatype xsi:type=\"ArrayT\" count=\"2\">"
            "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Datatype><Name textId=\"T_Arr\"/></Variable>"
            "</VariableCollection>"
            "<ProcessDataCollection><ProcessData id=\"PD1\">"
            "<ProcessDataIn id=\"PDI\" bitLength=\"12\"><Datatype xsi:type=\"ArrayT\" count=\"3\">"
            "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"4\"/></Datatype><Name "
            "textId=\"T_PDIN\"/></ProcessDataIn>"
            "<ProcessDataOut id=\"PDO\" bitLength=\"9\"><DatatypeRef datatypeId=\"D_Out\"/><Name textId=\"T_PDOUT\"/>"
            "</ProcessDataOut></ProcessData></ProcessDataCollection>"
            "<UserInterface><MenuCollection>"
            "<Menu id=\"M_Ident\"><VariableRef variableId=\"V_Str\"/><VariableRef variableId=\"V_RO\"/></Menu>"
            "<Menu id=\"M_Param\">"
            "<VariableRef variableId=\"V_Rec\"/>"
            "<RecordItemRef variableId=\"V_Rec\" subindex=\"0\"/>"
            "<RecordItemRef variableId=\"V_Rec\" subindex=\"2\" accessRightRestriction=\"ro\"/>"
            "<VariableRef variableId=\"V_WO\"/>"
            "<VariableRef variableId=\"V_ListRange\"/>"
            "<VariableRef variableId=\"V_RangeList\"/>"
            "<VariableRef variableId=\"V_TwoRanges\"/>"
            "<VariableRef variableId=\"V_Scaled\" gradient=\"0.1\" offset=\"2\" unitCode=\"1001\"/>"
            "<VariableRef variableId=\"V_Float\" unitCode=\"mbar\"/>"
            "<MenuRef menuId=\"M_On\"><Condition variableId=\"V_Mode\" value=\"1\"/></MenuRef>"
            "<MenuRef menuId=\"M_Off\"><Condition variableId=\"V_Mode\" value=\"0\"/></MenuRef>"
            "<VariableRef variableId=\"V_Cmd\"><Button buttonValue=\"130\"/></VariableRef>"
            "<VariableRef variableId=\"V_Cmd\"><Button buttonValue=\"131\"><Description textId=\"T_BtnD\"/></Button>"
            "</VariableRef>"
            "</Menu>"
            "<Menu id=\"M_On\"><VariableRef variableId=\"V_Mode\"/></Menu>"
            "<Menu id=\"M_Off\"><VariableRef variableId=\"V_RO\"/></Menu>"
            "<Menu id=\"M_Obs\"><RecordItemRef variableId=\"V_ProcessDataOutput\" subindex=\"2\" gradient=\"0.5\" "
            "offset=\"1\" unitCode=\"1001\"/></Menu>"
            "<Menu id=\"M_Diag\"><VariableRef variableId=\"V_Arr\"/></Menu>"
            "</MenuCollection>"
            "<SpecialistRoleMenuSet><IdentificationMenu menuId=\"M_Ident\"/><ParameterMenu menuId=\"M_Param\"/>"
            "<ObservationMenu menuId=\"M_Obs\"/><DiagnosisMenu menuId=\"M_Diag\"/></SpecialistRoleMenuSet>"
            "</UserInterface>";
    // The device name is spliced into T_DN unescaped. T_BtnD holds escaped angle brackets, so the
    // parsed text is "Teach <in>". Several ids used above, such as T_Rec, T_WO, T_Cmd, T_PDOUT and
    // T_VT, have no text entry here.
    const QByteArray texts =
            "<Text id=\"T_DN\" value=\"" + device_name
            + "\"/><Text id=\"T_R1\" value=\"Item one\"/>"
              "<Text id=\"T_R1D\" value=\"First item\"/><Text id=\"T_R2\" value=\"Item two\"/>"
              "<Text id=\"T_RO\" value=\"Read only\"/><Text id=\"T_ROD\" value=\"Only read\"/>"
              "<Text id=\"T_One\" value=\"One\"/><Text id=\"T_Two\" value=\"Two\"/><Text id=\"T_Five\" value=\"Five\"/>"
              "<Text id=\"T_Restore\" value=\"Restore\"/><Text id=\"T_BtnD\" value=\"Teach &lt;in&gt;\"/>"
              "<Text id=\"T_On\" value=\"Open\"/><Text id=\"T_Valve\" value=\"Valve\"/><Text id=\"T_Speed\" "
              "value=\"Speed\"/>"
              "<Text id=\"T_SpeedD\" value=\"Fan speed\"/><Text id=\"T_PDIN\" value=\"Level\"/>"
              "<Text id=\"T_Mode\" value=\"Mode\"/><Text id=\"T_Arr\" value=\"Counters\"/>";
    // The process-data-in array holds three 4-bit items in 12 bits. M_Obs reaches item 2 of the
    // process-data-out record through the id V_ProcessDataOutput, which the variable collection
    // does not declare.
    return Live_IODD_Document(vendor_id, device_id, fn, texts);
}
