// One live-data request at a time, and the cyclic process-data read.
#include "livedata/live_requests.h"

#include <QCoreApplication>
#include <QTimer>

// alive_ starts true and is shared with each running wait, so the wait can tell after processing
// events whether this object still exists.
TLive_Requests::TLive_Requests() : alive_(std::make_shared<bool>(true)) {}

TLive_Requests::~TLive_Requests()
{
    // Cancel first: a wait still in progress sees cancelled_ and, through its own copy of alive_,
    // that the owner is gone, and returns without touching the object.
    Cancel();
    Release_Sockets();
    *alive_ = false;
}

void TLive_Requests::Release_Sockets()
{
    // keeps_sockets_ pairs the release with the single keep made by the first request; a second
    // call releases nothing.
    if (keeps_sockets_)
        LiveData_Keep_Sockets(false);
    keeps_sockets_ = false;
}

std::unique_ptr<TIOLinkLiveData> TLive_Requests::New_Worker() const
{
    // Each request gets a fresh worker; a port of -1 leaves the worker's own port.
    auto w = std::make_unique<TIOLinkLiveData>();
    w->TimeOut = Worker_TimeOut;
    if (Device_Port >= 0)
        w->UDP_Port = Device_Port;
    if (Listen_Port >= 0)
        w->Listen_Port = Listen_Port;
    return w;
}

void TLive_Requests::Cancel()
{
    // Only a worker currently inside Run is stopped; outside a request this does nothing.
    if (!busy_ || !current_)
        return;
    cancelled_ = true;
    current_->Stop();
}

TLive_Requests::TOutcome TLive_Requests::Run(std::unique_ptr<TIOLinkLiveData> worker, int limit, bool show_busy,
                                             const std::function<void(TIOLinkLiveData &)> &results)
{
    // Refused before any state changes, so the request already waiting keeps its busy_, cancelled_
    // and current_.
    if (busy_)
        return Refused;
    busy_ = true;
    cancelled_ = false;
    if (show_busy && On_Busy)
        On_Busy(true);
    if (!keeps_sockets_) {
        LiveData_Keep_Sockets(true);
        keeps_sockets_ = true;
    }

    // The worker stays here while it runs (an event handled meanwhile cannot
    // release it) and goes into IOLinkLiveDataThread when it is done.
    current_ = worker.get();
    const std::shared_ptr<bool> alive = alive_;
    const std::function<void()> pump = Pump;
    // The budget in ms is limit times Pass_Ms, e.g. Limit_Status 201 * 50 = 10050 ms; qMax keeps a
    // negative limit at 0 and Pass_Ms at least 1.
    const bool finished = worker->Execute_Here(
            qint64(qMax(limit, 0)) * qMax(Pass_Ms, 1),
            [&] {
                if (pump)
                    pump();
                else
                    QCoreApplication::processEvents();
                // Checked after the events: *alive is read first, so cancelled_ of a destroyed
                // owner is never read.
                return *alive && !cancelled_;
            },
            Pump_Ms);
    // The worker is parked in the global before the alive check, so it outlives the request
    // whatever happens.
    IOLinkLiveDataThread = std::move(worker);
    if (!*alive)
        return Cancelled; // the owner went during the events: touch nothing
    TIOLinkLiveData &w = *IOLinkLiveDataThread;
    TOutcome outcome = Cancelled;
    // A cancelled request was already stopped by Cancel and reads no results; busy_ and the busy
    // display are still reset below.
    if (!cancelled_) {
        w.Stop();
        if (results)
            results(w);
        outcome = finished ? Finished : Timed_Out;
    }
    current_ = nullptr;
    busy_ = false;
    if (show_busy && On_Busy)
        On_Busy(false);
    return outcome;
}

