#pragma once
// The request tables of the Modbus masters and their file: the RTU master
// (edition 0, ModbusM_SetAccess.xml) and the TCP master (edition 2,
// ModbusTCPM_SetAccess.xml). One document serves both, read by the editors
// (forms/modbus_master_editor.h) and by the image section (modbus_section.h);
// a variant record holds what differs: the TCP tables carry the slave's IP
// address and port in columns 2 and 3, which moves every later column right
// by two, its exchange arrays are smaller and its texts have other ids.
//
// Read table (RTU columns; TCP: + 2 from Slave ID on): 1 Enable, 2 Slave ID,
// 3 Type, 4 Address, 5 NPoint, 6 Poll Time, 7 Max Error, 8 Position,
// 9 Start Bit, 10 Swap, 11 SwapWord, 12 Topic (hidden), 13 Mnemonic.
// Write table: 1 Enable, 2 Slave ID, 3 Type, 4 Address, 5 NPoint,
// 6 Poll Time, 7 On Change, 8 On CMD, 9 Max Error, 10 Position, 11 Start Bit,
// 12 Swap, 13 SwapWord, 14 Mnemonic.
// After the table's columns the document keeps the attributes that the
// image takes and no grid shows (Modbus_Extra): the topic index, which the
// RTU editor writes into its read rows, and the value conversion of RTU
// files written elsewhere.
//
// The file: the root (EtherNetIP_to_Modbus, or
// PROFINET_Master_to_Modbus_TCP_Master) with Modbus_Read and Modbus_Write,
// each one `row` per table row up to the first blank key (Slave ID; Slave
// IP Address in the TCP tables), the comment "SW_VERSION = 1.000" after the
// root.
//
// Which rows the image takes: RTU rows whose Enable is exactly "Y", TCP rows
// whose Enable is "Y" after trimming, in any case; every row of the file,
// also after a blank key. The editor checks the rows up to the blank key
// whose trimmed Enable is "Y", and also those the image takes.
#include "common/rule_file.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Text ids of the checks of one table.
struct TModbus_Check_Texts {
    int ip_address = 0; // TCP only
    int port = 0;       // TCP only
    int slave_id;
    int type;
    int address;
    int npoint;       // + the bound
    int poll_time;    // Working_Mode 0
    int poll_time_wm; // Working_Mode not 0 (read table of the RTU master)
    int max_error;
    int position; // + the bound
    int bit;
    int span;
    int topic;
};

// Attributes that the document keeps after a table's columns.
namespace Modbus_Extra {
enum : int { Index_Topic, Float_Conv, Operation, Endian, Signed, Count };
}

struct TModbus_Master_Variant {
    bool tcp;
    QString root;     // root element of the file
    int nbytes;       // size of each exchange array
    int read_columns; // column 0 included
    int write_columns;
    int error_row; // "Error row "
    int delete_question;
    TModbus_Check_Texts read;
    TModbus_Check_Texts write;

    int Offset() const { return tcp ? 2 : 0; }
    // Read table columns.
    int R_Slave_ID() const { return 2 + Offset(); }
    int R_Type() const { return 3 + Offset(); }
    int R_Address() const { return 4 + Offset(); }
    int R_NPoint() const { return 5 + Offset(); }
    int R_Poll_Time() const { return 6 + Offset(); }
    int R_Max_Error() const { return 7 + Offset(); }
    int R_Position() const { return 8 + Offset(); }
    int R_Bit() const { return 9 + Offset(); }
    int R_Swap() const { return 10 + Offset(); }
    int R_SwapWord() const { return 11 + Offset(); }
    int R_Topic() const { return 12 + Offset(); }
    int R_Mnemonic() const { return 13 + Offset(); }
    // Write table columns.
    int W_Slave_ID() const { return 2 + Offset(); }
    int W_Type() const { return 3 + Offset(); }
    int W_Address() const { return 4 + Offset(); }
    int W_NPoint() const { return 5 + Offset(); }
    int W_Poll_Time() const { return 6 + Offset(); }
    int W_On_Change() const { return 7 + Offset(); }
    int W_On_CMD() const { return 8 + Offset(); }
    int W_Max_Error() const { return 9 + Offset(); }
    int W_Position() const { return 10 + Offset(); }
    int W_Bit() const { return 11 + Offset(); }
    int W_Swap() const { return 12 + Offset(); }
    int W_SwapWord() const { return 13 + Offset(); }
    int W_Mnemonic() const { return 14 + Offset(); }
    // The TCP tables' address and port.
    int IP_Address() const { return 2; }
    int Port() const { return 3; }
    // The key column: a blank cell there ends the table.
    int Key_Column() const { return 2; }
    // The document's column of an extra attribute (Modbus_Extra) in the read
    // or the write table; -1 when the file of this master has none there
    // (the TCP file has only the read rows' topic index).
    int Extra_Column(bool is_read, int extra) const;
};

extern const TModbus_Master_Variant Modbus_RTU_Master;
extern const TModbus_Master_Variant Modbus_TCP_Master;

