/*
 * Works out the converter address and port count for the live-data connection dialog.
 * Propose_LiveData_Address picks the protocol from the ParGen document and reads that protocol's
 * four octets. LiveData_Address normalises four typed octets into one address.
 * Check_LiveData_Connection pings first and then runs Query_LiveData_Channels. That call replaces
 * the global IOLinkLiveDataThread worker, waits for its configuration reply and hands the reply
 * text to Configuration_Channels, which maps the hex code to 8, 4 or 0 ports.
 */
#include "livedata/livedata_connection.h"

#include "common/code_tables.h"
#include "common/ip_address.h"
#include "common/numbers.h"
#include "common/pinger.h"
#include "common/product_tables.h"
#include "livedata/iolink_livedata.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"

#include <QFileInfo>

bool Propose_LiveData_Address(const QString &pargen_file, int device_type, TOctets &octets)
{
    // This check runs before any parsing. `octets` is written only on the single true return, so
    // it stays untouched on every false return.
    if (pargen_file.isEmpty() || !QFileInfo::exists(pargen_file))
        return false;
    ParGen_Reader doc;
    if (!doc.Load(pargen_file) || !Is_Master_Family(device_type))
        return false;
    // Rows follow protocol codes 1 to 4 (row = code - 1); columns are the four octets in order.
    static const char *const stems[4][4] = {
            {PG::PROFINET_IP1, PG::PROFINET_IP2, PG::PROFINET_IP3, PG::PROFINET_IP4},
            {PG::EtherNetIP_IP1, PG::EtherNetIP_IP2, PG::EtherNetIP_IP3, PG::EtherNetIP_IP4},
            {PG::Modbus_TCP_Slave_IP1, PG::Modbus_TCP_Slave_IP2, PG::Modbus_TCP_Slave_IP3, PG::Modbus_TCP_Slave_IP4},
            {PG::Ethernet_IP1, PG::Ethernet_IP2, PG::Ethernet_IP3, PG::Ethernet_IP4},
    };
    static const char *const defaults[4] = {"192", "168", "2", "205"};
    const int code =
            Get_Fieldbus_Protocol_Code(doc.Text(QLatin1String(PG::Select_Protocol_Select_Protocol), QString()));
    if (code < 1 || code > 4)
        return false;
    // Each octet falls back to the default at the same position when its element is absent.
    for (int i = 0; i < 4; ++i)
        octets[size_t(i)] = doc.Text(QLatin1String(stems[code - 1][i]), QLatin1String(defaults[i]));
    return true;
}

QString LiveData_Address(const TOctets &octets)
{
    QString a, b, c, d;
    // The octets are joined with dots so Check_IP_Address validates them as one address and splits
    // them back into a..d.
    const QString typed =
            octets[0] + QLatin1Char('.') + octets[1] + QLatin1Char('.') + octets[2] + QLatin1Char('.') + octets[3];
    if (!Check_IP_Address(typed, a, b, c, d))
        return QString();
    QStringList parts;
    for (const QString *p : {&a, &b, &c, &d})
        parts << QString::number(Str_To_Int_Def(*p, 0));
    return parts.join(QLatin1Char('.'));
}

int Configuration_Channels(const QString &ReadConfStr)
{
    if (ReadConfStr.isEmpty())
        return 0;
    const qsizetype p = ReadConfStr.indexOf(QLatin1String("CONFIGURATION="));
    // Without the marker, reading starts at index 13; with it, reading starts just after its 14
    // characters. For example, "CONFIGURATION=00001234" reads "00001234" as 0x1234.
    const qsizetype from = p < 0 ? 13 : p + 14;
    // The "0x" prefix makes the read hexadecimal. The -1 default marks an unreadable code, which
    // returns 0 instead of matching a model.
    const int code = Str_To_Int_Def(QStringLiteral("0x") + ReadConfStr.mid(from, 8).trimmed(), -1);
    if (code < 0)
        return 0;
    // The -2 default keeps a model with an unreadable identifier from matching, since code is at
    // least 0 here.
    auto model = [](int index) { return Str_To_Int_Def(Get_PROFINET_DeviceID_Master(index), -2); };
    for (int index : {0, 1, 4, 5})
        if (code == model(index))
            return 8;
    for (int index : {2, 3, 6, 7})
        if (code == model(index))
            return 4;
    return 0;
}

int Query_LiveData_Channels(const QString &address)
{
    // Assigning a new worker destroys any previous one. The fields are reset before start() so
    // Wait_Finish sees an empty reply and a cleared finish flag.
    IOLinkLiveDataThread = std::make_unique<TIOLinkLiveData>();
    TIOLinkLiveData &w = *IOLinkLiveDataThread;
    w.TaskIndex = 0;
    w.ReadConfStr.clear();
    w.FinishRead = false;
    w.IPAddress = address;
    w.start();
    // This blocks for at most 51 × 50 = 2550 ms.
    w.Wait_Finish(Status_Wait_Rounds, Status_Wait_Ms);
    w.Stop(); // a reply that comes later changes nothing
    return Configuration_Channels(w.ReadConfStr);
}

int Check_LiveData_Connection(const QString &address, const std::function<void()> &pump)
{
    // A ping with no answer returns 0 without starting a worker.
    if (!Send_Ping(address, pump).answered)
        return 0;
    return Query_LiveData_Channels(address);
}
