/*
 * Builds the CAN frame part of the image. Both frame files are read into one global table of
 * CAN_Frame_Capacity entries, receive rows first and transmit rows after them, and then the whole
 * table is written into the image buffer. An unreadable file, a refused row, an overflow of the
 * table or a lack of room in the buffer throws Image_Build_Error.
 */
#include "rules_can/can_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"

std::array<CAN_Frame_Entry, CAN_Frame_Capacity> CAN_Frames;

namespace {

// Reads the frames of one file into CAN_Frames from index `count` on.
void Read_File(const TCAN_Frame_Variant &v, const QString &path, int &count)
{
    TCAN_Frames_File file(v);
    QString why;
    QVector<TCAN_Frame> frames;
    if (!file.Load(path))
        throw Image_Build_Error(file.Load_Error());
    if (!file.Frames(frames, &why))
        throw Image_Build_Error(why);
    for (const TCAN_Frame &f : frames) {
        // Both files share the capacity, so e.g. 1000 receive frames leave room for only 24
        // transmit ones.
        if (count >= CAN_Frame_Capacity)
            throw Image_Build_Error(LT(5153).arg(file.File_Name(), QString::number(CAN_Frame_Capacity)));
        CAN_Frame_Entry &e = CAN_Frames[size_t(count)];
        // The 29-bit type is folded into the CobID as a flag bit.
        e.COBID = f.COBID | (f.Bits_29 ? CAN_COBID_29_Bit : 0u);
        e.Dim = f.Dim;
        if (v.transmit) {
            e.Flags = CAN_Flag_Transmit;
            if (f.On_Change)
                e.Flags |= CAN_Flag_On_Change;
            if (f.On_CMD)
                e.Flags |= CAN_Flag_On_CMD;
            if (f.On_Timer)
                e.Flags |= CAN_Flag_On_Timer;
            e.Time = f.Time;
        } else {
            e.TimeOut = f.TimeOut;
        }
        e.Position = f.Position;
        ++count;
    }
}

} // namespace

void Clear_CAN_Frames() { CAN_Frames.fill(CAN_Frame_Entry()); }

int Read_CAN_Frames()
{
    int count = 0;
    // count carries over from the receive file into the transmit file; entries past it are not
    // reset here, which Clear_CAN_Frames does.
    Read_File(CAN_Receive_Frames, CAN_Rec_Frames_File, count);
    Read_File(CAN_Transmit_Frames, CAN_Send_Frames_File, count);
    return count;
}

quint32 Save_CAN_Frames(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    if (!CAN_Section_Fits(Offset, CAN_Frames_Section_Size, Buffer, Max))
        throw Image_Build_Error(LT(5158).arg(QStringLiteral("CAN"), QString::number(CAN_Frames_Section_Size)));
    quint32 at = Offset;
    // Every entry is written, whether used or not, at 32 bytes each: three 32-bit words, four
    // single bytes and eight 16-bit positions.
    for (const CAN_Frame_Entry &e : CAN_Frames) {
        CAN_Put32(Buffer, at, e.COBID);
        CAN_Put32(Buffer, at, e.Time);
        CAN_Put32(Buffer, at, e.TimeOut);
        CAN_Put8(Buffer, at, e.Reserved1);
        CAN_Put8(Buffer, at, e.Flags);
        CAN_Put8(Buffer, at, e.Dim);
        CAN_Put8(Buffer, at, e.Reserved2);
        for (quint16 p : e.Position)
            CAN_Put16(Buffer, at, p);
    }
    return at;
}

void TCAN_Frames_Section::Read() { Parameters.Set_U32(Par::CAN_Frame_Count, quint32(Read_CAN_Frames())); }
