#include "rules_can/canopen_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "rules_can/can_rule_file.h"

QVector<CANopen_Entry> SDO_Server_Read_Table;
QVector<CANopen_Entry> SDO_Server_Write_Table;
QVector<CANopen_Entry> SDO_Client_Read_Table;
QVector<CANopen_Entry> SDO_Client_Write_Table;
QVector<CANopen_Entry> RPDO_Table;
QVector<CANopen_Entry> TPDO_Table;

namespace {

struct TTable_Info {
    int capacity;
    quint32 offset;
};

const TTable_Info Tables[CANopen_Table_Count] = {
        {512, 0x0000}, {512, 0x4000}, {256, 0x8000}, {256, 0xA000}, {128, 0xC000}, {128, 0xD000},
};

enum class Row_Kind { SDO_Server, SDO_Client, PDO };

// The reader of one file: its rows go into two tables.
class TReader {
public:
    TReader(const QString &path, Row_Kind kind) : path_(path), kind_(kind) {}

    void Read(const QString &section, bool second, CANopen_Table table, quint32 &count, const QDomElement &root)
    {
        count = 0;
        // A missing section reads as empty.
        const QDomElement sec = root.firstChildElement(section);
        const QVector<CANopen_Entry>::size_type capacity = CANopen_Table_Capacity(table);
        const int rows = CAN_Row_Count(sec);
        if (rows > capacity)
            throw Image_Build_Error(LT(5152).arg(CAN_Rule_File_Name(path_), section).arg(capacity));
        QVector<CANopen_Entry> &entries = CANopen_Table_Entries(table);
        TCAN_Row_Place place{CAN_Rule_File_Name(path_), section, 0};
        for (QDomElement r = sec.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
            place.row = int(count) + 1;
            CANopen_Entry e;
            if (kind_ == Row_Kind::PDO)
                Read_PDO(place, r, second, e);
            else
                Read_SDO(place, r, second, e);
            entries[count] = e;
            ++count;
        }
    }

private:
    int Int(const TCAN_Row_Place &place, const QDomElement &r, const QString &name)
    {
        int v = 0;
        QString why;
        if (!CAN_Attr_Int_Strict(place, r, name, v, &why))
            throw Image_Build_Error(why);
        return v;
    }

    // SDO server and client rows; `write` for the SDO_Write section.
    void Read_SDO(const TCAN_Row_Place &place, const QDomElement &r, bool write, CANopen_Entry &e)
    {
        e.COB_ID = 0;
        e.Index = quint16(Int(place, r, QStringLiteral("Index")));
        e.SubIndex = quint8(Int(place, r, QStringLiteral("SubIndex")));
        if (kind_ == Row_Kind::SDO_Client) {
            e.Device_ID = quint8(Int(place, r, QStringLiteral("Device_ID")));
            e.Time = quint32(Int(place, r, QStringLiteral("Poll_Time")));
        }
        e.NByte = quint8(Int(place, r, QStringLiteral("NByte")));
        e.Position.fill(0);
        e.Position[4] = quint16(Int(place, r, QStringLiteral("Address_B1")));
        if (e.NByte >= 2)
            e.Position[5] = quint16(Int(place, r, QStringLiteral("Address_B2")));
        if (e.NByte >= 4) {
            e.Position[6] = quint16(Int(place, r, QStringLiteral("Address_B3")));
            e.Position[7] = quint16(Int(place, r, QStringLiteral("Address_B4")));
        }
        if (!write)
            e.Mode = CANopen_Mode_Read;
        else if (kind_ == Row_Kind::SDO_Client && CAN_Attr_Is_Y(r, QStringLiteral("On_Change")))
            e.Mode = CANopen_Mode_Write_On_Change;
        else
            e.Mode = CANopen_Mode_Write;
        e.Reserved = 0;
    }

    // Receive (transmit false) and transmit PDO rows.
    void Read_PDO(const TCAN_Row_Place &place, const QDomElement &r, bool transmit, CANopen_Entry &e)
    {
        e.COB_ID = quint32(Int(place, r, QStringLiteral("COB-ID")));
        e.Index = 0;
        e.SubIndex = 0;
        e.Device_ID = 0;
        e.Time = quint32(Int(place, r, transmit ? QStringLiteral("Send_Time") : QStringLiteral("TimeOut")));
        e.NByte = quint8(Int(place, r, QStringLiteral("Dimension")));
        e.Position.fill(0);
        e.Position[0] = quint16(Int(place, r, QStringLiteral("Address_B1")));
        for (int k = 2; k <= 8; ++k)
            if (e.NByte >= k)
                e.Position[size_t(k - 1)] = quint16(Int(place, r, QStringLiteral("Address_B%1").arg(k)));
        if (!transmit)
            e.Mode = CANopen_Mode_Read;
        else
            e.Mode = CAN_Attr_Is_Y(r, QStringLiteral("On_Change")) ? CANopen_Mode_Write_On_Change : CANopen_Mode_Write;
        e.Reserved = 0;
    }

