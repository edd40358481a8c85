#pragma once
// The parameters form as its test programs drive it: a form of one edition
// over a fresh configuration folder, the elements a new configuration
// writes, the keys a keyboard sends, and the walks of Tab and Shift+Tab
// round the form.
#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"
#include "params/forms/pargen_test_files.h"
#include "params/pargen_document.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

#include <algorithm>

namespace pargen_form_test {

using pargen_test::File_Elements;

// Expected elements, "name=value", for a new configuration.
inline QStringList eth_conn()
{
    return {"Eth_Conn_Device_Name=",     "Eth_Conn_DHCP_Cable=0",     "Eth_Conn_DHCP_WiFi=0",
            "Eth_Conn_Enable_DNS=0",     "Eth_Conn_Primary_DNS1=8",   "Eth_Conn_Primary_DNS2=8",
            "Eth_Conn_Primary_DNS3=8",   "Eth_Conn_Primary_DNS4=8",   "Eth_Conn_Secondary_DNS1=8",
            "Eth_Conn_Secondary_DNS2=8", "Eth_Conn_Secondary_DNS3=4", "Eth_Conn_Secondary_DNS4=4"};
}

inline QStringList address(const QString &stem, const QStringList &ip)
{
    QStringList out;
    const QStringList sm = {"255", "255", "255", "0"}, gw = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i)
        out << QString("%1_IP%2=%3").arg(stem).arg(i + 1).arg(ip[i]);
    for (int i = 0; i < 4; ++i)
        out << QString("%1_SM%2=%3").arg(stem).arg(i + 1).arg(sm[i]);
    for (int i = 0; i < 4; ++i)
        out << QString("%1_GAT%2=%3").arg(stem).arg(i + 1).arg(gw[i]);
    out << stem + "_EN_GAT=0";
    return out;
}

inline QStringList ethernet()
{
    return address("Ethernet", {"192", "168", "0", "10"})
           + QStringList{"Ethernet_DNS1=192", "Ethernet_DNS2=168",       "Ethernet_DNS3=0",        "Ethernet_DNS4=5",
                         "Ethernet_EN_DNS=0", "Ethernet_TCP_Port=10001", "Ethernet_UDP_Port=10001"};
}

inline QStringList profinet()
{
    return address("PROFINET", {"192", "168", "0", "5"})
           + QStringList{"PROFINET_PORT=2000", "PROFINET_NAME_STA=devicename1", "PROFINET_ENABLE_DIAGNOSTIC=0",
                         "PROFINET_DIAGNOSTIC_ADDRESS=0", "PROFINET_DIAGNOSTIC_TYPE=Standard"};
}

inline QStringList ethernet_ip()
{
    return address("EtherNetIP", {"192", "168", "0", "5"})
           + QStringList{"EtherNetIP_NB_Input=496", "EtherNetIP_NB_Output=496"};
}

inline QStringList tail() { return {"WebServer_Username=", "WebServer_Password=", "PLC_ENABLE=0", "PLC_TYPE=Local"}; }

} // namespace pargen_form_test

using namespace pargen_form_test;

// The form and its configuration folder; init() and cleanup() of a test
// class call start() and finish().
class ParGen_Form_Fixture {
protected:
    void start()
    {
        dir_ = new TempProgramDir;
        pargen_test::Open_Test_Project();
    }
    void finish()
    {
        delete form_;
        form_ = nullptr;
        delete dir_;
        dir_ = nullptr;
        Device_Type = 16;
    }
    TFParGen *make(int edition);
    // The shown panel whose body holds the widget; -1 when none.
    int panel_of(const QWidget *w) const;
    // The controls of a shown panel that Tab can reach now (in no order).
    QList<QWidget *> reachable(int panel) const;
    // Checks a round: the panels' controls in the panels' order, each panel
    // read row by row, every control shown in the group; then OK and Cancel.
    void check_round(const QList<QWidget *> &round);
    // Makes the selections "control=index" (a check box: "name=1" ticks it
    // as a click does), then closes the panel numbered `closed` (0 none);
    // false, with a warning naming it, when a control is not there.
    [[nodiscard]] bool choose(const QStringList &choices, int closed = 0);
    // Presses Tab (or Shift+Tab) from the focus until it comes back, and
    // gives every stop in order, the first one the start. Fails when a key
    // leaves the focus where it is or brings it to a stop already passed, or
    // when a stop is not a control the user sees and can use.
    QList<QWidget *> walk_round(bool forward);
    // The address rows shown: the stems of four octet edits <stem>1..4 side
    // by side in one row, all shown to the user.
    QStringList shown_octet_rows() const;
    // Every address row shown takes an address typed into it.
    void check_typed_addresses(int edition, const QStringList &choices);
    // A new configuration of the edition: its elements and version comment.
    void check_new_file(int edition, const QStringList &elements, const QString &version);
    template <class T> T *w(const char *name) { return form_->findChild<T *>(QLatin1String(name)); }
    void ok() { w<QToolButton>("Btn_OK")->click(); }

