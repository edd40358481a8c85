#pragma once
// The CAN frame tables of the CAN edition: the frames the converter receives
// (CAN_Rec_Frames.xml) and those it sends (CAN_Send_Frames.xml), 512 each.
// Each frame ties its data bytes to positions of the exchange array.
//
// Receive table columns: 1 Enable, 2 CobID, 3 Type, 4 Dimension, 5 TimeOut,
// 6..13 Byte1..Byte8, 14 Mnemonic.
// Transmit table columns: 1 Enable, 2 CobID, 3 Type, 4 Dimension,
// 5 OnChange, 6 OnCMD, 7 OnTimer, 8 Time, 9..16 Byte1..Byte8, 17 Mnemonic.
// The file attributes follow the columns in this order.
#include "common/rule_file.h"

#include <QDomElement>
#include <QStringList>

// What differs between the two tables.
struct TCAN_Frame_Variant {
    bool transmit;
    QString root;  // root element of the file
    int columns;   // column 0 included
    int byte1;     // column of Byte1
    int timing;    // receive: TimeOut; transmit: Time
    int on_timer;  // transmit: OnTimer column; receive: 0
    int error_row; // "Error row "
    int cobid_11;  // CobID of an 11-bit frame
    int cobid_29;  // CobID of any other frame
    int dimension;
    int timing_text;   // TimeOut / Time
    int byte_texts[8]; // ByteK
    int or_none;       // " or None" after the bound
    int delete_question;
};

extern const TCAN_Frame_Variant CAN_Receive_Frames;
extern const TCAN_Frame_Variant CAN_Transmit_Frames;

constexpr int CAN_Frame_Rows = 512;
constexpr int CAN_Frame_Max_Byte = 1440; // size of the exchange array
constexpr int CAN_Frame_Max_Time = 100000000;
constexpr int CAN_Col_Enable = 1;
constexpr int CAN_Col_COBID = 2;
constexpr int CAN_Col_Type = 3;
constexpr int CAN_Col_Dim = 4;

// The items of the Type column.
QStringList CAN_Type_Items();
// The items of the byte columns: "None", then "0" .. max_byte - 1.
QStringList CAN_Byte_Items(int max_byte);

// The table in its file (rows under the root).
TRule_Table_Layout CAN_Frame_Layout(const TCAN_Frame_Variant &v);

// Cells of a loaded row whose attribute the element lacks: Enable "Y",
// receive TimeOut "0"; transmit Type "2.0A (11 bits)", OnChange "Y", OnCMD
// "N", OnTimer "N", and Time "0" when the row's OnTimer is "Y". Every other
// missing attribute leaves its cell empty.
void CAN_Frame_Row_Defaults(const TCAN_Frame_Variant &v, const QDomElement &element, QStringList &row);

// The checks, from row 1 to the first row whose CobID is blank; rows whose
// Enable, trimmed and upper-cased, is not "Y" are passed over.
TRule_Failure CAN_Frame_Check(const TCAN_Frame_Variant &v, const TRule_Rows &rows, int max_byte);
