/*
 * Builds the receive and transmit PGN tables of the configuration image from the J1939 or NMEA
 * 2000 frame files, and writes both tables into the image buffer. Read_Frames runs Read_Table once
 * per file. Read_Table loads the file and hands each row to a protocol-specific encoder that fills
 * one PGN_Entry. It then gives each entry a running byte position and reports the count and byte
 * total back to Parameters. The two global tables are shared by Clear_PGN_Tables, the readers and
 * Save_PGN_Tables. The readers overwrite only the first rows' entries and only some of their
 * fields, so Clear_PGN_Tables must run before a read for the remaining fields to hold the preset
 * values.
 */
#include "rules_can/pgn_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "rules_can/pgn_frames_file.h"

#include <functional>

// Save_PGN_Tables writes all 512 entries of each table, used or not. Any field an encoder does not
// set keeps what Clear_PGN_Tables put there, for example Timeout and Request_Time of a J1939
// transmit entry.
std::array<PGN_Entry, PGN_Table_Capacity> PGN_Rx_Table;
std::array<PGN_Entry, PGN_Table_Capacity> PGN_Tx_Table;

namespace {

// Fills an entry from a row of its file and returns the row's byte count.
using Row_Encoder = std::function<int(const TPGN_Row &row, PGN_Entry &e)>;

// Only bit 0 of the parameter counts, so a value of 2 means peer to peer is off.
bool Peer_To_Peer_On() { return (Parameters.U32(Par::Peer_To_Peer) & 1u) != 0; }

// Reads the rows of one file into `table`; returns the byte sum, sets `count`.
quint32 Read_Table(const TPGN_Variant &v, const QString &path, std::array<PGN_Entry, PGN_Table_Capacity> &table,
                   quint32 &count, const Row_Encoder &encode)
{
    // Reset here because Read_Frames passes the same variable for the receive and then the
    // transmit file.
    count = 0;
    TPGN_Frames_File file(v);
    if (!file.Load(path))
        throw Image_Build_Error(file.Load_Error());
    QVector<TPGN_Row> rows;
    QString why;
    // The flag given to Rows is false only for a receive file read while peer to peer is on;
    // transmit files always get true.
    const bool receive = v.kind == TPGN_Kind::J1939_Receive || v.kind == TPGN_Kind::NMEA2000_Receive;
    // Peer to peer: the receive keys take SA as 0, the attribute unread.
    if (!file.Rows(!(receive && Peer_To_Peer_On()), rows, &why))
        throw Image_Build_Error(why);
    // This is checked before the loop so that table[count] can never index past the 512 entries.
    if (rows.size() > PGN_Table_Capacity)
        throw Image_Build_Error(LT(5151).arg(file.File_Name(), QString::number(PGN_Table_Capacity)));
    qint64 sum = 0;
    for (const TPGN_Row &r : rows) {
        // Each row's start must fit the 16-bit Position, so the test runs before the row is
        // stored. Example with 8-byte rows: positions are 0, 8, 16 and so on. A row is refused
        // only when the bytes before it already exceed 0xFFFF, and the message names that row
        // (count + 1). A start of exactly 0xFFFF is still accepted.
        if (sum > 0xFFFF)
            throw Image_Build_Error(LT(5156).arg(file.File_Name(), QString::number(count + 1), QString::number(sum)));
        PGN_Entry &e = table[count];
        const int bytes = encode(r, e);
        // The position is the sum of the byte counts of all earlier rows, taken before this row's
        // bytes are added.
        e.Position = quint16(sum);
        sum += bytes;
        ++count;
    }
    // This total includes the last row, so it can exceed 0xFFFF even though every Position fits.
    return quint32(sum);
}

// ---- J1939 ----

int J1939_Receive_Row(const TPGN_Row &r, PGN_Entry &e)
{
    // DP sits above the 16-bit PGN, which sits above the 8-bit SA. Example: DP 1, PGN 0x1234, SA
    // 0x05 gives key 0x01123405.
    e.Key = ((r.DP * 65536u + r.PGN) * 256u) + r.SA;
    e.Send_Timer = 0;
    e.Timeout = r.Delete ? quint32(PGN_Timeout) : 0u;
    e.Multi_Frame = r.TP ? 1 : 0;
    e.Start_Byte = r.Start;
    e.Num_Byte = r.Bytes;
    e.Flags = r.Request ? PGN_Flag_Request : 0;
    e.Request_Time = r.Request_Time;
    // The returned byte count is this row's width in the input data; Read_Table adds it to the
    // running position.
    return r.Bytes;
}

// The sending triggers of a transmit row, J1939 and NMEA 2000 alike.
void Transmit_Triggers(const TPGN_Row &r, PGN_Entry &e)
{
    // Flags is assigned rather than OR-ed, so the trigger bits start from Transmit alone.
    // Send_Timer stays 0 unless On_Timer is set.
    e.Send_Timer = 0;
    e.Flags = PGN_Flag_Transmit;
    if (r.On_Request)
        e.Flags |= PGN_Flag_On_Request;
    if (r.On_Change)
        e.Flags |= PGN_Flag_On_Change;
    if (r.On_Timer) {
        e.Flags |= PGN_Flag_On_Timer;
        e.Send_Timer = r.Send_Timer;
    }
}

int J1939_Transmit_Row(const TPGN_Row &r, PGN_Entry &e)
{
    // Priority*4+DP fills the bits above the PGN. Example: Priority 6, DP 0, PGN 0x1234, SA 0x05
    // gives key 0x18123405.
    e.Key = (((r.Priority * 4u + r.DP) * 65536u + r.PGN) * 256u) + r.SA;
    Transmit_Triggers(r, e);
    e.Num_Byte = r.Bytes;
    // More than 8 data bytes cannot go in one CAN frame.
    e.Multi_Frame = r.Bytes > 8 ? 1 : 0;
    e.Start_Byte = 0;
    return r.Bytes;
}

// ---- NMEA 2000 ----

int NMEA_Receive_Row(const TPGN_Row &r, PGN_Entry &e)
{
    // The key holds only PGN and SA, with no priority. This encoder leaves Send_Timer and
    // Request_Time at their preset values.
    e.Key = r.PGN * 256u + r.SA;
    e.Timeout = r.Delete ? quint32(PGN_Timeout) : 0u;
    e.Flags = 0;
    if (r.TP)
        e.Flags |= PGN_Flag_Transport;
    if (r.FP)
        e.Flags |= PGN_Flag_Fast_Packet;
    e.Start_Byte = r.Start;
    e.Num_Byte = r.Bytes;
    // For NMEA 2000 receive rows, the transport kind is carried by the flags; Multi_Frame is
    // always 0.
    e.Multi_Frame = 0;
    return r.Bytes;
}

int NMEA_Transmit_Row(const TPGN_Row &r, PGN_Entry &e)
{
    // Priority is shifted by 18 bits (×262144), leaving 18 bits for the PGN. Example: Priority 2,
    // PGN 0x1F805, SA 0x10 gives key 0x09F80510.
    e.Key = ((r.Priority * 262144u + r.PGN) * 256u) + r.SA;
    Transmit_Triggers(r, e);
    e.Num_Byte = r.Bytes;
    e.Start_Byte = 0;
    // Example: a fast-packet row of 230 bytes exceeds PGN_Fast_Packet_Capacity, so it gets both
    // Fast_Packet and Transport. A row without fast packet gets Transport only above 8 bytes; 8
    // bytes or fewer is a single frame.
    if (r.FP) {
        e.Flags |= PGN_Flag_Fast_Packet;
        e.Multi_Frame = 1;
        if (r.Bytes > PGN_Fast_Packet_Capacity)
            e.Flags |= PGN_Flag_Transport;
    } else if (r.Bytes > 8) {
        e.Multi_Frame = 1;
        e.Flags |= PGN_Flag_Transport;
    } else {
        e.Multi_Frame = 0;
    }
    return r.Bytes;
}

void Read_Frames(const TPGN_Variant &rx, const QString &rx_file, const TPGN_Variant &tx, const QString &tx_file,
                 const Row_Encoder &rx_row, const Row_Encoder &tx_row)
{
    Parameters.Set_U32(Par::PGN_Rx_Base_Address, PGN_Rx_Base);
    Parameters.Set_U32(Par::PGN_Tx_Base_Address, PGN_Tx_Base);
    // The counts and sums are zeroed first. If a file throws, the values for any table not yet
    // read stay 0; when the transmit file fails, the receive values are already set.
    Parameters.Set_U32(Par::NB_Input, 0);
    Parameters.Set_U32(Par::PGN_Rx_Count, 0);
    Parameters.Set_U32(Par::NB_Output, 0);
    Parameters.Set_U32(Par::PGN_Tx_Count, 0);
    quint32 count = 0;
    const quint32 nb_input = Read_Table(rx, rx_file, PGN_Rx_Table, count, rx_row);
    Parameters.Set_U32(Par::NB_Input, nb_input);
    Parameters.Set_U32(Par::PGN_Rx_Count, count);
    // Read_Table resets count to 0 itself, so reusing the variable is harmless.
    const quint32 nb_output = Read_Table(tx, tx_file, PGN_Tx_Table, count, tx_row);
    Parameters.Set_U32(Par::NB_Output, nb_output);
    Parameters.Set_U32(Par::PGN_Tx_Count, count);
}

// Writes every entry in the header's field order, 32 bytes each. The `at` reference carries the
// write offset from one entry to the next and from the receive table into the transmit table.
void Save_Table(const std::array<PGN_Entry, PGN_Table_Capacity> &table, quint32 &at, QByteArray &Buffer)
{
    for (const PGN_Entry &e : table) {
        CAN_Put32(Buffer, at, e.Key);
        CAN_Put32(Buffer, at, e.Send_Timer);
        CAN_Put32(Buffer, at, e.Timeout);
        CAN_Put16(Buffer, at, e.Position);
        CAN_Put16(Buffer, at, e.Start_Byte);
        CAN_Put16(Buffer, at, e.Num_Byte);
        CAN_Put16(Buffer, at, e.Reserved1);
        CAN_Put32(Buffer, at, e.Request_Time);
        CAN_Put32(Buffer, at, e.Reserved2);
        CAN_Put16(Buffer, at, e.Multi_Frame);
        CAN_Put8(Buffer, at, e.Flags);
        CAN_Put8(Buffer, at, e.Reserved3);
    }
}

} // namespace

