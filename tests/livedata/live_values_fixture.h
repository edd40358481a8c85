/*
 * Builds a second test IODD, for reading and writing live values. It reuses the Live_IODD_Document
 * frame with device id 4712 by default, so its identity differs from Live_Test_IODD's 4711 when
 * both are loaded. Its variables, record layouts and process data are chosen for value conversion
 * rather than menu structure. There is no observation menu, and V_Big appears in both the
 * parameter and diagnosis menus.
 */
#pragma once
// A device description for the tests of reading and writing live values:
// a Boolean variable without sub-index, a record read by sub-index with a
// Boolean item, a scaled integer with a range (gradient 0.1), a 32-bit
// unsigned integer, a string, a command button; process data in with an
// 8-bit integer, a float with a single value "Off" and a two-byte octet
// string, and process data out with a 12-bit unsigned item at bit offset 4.
//
// Process data in of "FF0000000012AB" shows -1, "Off" and "12AB".
#include <QByteArray>

#include "livedata/live_iodd_fixture.h"

// Only the ids vary. The device name is always "Valve", taken from the fixed T_DN text.
inline QByteArray Live_Values_IODD(int vendor_id = 888, int device_id = 4712)
{
    // D_Rec is 16 bits with sub-index access: the Boolean Flag sits at bit 8 and the 8-bit Count
    // at bit 0. D_In is 56 bits: an 8-bit integer at offset 0, a 32-bit float at offset 8 (ending
    // at bit 40), and a 2-byte octet string at offset 40 filling the last 16 bits. In D_Out the
    // 12-bit setpoint at offset 4 leaves the lowest four bits unused. V_Level is limited to
    // 0..1000 and is scaled by 0.1 in the menu, so 1000 reads as 100. V_Big is 32 bits unsigned,
    // V_Name has an empty default, and V_Cmd is write-only with button value 130.
    const QByteArray fn =
            "<DatatypeCollection>"
            "<Datatype id=\"D_Rec\" xsi:type=\"RecordT\" bitLength=\"16\" subindexAccessSupported=\"true\">"
            "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"BooleanT\"/>"
            "<Name textId=\"T_Flag\"/></RecordItem>"
            "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
            "<Name textId=\"T_Count\"/></RecordItem></Datatype>"
            "<Datatype id=\"D_In\" xsi:type=\"RecordT\" bitLength=\"56\">"
            "<RecordItem subindex=\"1\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"IntegerT\" bitLength=\"8\"/>"
            "<Name textId=\"T_Temp\"/></RecordItem>"
            "<RecordItem subindex=\"2\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"Float32T\">"
            "<SingleValue value=\"0.0\"><Name textId=\"T_Off\"/></SingleValue></SimpleDatatype>"
            "<Name textId=\"T_Flow\"/></RecordItem>"
            "<RecordItem subindex=\"3\" bitOffset=\"40\"><SimpleDatatype xsi:type=\"OctetStringT\" fixedLength=\"2\"/>"
            "<Name textId=\"T_Raw\"/></RecordItem></Datatype>"
            "<Datatype id=\"D_Out\" xsi:type=\"RecordT\" bitLength=\"16\">"
            "<RecordItem subindex=\"1\" bitOffset=\"4\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"12\"/>"
            "<Name textId=\"T_Set\"/></RecordItem></Datatype>"
            "</DatatypeCollection>"
            "<VariableCollection>"
            "<Variable id=\"V_Lock\" index=\"80\" accessRights=\"rw\" defaultValue=\"false\">"
            "<Datatype xsi:type=\"BooleanT\"/><Name textId=\"T_Lock\"/></Variable>"
            "<Variable id=\"V_Rec\" index=\"81\" accessRights=\"rw\"><DatatypeRef datatypeId=\"D_Rec\"/>"
            "<Name textId=\"T_Rec\"/></Variable>"
            "<Variable id=\"V_Level\" index=\"82\" accessRights=\"rw\" defaultValue=\"0\">"
            "<Datatype xsi:type=\"IntegerT\" bitLength=\"16\"><ValueRange lowerValue=\"0\" upperValue=\"1000\"/>"
            "</Datatype><Name textId=\"T_Level\"/></Variable>"
            "<Variable id=\"V_Big\" index=\"83\" accessRights=\"rw\" defaultValue=\"0\">"
            "<Datatype xsi:type=\"UIntegerT\" bitLength=\"32\"/><Name textId=\"T_Big\"/></Variable>"
            "<Variable id=\"V_Name\" index=\"84\" accessRights=\"rw\" defaultValue=\"\">"
            "<Datatype xsi:type=\"StringT\" fixedLength=\"8\" encoding=\"UTF-8\"/><Name textId=\"T_Name\"/></Variable>"
            "<Variable id=\"V_Cmd\" index=\"85\" accessRights=\"wo\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\">"
            "<SingleValue value=\"130\"><Name textId=\"T_Restore\"/></SingleValue></Datatype>"
            "<Name textId=\"T_Cmd\"/></Variable>"
            "</VariableCollection>"
            "<ProcessDataCollection><ProcessData id=\"PD1\">"
            "<ProcessDataIn id=\"PDI\" bitLength=\"56\"><DatatypeRef datatypeId=\"D_In\"/><Name textId=\"T_PDIN\"/>"
            "</ProcessDataIn>"
            "<ProcessDataOut id=\"PDO\" bitLength=\"16\"><DatatypeRef datatypeId=\"D_Out\"/><Name textId=\"T_PDOUT\"/>"
            "</ProcessDataOut></ProcessData></ProcessDataCollection>"
            "<UserInterface><MenuCollection>"
            "<Menu id=\"M_Ident\"><VariableRef variableId=\"V_Name\"/></Menu>"
            "<Menu id=\"M_Param\">"
            "<VariableRef variableId=\"V_Lock\"/>"
            "<VariableRef variableId=\"V_Rec\"/>"
            "<VariableRef variableId=\"V_Level\" gradient=\"0.1\" offset=\"0\"/>"
            "<VariableRef variableId=\"V_Big\"/>"
            "<VariableRef variableId=\"V_Cmd\"><Button buttonValue=\"130\"/></VariableRef>"
            "</Menu>"
            "<Menu id=\"M_Diag\"><VariableRef variableId=\"V_Big\"/></Menu>"
            "</MenuCollection>"
            "<SpecialistRoleMenuSet><IdentificationMenu menuId=\"M_Ident\"/><ParameterMenu menuId=\"M_Param\"/>"
            "<DiagnosisMenu menuId=\"M_Diag\"/></SpecialistRoleMenuSet>"
            "</UserInterface>";
    // Provides a text for every id used above except T_Rec, T_PDIN and T_PDOUT.
    const QByteArray texts =
            "<Text id=\"T_DN\" value=\"Valve\"/><Text id=\"T_Flag\" value=\"Flag\"/>"
            "<Text id=\"T_Count\" value=\"Count\"/><Text id=\"T_Temp\" value=\"Temperature\"/>"
            "<Text id=\"T_Off\" value=\"Off\"/><Text id=\"T_Flow\" value=\"Flow\"/><Text id=\"T_Raw\" value=\"Raw\"/>"
            "<Text id=\"T_Set\" value=\"Setpoint\"/><Text id=\"T_Lock\" value=\"Lock\"/>"
            "<Text id=\"T_Level\" value=\"Level\"/><Text id=\"T_Big\" value=\"Big\"/>"
            "<Text id=\"T_Name\" value=\"Name\"/><Text id=\"T_Restore\" value=\"Restore\"/>"
            "<Text id=\"T_Cmd\" value=\"Command\"/>";
    // The frame adds the fixed vendor name and the T_VT and T_DN references around these
    // fragments.
    return Live_IODD_Document(vendor_id, device_id, fn, texts);
}
