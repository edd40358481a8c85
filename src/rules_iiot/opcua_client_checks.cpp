/*
 * Checks the OPC UA client's variables and server dialog values, and lays out automatic positions.
 * OPC_UA_Client_Check walks each server's read list and then its write list. It hands each enabled
 * variable to OPC_UA_Check_Variable, which picks Check_Read or Check_Write and keeps a numeric
 * bound only for the two texts that name one. The first failure gets 1-based server and variable
 * numbers, and Message fills its text. GetLenVarType gives the byte sizes used by End_Of_List and
 * Place. Start_Position takes the end of the previous server's lists, and OPC_UA_Auto_Position
 * places the selected server's variables from there.
 */
#include "rules_iiot/opcua_client_checks.h"

#include "common/field_numbers.h"
#include "common/lang_format.h"
#include "common/numbers.h"
#include "common/rule_file.h"
#include "rules_iiot/opcua_client_section.h"

#include <algorithm>

namespace {

// Compared in upper case, so "string" and "ByteString" both count. The byte check at the end of
// Check_Read uses Is_OPC_UA_String_Type instead.
bool Is_String_Type(const QString &var_type)
{
    const QString t = var_type.toUpper();
    return t == QLatin1String("STRING") || t == QLatin1String("BYTESTRING");
}

bool Blank(const QString &text) { return text.trimmed().isEmpty(); }

// The first failed check of a read variable (0: none).
int Check_Read(const TOPC_UA_Variable &v, qint64 &bound)
{
    using namespace OPC_UA_Txt;
    // The checks run in a fixed order and the first failure returns its text id. bound is set only
    // when the byte check at the end is reached.
    if (Blank(v.VarArray))
        return Read_VarArray_Empty;
    const bool string_type = Is_String_Type(v.VarType());
    // Here VarArray is trimmed and upper-cased. An array may not be a String or ByteString. Both
    // arrays and plain strings need Start and Len of 0 or more.
    if (v.VarArray.trimmed().toUpper() == QLatin1String("ARRAY")) {
        if (string_type)
            return Read_Array_Of_String;
        if (Rule_Int(v.Start) < 0)
            return Read_Array_Start;
        if (Rule_Int(v.Len) < 0)
            return Read_Array_Length;
    } else if (string_type) {
        if (Rule_Int(v.Start) < 0)
            return Read_String_Start;
        if (Rule_Int(v.Len) < 0)
            return Read_String_Length;
    }
    if (Blank(v.Time))
        return Read_Time_Empty;
    if (Rule_Int(v.Time) < 1)
        return Read_Time_Below_1;
    if (Blank(v.Position))
        return Read_Position_Empty;
    if (!Rule_In_Range(v.Position, 0, OPC_UA_Max_Position))
        return Read_Position_Range;
    if (Blank(v.StartBit))
        return Read_StartBit_Empty;
    if (!Rule_In_Range(v.StartBit, 0, 7))
        return Read_StartBit_Range;
    // The request counts the bytes from Start and their number in 16 bits:
    // an array's elements by the type's size, a string's bytes one each.
    const bool array = v.VarArray == QLatin1String("Array");
    if (array || Is_OPC_UA_String_Type(v.VarType())) {
        const qint64 size = array ? Get_OPC_UA_Type_Length(v.VarType()) : 1;
        // Example: for a type of size 4, the bound is 65535 / 4 = 16383, so Start and Len up to
        // 16383 elements keep their byte count within 16 bits. A string has size 1 and bound
        // 65535, and a size of 0 also leaves 65535.
        bound = size > 0 ? 0xFFFF / size : 0xFFFF;
        if (!Field_Fits(v.Start, 0, bound) || !Field_Fits(v.Len, 0, bound))
            return Read_Bytes_Range;
    }
    return 0;
}

// The first failed check of a write variable (0: none).
int Check_Write(const TOPC_UA_Variable &v, qint64 &bound)
{
    using namespace OPC_UA_Txt;
    // Only string types need a length, in 1..OPC_UA_Max_Str_Length. Time is checked only when
    // OnTimer is "Y".
    if (Is_String_Type(v.VarType()) && !Rule_In_Range(v.Len, 1, OPC_UA_Max_Str_Length))
        return Write_Str_Length;
    if (v.OnTimer == QLatin1String("Y")) {
        if (Blank(v.Time))
            return Write_Time_Empty;
        if (Rule_Int(v.Time) < 1)
            return Write_Time_Below_1;
    }
    if (Blank(v.Position))
        return Write_Position_Empty;
    if (!Rule_In_Range(v.Position, 0, OPC_UA_Max_Position))
        return Write_Position_Range;
    if (Blank(v.StartBit))
        return Write_StartBit_Empty;
    if (!Rule_In_Range(v.StartBit, 0, 7))
        return Write_StartBit_Range;
    // The time goes into a 32-bit field: 0xFFFFFFFF is 4294967295, the bound that Message names
    // for Write_Time_Range.
    bound = 0xFFFFFFFFll;
    if (!Field_Fits(v.Time, 0, bound))
        return Write_Time_Range;
    return 0;
}

int End_Of_List(const TOPC_UA_Variable_List &list)
{
    // Starts at 0, so an empty list ends at 0. Example: a Double at 0 (8 bytes) and an Int32 at 10
    // (4 bytes) give max(8, 14) = 14. A Position that is not a number counts as 0.
    int end = 0;
    for (const auto &v : list)
        end = std::max(end, Str_To_Int_Def(v->Position, 0) + GetLenVarType(v->VarType()));
    return end;
}

int Place(TOPC_UA_Variable_List &list, int position)
{
    // Each variable takes the running position, which then advances by its size. Starting from 14,
    // an Int16 gets 14 and a Float gets 16, and 20 is returned. A type of size 0 leaves the next
    // variable at the same position.
    for (auto &v : list) {
        v->Position = QString::number(position);
        position += GetLenVarType(v->VarType());
    }
    return position;
}

} // namespace