void Clear_PGN_Tables()
{
    // A default-constructed PGN_Entry carries the 0xFFFFFFFF presets for Key, Send_Timer, Timeout
    // and Request_Time.
    PGN_Rx_Table.fill(PGN_Entry());
    PGN_Tx_Table.fill(PGN_Entry());
}

void Read_J1939_Frames()
{
    Read_Frames(J1939_Receive_Frames, J1939_Rec_Frames_File, J1939_Transmit_Frames, J1939_Send_Frames_File,
                J1939_Receive_Row, J1939_Transmit_Row);
}

void Read_NMEA_Frames()
{
    Read_Frames(NMEA2000_Receive_Frames, NMEA_Rec_Frames_File, NMEA2000_Transmit_Frames, NMEA_Send_Frames_File,
                NMEA_Receive_Row, NMEA_Transmit_Row);
}

quint32 Save_PGN_Tables(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    // The fit test covers both tables before any byte is written, so a failure leaves Buffer
    // untouched.
    if (!CAN_Section_Fits(Offset, PGN_Section_Size, Buffer, Max))
        throw Image_Build_Error(LT(5158).arg(QStringLiteral("J1939 / NMEA 2000"), QString::number(PGN_Section_Size)));
    quint32 at = Offset;
    Save_Table(PGN_Rx_Table, at, Buffer);
    Save_Table(PGN_Tx_Table, at, Buffer);
    return at;
}

void TPGN_Section::Read()
{
    // Only the constructor's flag chooses the protocol; both paths fill the same two tables.
    if (nmea_)
        Read_NMEA_Frames();
    else
        Read_J1939_Frames();
}
