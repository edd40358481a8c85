#include "rules_can/can_section.h"

#include "common/lang_texts.h"
#include "common/numbers.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "rules_can/can_rule_file.h"

std::array<CAN_Frame_Entry, CAN_Frame_Capacity> CAN_Frames;

namespace {

const QString Attr_COBID = QStringLiteral("COBID");

// Reads the rows of one file into CAN_Frames from index `count` on.
void Read_File(const QString &path, bool transmit, int &count)
{
    QDomDocument doc;
    QDomElement root;
    QString why;
    if (!Load_CAN_Rule_File(path, doc, root, &why))
        throw Image_Build_Error(why);
    for (QDomElement r = root.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        // Only "Y" exactly, or no Enable at all, takes the row.
        if (r.hasAttribute(QStringLiteral("Enable")) && r.attribute(QStringLiteral("Enable")) != QLatin1String("Y"))
            continue;
        if (count >= CAN_Frame_Capacity)
            throw Image_Build_Error(LT(5153).arg(CAN_Rule_File_Name(path)).arg(CAN_Frame_Capacity));
        CAN_Frame_Entry &e = CAN_Frames[size_t(count)];
        int v = 0;
        if (CAN_Attr_Int(r, Attr_COBID, v))
            e.COBID = quint32(v);
        if (r.attribute(QStringLiteral("CAN_Type")).trimmed() == QLatin1String("2.0B (29 bits)"))
            e.COBID |= CAN_COBID_29_Bit;
        e.Dim = quint8(CAN_Attr_Int_Def(r, QStringLiteral("Dim"), 8) & 0xFF);
        if (transmit) {
            e.Flags = CAN_Flag_Transmit;
            if (CAN_Attr_Is_Y(r, QStringLiteral("OnChange")))
                e.Flags |= CAN_Flag_On_Change;
            if (CAN_Attr_Is_Y(r, QStringLiteral("OnCMD")))
                e.Flags |= CAN_Flag_On_CMD;
            if (CAN_Attr_Is_Y(r, QStringLiteral("OnTimer")))
                e.Flags |= CAN_Flag_On_Timer;
            if (CAN_Attr_Int(r, QStringLiteral("Time"), v))
                e.Time = quint32(v);
        } else if (CAN_Attr_Int(r, QStringLiteral("TimeOut"), v)) {
            e.TimeOut = quint32(v);
        }
        for (int k = 1; k <= 8; ++k) {
            quint16 p = 0xFFFF;
            if (k <= e.Dim)
                p = quint16(Str_To_Int_Def(r.attribute(QStringLiteral("Byte%1").arg(k)), 0xFFFF) & 0xFFFF);
            e.Position[size_t(k - 1)] = p;
        }
        ++count;
    }
}

} // namespace

void Clear_CAN_Frames() { CAN_Frames.fill(CAN_Frame_Entry()); }

int Read_CAN_Frames()
{
    int count = 0;
    Read_File(CAN_Rec_Frames_File, false, count);
    Read_File(CAN_Send_Frames_File, true, count);
    return count;
}

quint32 Save_CAN_Frames(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    if (!CAN_Section_Fits(Offset, CAN_Frames_Section_Size, Buffer, Max))
        throw Image_Build_Error(LT(5158).arg(QStringLiteral("CAN")).arg(CAN_Frames_Section_Size));
    quint32 at = Offset;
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
