/*
 * Computes where each port's data sits in the input and output exchange areas. Calc_Auto_Position
 * walks the ports in order with one Area cursor per direction, so a port's places depend on every
 * port before it. Area hands out single bits within a byte and runs of whole bytes, and a partly
 * used byte is closed before anything that needs a byte boundary. Find_First_Address_Data_Free
 * serves hand placement: it takes the furthest end of the stored process data and adds fixed room
 * for each port's pins and events.
 */
#include "iolink/exchange_positions.h"

#include "common/numbers.h"
#include "common/product_tables.h"

// Always true for PROFINET, PROFINET_Variables_Kept and EtherCAT; true for the master family only
// with protocol codes 1 and 4.
bool IOLink_Auto_Placement(int device_type, int protocol)
{
    if (device_type == Edition::PROFINET || device_type == Edition::PROFINET_Variables_Kept || device_type == Edition::EtherCAT)
        return true;
    return Is_Master_Family(device_type) && (protocol == 1 || protocol == 4);
}

namespace {

// A forward-only cursor (byte, bit) into one exchange area; Calc_Auto_Position keeps one for input
// and one for output.
struct Area {
    int byte = 0;
    int bit = 0;
    // Moves to the next byte boundary only when bits of the current byte are taken: (3,5) becomes
    // (4,0), while (3,0) stays as it is.
    void close()
    {
        if (bit > 0) {
            bit = 0;
            ++byte;
        }
    }
    // Hands out the current place and moves one bit on, wrapping after bit 7: at (2,7) it returns
    // "2","7" and leaves (3,0).
    void take_bit(QString &pos, QString &b)
    {
        pos = QString::number(byte);
        b = QString::number(bit);
        if (++bit >= 8) {
            bit = 0;
            ++byte;
        }
    }
    // Adds the bytes needed for `bits`, rounded up (12 bits add 2 bytes), and resets the bit. It
    // does not close a partly used byte, so callers close first.
    void take_bytes(int bits)
    {
        byte += (bits + 7) / 8;
        bit = 0;
    }
    // A variable of `len` bits: none when `unused` or len < 1, one bit when
    // len is 1, else whole bytes from the next free byte.
    void take_variable(bool unused, int len, QString &pos, QString &b)
    {
        // The empty texts mean "no place" for that direction, which is different from place 0/0.
        if (unused || len < 1) {
            pos.clear();
            b.clear();
        } else if (len == 1) {
            take_bit(pos, b);
        } else {
            close();
            pos = QString::number(byte);
            b = QStringLiteral("0");
            take_bytes(len);
        }
    }
};

// Ports that are not in IO-Link mode keep their process-data lists, but every item gets place 0/0.
// Absent lists stay absent.
void Zero_PD(std::optional<QVector<TProcDataObjValue>> &list)
{
    if (!list)
        return;
    for (auto &p : *list) {
        p.position = QStringLiteral("0");
        p.bit = QStringLiteral("0");
    }
}

// Items of 2 bits or more start on a byte boundary and take whole bytes. For example, at (0,3) a
// 16-bit item is placed at (1,0) and leaves the cursor at (3,0). An unreadable BitLength counts as
// 1 bit, unlike take_variable, where an unreadable length gives no place.
void Place_PD(std::optional<QVector<TProcDataObjValue>> &list, Area &a)
{
    if (!list)
        return;
    for (auto &p : *list) {
        const int len = Str_To_Int_Def(p.BitLength, 1);
        if (a.bit > 0 && len >= 2)
            a.close();
        // A one-bit item takes the cursor as it stands, so consecutive one-bit items share a byte.
        p.position = QString::number(a.byte);
        p.bit = QString::number(a.bit);
        if (len >= 2) {
            a.take_bytes(len);
        } else {
            // One bit, and also a length below 1: the item keeps a bit of its own.
            QString dummy1, dummy2;
            a.take_bit(dummy1, dummy2);
        }
    }
}

// When pin 2 is read, it takes the first bit of a fresh input byte; otherwise its place is reset
// to 0/0. `placed` tells the caller whether an input byte is now open.
void Place_Pin2(TChannel_IOLink &c, Area &in, bool &placed)
{
    placed = false;
    if (c.ReadPin2 == QLatin1String("Y")) {
        in.close();
        in.take_bit(c.Pin2_Pos, c.Pin2_Bit);
        placed = true;
    } else {
        c.Pin2_Pos = QStringLiteral("0");
        c.Pin2_Bit = QStringLiteral("0");
    }
}

void Clear_Var_Places(TVarObjValue &v)
{
    v.Position.clear();
    v.Bit.clear();
    v.ReadPos.clear();
    v.ReadBit.clear();
}

} // namespace

