// The network module: the program starts without Qt Network and loads the
// module from its own folder when first needed; a module that is missing or
// is no module is refused with the reason.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "common/net_transport.h"

class TestNetTransport : public QObject {
    Q_OBJECT

private slots:
    // The program's own libraries do not bring Qt Network.
    void program_starts_without_qt_network()
    {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(CONFIGURATOR_FILE)});
        if (!ldd.waitForStarted())
            QSKIP("ldd is not available");
        QVERIFY(ldd.waitForFinished());
        const QByteArray libraries = ldd.readAllStandardOutput();
        QVERIFY2(libraries.contains("libQt6Widgets"), libraries.constData());
        QVERIFY2(!libraries.contains("libQt6Network"), libraries.constData());
    }

    void module_loads_and_looks_up()
    {
        QString error;
        TNet_Transport *net = Load_Net_Transport(QStringLiteral(NET_MODULE_FILE), &error);
        QVERIFY2(net, qPrintable(error));
        QCOMPARE(net->IPv4_Of(QStringLiteral("127.0.0.1"), 1000), QStringLiteral("127.0.0.1"));
        QCOMPARE(net->IPv4_Of(QStringLiteral("::1"), 1000), QString());
        // The linked module is the one the program's way finds first.
        QCOMPARE(Net_Transport(), net);
    }

    void bad_module_refused_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a library") << QByteArray("#!/bin/sh\necho not a library\n");
    }

    void bad_module_refused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("libconfigurator_net.so"));
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content), content.size());
        }
        QString error;
        QVERIFY(!Load_Net_Transport(path, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestNetTransport)
#include "tst_net_transport.moc"
