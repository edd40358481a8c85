// The live-data worker: its sockets, the reply routing and the step machines
// of the seven tasks.
#include "livedata/iolink_livedata.h"

#include "common/ipv4_address.h"
#include "common/udp_port.h"
#include "iolink/iodd_model.h"
#include "livedata/livedata_text.h"

#include <chrono>
#include <mutex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

std::unique_ptr<TIOLinkLiveData> IOLinkLiveDataThread;

namespace {

int env_port(const char *name, int def, int lowest)
{
    const QByteArray v = qgetenv(name).trimmed();
    if (v.isEmpty())
        return def;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n >= lowest && n <= 65535 ? n : def;
}

// Characters 0..32 removed from both ends.
QString trim_controls(const QString &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from).unicode() <= 32)
        ++from;
    while (to > from && s.at(to - 1).unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

// How long one wait on the sockets of a worker thread may last, so that Exit
// is seen soon.
constexpr int Wait_Slice_Ms = 10;

qint64 now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The receive buffer: a longer datagram is no reply (none is that long).
constexpr int Receive_Buffer = 8192;

} // namespace

// The sockets of a task: [0] sends and gets the replies to its port, [1]
// listens on the listen port (-1 when none); both watched by one epoll set.
struct TLiveData_Link {
    int fds[2] = {-1, -1};
    int epoll_fd = -1;
    int listen_port = 0;

    TLiveData_Link() = default;
    TLiveData_Link(const TLiveData_Link &) = delete;
    TLiveData_Link &operator=(const TLiveData_Link &) = delete;
    ~TLiveData_Link() { Close(); }

    bool Open(int port)
    {
        listen_port = port;
        fds[0] = Open_UDP_Port(0);
        if (fds[0] < 0 || (port > 0 && (fds[1] = Open_UDP_Port(quint16(port))) < 0))
            return false;
        epoll_fd = ::epoll_create1(EPOLL_CLOEXEC);
        if (epoll_fd < 0)
            return false;
        for (int fd : fds) {
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.fd = fd;
            if (fd >= 0 && ::epoll_ctl(epoll_fd, EPOLL_CTL_ADD, fd, &e) < 0)
                return false;
        }
        return true;
    }