bool Calc_Auto_Position(TChannels &channels, int device_type, int protocol)
{
    if (!IOLink_Auto_Placement(device_type, protocol))
        return false;
    const bool keep_vars = device_type == Edition::PROFINET_Variables_Kept;
    Area in, out;
    for (auto &c : channels) {
        // A port not in IO-Link mode only places its pins. When pin 2 is placed, pin 4 in DIn mode
        // follows it in the same byte without a new close. DOut takes the first bit of a fresh
        // output byte. Events get 0/0, and variable places are cleared unless the edition keeps
        // them.
        if (c.Pin4Mode != QLatin1String("IO-Link")) {
            Zero_PD(c.ProcDataIn_List);
            Zero_PD(c.ProcDataOut_List);
            bool pin2 = false;
            Place_Pin2(c, in, pin2);
            if (c.Pin4Mode == QLatin1String("DIn")) {
                if (!pin2)
                    in.close();
                in.take_bit(c.Pin4_Pos, c.Pin4_Bit);
            } else if (c.Pin4Mode == QLatin1String("DOut")) {
                out.close();
                out.take_bit(c.Pin4_Pos, c.Pin4_Bit);
            }
            for (auto &e : c.Event_List) {
                e.Position = QStringLiteral("0");
                e.Bit = QStringLiteral("0");
            }
            if (!keep_vars)
                for (auto &v : c.Var_List)
                    Clear_Var_Places(v);
            continue;
        }
        // An IO-Link port starts both areas on a byte boundary. Its process data is placed only
        // when a device description is set.
        in.close();
        out.close();
        if (!c.IODD_File.isEmpty()) {
            Place_PD(c.ProcDataIn_List, in);
            Place_PD(c.ProcDataOut_List, out);
        }
        // Next comes pin 2, then the enabled events packed one bit each from a fresh input byte;
        // disabled events get 0/0.
        bool pin2 = false;
        Place_Pin2(c, in, pin2);
        in.close();
        for (auto &e : c.Event_List) {
            if (e.Enable) {
                in.take_bit(e.Position, e.Bit);
            } else {
                e.Position = QStringLiteral("0");
                e.Bit = QStringLiteral("0");
            }
        }
        // PROFINET_Variables_Kept leaves every variable place as the user set it.
        if (keep_vars)
            continue;
        in.close();
        out.close();
        // Each enabled variable gets an output place only when it is sent on change or on timer,
        // and an input place only when it has a ReadTime. Dimension gives the length in bits, and
        // an unreadable one counts as 0, which gives no place. For example, Dimension 16 with
        // On_Timer takes two whole output bytes.
        for (auto &v : c.Var_List) {
            if (!v.Enable) {
                Clear_Var_Places(v);
                continue;
            }
            const int len = Str_To_Int_Def(v.Dimension, 0);
            out.take_variable(!v.On_Change && !v.On_Timer, len, v.Position, v.Bit);
            in.take_variable(v.ReadTime.isEmpty(), len, v.ReadPos, v.ReadBit);
        }
    }
    return true;
}

// Only the first RowInUse ports are used, capped at the port count. For each port, the counters
// are first raised to the furthest end of its stored process data (byte position +
// ceil(BitLength/8)). Then one input byte is added for the pins, one output byte for a DOut port,
// and ceil(events/8) input bytes. For example, an input item at 4 with 16 bits and 3 events gives
// 6, then 7, then 8.
void Find_First_Address_Data_Free(const TChannels &channels, int RowInUse, int &Num_In, int &Num_Out)
{
    Num_In = 0;
    Num_Out = 0;
    auto ends = [](const std::optional<QVector<TProcDataObjValue>> &list, int &n) {
        if (!list)
            return;
        for (const auto &p : *list) {
            const int end = Str_To_Int_Def(p.position, 0) + (Str_To_Int_Def(p.BitLength, 0) + 7) / 8;
            n = qMax(n, end);
        }
    };
    for (int i = 0; i < RowInUse && i < channels.size(); ++i) {
        const auto &c = channels[i];
        ends(c.ProcDataIn_List, Num_In);
        ends(c.ProcDataOut_List, Num_Out);
        Num_In += 1;
        if (c.Pin4Mode == QLatin1String("DOut"))
            Num_Out += 1;
        Num_In += (int(c.Event_List.size()) + 7) / 8;
    }
}
