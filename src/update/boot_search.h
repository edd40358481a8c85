#pragma once
// The search for converters in boot mode. A converter of the IO-Link master
// family that sits in its boot loader announces itself with UDP datagrams
// (broadcasts) to port 2009: the ASCII text "BOOT_IMXRT", then free text in
// which the first "MAC=" is followed by its MAC address ("00:1A:2B:3C:4D:5E").
// The search only listens; it sends nothing of its own.
//
// The listener reads the announcements in the thread it lives in (the GUI
// thread of the search dialog): the list is touched by that thread only. Its
// socket is the system's own, so the search needs no network library.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

class QSocketNotifier;

constexpr quint16 Boot_Search_Default_Port = 2009;
// At most this many converters are listed; announcements from further
// senders are ignored while the search runs.
constexpr int Boot_Search_Max_Devices = 256;
// The row's ping: stop at the first reply, or after this long.
constexpr int Boot_Search_Ping_Total_Ms = 10000;
constexpr int Boot_Search_Ping_Replies = 1;

// The port the search listens on: the environment variable
// CONFIGURATOR_BOOT_SEARCH_PORT when it holds a port number 1..65535, else
// 2009.
quint16 Boot_Search_Port();

// Takes a datagram as an announcement: true when it is longer than 10 bytes
// and starts with "BOOT_IMXRT" (case-sensitive). `mac` then holds the 17
// characters after the first "MAC=" (fewer when the text ends earlier),
// trimmed of blanks, with every ":" turned into "-"; empty without "MAC=".
// The bytes are taken as characters one byte each.
bool Parse_Boot_Announcement(const QByteArray &datagram, QString *mac = nullptr);

// One converter heard.
struct TDevice {
    QString IPAdd;  // sender address of its announcement, dotted decimal
    QString MACAdd; // from the announcement, "-" between the bytes; may be empty
};

// The converters heard, in the order of their first announcement; one entry
// per sender address.
class TBoot_Device_List {
public:
    // True when an entry has exactly this address.
    bool FindIPAdd(const QString &IPAdd) const;
    // Takes a datagram from `sender`: true when it added an entry (an
    // announcement from an address not listed yet, while the list is not full).
    bool Take_Datagram(const QByteArray &datagram, const QString &sender);
    const QVector<TDevice> &Devices() const { return devices_; }
    int Count() const { return devices_.size(); }
    void Clear() { devices_.clear(); }

private:
    QVector<TDevice> devices_;
};

// Listens for announcements on a UDP port of every local IPv4 address.
class TBoot_Listener : public QObject {
    Q_OBJECT
public:
    explicit TBoot_Listener(QObject *parent = nullptr);
    ~TBoot_Listener() override;

    // Starts listening (the list is kept). False with the reason in `error`
    // when the port cannot be opened (another program holds it: the port is
    // never shared).
    bool Start(quint16 port, QString *error = nullptr);
    // Stops listening; the list stays until cleared.
    void Stop();
    bool Listening() const;

    TBoot_Device_List &List() { return list_; }
    const TBoot_Device_List &List() const { return list_; }

signals:
    // One or more entries were appended to the list.
    void Devices_Added();

private:
    void read_pending();

    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    TBoot_Device_List list_;
};