    void Close()
    {
        for (int *fd : {&fds[0], &fds[1], &epoll_fd}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    // Waits up to `ms` for datagrams; the sockets that hold some go to
    // `ready` (at most two). Returns their count.
    int Wait(int ms, int ready[2]) const
    {
        epoll_event e[2];
        const int n = ::epoll_wait(epoll_fd, e, 2, ms);
        for (int i = 0; i < n; ++i)
            ready[i] = e[i].data.fd;
        return qMax(n, 0);
    }

    // Drops the datagrams queued (at most Drain_Max of each socket, so that
    // a flood cannot hold the task here).
    void Drain() const
    {
        int ready[2];
        const int n = Wait(0, ready);
        char buf[64];
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < Drain_Max && ::recv(ready[i], buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC) >= 0; ++k) {
            }
    }
    static constexpr int Drain_Max = 4096;
};

namespace {

// The kept sockets: open while someone keeps them, used by one task at a
// time.
std::mutex link_mutex;
std::unique_ptr<TLiveData_Link> kept_link; // guarded by link_mutex
int link_keeps = 0;                        // guarded by link_mutex
bool kept_link_busy = false;               // guarded by link_mutex

// The kept sockets for `listen_port` when they are free (kept true), else
// sockets of the task's own; null when they cannot be opened.
TLiveData_Link *borrow_link(int listen_port, bool &kept)
{
    {
        const std::lock_guard<std::mutex> lock(link_mutex);
        if (link_keeps > 0 && !kept_link_busy) {
            if (!kept_link || kept_link->listen_port != listen_port) {
                kept_link.reset(); // the listen port changed: the old ones go first
                auto l = std::make_unique<TLiveData_Link>();
                if (!l->Open(listen_port))
                    return nullptr;
                kept_link = std::move(l);
            }
            kept_link_busy = true;
            kept = true;
            return kept_link.get();
        }
    }
    kept = false;
    auto l = std::make_unique<TLiveData_Link>();
    return l->Open(listen_port) ? l.release() : nullptr;
}

void give_back_link(TLiveData_Link *link, bool kept)
{
    if (!kept) {
        delete link;
        return;
    }
    const std::lock_guard<std::mutex> lock(link_mutex);
    kept_link_busy = false;
    if (link_keeps == 0)
        kept_link.reset();
}

} // namespace

void LiveData_Keep_Sockets(bool keep)
{
    const std::lock_guard<std::mutex> lock(link_mutex);
    link_keeps = qMax(0, link_keeps + (keep ? 1 : -1));
    if (link_keeps == 0 && !kept_link_busy)
        kept_link.reset();
}

int LiveData_Device_Port() { return env_port("CONFIGURATOR_LIVEDATA_PORT", LD_UDP_Port, 1); }

int LiveData_Listen_Port() { return env_port("CONFIGURATOR_LIVEDATA_LISTEN_PORT", LD_UDP_Port, 0); }

TIOLinkLiveData::TIOLinkLiveData() : UDP_Port(LiveData_Device_Port()), Listen_Port(LiveData_Listen_Port()) {}

TIOLinkLiveData::~TIOLinkLiveData() { Stop(); }

void TIOLinkLiveData::Stop()
{
    Exit = true;
    wait();
}

bool TIOLinkLiveData::Wait_Finish(int rounds, int sleep_ms) const
{
    for (int i = 0; i < rounds && !FinishRead; ++i)
        QThread::msleep(sleep_ms);
    return FinishRead;
}

TVenDevId TIOLinkLiveData::Scan_Result(int port) const
{
    return port >= 1 && port <= 8 ? Channels_VenDevId[port - 1] : TVenDevId();
}

// ---------------------------------------------------------------- setters

void TIOLinkLiveData::InitScan(int StartChannel, int NumChannels, const QString &IP_Address_Device)
{
    TaskIndex = 1;
    FinishRead = false;
    IPAddress = IP_Address_Device;
    Start_Channel = StartChannel;
    Num_Channels = NumChannels;
    ReadConfStr.clear();
    Step = LD_Step::Scan_Start;
}

void TIOLinkLiveData::ReadParams(int NumChannel, const QString &IP_Address_Device,
                                 const std::vector<TMenuSetVar *> &ParList)
{
    TaskIndex = 2;
    FinishRead = false;
    IPAddress = IP_Address_Device;
    IndexChannel = NumChannel;
    ParamsList = ParList;
    IndexParam = 0;
    Step = LD_Step::RP_Next;
}

void TIOLinkLiveData::ReadProcessData(int NumChannel, const QString &IP_Address_Device, int BytePDIn, int BytePDOut)
{
    TaskIndex = 3;
    FinishRead = false;
    IPAddress = IP_Address_Device;
    IndexChannel = NumChannel;
    PD_NumByteIn = BytePDIn;
    PD_NumByteOut = BytePDOut;
    Step = LD_Step::PD_Start;
}

void TIOLinkLiveData::WriteParams(int NumChannel, const QString &IP_Address_Device,
                                  const std::vector<TMenuSetVar *> &ParList)
{
    TaskIndex = 4;
    FinishRead = false;
    IPAddress = IP_Address_Device;
    IndexChannel = NumChannel;
    ParamsList = ParList;
    IndexParam = 0;
    Step = LD_Step::WP_Next;
}

void TIOLinkLiveData::ReadProtocolsStatus(int NumChannel, const QString &IP_Address_Device)
{
    TaskIndex = 5;
    FinishRead = false;
    IPAddress = IP_Address_Device;
    IndexChannel = NumChannel;
    Step = LD_Step::PS_Start;
}

void TIOLinkLiveData::WriteProcessData(int NumChannel, const QString &IP_Address_Device, const QByteArray &Data)
{
    TaskIndex = 6;
    FinishRead = false;
    IPAddress = IP_Address_Device;
    IndexChannel = NumChannel;
    PD_NumByteOut = int(Data.size());
    PC_Out_Data = QString::fromLatin1(Data.toHex().toUpper());
    Step = LD_Step::PW_Start;
}

// ---------------------------------------------------------------- time

quint32 TIOLinkLiveData::Tick_Count()
{
    using namespace std::chrono;
    return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool TIOLinkLiveData::CheckTimeOut(quint32 Start, quint32 Now, int TimeOut_Ms)
{
    if (Now >= Start)
        return Now - Start > quint32(TimeOut_Ms);
    return Now > quint32(TimeOut_Ms); // the counter wrapped since the send
}

bool TIOLinkLiveData::CheckTimeOut() const { return CheckTimeOut(StartMessageTick, Tick_Count(), TimeOut); }

// ---------------------------------------------------------------- sockets

void TIOLinkLiveData::UDPS1UDPRead(const QByteArray &Datagram, quint32 Sender)
{
    Route(Datagram.constData(), Datagram.size(), Sender);
}

void TIOLinkLiveData::Route(const char *data, qsizetype size, quint32 Sender)
{
    quint32 device = device_ip_;
    if (!device_set_ && !Parse_IPv4_Address(IPAddress, &device))
        return;
    if (Sender != device)
        return; // not from the device: dropped
    if (!Waiting())
        return; // no request pending: dropped
    if (!Reply_Fits(QByteArrayView(data, size)))
        return; // no answer to the pending request: as if it had not come
    (Step == LD_Step::Status_Wait ? ReadConfStr : Answer_Scan_Str) = QString::fromLatin1(data, size);
    Answer_Arrived = true;
    answered_ = true;
}

bool TIOLinkLiveData::Waiting() const
{
    switch (Step) {
    case LD_Step::Status_Wait:
    case LD_Step::Scan_Wait:
    case LD_Step::RP_Wait:
    case LD_Step::PD_Wait:
    case LD_Step::WP_Wait:
    case LD_Step::WP_Read_Wait:
    case LD_Step::WP_Record_Wait:
    case LD_Step::PS_Wait:
    case LD_Step::PW_Wait: return true;
    default: return false;
    }
}

void TIOLinkLiveData::Send(int wait_step, QByteArrayView command)
{
    Answer_Arrived = false;
    Step = wait_step;
    if (sockets_ok_) {
        // What came in since the last wait that found no answer answers
        // nothing pending; after an answer nothing else was waited for.
        if (!answered_)
            link_->Drain();
        answered_ = false;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(quint16(UDP_Port));
        to.sin_addr.s_addr = htonl(device_ip_);
        // A datagram that cannot be sent is a request without reply.
        (void)::sendto(link_->fds[0], command.data(), size_t(command.size()), 0, reinterpret_cast<sockaddr *>(&to),
                       sizeof to);
    }
    StartMessageTick = Tick_Count();
}

TIOLinkLiveData::Wait_Outcome TIOLinkLiveData::Wait_Reply()
{
    if (!Answer_Arrived && sockets_ok_) {
        const qint64 elapsed = qint64(quint32(Tick_Count() - StartMessageTick));
        const int wait_ms = int(qBound(qint64(0), qint64(TimeOut) - elapsed + 1, qint64(qMax(wait_limit_ms_, 0))));
        int ready[2];
        const int n = link_->Wait(wait_ms, ready);
        // One datagram of each socket that holds some: the rest are still
        // there at the next wait, which then returns at once.
        char buf[Receive_Buffer];
        for (int i = 0; i < n && !Answer_Arrived; ++i) {
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t got = ::recvfrom(ready[i], buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC,
                                           reinterpret_cast<sockaddr *>(&from), &len);
            // nothing queued after all, the error report of an earlier send,
            // or a datagram longer than any reply: none is an answer
            if (got >= 0 && got <= qint64(sizeof buf) && from.sin_family == AF_INET)
                Route(buf, qsizetype(got), ntohl(from.sin_addr.s_addr));
        }
    }
    if (Answer_Arrived)
        return Arrived;
    if (!sockets_ok_)
        return Give_Up; // nothing can be sent or received: unanswered at once
    if (!CheckTimeOut())
        return Pending;
    if (CountErrorTimeOut <= LD_Max_Retry)
        ++CountErrorTimeOut;
    return CountErrorTimeOut <= LD_Max_Retry ? Resend : Give_Up;
}

void TIOLinkLiveData::Begin_Task()
{
    ProcessDataIn = QByteArray(32, '\0');
    WritePendingPD = false;
    WritePendingVars = false;
    Protocol_Field_Status = false;
    Protocol_IIoT_Status = false;
    Open_Sockets();
}

void TIOLinkLiveData::End_Task() { Close_Sockets(); }

void TIOLinkLiveData::Task_Step()
{
    switch (TaskIndex) {
    case 0: DoReadStatus(); break;
    case 1: DoScan(); break;
    case 2: DoReadParams(); break;
    case 3: DoReadProcessData(); break;
    case 4: DoWriteParams(); break;
    case 5: DoReadProtocolsStatus(); break;
    case 6: DoWriteProcessData(); break;
    default: FinishRead = true; break; // the legacy cyclic task is not offered
    }
}

void TIOLinkLiveData::run()
{
    Begin_Task();
    wait_limit_ms_ = Wait_Slice_Ms;
    while (!Exit) {
        Task_Step();
        if (FinishRead)
            QThread::msleep(1);
    }
    End_Task();
}

bool TIOLinkLiveData::Execute_Here(qint64 budget_ms, const std::function<bool()> &pump, int pump_ms)
{
    const qint64 start = now_ms();
    qint64 next_pump = start + pump_ms;
    Begin_Task();
    while (!FinishRead && !Exit) {
        const qint64 now = now_ms();
        if (now - start >= budget_ms)
            break;
        if (now >= next_pump) {
            if (pump && !pump()) {
                // The caller is gone or ended the request: nothing of the
                // task is touched any more.
                End_Task();
                return false;
            }
            next_pump = now_ms() + pump_ms;
            continue;
        }
        wait_limit_ms_ = int(qMin(next_pump, start + budget_ms) - now);
        // The steps that only move on (to the next entry, to a send) run
        // without a look at the clock, up to the next wait.
        int moves = 0;
        do {
            Task_Step();
        } while (!FinishRead && !Exit && !Waiting() && ++moves < 16);
    }
    End_Task();
    return FinishRead;
}

bool TIOLinkLiveData::Open_Sockets()
{
    device_set_ = Parse_IPv4_Address(IPAddress, &device_ip_);
    sockets_ok_ = false;
    answered_ = false;
    if (!device_set_)
        return false;
    link_ = borrow_link(Listen_Port, link_kept_);
    sockets_ok_ = link_ != nullptr;
    return sockets_ok_;
}

void TIOLinkLiveData::Close_Sockets()
{
    if (link_)
        give_back_link(link_, link_kept_);
    link_ = nullptr;
    sockets_ok_ = false;
}

// ---------------------------------------------------------------- tasks

void TIOLinkLiveData::DoReadStatus()
{
    using namespace LD_Step;
    switch (Step) {
    case Status_Send: Send(Status_Wait, "READSTATU0"); break;
    case Status_Wait:
        switch (Wait_Reply()) {
        case Arrived: FinishRead = true; break;
        case Resend: Step = Status_Send; break;
        case Give_Up:
            // No further sends; a late reply still ends the task. Without
            // sockets nothing can come: the task ends unanswered.
            if (!sockets_ok_)
                FinishRead = true;
            break;
        case Pending: break;
        }
        break;
    default: Step = Status_Send; break;
    }
}

void TIOLinkLiveData::ResetVenDevId()
{
    for (TVenDevId &e : Channels_VenDevId) {
        e.VendorID = -1;
        e.DeviceID = -1;
    }
}

void TIOLinkLiveData::Set_Port_Result(int port, bool found, int vendor, int device)
{
    if (port < 1 || port > 8)
        return;
    Channels_VenDevId[port - 1] = TVenDevId{found, vendor, device};
}

void TIOLinkLiveData::DoScan()
{
    using namespace LD_Step;
    switch (Step) {
    case Scan_Start:
        IndexScanChannel = Start_Channel;
        ResetVenDevId();
        CountErrorTimeOut = 0;
        Step = Scan_Send;
        break;
    case Scan_Send: Send(Scan_Wait, Param_Command_Text(LD_Param_Read, IndexScanChannel, 0, 0, 16).View()); break;
    case Scan_Wait:
        switch (Wait_Reply()) {
        case Arrived: {
            int vendor = -1, device = -1;
            if (Decode_Scan_Reply(Answer_Scan_Str, IndexScanChannel, vendor, device)) {
                Set_Port_Result(IndexScanChannel, true, vendor, device);
                Step = Scan_Next;
            } else {
                Step = Scan_None;
            }
            break;
        }
        case Resend: Step = Scan_Send; break;
        case Give_Up: Step = Scan_None; break;
        case Pending: break;
        }
        break;
    case Scan_None:
        Set_Port_Result(IndexScanChannel, false, -1, -1);
        Step = Scan_Next;
        break;
    case Scan_Next:
        ++IndexScanChannel;
        Step = IndexScanChannel < Start_Channel + Num_Channels ? Scan_Send : Scan_End;
        break;
    case Scan_End: FinishRead = true; break;
    default: Step = Scan_Start; break;
    }
}

void TIOLinkLiveData::DoReadParams()
{
    using namespace LD_Step;
    TMenuSetVar *E = IndexParam < int(ParamsList.size()) ? ParamsList[size_t(IndexParam)] : nullptr;
    switch (Step) {
    case RP_Next: Step = IndexParam < int(ParamsList.size()) ? RP_Send : RP_End; break;
    case RP_Send:
        if (!E || !E->RealVar) { // nothing to ask: the entry keeps its value
            ++IndexParam;
            Step = RP_Next;
            break;
        }
        Param_Read_Request(*E, ParamReqLen, ParamReqSub, ParamReqLen);
        Send(RP_Wait,
             Param_Command_Text(LD_Param_Read, IndexChannel, E->RealVar->Index, ParamReqSub, ParamReqLen).View());
        break;
    case RP_Wait:
        switch (Wait_Reply()) {
        case Arrived: // a reply of the entry's prefix (Reply_Fits)
            Decode_Param_Reply(*E, Answer_Scan_Str, ParamReqLen);
            ++IndexParam;
            Step = RP_Next;
            break;
        case Resend: Step = RP_Send; break;
        case Give_Up:
            ++IndexParam;
            Step = RP_Next;
            break;
        case Pending: break;
        }
        break;
    case RP_End: FinishRead = true; break;
    default: Step = RP_Next; break;
    }
}

void TIOLinkLiveData::DoReadProcessData()
{
    using namespace LD_Step;
    const int after_in = PD_NumByteOut > 0 ? PD_Out : PD_End;
    switch (Step) {
    case PD_Start: Step = PD_NumByteIn > 0 ? PD_Send : after_in; break;
    case PD_Send: Send(PD_Wait, PD_Command_Text(LD_PD_Read, IndexChannel, 0, PD_NumByteIn).View()); break;
    case PD_Wait:
        switch (Wait_Reply()) {
        case Arrived: // a reply of the request's prefix (Reply_Fits)
            HexToProcessDataIn(trim_controls(Answer_Scan_Str.mid(12)));
            Step = PD_End;
            break;
        case Resend: Step = PD_Send; break;
        case Give_Up: Step = after_in; break;
        case Pending: break;
        }
        break;
    case PD_Out:
    case PD_Out_Wait: Step = PD_End; break; // process data out are not read
    case PD_End: FinishRead = true; break;
    default: break;
    }
}

void TIOLinkLiveData::DoWriteParams()
{
    using namespace LD_Step;
    TMenuSetVar *E = IndexParam < int(ParamsList.size()) ? ParamsList[size_t(IndexParam)] : nullptr;
    auto next_entry = [this] {
        ++IndexParam;
        Step = WP_Next;
    };
    switch (Step) {
    case WP_Next: Step = IndexParam < int(ParamsList.size()) ? WP_Send : WP_End; break;
    case WP_Send: {
        if (!E || !E->RealVar || !E->WriteVar) {
            next_entry();
            break;
        }
        if (!E->SubIndexAccessSup) {
            Step = WP_Read;
            break;
        }
        QString data;
        if (!Param_Write_Request(*E, ParamReqLen, ParamReqSub, ParamReqLen, data)) {
            next_entry(); // the value cannot be encoded: nothing is sent
            break;
        }
        Send(WP_Wait, ParamCommand(QLatin1String(LD_Param_Write), IndexChannel, E->RealVar->Index, ParamReqSub,
                                   ParamReqLen, data)
                              .toLatin1());
        break;
    }
    case WP_Wait:
        switch (Wait_Reply()) {
        case Arrived:
        case Give_Up: next_entry(); break;
        case Resend: Step = WP_Send; break;
        case Pending: break;
        }
        break;
    case WP_Read:
        ParamReqSub = 0;
        ParamReqLen = E->SubIndexAccessSupLen;
        Send(WP_Read_Wait, Param_Command_Text(LD_Param_Read, IndexChannel, E->RealVar->Index, 0, ParamReqLen).View());
        break;
    case WP_Read_Wait:
        switch (Wait_Reply()) {
        case Arrived: {                                   // a reply of the record's prefix (Reply_Fits)
            const QString data = Answer_Scan_Str.mid(17); // from character 18
            if (data.size() > 1) {
                RBWnumByte = HexToBytesRev(data, RBWBytes);
                Step = WP_Record;
            } else {
                next_entry(); // the record is not known: the entry is not written
            }
            break;
        }
        case Resend: Step = WP_Read; break;
        case Give_Up: next_entry(); break;
        case Pending: break;
        }
        break;
    case WP_Record:
        if (!E->WriteVar || !Merge_Write_Value(*E)) {
            next_entry();
            break;
        }
        Send(WP_Record_Wait, ParamCommand(QLatin1String(LD_Param_Write), IndexChannel, E->RealVar->Index, 0,
                                          E->SubIndexAccessSupLen, Record_Data())
                                     .toLatin1());
        break;
    case WP_Record_Wait:
        switch (Wait_Reply()) {
        case Arrived:
        case Give_Up: next_entry(); break;
        case Resend: Step = WP_Record; break; // merged again into the same record
        case Pending: break;
        }
        break;
    case WP_End: FinishRead = true; break;
    default: Step = WP_Next; break;
    }
}

void TIOLinkLiveData::DoReadProtocolsStatus()
{
    using namespace LD_Step;
    switch (Step) {
    case PS_Start:
        CountErrorTimeOut = 0;
        Step = PS_Send;
        break;
    case PS_Send: Send(PS_Wait, "READ_PROTOCOLS_STATUS"); break;
    case PS_Wait:
        switch (Wait_Reply()) {
        case Arrived:
            Decode_Protocols_Status(Answer_Scan_Str, Protocol_Field_Status, Protocol_IIoT_Status);
            Step = PS_End;
            break;
        case Resend: Step = PS_Send; break;
        case Give_Up: Step = PS_End; break;
        case Pending: break;
        }
        break;
    case PS_End: FinishRead = true; break;
    default: Step = PS_Start; break;
    }
}

void TIOLinkLiveData::DoWriteProcessData()
{
    using namespace LD_Step;
    switch (Step) {
    case PW_Start: Step = PW_Send; break;
    case PW_Send:
        Send(PW_Wait,
             (PDCommand(QLatin1String(LD_PD_Write), IndexChannel, 0, PD_NumByteOut) + QLatin1Char('.') + PC_Out_Data)
                     .toLatin1());
        break;
    case PW_Wait:
        switch (Wait_Reply()) {
        case Arrived:
        case Give_Up: Step = PW_End; break;
        case Resend: Step = PW_Send; break;
        case Pending: break;
        }
        break;
    case PW_End: FinishRead = true; break;
    default: Step = PW_Start; break;
    }
}