constexpr int Modbus_Table_Rows = 512;
constexpr int Modbus_Max_Poll_Time = 100000000;
inline const QString Modbus_File_Version = QStringLiteral("1.000");

// The point types of the Type lists.
QStringList Modbus_Read_Types();  // Coil Status, Input Status, Holding Register, Input Register
QStringList Modbus_Write_Types(); // Coil Status, Holding Register

// The tables as the editor writes them (the RTU read rows carry the topic
// index, the document's first extra column).
TRule_Table_Layout Modbus_Read_Layout(const TModbus_Master_Variant &v);
TRule_Table_Layout Modbus_Write_Layout(const TModbus_Master_Variant &v);

// The TCP master's address check: TRUE WHEN THE TEXT IS NOT AN ADDRESS.
// Four parts: the texts before each of the first three dots and the rest;
// a missing dot leaves its part empty; each part is read as an integer (-1
// when it is not one) and must lie from 0 to 255. So 192.168.1.125 and
// 192.168.001.010 pass, 192.168.1, 192.168.1. and 1.2.3.4.5 do not.
bool Modbus_TCP_Check_IP_Address(const QString &ip_address);

// Last exchange-array byte a rule touches: register types Position + 2 x
// NPoint - 1, bit types Position + (NPoint + Start Bit - 1) div 8 (Start Bit
// read with 0 for text that is not a number).
qint64 Modbus_Last_Byte(bool bit_type, int position, int npoint, const QString &start_bit);

// The checks, read table first, then the write table, each row in order. The
// editor's view: rows up to the first blank key cell, and of them those
// whose trimmed Enable is "Y" or that the image takes. The image's view
// (working mode 0): the rows the image takes, with the image's defaults.
// Per row, the checks of the editor in their order (the Topic check only
// while its column is shown), then the fields the editor leaves open must
// fit the image: Start Bit 0..65535 and the topic index -1..65535 (text
// 4268) when they are numbers.
TRule_Failure Modbus_Check_Tables(const TModbus_Master_Variant &v, const TRule_Rows &read, const TRule_Rows &write,
                                  int working_mode, int nbyte_in, int nbyte_out, bool topic_shown = false,
                                  TRule_View view = TRule_View::Editor);

// ---- the rules as the image takes them --------------------------------------

// One request as the image encodes it (the widths of its image entry).
struct ModbusM_Entry {
    quint16 Position = 0;
    quint16 Bit = 0;
    quint32 PollTime = 0;
    quint8 Slave_ID = 0;
    quint8 Function = 0;
    quint16 Address = 0;
    quint16 NPoint = 0;
    quint16 Port = 0;
    quint32 IP_Address = 0;
    quint16 Index_Topic = 0; // the topic index -1 ("none") is 0xFFFF
    quint32 MaxError = 0;
    quint8 Conversion = 0; // 2 float conversion, +1 little endian, +4 signed
    quint8 Operation = 0;  // scaling code 0..14
    quint8 Byte_Count = 0;
    quint8 Flags = 0; // 1 write on change, 4 swap bytes, 8 swap words
};

// Requests the image holds.
constexpr int ModbusM_Table_Entries = 1024;

// Modbus function code of a rule: `type` compared upper-cased ("COIL STATUS",
// "INPUT STATUS", "HOLDING REGISTER", "INPUT REGISTER"); 0 when unknown.
quint8 ModbusM_Function(bool write, const QString &type, quint16 npoint);
// Number of data bytes of a rule (coils: (NPoint + 7) div 8; registers and
// unknown types: twice the low byte of NPoint, in one byte).
quint8 ModbusM_Byte_Count(const QString &type, quint16 npoint);
// Scaling code of an Operation text (compared upper-cased); 0 when unknown.
quint8 ModbusM_Operation_Code(const QString &text);

// ---- the file -----------------------------------------------------------------

class TModbus_Master_File {
public:
    explicit TModbus_Master_File(const TModbus_Master_Variant &v) : v_(&v) {}
    const TModbus_Master_Variant &Variant() const { return *v_; }

    // The tables' texts: entry c of a row is column c, then the extra
    // attributes (Extra_Column).
    TRule_Rows Read;
    TRule_Rows Write;

    // Reads the file (a missing section gives no rows); at most max_rows per
    // table are kept, the others counted as surplus.
    TRule_File_Read Load(const QString &path, int max_rows = std::numeric_limits<int>::max());
    // The file's bytes, as the editor writes them.
    bool Compose(QByteArray &out, QString *error) const;

    // The editor's check (Modbus_Check_Tables, editor's view).
    TRule_Failure Check(int working_mode, int nbyte_in, int nbyte_out, bool topic_shown) const;

    // The rules the image takes, read rules first, in file order, after the
    // image's checks: more than ModbusM_Table_Entries rules (text 4263),
    // then Modbus_Check_Tables in the image's view. Empty, with the rules in
    // `out`, when the file passes; else the message naming the file `path`.
    QString Image_Rules(const QString &path, QVector<ModbusM_Entry> &out) const;

private:
    const TModbus_Master_Variant *v_;
};
