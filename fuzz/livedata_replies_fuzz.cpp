// libFuzzer target over every decoder of live-data replies: parameter replies
// with and without sub-index access (every simple type), the reversal of
// record data, process data in, scan, protocols-status and configuration
// replies, the reply routing, and the read-before-write merge of a record
// read from the reply. Built and run by scripts/fuzz, not by the tests.
//
// Input: byte 0 selects the type, the access kind and the character set;
// bytes 1..3 the bit length, the bit offset and the request length; the rest
// is the reply datagram.
#include "iolink/iodd_model.h"
#include "livedata/iolink_livedata.h"
#include "livedata/livedata_connection.h"

#include <QHostAddress>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    static const char *const charsets[] = {"UTF-8", "US-ASCII", "windows-1252", "UTF-16BE", "", "no-such-set"};
    static const QHostAddress device(QStringLiteral("127.0.0.1"));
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

    // routing by step
    static const int steps[] = {LD_Step::Status_Wait,
                                LD_Step::Scan_Wait,
                                LD_Step::RP_Wait,
                                LD_Step::RP_Next,
                                LD_Step::PS_Wait,
                                LD_Step::PW_Wait,
                                0,
                                4};
    w.Step = steps[data[2] % 8];
    w.Answer_Arrived = false;
    w.UDPS1UDPRead(datagram, device);
    return 0;
}
