#pragma once
// Reachability check of a converter by ICMP echo requests. The pinger is an
// interface so that tests can replace it; the built-in one uses an
// unprivileged ICMP datagram socket, else the system's ping program (started
// with an argument list).
#include <QByteArray>
#include <QString>

#include <functional>

class TPinger {
public:
    virtual ~TPinger() = default;
    // Sends one echo request to `host` (a dotted IPv4 address) and waits at
    // most timeout_ms for its reply. Returns the number of data bytes of the
    // reply (0 for a time-out or a reply without data), or -1 when the request
    // cannot be sent at all (not an address, no means to ping); `error` then
    // says why.
    virtual int Ping(const QString &host, const QByteArray &payload, int timeout_ms, QString *error) = 0;
};

// The pinger in use; Set_Pinger(nullptr) restores the built-in one.
TPinger &Current_Pinger();
void Set_Pinger(TPinger *pinger);

// Payload and timing of the update dialog's check.
extern const QByteArray Ping_Payload;       // "abcdefghijklmnopqrstuvwa"
constexpr int Ping_Request_Timeout_Ms = 400;
constexpr int Ping_Total_Ms = 5000;
constexpr int Ping_Replies_Needed = 2;

// Outcome of the last request: 0 none yet, 1 reply with data, 2 time-out or
// reply without data.
struct TPing_Outcome {
    bool answered = false; // the last request was answered with data
    int ping_res = 0;
    bool error = false;    // the pinger failed (not a usable address, ...)
    QString error_text;
};

// Sends requests until `replies_needed` are answered or more than total_ms
// have passed; answered when the last request got a reply with data. `pump`
// runs between requests (the dialog processes pending events there).
TPing_Outcome Send_Ping(const QString &host, const std::function<void()> &pump = {},
                        int total_ms = Ping_Total_Ms, int replies_needed = Ping_Replies_Needed);
