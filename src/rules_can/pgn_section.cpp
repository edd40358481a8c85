#include "rules_can/pgn_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "rules_can/can_rule_file.h"

#include <functional>

std::array<PGN_Entry, PGN_Table_Capacity> PGN_Rx_Table;
std::array<PGN_Entry, PGN_Table_Capacity> PGN_Tx_Table;

namespace {

using Row_Reader = std::function<int(const QDomElement &row, PGN_Entry &e)>; // returns the row's byte count

int Attr(const QDomElement &r, const char *name, int def) { return CAN_Attr_Int_Def(r, QLatin1String(name), def); }

bool Peer_To_Peer_On() { return (Parameters.U32(Par::Peer_To_Peer) & 1u) != 0; }

// Reads the rows of one file into `table`; returns the byte sum, sets `count`.
quint32 Read_Table(const QString &path, std::array<PGN_Entry, PGN_Table_Capacity> &table, quint32 &count,
                   const Row_Reader &read_row)
{
    count = 0;
    QDomDocument doc;
    QDomElement root;
    QString why;
    if (!Load_CAN_Rule_File(path, doc, root, &why))
        throw Image_Build_Error(why);
    const QString file = CAN_Rule_File_Name(path);
    if (CAN_Row_Count(root) > PGN_Table_Capacity)
        throw Image_Build_Error(LT(5151).arg(file).arg(PGN_Table_Capacity));
    qint64 sum = 0;
    for (QDomElement r = root.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        if (sum < 0 || sum > 0xFFFF)
            throw Image_Build_Error(LT(5156).arg(file).arg(count + 1).arg(sum));
        PGN_Entry &e = table[count];
        const int bytes = read_row(r, e);
        e.Position = quint16(sum);
        sum += bytes;
        ++count;
    }
    return quint32(sum);
}

// ---- J1939 ----

int J1939_Receive_Row(const QDomElement &r, PGN_Entry &e)
{
    const quint32 dp = quint32(Attr(r, "DP", 0));
    const quint32 pgn = quint32(Attr(r, "PGN", 0));
    const quint32 sa = Peer_To_Peer_On() ? 0u : quint32(Attr(r, "SA", 0));
    e.Key = ((dp * 65536u + pgn) * 256u) + sa;
    e.Send_Timer = 0;
    e.Timeout = CAN_Attr_Is_Y(r, QStringLiteral("Delete")) ? quint32(PGN_Timeout) : 0u;
    e.Multi_Frame = CAN_Attr_Is_Y(r, QStringLiteral("TP")) ? 1 : 0;
    e.Start_Byte = quint16(Attr(r, "TP_Start", 0));
    const int bytes = Attr(r, "TP_NByte", 8);
    e.Num_Byte = quint16(bytes);
    e.Flags = CAN_Attr_Is_Y_Any_Case(r, QStringLiteral("OnRequest")) ? PGN_Flag_Request : 0;
    e.Request_Time = quint32(Attr(r, "OnReq_Time", 0));
    return bytes;
}

// The sending triggers of a transmit row, J1939 and NMEA 2000 alike.
void Transmit_Triggers(const QDomElement &r, PGN_Entry &e)
{
    if (CAN_Attr_Is_Y_Any_Case(r, QStringLiteral("On_Request")))
        e.Flags |= PGN_Flag_On_Request;
    if (CAN_Attr_Is_Y_Any_Case(r, QStringLiteral("On_Data_Change")))
        e.Flags |= PGN_Flag_On_Change;
    if (CAN_Attr_Is_Y_Any_Case(r, QStringLiteral("On_Timer"))) {
        e.Flags |= PGN_Flag_On_Timer;
        e.Send_Timer = quint32(Attr(r, "SendTimer", 0));
    }
}

int J1939_Transmit_Row(const QDomElement &r, PGN_Entry &e)
{
    const quint32 pri = quint32(Attr(r, "Priority", 0));
    const quint32 dp = quint32(Attr(r, "DP", 0));
    const quint32 pgn = quint32(Attr(r, "PGN", 0));
    const quint32 sa = quint32(Attr(r, "SA", 0));
    e.Key = (((pri * 4u + dp) * 65536u + pgn) * 256u) + sa;
    e.Send_Timer = 0;
    e.Flags = PGN_Flag_Transmit;
    const QString legacy = QStringLiteral("T_Type");
    if (r.hasAttribute(legacy)) {
        // The older form: one trigger in T_Type, as the transmit editor
        // loads it; the three flags are then not read.
        const QString t = r.attribute(legacy).toUpper();
        if (t == QLatin1String("ON DATA CHANGE")) {
            e.Flags |= PGN_Flag_On_Change;
        } else if (t == QLatin1String("ON TIMER")) {
            e.Flags |= PGN_Flag_On_Timer;
            e.Send_Timer = quint32(Attr(r, "SendTimer", 0));
        }
    } else {
        Transmit_Triggers(r, e);
    }
    const int bytes = Attr(r, "TP_NByte", 8);
    e.Num_Byte = quint16(bytes);
    e.Multi_Frame = bytes > 8 ? 1 : 0;
    e.Start_Byte = 0;
    return bytes;
}

// ---- NMEA 2000 ----

int NMEA_Receive_Row(const QDomElement &r, PGN_Entry &e)
{
    const quint32 pgn = quint32(Attr(r, "PGN", 0));
    const quint32 sa = Peer_To_Peer_On() ? 0u : quint32(Attr(r, "SA", 0));
    e.Key = pgn * 256u + sa;
    e.Timeout = CAN_Attr_Is_Y(r, QStringLiteral("Delete")) ? quint32(PGN_Timeout) : 0u;
    e.Flags = 0;
    if (CAN_Attr_Is_Y(r, QStringLiteral("TP")))
        e.Flags |= PGN_Flag_Transport;
    if (CAN_Attr_Is_Y(r, QStringLiteral("FP")))
        e.Flags |= PGN_Flag_Fast_Packet;
    e.Start_Byte = quint16(Attr(r, "TP_Start", 0));
    const int bytes = Attr(r, "TP_NByte", 8);
    e.Num_Byte = quint16(bytes);
    e.Multi_Frame = 0;
    return bytes;
}

int NMEA_Transmit_Row(const QDomElement &r, PGN_Entry &e)
{
    const quint32 pri = quint32(Attr(r, "Priority", 0));
    const quint32 pgn = quint32(Attr(r, "PGN", 0));
    const quint32 sa = quint32(Attr(r, "SA", 0));
    e.Key = ((pri * 262144u + pgn) * 256u) + sa;
    e.Send_Timer = 0;
    e.Flags = PGN_Flag_Transmit;
    Transmit_Triggers(r, e);
    const bool fast_packet = CAN_Attr_Is_Y(r, QStringLiteral("FP"));
    const int bytes = Attr(r, "TP_NByte", 8);
    e.Num_Byte = quint16(bytes);
    e.Start_Byte = 0;
    if (fast_packet) {
        e.Flags |= PGN_Flag_Fast_Packet;
        e.Multi_Frame = 1;
        if (bytes > PGN_Fast_Packet_Capacity)
            e.Flags |= PGN_Flag_Transport;
    } else if (bytes > 8) {
        e.Multi_Frame = 1;
        e.Flags |= PGN_Flag_Transport;
    } else {
        e.Multi_Frame = 0;
    }
    return bytes;
}

void Read_Frames(const QString &rx_file, const QString &tx_file, const Row_Reader &rx_row, const Row_Reader &tx_row)
{
    Parameters.Set_U32(Par::PGN_Rx_Base_Address, PGN_Rx_Base);
    Parameters.Set_U32(Par::PGN_Tx_Base_Address, PGN_Tx_Base);
    Parameters.Set_U32(Par::NB_Input, 0);
    Parameters.Set_U32(Par::PGN_Rx_Count, 0);
    Parameters.Set_U32(Par::NB_Output, 0);
    Parameters.Set_U32(Par::PGN_Tx_Count, 0);
    quint32 count = 0;
    const quint32 nb_input = Read_Table(rx_file, PGN_Rx_Table, count, rx_row);
    Parameters.Set_U32(Par::NB_Input, nb_input);
    Parameters.Set_U32(Par::PGN_Rx_Count, count);
    const quint32 nb_output = Read_Table(tx_file, PGN_Tx_Table, count, tx_row);
    Parameters.Set_U32(Par::NB_Output, nb_output);
    Parameters.Set_U32(Par::PGN_Tx_Count, count);
}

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
    PGN_Rx_Table.fill(PGN_Entry());
    PGN_Tx_Table.fill(PGN_Entry());
}

void Read_J1939_Frames()
{
    Read_Frames(J1939_Rec_Frames_File, J1939_Send_Frames_File, J1939_Receive_Row, J1939_Transmit_Row);
}

void Read_NMEA_Frames()
{
    Read_Frames(NMEA_Rec_Frames_File, NMEA_Send_Frames_File, NMEA_Receive_Row, NMEA_Transmit_Row);
}

quint32 Save_PGN_Tables(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    if (!CAN_Section_Fits(Offset, PGN_Section_Size, Buffer, Max))
        throw Image_Build_Error(LT(5158).arg(QStringLiteral("J1939 / NMEA 2000")).arg(PGN_Section_Size));
    quint32 at = Offset;
    Save_Table(PGN_Rx_Table, at, Buffer);
    Save_Table(PGN_Tx_Table, at, Buffer);
    return at;
}

void TPGN_Section::Read()
{
    if (nmea_)
        Read_NMEA_Frames();
    else
        Read_J1939_Frames();
}