    TempProgramDir *dir_ = nullptr;
    TFParGen *form_ = nullptr;
};

inline TFParGen *ParGen_Form_Fixture::make(int edition)
{
    delete form_;
    Device_Type = edition;
    form_ = new TFParGen;
    return form_;
}

inline int ParGen_Form_Fixture::panel_of(const QWidget *w) const
{
    const QList<TParPanel *> shown = form_->Shown_Panels();
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i]->Body()->isAncestorOf(w))
            return i;
    return -1;
}

inline QList<QWidget *> ParGen_Form_Fixture::reachable(int panel) const
{
    QList<QWidget *> out;
    for (QWidget *c : form_->Shown_Panels()[panel]->Body()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled() && c->isVisibleTo(form_))
            out << c;
    return out;
}

inline void ParGen_Form_Fixture::check_round(const QList<QWidget *> &round)
{
    QVERIFY(round.size() > 2);
    QCOMPARE(round.at(round.size() - 2), w<QWidget>("Btn_OK"));
    QCOMPARE(round.last(), w<QWidget>("Btn_Cancel"));
    // The panels in their numbered order, none left out, each control once.
    int panel = 0;
    QList<QWidget *> in_panel;
    auto close_panel = [&] {
        QList<QWidget *> expected = reachable(panel);
        std::sort(expected.begin(), expected.end());
        QList<QWidget *> got = in_panel;
        std::sort(got.begin(), got.end());
        QVERIFY2(got == expected, qPrintable(form_->Shown_Panels()[panel]->CP()->caption()));
        in_panel.clear();
    };
    for (QWidget *c : round.mid(0, round.size() - 2)) {
        const int p = panel_of(c);
        QVERIFY2(p >= panel, qPrintable(c->objectName()));
        while (p > panel) {
            close_panel();
            ++panel;
        }
        if (QTest::currentTestFailed())
            return;
        if (!in_panel.isEmpty()) {
            // Row by row, left to right within a row.
            const QWidget *prev = in_panel.last();
            const int dy = (c->y() + c->height() / 2) - (prev->y() + prev->height() / 2);
            QVERIFY2(dy >= TParPanel::Row_Step / 2 || (qAbs(dy) < TParPanel::Row_Step / 2 && c->x() > prev->x()),
                     qPrintable(prev->objectName() + " -> " + c->objectName()));
        }
        in_panel << c;
    }
    close_panel();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(panel, form_->Shown_Panels().size() - 1);
    for (int i = 0; i < form_->Shown_Panels().size(); ++i)
        QVERIFY(form_->Shown_Panels()[i]->CP()->caption().startsWith(QString::number(i + 1) + ". "));
}

inline bool ParGen_Form_Fixture::choose(const QStringList &choices, int closed)
{
    for (const QString &choice : choices) {
        const QString name = choice.section('=', 0, 0);
        const int value = choice.section('=', 1).toInt();
        if (auto *list = form_->findChild<QComboBox *>(name)) {
            list->setCurrentIndex(value);
        } else if (auto *box = form_->findChild<QCheckBox *>(name)) {
            if (box->isChecked() != (value == 1))
                box->click();
        } else {
            qWarning("no control %s", qPrintable(name));
            return false;
        }
    }
    if (closed > 0)
        form_->Shown_Panels()[closed - 1]->CP()->setCollapsed(true);
    return true;
}

