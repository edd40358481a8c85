#pragma once
// The PGN tables of the J1939 edition (J1939_Rec_Frames.xml,
// J1939_Send_Frames.xml, 512 rules each) and of the NMEA 2000 edition
// (NMEA_Rec_Frames.xml, NMEA_Send_Frames.xml, 62 rules each). Each rule
// takes a parameter group (PGN) from the bus into the input exchange memory
// or sends one with data of the output exchange memory; the rules' data lie
// one after the other in table order, within the table's byte budget.
//
// Columns (column 0 numbers the rules; the file attributes follow the
// columns in this order):
//  J1939 receive:  1 DP, 2 PGN, 3 SA, 4 TP, 5 TP_Start, 6 TP_NByte, 7 Delete,
//                  8 OnRequest, 9 OnReq_Time, 10 Mnemonic
//  J1939 transmit: 1 Priority, 2 DP, 3 PGN, 4 SA, 5 TP_NByte, 6 On_Request,
//                  7 On_Data_Change, 8 On_Timer, 9 SendTimer, 10 Mnemonic
//  NMEA receive:   1 PGN, 2 SA, 3 TP, 4 FP, 5 TP_Start, 6 TP_NByte, 7 Delete,
//                  8 Mnemonic
//  NMEA transmit:  1 Priority, 2 PGN, 3 SA, 4 FP, 5 TP_NByte, 6 On_Request,
//                  7 On_Data_Change, 8 On_Timer, 9 SendTimer, 10 Mnemonic
// The PGN column is each table's key: the first rule whose PGN is blank ends
// the table for the editors. The editors and the PGN image section read the
// files through their documents (TPGN_Frames_File).
#include "rules_can/can_rule_file.h"

#include <QStringList>
#include <QVector>

enum class TPGN_Kind { J1939_Receive, J1939_Transmit, NMEA2000_Receive, NMEA2000_Transmit };

// What differs between the four tables.
struct TPGN_Variant {
    TPGN_Kind kind;
    QString root;         // root element of the file
    QString version;      // of the "SW_VERSION = " comment
    int rows;             // rules
    int columns;          // column 0 included
    int key_column;       // PGN
    int max_bytes;        // byte budget of all rules together
    int data_page_column; // drop-down "0" / "1"; 0 when the table has none
    QVector<int> check_columns;
    QVector<int> widths; // per column from 0
    int first_text;      // caption; then the description, the six button captions and hints,
                         // the headers, the column hints and "Error in row "
    int delete_question;
};

extern const TPGN_Variant J1939_Receive_Frames;
extern const TPGN_Variant J1939_Transmit_Frames;
extern const TPGN_Variant NMEA2000_Receive_Frames;
extern const TPGN_Variant NMEA2000_Transmit_Frames;

// Text ids of a variant, from its first text.
inline int PGN_Header_Text(const TPGN_Variant &v, int col) { return v.first_text + 14 + col; }
inline int PGN_Hint_Text(const TPGN_Variant &v, int col) { return v.first_text + 14 + v.columns + col - 1; }
inline int PGN_Error_Row_Text(const TPGN_Variant &v) { return v.first_text + 13 + 2 * v.columns; }

// The table in its file (rows under the root).
TRule_Table_Layout PGN_Layout(const TPGN_Variant &v);

// The checks, from rule 1 to the first rule whose PGN is blank, against the
// byte budget `max_bytes`. The total over the table is a whole failure (no
// row prefix); every other failure names its row.
TRule_Failure PGN_Check(const TPGN_Variant &v, const TRule_Rows &rows, int max_bytes);

// One rule as the image section takes it. Each attribute is read by itself:
// missing or not a number gives its default, as below; a number its field
// cannot hold is refused (Priority 0 to 7, DP 0 or 1, PGN 0 to 0x3FFFF, SA 0
// to 255, TP_Start and TP_NByte 16 bits, times 32 bits).
struct TPGN_Row {
    int row = 0;
    quint32 Priority = 0; // transmit
    quint32 DP = 0;       // J1939
    quint32 PGN = 0;
    quint32 SA = 0;           // not read for a receive table with read_sa false
    bool Delete = false;      // receive: exactly "Y"
    bool TP = false;          // receive: exactly "Y"
    bool FP = false;          // NMEA 2000: exactly "Y"
    quint16 Start = 0;        // receive: TP_Start
    quint16 Bytes = 8;        // TP_NByte
    bool Request = false;     // J1939 receive: OnRequest "Y" in any case
    quint32 Request_Time = 0; // J1939 receive: OnReq_Time, whatever OnRequest is
    // Transmit: On_Request, On_Data_Change, On_Timer "Y" in any case (a J1939
    // row with T_Type: that kind only); SendTimer only with On_Timer.
    bool On_Request = false, On_Change = false, On_Timer = false;
    quint32 Send_Timer = 0;
};

// J1939_Rec_Frames.xml, J1939_Send_Frames.xml, NMEA_Rec_Frames.xml or
// NMEA_Send_Frames.xml. Two views of its rows:
//  - the editor's (Editor_Read), with the defaults of what an element lacks:
//    J1939 receive: TP, Delete, OnRequest "N", OnReq_Time "1000";
//    J1939 transmit: an empty N Bytes "8"; the three flags "N", then set
//      from the older T_Type attribute when the element has one ("ON DATA
//      CHANGE" or "ON TIMER", any case), else from On_Request,
//      On_Data_Change and On_Timer where present;
//    NMEA receive: TP, FP, Delete "N"; NMEA transmit: FP, On_Request,
//      On_Data_Change, On_Timer "N";
//    an attribute that is present but empty stays an empty cell;
//  - the image section's (Rows): every row in file order, as TPGN_Row says.
// A document holds at most PGN_Held rows.
constexpr int PGN_Held = 512;

class TPGN_Frames_File : public TCAN_Rule_Document {
public:
    explicit TPGN_Frames_File(const TPGN_Variant &v);
    const TPGN_Variant &Variant() const { return v_; }
    // The rows for the section; `read_sa` false leaves SA unread in a
    // receive table (peer to peer). False with the reason of the first row
    // refused, or when the file has more rows than a document holds (5151).
    bool Rows(bool read_sa, QVector<TPGN_Row> &rows, QString *error) const;

protected:
    void Editor_Row(int table, int row, QStringList &cells) const override;

private:
    const TPGN_Variant &v_;
};
