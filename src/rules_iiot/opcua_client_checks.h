#pragma once
// Checks and automatic positions of the OPC UA client configuration, and the
// checks of the server dialog. They work on the objects as they stand (the
// editor reads its variable tables back before).
#include "rules_iiot/opcua_client_objects.h"

#include <QString>

// The first failed check: its text id and the server and variable numbers
// (both from 1, as the tables number their rows).
struct TOPC_UA_Check_Failure {
    int text_id = 0;
    int server = 0;
    int variable = 0;
    qint64 bound = 0; // the third value of the text, for the checks that name one
    bool failed() const { return text_id != 0; }
    // The text filled: "Error in Server Number 1 in Write Variable 1!! ...";
    // the position checks give OPC_UA_Max_Position as the third value.
    QString Message() const;
};

// Checks every enabled variable of every server (enabled or not), server by
// server, read variables first, then write variables; disabled variables are
// passed over. Read: Var/Array given; an array is no String or ByteString
// and needs Start and Length of 0 or more, a String or ByteString that is no
// array needs them too; Time 1 or more; Position 0..1499; StartBit 0..7.
// Write: a String or ByteString has a Str Length of 1..100; On Timer needs a
// Time of 1 or more; Position and StartBit as above. Numbers are read by the
// system's integer parser, a text that is none counting as -1. Then what the
// image's request holds: the bytes of an array ("Array") or a string read
// from Start for Length fit its 16-bit fields (text 4841), and a write
// variable's Time, when it is a number, its 32-bit field (4842).
TOPC_UA_Check_Failure OPC_UA_Client_Check(const TOPC_UA_Server_List &servers);

// The check of one variable as OPC_UA_Client_Check makes it (the caller
// passes over the disabled ones and fills in the numbers): its first
// failure.
TOPC_UA_Check_Failure OPC_UA_Check_Variable(const TOPC_UA_Variable &v, bool write);

// Byte size of a data type name (upper case compared): Boolean, Int8, UInt8 1;
// Int16, UInt16 2; Int32, UInt32, Float 4; Int64, UInt64, Double, DateTime 8;
// Guid 16; String, ByteString 20 (whatever their length); any other text 0.
int GetLenVarType(const QString &data_type);

// The first free read and write positions for the server at `selected`: 0 and
// 0 for the first server, else the largest end (Position, 0 when not a number,
// plus the type's size) over the variables of the server just before it, read
// and write lists apart, enabled or not, and at least 0.
void Start_Position(const TOPC_UA_Server_List &servers, int selected, int &sp_read, int &sp_write);

// Gives every variable of the server at `selected` a new Position: its read
// variables one after the other from the read start position, its write
// variables from the write start position, each advancing by its type's size.
// Nothing happens for an index outside the list.
void OPC_UA_Auto_Position(TOPC_UA_Server_List &servers, int selected);

// Check of the server dialog: the text id of the first failure, 0 when the
// values pass. The address must not be blank; with authorization position 1
// ("Username and Password") neither may the user name nor the password.
int OPC_UA_Server_Dialog_Check(const QString &address, int authorization, const QString &user,
                               const QString &password);

// Text ids of the checks.
namespace OPC_UA_Txt {
constexpr int Server_Address_Empty = 4428;
constexpr int User_Empty = 4429;
constexpr int Password_Empty = 4430;
constexpr int Read_Time_Empty = 4797;
constexpr int Read_Time_Below_1 = 4798;
constexpr int Read_Position_Empty = 4799;
constexpr int Read_Position_Range = 4800;
constexpr int Write_Time_Empty = 4801;
constexpr int Write_Time_Below_1 = 4802;
constexpr int Write_Position_Empty = 4803;
constexpr int Write_Position_Range = 4804;
constexpr int Read_VarArray_Empty = 4819;
constexpr int Read_String_Start = 4820;
constexpr int Read_String_Length = 4821;
constexpr int Read_Array_Of_String = 4822;
constexpr int Read_Array_Start = 4823;
constexpr int Read_Array_Length = 4824;
constexpr int Read_StartBit_Empty = 4833;
constexpr int Read_StartBit_Range = 4834;
constexpr int Write_StartBit_Empty = 4835;
constexpr int Write_StartBit_Range = 4836;
constexpr int Write_Str_Length = 4837;
constexpr int Read_Bytes_Range = 4841;
constexpr int Write_Time_Range = 4842;
} // namespace OPC_UA_Txt
