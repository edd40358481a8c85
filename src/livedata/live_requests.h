#pragma once
// The live view's device requests and its cyclic process-data read, without
// widgets.
//
// TLive_Requests runs one request at a time: it makes a new worker and runs
// its task in the GUI thread (no thread of its own: the worker waits on its
// sockets for the replies, and the GUI processes its events at least every
// Pump_Ms meanwhile) until the task ends or the operation's budget (a number
// of 50 ms passes) runs out; then it reads the results and stores the
// worker in IOLinkLiveDataThread. The sockets stay open between requests
// until Release_Sockets() or the object goes. While a request waits, every
// further request is refused at once (Refused): a click or a timer tick
// handled inside the wait starts nothing. Cancel() ends the request in
// progress from inside the wait: the worker touches nothing it was given
// after Cancel returns, so the parameter list may be freed right after, and
// the waiting operation returns Cancelled without reading anything.
//
// TLive_Cyclic is the cyclic read: a 50 ms single-shot timer (TCyclic)
// whose every tenth tick reads process data in, and whose next tick after a
// write request writes process data out.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "livedata/iolink_livedata.h"
#include "livedata/live_values.h"

class QTimer;
class TMenuSetVar;

class TLive_Requests {
public:
    enum TOutcome {
        Finished,  // the worker ended its task
        Timed_Out, // the budget ran out first: results are what the worker holds
        Refused,   // another request was waiting: nothing was started
        Cancelled  // Cancel() ended it: nothing was read
    };

    // Budgets in passes of Pass_Ms.
    static constexpr int Limit_Status = 201;
    static constexpr int Limit_Read_Params = 2001;
    static constexpr int Limit_Write_Params = 601;
    static constexpr int Limit_Read_PD = 401;
    static constexpr int Limit_Write_PD = 201;

    // The GUI's events are handled at least this often while a request
    // waits.
    static constexpr int Pump_Ms = 10;

    TLive_Requests();
    // Ends a request still waiting and releases the sockets.
    ~TLive_Requests();
    TLive_Requests(const TLive_Requests &) = delete;
    TLive_Requests &operator=(const TLive_Requests &) = delete;

    // The converter's address, four octets joined by ".".
    QString IP_Address_Device;
    // Shows (true) or hides (false) the busy state around the requests that
    // show it.
    std::function<void(bool busy)> On_Busy;
    // Lets the GUI process its pending events during a wait (by default
    // QCoreApplication::processEvents).
    std::function<void()> Pump;
    // One pass of a budget in ms; the workers' reply time-out; the converter's
    // port and the workers' listen port (-1: the settings'). Tests shorten and
    // point them.
    int Pass_Ms = 50;
    int Worker_TimeOut = LD_TimeOut;
    int Device_Port = -1;
    int Listen_Port = -1;

    bool Busy() const { return busy_; }

    // Channel numbers count from 1; process-data requests take the port index
    // counted from 0.
    TOutcome ReadProtocolsStatus(int channel, bool show_busy, TProtocols_Status &status);
    TOutcome ReadParameters(int channel, const std::vector<TMenuSetVar *> &list);
    TOutcome WriteParameters(int channel, const std::vector<TMenuSetVar *> &list);
    // ProcessDataIn gets the 32 bytes the worker holds (zero when nothing was
    // read), also after a time-out.
    TOutcome ReadProcessData(int port_index, int BytePDIn, int BytePDOut, bool show_busy, QByteArray &ProcessDataIn);
    TOutcome WriteProcessData(int port_index, const QByteArray &Data);

    // Ends the request in progress (nothing when none waits).
    void Cancel();
    // Lets the sockets kept since the first request close (the view closes).
    void Release_Sockets();

private:
    std::unique_ptr<TIOLinkLiveData> New_Worker() const;
    TOutcome Run(std::unique_ptr<TIOLinkLiveData> worker, int limit, bool show_busy,
                 const std::function<void(TIOLinkLiveData &)> &results);

    bool busy_ = false;
    bool cancelled_ = false;
    bool keeps_sockets_ = false;
    TIOLinkLiveData *current_ = nullptr;
    // Cleared when the object goes, so that a wait whose owner was destroyed
    // by an event it processed touches nothing of it.
    std::shared_ptr<bool> alive_;
};

class TLive_Cyclic : public QObject {
    Q_OBJECT
public:
    static constexpr int Interval_Ms = 50;
    static constexpr int Read_Every = 10;

    // Drives `timer` (made single shot, 50 ms), or a timer of its own named
    // "TCyclic" when none is given.
    explicit TLive_Cyclic(QTimer *timer = nullptr, QObject *parent = nullptr);

    // The timer.
    QTimer *TCyclic = nullptr;
    // Ticks since the last read; a process-data write waits for the next tick.
    int CounterTimer = 0;
    bool PendingTimerWrite = false;

    // Reads the sizes and process data in and shows them.
    std::function<void()> On_Read;
    // Asks about an active bus, checks, packs and writes process data out.
    std::function<void()> On_Write;
    // True while a request waits: a tick then does nothing but come again.
    std::function<bool()> Busy;

    // Cyclic read on (timer started) or off (stopped).
    void Set_Enabled(bool on);
    bool Enabled() const { return enabled_; }
    // A write at the next tick.
    void Request_Write() { PendingTimerWrite = true; }
    // CounterTimer 0, no write waiting.
    void Reset();

    // One tick (TCyclicTimer).
    void Tick();

private:
    bool enabled_ = false;
    bool in_tick_ = false;
};
