#pragma once
// The CAN frame section of the configuration image (CAN edition): the
// enabled rows of CAN_Rec_Frames.xml, then those of CAN_Send_Frames.xml, in
// one table of 1024 entries of 32 bytes at the start of bank 2. The count
// goes into CAN_Frame_Count; the builder stores CAN_Base_Address.
#include "image/section.h"
#include "rules_can/can_frames_file.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

// One table entry; encoded little-endian in this order, 32 bytes.
struct CAN_Frame_Entry {
    quint32 COBID = 0;   // bit 31 set for a 29-bit frame
    quint32 Time = 0;    // transmit: cycle time, ms
    quint32 TimeOut = 0; // receive: data time-out, ms (0 = none)
    quint8 Reserved1 = 0;
    quint8 Flags = 0; // transmit: CAN_Flag_* bits
    quint8 Dim = 0;   // data bytes
    quint8 Reserved2 = 0;
    std::array<quint16, 8> Position{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

constexpr quint32 CAN_Frame_Entry_Size = 32;
constexpr quint32 CAN_Frames_Section_Size = CAN_Frame_Capacity * CAN_Frame_Entry_Size; // 32,768
constexpr quint32 CAN_COBID_29_Bit = 0x80000000u;

constexpr quint8 CAN_Flag_Transmit = 0x01;
constexpr quint8 CAN_Flag_On_Change = 0x02;
constexpr quint8 CAN_Flag_On_Timer = 0x04;
constexpr quint8 CAN_Flag_On_CMD = 0x08;

extern std::array<CAN_Frame_Entry, CAN_Frame_Capacity> CAN_Frames;

// Presets every entry (zeros, positions 0xFFFF).
void Clear_CAN_Frames();

// Reads CAN_Rec_Frames_File and CAN_Send_Frames_File into CAN_Frames and
// returns the number of entries filled: the frames of the files' documents
// (TCAN_Frames_File::Frames). Throws Image_Build_Error when a file cannot be
// read or is not well-formed, when the document refuses a row (a number its
// field cannot hold) or holds too many rows, or when the enabled rows of
// both files are more than the table holds.
int Read_CAN_Frames();

// Encodes all 1024 entries at Offset of Buffer and returns Offset + 32,768.
// Throws Image_Build_Error, writing nothing, when they do not fit before Max.
quint32 Save_CAN_Frames(quint32 Offset, QByteArray &Buffer, quint32 Max);

// The section on the image's section interface (Read stores CAN_Frame_Count).
class TCAN_Frames_Section : public TImageSection {
public:
    void Clear() override { Clear_CAN_Frames(); }
    void Read() override;
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_CAN_Frames(Offset, Buffer, Max);
    }
    static constexpr quint32 Size() { return CAN_Frames_Section_Size; }

private:
    quint32 base_ = 0;
};