inline QList<QWidget *> ParGen_Form_Fixture::walk_round(bool forward)
{
    const QList<QWidget *> buttons = {w<QWidget>("Btn_OK"), w<QWidget>("Btn_Cancel")};
    QList<QWidget *> round{QApplication::focusWidget()};
    for (int i = 0; i < 1000; ++i) {
        if (forward)
            User_Presses(Qt::Key_Tab);
        else
            User_Tabs(false);
        QWidget *now = QApplication::focusWidget();
        if (now == round.first())
            return round;
        const QString name = now ? now->objectName() : QString("no focus");
        if (!now || round.contains(now)) {
            qWarning() << (forward ? "Tab" : "Shift+Tab") << "after" << round.last()->objectName() << "comes to" << name
                       << "again";
            return {};
        }
        // A stop is a control shown to the user and in use: in a shown,
        // open panel of the group (scrolled into sight) or a button below it.
        const int panel = panel_of(now);
        const bool in_place = buttons.contains(now) || (panel >= 0 && !form_->Shown_Panels()[panel]->CP()->collapsed());
        if (!in_place || !now->isVisibleTo(form_) || !now->isEnabled() || now->visibleRegion().isEmpty()) {
            qWarning() << "a stop the user does not see:" << name;
            return {};
        }
        round << now;
    }
    qWarning() << "no way round";
    return {};
}

inline QStringList ParGen_Form_Fixture::shown_octet_rows() const
{
    static const QRegularExpression first("^(E_\\w+)1$");
    QStringList stems;
    for (const QLineEdit *e : form_->findChildren<QLineEdit *>(first)) {
        const QString stem = first.match(e->objectName()).captured(1);
        const QWidget *before = nullptr;
        bool row = true;
        for (int i = 1; i <= 4 && row; ++i) {
            const QString name = stem + QString::number(i);
            const auto *octet = e->parentWidget()->findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly);
            row = octet && octet->isVisibleTo(form_)
                  && (!before || (octet->y() == before->y() && octet->x() > before->x()));
            before = octet;
        }
        if (row)
            stems << stem;
    }
    return stems;
}

// A new configuration of the edition writes `elements` and the comment of
// `version`; read back, OK writes the same bytes, in the same run and in a
// new one.
inline void ParGen_Form_Fixture::check_new_file(int edition, const QStringList &elements, const QString &version)
{
    MessageRecorder rec;
    make(edition)->show();
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    QCOMPARE(form_->result(), int(QDialog::Accepted));
    QString comment;
    QCOMPARE(File_Elements(ParGen_File, &comment), elements);
    QCOMPARE(comment, "SW_VERSION = " + version);
    if (edition == 16)
        QCOMPARE(elements.size(), 35);

    // Reading the file back and pressing OK again writes the same bytes, in
    // the same run and in a new one.
    QByteArray first = Read_Test_File(ParGen_File);
    form_->show();
    ok();
    QCOMPARE(Read_Test_File(ParGen_File), first);
    make(edition)->show();
    ok();
    if (elements.contains("Ethernet_TCP_Port=10001") && edition != 0) {
        // The hidden port edits are loaded by edition 0 only: a new run
        // writes back what they hold, nothing (read as 10001 by the image).
        first.replace("<Ethernet_TCP_Port>10001</Ethernet_TCP_Port>", "<Ethernet_TCP_Port></Ethernet_TCP_Port>");
        first.replace("<Ethernet_UDP_Port>10001</Ethernet_UDP_Port>", "<Ethernet_UDP_Port></Ethernet_UDP_Port>");
    }
    QCOMPARE(Read_Test_File(ParGen_File), first);
}

// Every address row shown takes an address typed into its first octet:
// "." moves on to the next octet and is never typed, and no octet takes a
// fourth digit.
inline void ParGen_Form_Fixture::check_typed_addresses(int edition, const QStringList &choices)
{
    QVERIFY(Show_Active(make(edition)));
    QVERIFY(choose(choices));
    const QStringList stems = shown_octet_rows();
    QVERIFY(!stems.isEmpty());
    for (const QString &stem : stems) {
        QList<QLineEdit *> octets;
        for (int i = 1; i <= 4; ++i)
            octets << form_->findChild<QLineEdit *>(stem + QString::number(i));
        octets[0]->setFocus(Qt::TabFocusReason);
        octets[0]->selectAll();
        User_Types("10.1.2.3");
        QStringList got;
        for (const QLineEdit *o : octets)
            got << o->text();
        QVERIFY2(got == QStringList({"10", "1", "2", "3"}), qPrintable(stem + ": " + got.join(' ')));
        QCOMPARE(QApplication::focusWidget(), octets[3]);
        for (QLineEdit *o : octets) {
            o->setFocus(Qt::TabFocusReason);
            o->selectAll();
            User_Types("2550");
            QVERIFY2(o->text() == "255", qPrintable(o->objectName() + ": " + o->text()));
        }
    }
    form_->reject();
}
