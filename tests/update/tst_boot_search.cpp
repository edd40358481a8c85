// The boot-mode search's core: which datagrams are announcements, the MAC
// they carry, one entry per sender, the limit of the list, the listener on
// 127.0.0.1 and its port setting.
#include "update/boot_search.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// A port no one listens on now.
quint16 free_port()
{
    // Binding to port 0 lets the system choose an unused port; the socket is destroyed on return,
    // so the port is released before the caller binds it.
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

} // namespace

class TestBootSearch : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a port set by one port_setting row never reaches the next
    // row or test.
    void cleanup() { qunsetenv("CONFIGURATOR_BOOT_SEARCH_PORT"); }

    void announcements_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("mac");
        // The rows expect the MAC to be the first seventeen bytes after the first MAC=, trimmed
        // and with colons turned into dashes. "00:1A:2B:3C:4D:5E;VER=1.2" keeps only its first
        // seventeen bytes, and " 00:1A:2B:3C:4D:5" keeps sixteen once the leading blank is gone.
        QTest::newRow("with MAC") << QByteArray("BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E") << true << "00-1A-2B-3C-4D-5E";
        QTest::newRow("text after the MAC")
                << QByteArray("BOOT_IMXRT;MAC=00:1A:2B:3C:4D:5E;VER=1.2") << true << "00-1A-2B-3C-4D-5E";
        QTest::newRow("first MAC= counts")
                << QByteArray("BOOT_IMXRTMAC=aa:bb:cc:dd:ee:ff MAC=00:00:00:00:00:00") << true << "aa-bb-cc-dd-ee-ff";
        // A sender without MAC= is still taken, with an empty MAC.
        QTest::newRow("without MAC") << QByteArray("BOOT_IMXRT hello") << true << "";
        QTest::newRow("one byte more") << QByteArray("BOOT_IMXRTx") << true << "";
        QTest::newRow("text ends three after MAC=") << QByteArray("BOOT_IMXRT MAC=00:") << true << "00-";
        QTest::newRow("ends right after MAC=") << QByteArray("BOOT_IMXRT MAC=") << true << "";
        QTest::newRow("blanks trimmed") << QByteArray("BOOT_IMXRT MAC= 00:1A:2B:3C:4D:5") << true << "00-1A-2B-3C-4D-5";
        QTest::newRow("bytes as characters")
                << QByteArray("BOOT_IMXRT MAC=\xe9\xe9:1A") << true << QString::fromLatin1("\xe9\xe9-1A");
        // The ten-byte prefix alone is refused while eleven bytes are taken, so an announcement
        // must be longer than BOOT_IMXRT. The prefix must also start the datagram and match in
        // case.
        QTest::newRow("exactly 10 bytes") << QByteArray("BOOT_IMXRT") << false << "";
        QTest::newRow("lower case") << QByteArray("boot_imxrt MAC=00:1A:2B:3C:4D:5E") << false << "";
        QTest::newRow("other prefix") << QByteArray("BOOT_STM32 MAC=00:1A:2B:3C:4D:5E") << false << "";
        QTest::newRow("prefix not at start") << QByteArray(" BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E") << false << "";
        QTest::newRow("empty") << QByteArray() << false << "";
    }
    void announcements()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, taken);
        QFETCH(QString, mac);
        // Preset to a value no row expects, so a parser that reports success without writing the
        // MAC fails the comparison.
        QString got = QStringLiteral("unset");
        QCOMPARE(Parse_Boot_Announcement(datagram, &got), taken);
        if (taken)
            QCOMPARE(got, mac);

        // The list must accept exactly the datagrams the parser accepts, adding one entry for
        // each.
        TBoot_Device_List list;
        QCOMPARE(list.Take_Datagram(datagram, QStringLiteral("10.0.0.1")), taken);
        QCOMPARE(list.Count(), taken ? 1 : 0);
    }

    // One entry per sender; the list ends at 256 converters.
    void list_per_sender_and_limit()
    {
        TBoot_Device_List list;
        const QByteArray a("BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E");
        QVERIFY(list.Take_Datagram(a, QStringLiteral("10.0.0.1")));
        // A second datagram from a known sender is refused and leaves the first MAC in place, even
        // when it carries another one.
        QVERIFY(!list.Take_Datagram("BOOT_IMXRT MAC=11:11:11:11:11:11", QStringLiteral("10.0.0.1")));
        QCOMPARE(list.Devices().first().MACAdd, QStringLiteral("00-1A-2B-3C-4D-5E"));
        QVERIFY(list.FindIPAdd(QStringLiteral("10.0.0.1")));
        QVERIFY(!list.FindIPAdd(QStringLiteral("10.0.0.10")));
        // Matching is on the whole address, so neither a longer address sharing the text nor a
        // shorter prefix is found.
        QVERIFY(!list.FindIPAdd(QStringLiteral("10.0.0.")));
        for (int i = 2; i <= 300; ++i)
            list.Take_Datagram(a, QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256));
        QCOMPARE(list.Count(), Boot_Search_Max_Devices);
        QCOMPARE(list.Devices().last().IPAdd, QStringLiteral("10.0.1.0")); // the 256th sender
        // Once the list is full, even a new sender is refused; after Clear the same sender is
        // taken again.
        QVERIFY(!list.Take_Datagram(a, QStringLiteral("10.9.9.9")));
        list.Clear();
        QCOMPARE(list.Count(), 0);
        QVERIFY(list.Take_Datagram(a, QStringLiteral("10.9.9.9")));
    }

    void port_setting_data()
    {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<int>("port");
        QTest::newRow("unset") << QByteArray() << 2009;
        QTest::newRow("set") << QByteArray("42009") << 42009;
        QTest::newRow("blanks") << QByteArray(" 3000 ") << 3000;
        // Zero, a value above 65535 and text that is no number all fall back to the default 2009,
        // while surrounding blanks are ignored.
        QTest::newRow("zero") << QByteArray("0") << 2009;
        QTest::newRow("too big") << QByteArray("70000") << 2009;
        QTest::newRow("not a number") << QByteArray("abc") << 2009;
    }
    void port_setting()
    {
        QFETCH(QByteArray, env);
        QFETCH(int, port);
        // An empty row leaves the variable unset, which cleanup guarantees between rows.
        if (!env.isEmpty())
            qputenv("CONFIGURATOR_BOOT_SEARCH_PORT", env);
        QCOMPARE(int(Boot_Search_Port()), port);
    }

    // Announcements sent to 127.0.0.1: a burst from one sender is one entry,
    // other senders add theirs, datagrams that are no announcement none.
    void listener_on_loopback()
    {
        TBoot_Listener listener;
        const quint16 port = free_port();
        QString why;
        QVERIFY2(listener.Start(port, &why), qPrintable(why));
        QVERIFY(listener.Listening());
        QSignalSpy added(&listener, &TBoot_Listener::Devices_Added);

        QUdpSocket a;
        QVERIFY(a.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        // Neither of the first two datagrams is an announcement, so only the burst of 100 may
        // create the entry.
        a.writeDatagram("BOOT_IMXRT", QHostAddress::LocalHost, port);
        a.writeDatagram("boot_imxrt MAC=00:1A:2B:3C:4D:5E", QHostAddress::LocalHost, port);
        for (int i = 0; i < 100; ++i)
            a.writeDatagram("BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E", QHostAddress::LocalHost, port);
        // QTRY_COMPARE keeps the event loop running until the datagrams have been read or the
        // timeout passes.
        QTRY_COMPARE(listener.List().Count(), 1);
        QCOMPARE(listener.List().Devices().first().IPAdd, QStringLiteral("127.0.0.1"));
        QCOMPARE(listener.List().Devices().first().MACAdd, QStringLiteral("00-1A-2B-3C-4D-5E"));

        QUdpSocket b;
        QVERIFY(b.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        b.writeDatagram("BOOT_IMXRT no address", QHostAddress::LocalHost, port);
        QTRY_COMPARE(listener.List().Count(), 2);
        QCOMPARE(listener.List().Devices().last().IPAdd, QStringLiteral("127.0.0.2"));
        QCOMPARE(listener.List().Devices().last().MACAdd, QString());
        // Waiting a little longer shows that no late datagram of the burst adds a second entry for
        // 127.0.0.1.
        QTest::qWait(50);
        QCOMPARE(listener.List().Count(), 2);
        // Only a lower bound is checked, one emission for each of the two entries, leaving room
        // for more.
        QVERIFY(added.count() >= 2);

        // The largest datagram is read whole: its MAC is at the very end.
        QByteArray large = "BOOT_IMXRT" + QByteArray(65507 - 10 - 21, ' ') + "MAC=00:00:00:00:00:04";
        QUdpSocket d;
        QVERIFY(d.bind(QHostAddress(QStringLiteral("127.0.0.4")), 0));
        QCOMPARE(d.writeDatagram(large, QHostAddress::LocalHost, port), qint64(65507));
        QTRY_COMPARE(listener.List().Count(), 3);
        QCOMPARE(listener.List().Devices().last().MACAdd, QStringLiteral("00-00-00-00-00-04"));

        // Stopped: nothing more is heard, the list stays.
        listener.Stop();
        QVERIFY(!listener.Listening());
        QUdpSocket c;
        QVERIFY(c.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0));
        // This is a valid announcement from a new sender, so the unchanged count can only come
        // from the stopped listener.
        c.writeDatagram("BOOT_IMXRT MAC=00:00:00:00:00:01", QHostAddress::LocalHost, port);
        QTest::qWait(50);
        QCOMPARE(listener.List().Count(), 3);
    }

    // A port another program or another search holds cannot be opened, and
    // the reason is shown; once the first search stops, the port is free.
    void port_held_by_another_program()
    {
        QUdpSocket holder;
        // Binding to AnyIPv4 covers the loopback address the listener needs, so Start on this port
        // fails. The expected text is the error string Qt reports for an address already in use.
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0));
        TBoot_Listener listener;
        QString why;
        QVERIFY(!listener.Start(holder.localPort(), &why));
        QCOMPARE(why, QStringLiteral("The bound address is already in use"));
        QVERIFY(!listener.Listening());

        const quint16 port = free_port();
        TBoot_Listener first;
        QVERIFY2(first.Start(port, &why), qPrintable(why));
        why.clear();
        // Two listeners in this program conflict just as another program does, and a listener
        // whose Start failed can still be started later.
        QVERIFY(!listener.Start(port, &why));
        QCOMPARE(why, QStringLiteral("The bound address is already in use"));
        first.Stop();
        // Stop releases the port, so the second listener can now bind it.
        QVERIFY2(listener.Start(port, &why), qPrintable(why));
    }
};

QTEST_GUILESS_MAIN(TestBootSearch)
#include "tst_boot_search.moc"