TLive_Requests::TOutcome TLive_Requests::ReadProtocolsStatus(int channel, bool show_busy, TProtocols_Status &status)
{
    auto w = New_Worker();
    w->ReadProtocolsStatus(channel, IP_Address_Device);
    return Run(std::move(w), Limit_Status, show_busy, [&status](TIOLinkLiveData &d) {
        // Answered needs both the finished read and an arrived answer.
        status.Answered = d.FinishRead && d.Answer_Arrived;
        status.Field = d.Protocol_Field_Status;
        status.IIoT = d.Protocol_IIoT_Status;
    });
}

TLive_Requests::TOutcome TLive_Requests::ReadParameters(int channel, const std::vector<TMenuSetVar *> &list)
{
    auto w = New_Worker();
    w->ReadParams(channel, IP_Address_Device, list);
    return Run(std::move(w), Limit_Read_Params, true, {});
}

TLive_Requests::TOutcome TLive_Requests::WriteParameters(int channel, const std::vector<TMenuSetVar *> &list)
{
    auto w = New_Worker();
    w->WriteParams(channel, IP_Address_Device, list);
    return Run(std::move(w), Limit_Write_Params, true, {});
}

TLive_Requests::TOutcome TLive_Requests::ReadProcessData(int port_index, int BytePDIn, int BytePDOut, bool show_busy,
                                                         QByteArray &ProcessDataIn)
{
    auto w = New_Worker();
    w->ReadProcessData(port_index, IP_Address_Device, BytePDIn, BytePDOut);
    return Run(std::move(w), Limit_Read_PD, show_busy, [&ProcessDataIn](TIOLinkLiveData &d) {
        // The result is always exactly 32 bytes, e.g. 5 bytes read get 27 zero bytes appended and
        // anything past 32 is cut.
        QByteArray in = d.ProcessDataIn.left(32);
        in.append(QByteArray(32 - in.size(), '\0'));
        ProcessDataIn = in;
    });
}

TLive_Requests::TOutcome TLive_Requests::WriteProcessData(int port_index, const QByteArray &Data)
{
    auto w = New_Worker();
    w->WriteProcessData(port_index, IP_Address_Device, Data);
    return Run(std::move(w), Limit_Write_PD, false, {});
}

// ---------------------------------------------------------------- cyclic read

TLive_Cyclic::TLive_Cyclic(QTimer *timer, QObject *parent) : QObject(parent), TCyclic(timer)
{
    // A given timer is driven as it is; otherwise one is made, owned by this object.
    if (!TCyclic) {
        TCyclic = new QTimer(this);
        TCyclic->setObjectName(QStringLiteral("TCyclic"));
    }
    // Single shot: each tick re-arms the timer itself, so a slow tick cannot pile up timeouts.
    TCyclic->setSingleShot(true);
    TCyclic->setInterval(Interval_Ms);
    connect(TCyclic, &QTimer::timeout, this, &TLive_Cyclic::Tick);
}

void TLive_Cyclic::Set_Enabled(bool on)
{
    enabled_ = on;
    if (on)
        TCyclic->start(Interval_Ms);
    else
        TCyclic->stop();
}

void TLive_Cyclic::Reset()
{
    CounterTimer = 0;
    PendingTimerWrite = false;
}

void TLive_Cyclic::Tick()
{
    TCyclic->stop();
    // in_tick_ keeps a tick that arrives while On_Read or On_Write still runs from starting
    // anything.
    if (in_tick_ || (Busy && Busy())) {
        // A request waits: this tick starts nothing and the next one comes.
        if (enabled_)
            TCyclic->start(Interval_Ms);
        return;
    }
    in_tick_ = true;
    // Only ticks that run count, so with 50 ms ticks and Read_Every 10 a read comes about every
    // 500 ms while no request waits.
    if (++CounterTimer >= Read_Every) {
        CounterTimer = 0;
        if (On_Read)
            On_Read();
    }
    if (PendingTimerWrite) {
        // Cleared first: a write asked while this one waits goes out at the
        // next tick.
        PendingTimerWrite = false;
        if (On_Write)
            On_Write();
    }
    in_tick_ = false;
    // Re-armed only while enabled, so Set_Enabled(false) inside a callback ends the cycle.
    if (enabled_)
        TCyclic->start(Interval_Ms);
}
