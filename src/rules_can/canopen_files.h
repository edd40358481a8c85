#pragma once
// The object files of the CANopen edition and their documents
// (TCANopen_File), each file with two tables:
//
// PDO_CANopen.xml (30 rows a table)
//   Receive_PDO:  1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 TimeOut,
//                 12 Mnemonic
//   Transmit_PDO: 1 COB-ID, 2 Dimension, 3..10 Add B1..B8, 11 Send Time,
//                 12 On Change, 13 Mnemonic
// SDO_Client_CANopen.xml (256 rows a table)
//   SDO_Read:  1 ID Device, 2 Index, 3 SubIndex, 4 N Byte, 5 Poll Time,
//              6..9 Add Byte1..4, 10 Mnemonic
//   SDO_Write: 1 ID Device, 2 Index, 3 SubIndex, 4 N Byte, 5 Poll Time,
//              6 On Change, 7..10 Add Byte1..4, 11 Mnemonic
// SDO_Server_CANopen.xml (500 rows a table)
//   SDO_Read, SDO_Write: 1 Index, 2 SubIndex, 3 N Byte, 4..7 Add Byte1..4,
//              8 Mnemonic
//
// The attributes of a row follow its columns in this order. Column 1 is
// each table's key: for the editors the rows run from row 1 to the first
// row whose key is blank, and every row of that walk is checked (the tables
// have no Enable).
//
// The editors, the CANopen image section and the EDS writer read the files
// through their documents. The section and the writer take every row of a
// section, in file order; the writer (PDO and SDO server files) applies the
// editor's checks to every row it takes (Check_Every_Row).
#include "rules_can/can_rule_file.h"

#include <array>

constexpr int CANopen_NByte = 1440; // size of each exchange array

// --- PDO ------------------------------------------------------------------

constexpr int PDO_Rows = 30;
constexpr int PDO_Receive_Columns = 13;
constexpr int PDO_Transmit_Columns = 14;
constexpr int PDO_Col_Address_B1 = 3;
constexpr int PDO_Col_Time = 11;      // TimeOut / Send Time
constexpr int PDO_Col_On_Change = 12; // transmit
constexpr int PDO_Max_TimeOut = 65535;
constexpr int PDO_Max_Send_Time = 100000000;
constexpr int Txt_PDO_Error_Row = 2568;
constexpr int Txt_PDO_Delete_Row = 2591;

// Both sections are always read whole: a missing section or attribute ends
// the reading there.
TRule_Table_Layout PDO_Receive_Layout();
TRule_Table_Layout PDO_Transmit_Layout();

// The receive table, then the transmit table.
TRule_Failure PDO_Check(const TRule_Rows &receive, const TRule_Rows &transmit, int nbyte_in, int nbyte_out);
// The checks of one row (r: its number) of the receive or transmit table:
// the editor's, whose Dimension runs from 1 to 8 (texts 2570 / 2581). With
// `dimension_0` a Dimension of 0 passes as well (a PDO without data bytes,
// which the image section and the EDS take), and one outside 0 to 8 fails
// with texts 2592 / 2593.
TRule_Failure PDO_Check_Row(bool transmit, const QStringList &row, int r, int nbytes, bool dimension_0 = false);

// --- SDO client -----------------------------------------------------------

constexpr int SDO_Client_Rows = 256;
constexpr int SDO_Client_Read_Columns = 11;
constexpr int SDO_Client_Write_Columns = 12;
constexpr int SDO_Client_Col_Poll_Time = 5;
constexpr int SDO_Client_Col_On_Change = 6; // write table
constexpr int SDO_Client_Max_Poll_Time = 100000000;
constexpr int Txt_SDO_Client_Error_Row = 2660;
constexpr int Txt_SDO_Client_Delete_Row = 2679;

// Column of Add Byte1 of the read (6) or write (7) table.
constexpr int SDO_Client_Col_Address_B1(bool write) { return write ? 7 : 6; }

