// The IODD catalog from the keyboard, opened by the channel editor's Insert
// IODD again and again: at every showing the keys go to its list, whose
// selection is drawn as the one they move, and the same keys pick the same
// row every time; Return on a row takes it as OK does.
#include <QTest>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/forms/editor_form_helpers.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/forms/TFViewDevice.h"
#include "iolink/iolink_panels.h"
#include "support/grid_focus.h"
#include "support/test_env.h"
#include "support/user_keys.h"

using namespace editor_fixture;

namespace {

// What a showing of the catalog looked like when the keys came, and the
// row they took.
struct Showing {
    QString focus;       // the widget with the focus
    bool solid = false;  // the list draws its current row in the solid selection colour
    int row = 0;         // the current row
    QString chosen;      // the file name of the row the keys took
    bool closed = false; // the keys closed the catalog
};

// Runs `keys` in the catalog once it is shown modally and active, and
// records the showing; a catalog the keys left open is cancelled. The
// catalog is watched for while the returned timer lives.
std::unique_ptr<QTimer> In_Catalog(Showing &s, const std::function<void()> &keys)
{
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(10);
    QObject::connect(poll.get(), &QTimer::timeout, [p = poll.get(), &s, keys] {
        TFIOLink_IODD_Catalog *c = FIOLink_IODD_Catalog;
        if (!c->isVisible() || QApplication::activeModalWidget() != c)
            return;
        p->stop();
        if (!Show_Active(c)) {
            c->reject();
            return;
        }
        TRuleGrid *g = c->ASG_IODD_Cat;
        // Drawn once the showing's paint has come.
        s.solid = QTest::qWaitFor([g] { return Current_Cell_Solid(g); }, 5000);
        s.focus = Widget_Name(QApplication::focusWidget());
        s.row = g->Row();
        keys();
        s.closed = !c->isVisible();
        s.chosen = c->Selected_File_Name();
        if (!s.closed)
            c->reject();
    });
    poll->start();
    return poll;
}

} // namespace

class TestIoddCatalogKeys : public editor_form::Editor_Test {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        Start(true);
        const QDir cat(IODD_Catalog_Path);
        for (const auto &[name, bytes] : {std::pair{"arr.xml", Array_Device()}, std::pair{"rec.xml", Record_Device()},
                                          std::pair{"var.xml", Two_Variant_Device()}}) {
            QFile file(cat.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }
    void cleanup() { End(); }

    // Insert IODD on ports 1, 2 and 3 in turn from the keyboard (Space on
    // the button, Return the third time): "Down Down Tab Space" in the
    // catalog takes its row 3 on the first and on the second showing, "Down
    // Return" its row 2 on the third.
    void same_keys_every_showing_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000") << int(Edition::IOLink_Master)
                               << QByteArray("<Select_Device_Select_Device>QB41X8MK</Select_Device_Select_Device>"
                                             "<Select_Protocol_Select_Protocol>Modbus TCP Slave"
                                             "</Select_Protocol_Select_Protocol>");
    }
    void same_keys_every_showing()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        Device_Type = edition;
        if (!pargen.isEmpty())
            p_->Write_ParGen(pargen);
        f_ = std::make_unique<TFIO_Link_Set_Access>();
        TFIO_Link_Set_Access *f = f_.get();
        f->show();

        const auto pick_row_3 = [] {
            User_Presses(Qt::Key_Down);
            User_Presses(Qt::Key_Down);
            User_Tabs(true);
            User_Presses(Qt::Key_Space);
        };
        const auto return_on_row_2 = [] {
            User_Presses(Qt::Key_Down);
            User_Presses(Qt::Key_Return);
        };
        for (int port = 1; port <= 3; ++port) {
            QVERIFY(Show_Active(f)); // back from the catalog
            f->ACG_IODD->Set_Current(IOLink_Port_Col::Vendor, port);
            f->Btn_InsIODD->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            f->Btn_InsIODD->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(f->Btn_InsIODD->hasFocus());
            Showing s;
            const auto watch = In_Catalog(s, port < 3 ? pick_row_3 : return_on_row_2);
            User_Presses(port < 3 ? Qt::Key_Space : Qt::Key_Return); // Insert IODD
            QVERIFY(FIOLink_IODD_Catalog->Is_Built());
            const int row = port < 3 ? 3 : 2;
            const QString expected = FIOLink_IODD_Catalog->ASG_IODD_Cat->Cells(2, row);
            QVERIFY(!expected.isEmpty());
            QCOMPARE(s.focus, QStringLiteral("ASG_IODD_Cat"));
            QVERIFY2(s.solid, qPrintable(QStringLiteral("showing %1").arg(port)));
            QCOMPARE(s.row, 1);
            QVERIFY2(s.closed, qPrintable(QStringLiteral("showing %1").arg(port)));
            QCOMPARE(s.chosen, expected);
            QCOMPARE(FIOLink_IODD_Catalog->result(), int(QDialog::Accepted));
            QCOMPARE(f->ACG_IODD->Cells(IOLink_Port_Col::FileName, port), expected);
        }
    }
};

QTEST_MAIN(TestIoddCatalogKeys)
#include "tst_iodd_catalog_keys.moc"
