#pragma once
// A small HTTPS server on 127.0.0.1 for tests of the maker's web server
// requests. Its certificates are made at run time with the openssl tool:
// one for 127.0.0.1 and one for another host name (to see host-name checks
// fail). Point the program at it with use_as_maker_server().
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>
#include <QTemporaryDir>
#include <memory>

#include "app/update_check.h"
#include "common/maker_server.h"

class HttpsTestServer : public QTcpServer {
public:
    // Script for one answer; answer() checks the flags in a fixed order (hang, then trickle_ms,
    // then chunked, then truncate_at), so a flag later in that order has no effect once an earlier
    // one is set.
    struct Response {
        int status = 200;
        QByteArray body;
        bool chunked = false;   // chunked transfer encoding
        bool no_length = false; // no Content-Length, end by closing
        // The head still announces the full body size, so the client sees the connection close
        // before the announced length arrives.
        int truncate_at = -1;   // close after this many body bytes
        bool hang = false;      // never answer
        int trickle_ms = 0;     // send the body one byte every trickle_ms
    };
    // Only the head is kept; any body bytes the client sends are dropped with the buffer.
    struct Request {
        QByteArray method;
        QByteArray target;
        // Lower-cased so tests can look up e.g. "host" whatever case the client sent; a repeated
        // header name keeps only its last value, because QHash::insert replaces.
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    // Certificate files made once per test program.
    struct Certs {
        QTemporaryDir dir;
        QString good_cert, good_key, wrong_cert, wrong_key;
        bool ok = false;
    };
    // Function-local static, so the two openssl runs happen on first use only and every server in
    // the process shares the files; ok is false if the temporary folder or either run fails, but
    // the four paths are filled in either way.
    static Certs &certs()
    {
        static Certs c = [] {
            Certs x;
            auto make = [&x](const QString &stem, const QString &san) {
                QProcess p;
                // -nodes leaves the key unencrypted so QSslKey can read it without a passphrase;
                // the subjectAltName carries the IP address or DNS name that host-name checks
                // compare against.
                p.start(QStringLiteral("openssl"),
                        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                         x.dir.filePath(stem + QStringLiteral(".key")), QStringLiteral("-out"),
                         x.dir.filePath(stem + QStringLiteral(".pem")), QStringLiteral("-days"),
                         QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + stem + QStringLiteral(" test server"),
                         QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + san});
                // A missing openssl binary or a run over 60 seconds makes waitForFinished return
                // false, so the set counts as failed.
                return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit
                       && p.exitCode() == 0;
            };
            // The && short-circuits, so the wrong-name pair is not made when the good one fails.
            x.ok = x.dir.isValid() && make(QStringLiteral("good"), QStringLiteral("IP:127.0.0.1"))
                   && make(QStringLiteral("wrong"), QStringLiteral("DNS:other.invalid"));
            x.good_cert = x.dir.filePath(QStringLiteral("good.pem"));
            x.good_key = x.dir.filePath(QStringLiteral("good.key"));
            x.wrong_cert = x.dir.filePath(QStringLiteral("wrong.pem"));
            x.wrong_key = x.dir.filePath(QStringLiteral("wrong.key"));
            return x;
        }();
        return c;
    }

    // Listens on 127.0.0.1 with the good (or the wrong-name) certificate.
    bool start(bool wrong_name = false)
    {
        Certs &c = certs();
        if (!c.ok)
            return false;
        const QString cf = wrong_name ? c.wrong_cert : c.good_cert;
        const QString kf = wrong_name ? c.wrong_key : c.good_key;
        const auto list = QSslCertificate::fromPath(cf, QSsl::Pem);
        QFile kfile(kf);
        if (list.isEmpty() || !kfile.open(QIODevice::ReadOnly))
            return false;
        cert_ = list.first();
        key_ = QSslKey(kfile.readAll(), QSsl::Rsa, QSsl::Pem);
        return !key_.isNull() && listen(QHostAddress::LocalHost, 0);
    }

