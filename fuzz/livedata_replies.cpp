// Every decoder of live-data replies: parameter replies with and without
// sub-index access (every simple type), the reversal of record data, process
// data in, scan, protocols-status and configuration replies, the checks of a
// reply's form, the reply routing with the task's own decoding of what it
// takes, and the read-before-write merge of a record read from the reply.
#include "livedata_replies.h"

#include "iolink/iodd_model.h"
#include "livedata/iolink_livedata.h"
#include "livedata/livedata_connection.h"

#include <cstdint>

void LiveData_Replies_Input(const QByteArray &input)
{
    const auto *data = reinterpret_cast<const uint8_t *>(input.constData());
    const size_t size = size_t(input.size());
    if (size < 4)
        return;
    static const char *const charsets[] = {"UTF-8", "US-ASCII", "windows-1252", "UTF-16BE", "", "no-such-set"};
    constexpr quint32 device = (127u << 24) + 1;
    static TIOLinkLiveData w; // never started: only its codecs and fields
    w.IPAddress = QStringLiteral("127.0.0.1");

    const uint8_t sel = data[0];
    TVariable var;
    var.Index = 10;
    var.FixedLengthRestriction = (sel & 0x40) ? data[3] % 40 : -1;
    TSimpleDataType sdt;
    sdt.ActualSimpleDataType = TActualSimpleDataType(sel % 9);
    sdt.BitLength = data[1] % 80;
    sdt.FixedLength = data[1] * 2;
    sdt.Encodig = QLatin1String(charsets[(sel >> 4) % 6]);
    TMenuSetVar e;
    e.RealVar = &var;
    e.SDT = (sel & 0x80) ? nullptr : &sdt;
    e.SubIndex = QStringLiteral("1");
    e.SubIndexAccessSup = (sel & 0x08) != 0;
    e.SubIndexAccessSupLen = data[3] % 40;
    e.SubIndexAccSupBitOffset = int(data[2]) - 8;

    const QByteArray datagram(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    const QString reply = QString::fromLatin1(datagram);
    const int len = data[3] % 40;

    // parameter replies, as they come and behind a matching prefix
    TIOLinkLiveData::Decode_Param_Reply(e, reply, len);
    TIOLinkLiveData::Decode_Param_Reply(e, QStringLiteral("P:1.00010.001.R: ") + reply, len);
    int sub = 0, req = 0;
    TIOLinkLiveData::Param_Read_Request(e, len, sub, req);

    // read before write: the reply's data as the record, the decoded value
    // merged back into it
    w.RBWnumByte = TIOLinkLiveData::HexToBytesRev(reply, w.RBWBytes);
    e.WriteValue = e.Value;
    if (w.Merge_Write_Value(e))
        (void)w.Record_Data();
    QString wdata;
    (void)TIOLinkLiveData::Param_Write_Request(e, len, sub, req, wdata);

    // process data, scan, status replies
    w.ProcessDataIn = QByteArray(32, '\0');
    w.HexToProcessDataIn(reply.mid(12).trimmed());
    int vendor = 0, deviceid = 0;
    (void)TIOLinkLiveData::Decode_Scan_Reply(reply, 1 + sel % 8, vendor, deviceid);
    bool field = false, iiot = false;
    TIOLinkLiveData::Decode_Protocols_Status(reply, field, iiot);
    (void)Configuration_Channels(reply);

    // the checks of a reply's form
    int least = 0, most = 0;
    TIOLinkLiveData::Param_Reply_Length(e, len, least, most);
    (void)TIOLinkLiveData::Param_Reply_Fits(datagram, 1, 10, sub, least, most);
    (void)TIOLinkLiveData::PD_Reply_Fits(datagram, sel % 8, len);
    (void)TIOLinkLiveData::Protocols_Reply_Fits(datagram);
    (void)TIOLinkLiveData::Configuration_Reply_Fits(datagram);

    // routing by step, and what the task does with a reply it takes
    static const int steps[] = {LD_Step::Status_Wait, LD_Step::Scan_Wait, LD_Step::RP_Wait,      LD_Step::RP_Next,
                                LD_Step::PS_Wait,     LD_Step::PW_Wait,   LD_Step::WP_Read_Wait, LD_Step::PD_Wait};
    w.ParamsList = {&e};
    w.IndexParam = 0;
    w.IndexChannel = 1;
    w.IndexScanChannel = 1 + sel % 8;
    w.ParamReqSub = sub;
    w.ParamReqLen = req;
    w.PD_NumByteIn = len;
    w.Step = steps[data[2] % 8];
    w.Answer_Arrived = false;
    w.UDPS1UDPRead(datagram, device);
    if (w.Answer_Arrived) {
        switch (w.Step) {
        case LD_Step::Scan_Wait:
            (void)TIOLinkLiveData::Decode_Scan_Reply(w.Answer_Scan_Str, 1 + sel % 8, vendor, deviceid);
            break;
        case LD_Step::RP_Wait: TIOLinkLiveData::Decode_Param_Reply(e, w.Answer_Scan_Str, req); break;
        case LD_Step::WP_Read_Wait:
            w.RBWnumByte = TIOLinkLiveData::HexToBytesRev(w.Answer_Scan_Str.mid(17), w.RBWBytes);
            break;
        case LD_Step::PD_Wait: w.HexToProcessDataIn(w.Answer_Scan_Str.mid(12).trimmed()); break;
        case LD_Step::PS_Wait: TIOLinkLiveData::Decode_Protocols_Status(w.Answer_Scan_Str, field, iiot); break;
        case LD_Step::Status_Wait: (void)Configuration_Channels(w.ReadConfStr); break;
        default: break;
        }
    }
    w.ParamsList.clear(); // the entry goes with this input
}
