#pragma once
// The HTTPS client and the host-name lookup live in a module of their own
// (src/net, libconfigurator_net.so beside the program), loaded when one of
// them is first needed: the program starts without the network library and
// the libraries it brings (Kerberos, proxy detection). This header is the
// whole of what the program and the module share: plain types of Qt Core.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// What a reply's head said.
struct THttp_Headers {
    bool has_status = false; // the server answered with a status line
    int status = 0;
    QString reason_phrase;
    qint64 content_length = -1; // -1: no length announced
    bool chunked = false;       // sent in chunks (Transfer-Encoding: chunked)
};

// Where a reply goes as it arrives. Either call returns false to stop the
// transfer (nothing more is delivered then).
class THttp_Sink {
public:
    virtual ~THttp_Sink() = default;
    // Each time the reply's head is known or changes.
    virtual bool Headers(const THttp_Headers &headers) = 0;
    virtual bool Data(const QByteArray &bytes) = 0;
};

// One GET over HTTPS: the certificate and the host name verified, TLS 1.2
// or later, the system's CAs trusted plus the extra CA file when one is
// given; no proxy, no redirects followed, no cookies.
struct THttp_Request {
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers; // extra request headers
    QString extra_ca_file;                        // PEM file; empty for none
    int idle_timeout_ms = 30000;                  // no byte for this long ends it
    int deadline_ms = 30000;                      // it is stopped after this long
    bool hold_user_input = false;                 // user input waits meanwhile
};

struct THttp_Outcome {
    enum Kind {
        Done,         // the transfer ended well (the status may still be an error)
        Stopped,      // the sink stopped it
        Deadline,     // stopped at the deadline
        Idle_Timeout, // no byte came for the idle time
        Tls_Failed,   // the secure connection failed (certificate, host name, ...)
        Failed,       // anything else: no connection, host not found, broken transfer
    };
    Kind kind = Failed;
    THttp_Headers headers; // as far as they came
    QString error;         // the network library's reason (Tls_Failed, Failed)
};

class TNet_Transport {
public:
    // Runs the request to its end, blocking (events are handled meanwhile).
    virtual THttp_Outcome Http_Get(const THttp_Request &request, THttp_Sink &sink) = 0;
    // The IPv4 address of `host` in dotted decimal: the address itself when
    // it is one, else the first IPv4 address the name resolves to within
    // timeout_ms; empty when there is none (also for an IPv6 address).
    virtual QString IPv4_Of(const QString &host, int timeout_ms) = 0;

protected:
    ~TNet_Transport() = default;
};

// The name the module gives its transport under (extern "C").
#define CONFIGURATOR_NET_ENTRY "configurator_net_transport"

// The network module's transport, loaded on the first call (a program that
// links the module, as the tests do, uses it as linked). Null with the
// reason in `error` when the module cannot be loaded.
TNet_Transport *Net_Transport(QString *error = nullptr);

// The module's file: libconfigurator_net.so in the program's folder.
QString Net_Module_Path();

// Loads the transport from the module file `path` (Net_Transport's way).
TNet_Transport *Load_Net_Transport(const QString &path, QString *error);