    // serverPort() is 0 until listen() succeeds, so this is only meaningful after start().
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    // Points the maker's host at this server; trusts its certificates' issuer
    // (both certificates are self-signed: the good one is trusted, the wrong-name
    // one too, so only its host name fails).
    void use_as_maker_server(bool trust = true)
    {
        qputenv("CONFIGURATOR_MAKER_HOST", host().toUtf8());
        if (trust) {
            // One PEM file with both certificates.
            const QString bundle = certs().dir.filePath(QStringLiteral("bundle.pem"));
            QFile out(bundle);
            if (out.open(QIODevice::WriteOnly)) {
                for (const QString &f : {certs().good_cert, certs().wrong_cert}) {
                    QFile in(f);
                    if (in.open(QIODevice::ReadOnly))
                        out.write(in.readAll());
                }
            }
            // Closing flushes the bundle to disk before its path is exported.
            out.close();
            qputenv("CONFIGURATOR_MAKER_CA_FILE", bundle.toUtf8());
        } else {
            // Without trust only the host variable is set, so no extra issuer file is offered.
            qunsetenv("CONFIGURATOR_MAKER_CA_FILE");
        }
    }

    // A later call for the same target replaces the earlier script; targets match byte for byte,
    // query string included.
    void set_response(const QByteArray &target, const Response &r) { responses_[target] = r; }

    // One entry per complete request head, in arrival order.
    QList<Request> requests;
    // Counted before the descriptor is accepted, so a connection that fails setSocketDescriptor
    // still counts.
    int connections = 0;

protected:
    void incomingConnection(qintptr fd) override
    {
        ++connections;
        // Parented to the server so sockets still open are freed with it.
        auto *s = new QSslSocket(this);
        if (!s->setSocketDescriptor(fd)) {
            delete s;
            return;
        }
        s->setLocalCertificate(cert_);
        s->setPrivateKey(key_);
        // The server asks for no client certificate.
        s->setPeerVerifyMode(QSslSocket::VerifyNone);
        // Shared pointer so the per-connection buffer lives as long as the readyRead lambda that
        // owns a copy.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QSslSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            // A head split across several reads waits here until the blank line arrives.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Splitting on '\n' and trimming later removes the '\r'; clearing drops any bytes
            // after the head.
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->clear();
            Request req;
            // E.g. "GET /v.json HTTP/1.1" gives method "GET" and target "/v.json"; value() yields
            // an empty array for a missing part.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                // colon > 0 skips lines with no colon or an empty header name.
                if (colon > 0)
                    req.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
            }
            requests << req;
            answer(s, responses_.value(req.target, Response{404, "not found"}));
        });
        // The socket deletes itself after the peer or disconnectFromHost closes it.
        QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        // Starts the TLS handshake; readyRead delivers decrypted bytes only once it is done.
        s->startServerEncryption();
    }

private:
    static void answer(QSslSocket *s, const Response &r)
    {
        // Nothing is written and the socket stays open, so the client must time out by itself.
        if (r.hang)
            return;
        // Connection: close tells the client that the end of the body may be signalled by closing.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nConnection: close\r\n"
                          "Content-Type: application/octet-stream\r\n";
        if (r.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else if (!r.no_length)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        head += "\r\n";
        s->write(head);
        // One byte per tick from a copy of the body; e.g. a 3-byte body at 100 ms sends bytes at
        // 100, 200 and 300 ms and closes on the 400 ms tick. The timer is a child of the socket
        // and goes with it.
        if (r.trickle_ms > 0) {
            auto *timer = new QTimer(s);
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(timer, &QTimer::timeout, s, [s, timer, sent, body = r.body] {
                if (*sent >= body.size()) {
                    timer->stop();
                    s->disconnectFromHost();
                    return;
                }
                s->write(body.mid((*sent)++, 1));
            });
            timer->start(r.trickle_ms);
            return;
        }
        if (r.chunked) {
            // Each chunk size is written in hex, e.g. a 5000-byte body goes out as "1000" (4096
            // bytes), then "388" (904 bytes), then the final "0" chunk.
            for (qsizetype i = 0; i < r.body.size(); i += 4096) {
                const QByteArray part = r.body.mid(i, 4096);
                s->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
            }
            s->write("0\r\n\r\n");
        } else if (r.truncate_at >= 0) {
            s->write(r.body.left(r.truncate_at));
        } else {
            s->write(r.body);
        }
        // disconnectFromHost sends any bytes still queued before closing.
        s->disconnectFromHost();
    }

    QSslCertificate cert_;
    QSslKey key_;
    QHash<QByteArray, Response> responses_;
};
