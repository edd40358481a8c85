#pragma once
// The PGN section of the configuration image (J1939 and NMEA 2000
// editions): a receive and a transmit table of 512 entries of 32 bytes at
// the start of bank 2, 32,768 bytes in all. The readers store the two base
// addresses, the counts and the byte sums (NB_Input, NB_Output) themselves;
// they use PGN_Timeout and bit 0 of Peer_To_Peer, which Read_ParGen sets.
#include "image/section.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

// One table entry; encoded little-endian in this order, 32 bytes.
struct PGN_Entry {
    quint32 Key = 0xFFFFFFFFu;        // 29-bit identifier pattern
    quint32 Send_Timer = 0xFFFFFFFFu; // transmit: ms between sendings on timer, else 0
    quint32 Timeout = 0xFFFFFFFFu;    // receive: ms after which data are cleared, else 0
    quint16 Position = 0;             // byte position in the input or output data
    quint16 Start_Byte = 0;           // receive: first byte of the PGN's data taken
    quint16 Num_Byte = 0;             // data bytes of the rule
    quint16 Reserved1 = 0;
    quint32 Request_Time = 0xFFFFFFFFu; // J1939 receive: ms between two requests
    quint32 Reserved2 = 0;
    quint16 Multi_Frame = 0; // 1 when the PGN takes more than one frame
    quint8 Flags = 0;        // PGN_Flag_* bits
    quint8 Reserved3 = 0;
};

constexpr int PGN_Table_Capacity = 512;
constexpr quint32 PGN_Entry_Size = 32;
constexpr quint32 PGN_Section_Size = 2 * PGN_Table_Capacity * PGN_Entry_Size; // 32,768
constexpr quint32 PGN_Rx_Base = 0x80000;
constexpr quint32 PGN_Tx_Base = 0x84000;
constexpr int PGN_Fast_Packet_Capacity = 223;

constexpr quint8 PGN_Flag_Transmit = 0x01;
constexpr quint8 PGN_Flag_Transport = 0x02;   // NMEA 2000: transport protocol
constexpr quint8 PGN_Flag_Fast_Packet = 0x04; // NMEA 2000: fast packet
constexpr quint8 PGN_Flag_On_Timer = 0x10;
constexpr quint8 PGN_Flag_On_Change = 0x20;
constexpr quint8 PGN_Flag_On_Request = 0x40;
constexpr quint8 PGN_Flag_Request = 0x80; // J1939 receive: the converter asks for the PGN

extern std::array<PGN_Entry, PGN_Table_Capacity> PGN_Rx_Table;
extern std::array<PGN_Entry, PGN_Table_Capacity> PGN_Tx_Table;

// Presets all 1024 entries (Key, Send_Timer, Timeout and Request_Time
// 0xFFFFFFFF, the rest 0).
void Clear_PGN_Tables();

// Store the base addresses, read the receive then the transmit file of
// their protocol (the rows of the files' documents, TPGN_Frames_File::Rows),
// and set the counts and byte sums. Throw Image_Build_Error when a file
// cannot be read or is not well-formed, holds more rows than a table or a
// number its field cannot hold, or places data beyond the 16-bit position
// field.
void Read_J1939_Frames();
void Read_NMEA_Frames();

// Writes the receive then the transmit table at Offset of Buffer and
// returns Offset + 32,768. Throws Image_Build_Error, writing nothing, when
// they do not fit before Max.
quint32 Save_PGN_Tables(quint32 Offset, QByteArray &Buffer, quint32 Max);

// The section on the image's section interface: the J1939 files, or the
// NMEA 2000 files when `nmea`.
class TPGN_Section : public TImageSection {
public:
    explicit TPGN_Section(bool nmea) : nmea_(nmea) {}
    void Clear() override { Clear_PGN_Tables(); }
    void Read() override;
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_PGN_Tables(Offset, Buffer, Max);
    }
    bool Is_NMEA() const { return nmea_; }
    static constexpr quint32 Size() { return PGN_Section_Size; }

private:
    bool nmea_;
    quint32 base_ = 0;
};