    QString path_;
    Row_Kind kind_;
};

void Read_File(const QString &path, Row_Kind kind, const QString &first, const QString &second,
               CANopen_Table first_table, CANopen_Table second_table, quint32 &first_count, quint32 &second_count)
{
    first_count = 0;
    second_count = 0;
    QDomDocument doc;
    QDomElement root;
    QString why;
    if (!Load_CAN_Rule_File(path, doc, root, &why))
        throw Image_Build_Error(why);
    if (root.isNull())
        return;
    TReader reader(path, kind);
    reader.Read(first, false, first_table, first_count, root);
    reader.Read(second, true, second_table, second_count, root);
}

quint32 Save_Table(CANopen_Table t, quint32 Offset, QByteArray &Buffer)
{
    quint32 at = Offset;
    for (const CANopen_Entry &e : CANopen_Table_Entries(t)) {
        CAN_Put32(Buffer, at, e.COB_ID);
        CAN_Put16(Buffer, at, e.Index);
        CAN_Put8(Buffer, at, e.SubIndex);
        CAN_Put8(Buffer, at, e.Device_ID);
        CAN_Put32(Buffer, at, e.Time);
        for (quint16 p : e.Position)
            CAN_Put16(Buffer, at, p);
        CAN_Put8(Buffer, at, e.NByte);
        CAN_Put8(Buffer, at, e.Mode);
        CAN_Put16(Buffer, at, e.Reserved);
    }
    return at;
}

} // namespace

int CANopen_Table_Capacity(CANopen_Table t) { return Tables[int(t)].capacity; }

quint32 CANopen_Table_Offset(CANopen_Table t) { return Tables[int(t)].offset; }

QVector<CANopen_Entry> &CANopen_Table_Entries(CANopen_Table t)
{
    switch (t) {
    case CANopen_Table::SDO_Server_Read: return SDO_Server_Read_Table;
    case CANopen_Table::SDO_Server_Write: return SDO_Server_Write_Table;
    case CANopen_Table::SDO_Client_Read: return SDO_Client_Read_Table;
    case CANopen_Table::SDO_Client_Write: return SDO_Client_Write_Table;
    case CANopen_Table::RPDO: return RPDO_Table;
    case CANopen_Table::TPDO: break;
    }
    return TPDO_Table;
}

void Clear_CANopen_Tables()
{
    for (int i = 0; i < CANopen_Table_Count; ++i) {
        const CANopen_Table t = CANopen_Table(i);
        CANopen_Table_Entries(t) = QVector<CANopen_Entry>(CANopen_Table_Capacity(t), CANopen_Entry());
    }
}

void Read_CANopen(quint32 &SDO_Server_Read_Count, quint32 &SDO_Server_Write_Count, quint32 &SDO_Client_Read_Count,
                  quint32 &SDO_Client_Write_Count, quint32 &RPDO_Count, quint32 &TPDO_Count)
{
    // A reader that runs without Clear still has whole tables to fill.
    if (SDO_Server_Read_Table.size() != CANopen_Table_Capacity(CANopen_Table::SDO_Server_Read))
        Clear_CANopen_Tables();
    const QString sdo_read = QStringLiteral("SDO_Read"), sdo_write = QStringLiteral("SDO_Write");
    Read_File(SDO_Server_CANopen_File, Row_Kind::SDO_Server, sdo_read, sdo_write, CANopen_Table::SDO_Server_Read,
              CANopen_Table::SDO_Server_Write, SDO_Server_Read_Count, SDO_Server_Write_Count);
    Read_File(SDO_Client_CANopen_File, Row_Kind::SDO_Client, sdo_read, sdo_write, CANopen_Table::SDO_Client_Read,
              CANopen_Table::SDO_Client_Write, SDO_Client_Read_Count, SDO_Client_Write_Count);
    Read_File(PDO_CANopen_File, Row_Kind::PDO, QStringLiteral("Receive_PDO"), QStringLiteral("Transmit_PDO"),
              CANopen_Table::RPDO, CANopen_Table::TPDO, RPDO_Count, TPDO_Count);
}

quint32 Save_SDO_Server_Read(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Server_Read, Offset, Buffer);
}

quint32 Save_SDO_Server_Write(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Server_Write, Offset, Buffer);
}

quint32 Save_SDO_Client_Read(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Client_Read, Offset, Buffer);
}

quint32 Save_SDO_Client_Write(quint32 Offset, QByteArray &Buffer)
{
    return Save_Table(CANopen_Table::SDO_Client_Write, Offset, Buffer);
}

quint32 Save_RPDO(quint32 Offset, QByteArray &Buffer) { return Save_Table(CANopen_Table::RPDO, Offset, Buffer); }

quint32 Save_TPDO(quint32 Offset, QByteArray &Buffer) { return Save_Table(CANopen_Table::TPDO, Offset, Buffer); }

quint32 Save_CANopen_Tables(quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    if (!CAN_Section_Fits(Offset, CANopen_Section_Size, Buffer, Max))
        throw Image_Build_Error(LT(5158).arg(QStringLiteral("CANopen")).arg(CANopen_Section_Size));
    if (SDO_Server_Read_Table.size() != CANopen_Table_Capacity(CANopen_Table::SDO_Server_Read))
        Clear_CANopen_Tables();
    quint32 at = Save_SDO_Server_Read(Offset, Buffer);
    at = Save_SDO_Server_Write(at, Buffer);
    at = Save_SDO_Client_Read(at, Buffer);
    at = Save_SDO_Client_Write(at, Buffer);
    at = Save_RPDO(at, Buffer);
    return Save_TPDO(at, Buffer);
}

void TCANopen_Section::Read()
{
    quint32 c[CANopen_Table_Count] = {};
    Read_CANopen(c[0], c[1], c[2], c[3], c[4], c[5]);
    const quint32 fields[CANopen_Table_Count] = {Par::SDO_Server_Read_Count,
                                                 Par::SDO_Server_Write_Count,
                                                 Par::SDO_Client_Read_Count,
                                                 Par::SDO_Client_Write_Count,
                                                 Par::RPDO_Count,
                                                 Par::TPDO_Count};
    for (int i = 0; i < CANopen_Table_Count; ++i)
        Parameters.Set_U32(fields[i], c[i]);
}
