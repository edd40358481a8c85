#pragma once
// The CAN frame files of the CAN edition: the frames the converter receives
// (CAN_Rec_Frames.xml) and those it sends (CAN_Send_Frames.xml), 512 rows
// each in the editors. Each frame ties its data bytes to positions of the
// exchange array. The document of either file (TCAN_Frames_File) is what the
// editors, the CAN frame section and anything else read it through.
//
// Receive table columns: 1 Enable, 2 CobID, 3 Type, 4 Dimension, 5 TimeOut,
// 6..13 Byte1..Byte8, 14 Mnemonic.
// Transmit table columns: 1 Enable, 2 CobID, 3 Type, 4 Dimension,
// 5 OnChange, 6 OnCMD, 7 OnTimer, 8 Time, 9..16 Byte1..Byte8, 17 Mnemonic.
// The file attributes follow the columns in this order.
#include "rules_can/can_rule_file.h"

#include <QStringList>

#include <array>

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

constexpr int CAN_Frame_Rows = 512;      // rows of an editor
constexpr int CAN_Frame_Capacity = 1024; // entries of the device's table, both files together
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

// The editor's checks, from row 1 to the first row whose CobID is blank;
// rows whose Enable, trimmed and upper-cased, is not "Y" are passed over.
TRule_Failure CAN_Frame_Check(const TCAN_Frame_Variant &v, const TRule_Rows &rows, int max_byte);

// One frame as the image section takes it.
struct TCAN_Frame {
    int row = 0;                                              // of the file, from 1
    quint32 COBID = 0;                                        // 0 when missing or not a number
    bool Bits_29 = false;                                     // CAN_Type, trimmed, is exactly "2.0B (29 bits)"
    quint8 Dim = 8;                                           // 8 when missing or not a number
    quint32 TimeOut = 0;                                      // receive
    quint32 Time = 0;                                         // transmit, also without OnTimer
    bool On_Change = false, On_CMD = false, On_Timer = false; // transmit, each exactly "Y"
    // Byte1 .. Byte8 up to Dim; 0xFFFF beyond it and for a text that is no
    // number ("None", empty).
    std::array<quint16, 8> Position{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

// CAN_Rec_Frames.xml or CAN_Send_Frames.xml. Two views of its rows:
//  - the editor's (Editor_Read): a missing attribute gives the cell Enable
//    "Y", receive TimeOut "0"; transmit Type "2.0A (11 bits)", OnChange "Y",
//    OnCMD "N", OnTimer "N", and Time "0" when the row's OnTimer is "Y";
//    every other one an empty cell. The editor's check walks the rows up to
//    the first blank CobID;
//  - the image section's (Frames): every row whose Enable is exactly "Y" or
//    missing, in file order, the numbers read as TCAN_Frame says; a number
//    that its field cannot hold is refused (CobID 0 to 0x1FFFFFFF, Dim 0 to
//    8 - the entry has eight positions -, times 32 bits, positions 16 bits).
// A document holds at most CAN_Frame_Capacity rows.
class TCAN_Frames_File : public TCAN_Rule_Document {
public:
    explicit TCAN_Frames_File(const TCAN_Frame_Variant &v);
    const TCAN_Frame_Variant &Variant() const { return v_; }
    // The frames the section takes; false with the reason of the first row
    // refused, or when the file has more rows than a document holds.
    bool Frames(QVector<TCAN_Frame> &frames, QString *error) const;

protected:
    void Editor_Row(int table, int row, QStringList &cells) const override;

private:
    const TCAN_Frame_Variant &v_;
};