TRule_Table_Layout SDO_Client_Read_Layout();
TRule_Table_Layout SDO_Client_Write_Layout();

TRule_Failure SDO_Client_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out);
TRule_Failure SDO_Client_Check_Row(bool write, const QStringList &row, int r, int nbytes);

// --- SDO server -----------------------------------------------------------

constexpr int SDO_Server_Rows = 500;
constexpr int SDO_Server_Columns = 9;
constexpr int SDO_Server_Col_Address_B1 = 4;
constexpr int Txt_SDO_Server_Error_Row = 2750;
constexpr int Txt_SDO_Server_Delete_Row = 2765;

// A missing section ends the reading; a row without some of its attributes
// loads with those cells empty.
TRule_Table_Layout SDO_Server_Read_Layout();
TRule_Table_Layout SDO_Server_Write_Layout();

TRule_Failure SDO_Server_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out);
TRule_Failure SDO_Server_Check_Row(bool write, const QStringList &row, int r, int nbytes);

// --- the documents ------------------------------------------------------------

enum class TCANopen_Kind { PDO, SDO_Client, SDO_Server };

// One PDO as the image section and the EDS writer take it: every attribute
// read must be there and a number (COB-ID, the time, Dimension, Address_B1
// and the further addresses up to the dimension).
struct TPDO_Row {
    int row = 0; // of the section, from 1
    quint32 COB_ID = 0;
    quint32 Time = 0;                 // TimeOut (receive) / Send_Time (transmit), ms
    quint8 Dimension = 0;             // 0 to 8
    std::array<quint16, 8> Address{}; // Address_B1 always, B2 .. up to the dimension; 0 beyond
    bool On_Change = false;           // transmit: exactly "Y"
};

// One SDO request (client) or object (server) as the image section and the
// EDS writer take it: Index, SubIndex, (client: Device_ID, Poll_Time), NByte,
// Address_B1, Address_B2 when NByte is 2 or more, Address_B3 and Address_B4
// when it is 4 or more, each there and a number.
struct TSDO_Row {
    int row = 0;
    quint16 Index = 0;
    quint8 SubIndex = 0;
    quint8 Device_ID = 0;  // client
    quint32 Poll_Time = 0; // client, ms
    quint8 NByte = 0;
    std::array<quint16, 4> Address{}; // 0 where not read
    bool On_Change = false;           // client write: exactly "Y"
};

// PDO_CANopen.xml, SDO_Client_CANopen.xml or SDO_Server_CANopen.xml. A
// document holds as many rows of each section as the device's table takes
// (PDO 128, SDO client 256, SDO server 512), and counts the others.
class TCANopen_File : public TCAN_Rule_Document {
public:
    explicit TCANopen_File(TCANopen_Kind kind);
    TCANopen_Kind Kind() const { return kind_; }
    // The editor's "Error row " text of the file.
    int Error_Row_Text() const;

    // The rows of table 0 (receive / read) or 1 (transmit / write) for the
    // image section, every row in file order. False with the reason when a
    // section has more rows than a document holds (text 5152), when an
    // attribute read is missing or no number (5154, 5155), when a number
    // does not fit its field (5159: Index, addresses and Device_ID 16 / 8
    // bits, times and COB-ID 32 bits), or when a PDO's Dimension is not 0 to
    // 8 (texts 2592 / 2593 after the editor's "Error row ", naming the file).
    bool PDOs(int table, QVector<TPDO_Row> &rows, QString *error) const;
    bool SDOs(int table, QVector<TSDO_Row> &rows, QString *error) const;

    // The editor's checks over every row the file holds, as a writer applies
    // them (a PDO's Dimension 0 passes, as the image takes it): empty when
    // all pass, else the first failure's message after the file's name.
    QString Check_Every_Row() const;

private:
    TCANopen_Kind kind_;
};