QString TOPC_UA_Check_Failure::Message() const
{
    // Position texts take OPC_UA_Max_Position as their third value. Other texts add bound only
    // when OPC_UA_Check_Variable stored one.
    if (text_id == OPC_UA_Txt::Read_Position_Range || text_id == OPC_UA_Txt::Write_Position_Range)
        return Format_Lang(text_id, {server, variable, OPC_UA_Max_Position});
    if (bound != 0)
        return Format_Lang(text_id, {server, variable, static_cast<long long>(bound)});
    return Format_Lang(text_id, {server, variable});
}

TOPC_UA_Check_Failure OPC_UA_Client_Check(const TOPC_UA_Server_List &servers)
{
    TOPC_UA_Check_Failure f;
    for (size_t s = 0; s < servers.size(); ++s) {
        // Pass 0 walks Var_List_R and pass 1 walks Var_List_W, so a server's read variables are
        // checked before its writes.
        for (int pass = 0; pass < 2; ++pass) {
            const TOPC_UA_Variable_List &list = pass == 0 ? servers[s]->Var_List_R : servers[s]->Var_List_W;
            for (size_t i = 0; i < list.size(); ++i) {
                const TOPC_UA_Variable &v = *list[i];
                if (!v.Enable)
                    continue;
                f = OPC_UA_Check_Variable(v, pass == 1);
                if (f.failed()) {
                    f.server = int(s) + 1;
                    f.variable = int(i) + 1;
                    return f;
                }
            }
        }
    }
    return f;
}

TOPC_UA_Check_Failure OPC_UA_Check_Variable(const TOPC_UA_Variable &v, bool write)
{
    TOPC_UA_Check_Failure f;
    qint64 bound = 0;
    f.text_id = write ? Check_Write(v, bound) : Check_Read(v, bound);
    // Only these two texts name a bound; any other text keeps bound 0, and Message then gives just
    // two values.
    if (f.text_id == OPC_UA_Txt::Read_Bytes_Range || f.text_id == OPC_UA_Txt::Write_Time_Range)
        f.bound = bound;
    return f;
}

int GetLenVarType(const QString &data_type)
{
    const QString t = data_type.toUpper();
    if (t == QLatin1String("BOOLEAN") || t == QLatin1String("INT8") || t == QLatin1String("UINT8"))
        return 1;
    if (t == QLatin1String("INT16") || t == QLatin1String("UINT16"))
        return 2;
    if (t == QLatin1String("INT32") || t == QLatin1String("UINT32") || t == QLatin1String("FLOAT"))
        return 4;
    if (t == QLatin1String("INT64") || t == QLatin1String("UINT64") || t == QLatin1String("DOUBLE")
        || t == QLatin1String("DATETIME"))
        return 8;
    if (t == QLatin1String("GUID"))
        return 16;
    if (t == QLatin1String("STRING") || t == QLatin1String("BYTESTRING"))
        return 20;
    return 0;
}

void Start_Position(const TOPC_UA_Server_List &servers, int selected, int &sp_read, int &sp_write)
{
    sp_read = 0;
    sp_write = 0;
    // The first server and indexes outside the list start at 0. Otherwise the server just before
    // sets both starts.
    if (selected < 1 || selected >= int(servers.size()))
        return;
    const TOPC_UA_Server &before = *servers[size_t(selected - 1)];
    sp_read = End_Of_List(before.Var_List_R);
    sp_write = End_Of_List(before.Var_List_W);
}

void OPC_UA_Auto_Position(TOPC_UA_Server_List &servers, int selected)
{
    if (selected < 0 || selected >= int(servers.size()))
        return;
    int sp_read = 0;
    int sp_write = 0;
    Start_Position(servers, selected, sp_read, sp_write);
    TOPC_UA_Server &s = *servers[size_t(selected)];
    Place(s.Var_List_R, sp_read);
    Place(s.Var_List_W, sp_write);
}

int OPC_UA_Server_Dialog_Check(const QString &address, int authorization, const QString &user, const QString &password)
{
    if (Blank(address))
        return OPC_UA_Txt::Server_Address_Empty;
    // Authorization position 1 needs both the user name and the password; every other position
    // checks only the address.
    if (authorization == 1) {
        if (Blank(user))
            return OPC_UA_Txt::User_Empty;
        if (Blank(password))
            return OPC_UA_Txt::Password_Empty;
    }
    return 0;
}
