// The OPC UA server dialog driven headless: layouts by authorization, the
// checks of OK, the security policy, and the values of add and modify mode.
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/opcua_client_objects.h"
#include "support/test_env.h"
#include "support/user_keys.h"

class TestOPCUAAddServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after each test function and each data row, so every slot meets a hidden dialog; the
    // one dialog lives on from slot to slot and keeps its last layout, fields and focus.
    void cleanup() { form_->hide(); }
    void layouts();
    void checks_data();
    void checks();
    void securityPolicy();
    void modifyKeepsWhatTheListsDoNotOffer();
    void modifyKeepsPolicy();
    void addModeStartsEmpty();
    void eachShowingStartsAtTheTop_data();
    void eachShowingStartsAtTheTop();

private:
    // Hides the dialog before setting FormType and then shows it again, because a show() on a
    // widget that is already visible does not show it anew; the mode then takes effect when the
    // dialog is shown.
    TFOPC_UA_Add_Server *show(int form_type);
    // Created once in initTestCase and shared by every slot; any slot may call Put_Server on it
    // directly before calling show.
    std::unique_ptr<TFOPC_UA_Add_Server> form_;
};

void TestOPCUAAddServer::initTestCase()
{
    // Texts are loaded and SW_Code_Caption is set before the dialog exists; layouts later expects
    // L_SW_Code to read "QB41X4".
    Load_Default_Texts();
    SW_Code_Caption = "QB41X4";
    form_ = std::make_unique<TFOPC_UA_Add_Server>();
}

TFOPC_UA_Add_Server *TestOPCUAAddServer::show(int form_type)
{
    form_->hide();
    form_->FormType = form_type;
    form_->show();
    return form_.get();
}

void TestOPCUAAddServer::layouts()
{
    TFOPC_UA_Add_Server *f = show(1);
    QCOMPARE(f->windowTitle(), QString("Add OPC UA Server"));
    QCOMPARE(f->L_SW_Code->text(), QString("QB41X4"));
    // Only two authorizations are offered, so a stored "Certificate" server matches no item (see
    // modifyKeepsWhatTheListsDoNotOffer).
    QCOMPARE(f->CB_Auth->count(), 2);
    QCOMPARE(f->CB_Sec_Type->count(), 2);
    QCOMPARE(f->E_Pass->echoMode(), QLineEdit::Password);
    // Anonymous: no user rows; security type, policy and mnemonic move up.
    QCOMPARE(f->CB_Auth->currentText(), QString("Anonymous"));
    // With Anonymous the form is 308 high: the button panel at y 268 plus its 40, as checked
    // below.
    QCOMPARE(f->size(), QSize(407, 308));
    QVERIFY(f->E_User->isHidden() && f->E_Pass->isHidden() && f->L_User->isHidden() && f->L_Pass->isHidden());
    QVERIFY(f->RE_Certificate->isHidden() && f->RE_Priv_Key->isHidden());
    QCOMPARE(f->CB_Sec_Type->y(), 168);
    // Each label sits 3 px below its control: 168 for the combo box, 171 for its label.
    QCOMPARE(f->L_Sec_Type->y(), 171);
    QCOMPARE(f->CB_Sec_Policy->y(), 200);
    QCOMPARE(f->E_Mnemonic->y(), 232);
    QCOMPARE(f->E_Server_Add->geometry(), QRect(134, 104, 251, 21));
    QCOMPARE(f->P_Button->geometry(), QRect(0, 268, 407, 40));
    // Username and Password.
    f->CB_Auth->setCurrentIndex(1);
    // The user and password rows add 64 px (308 to 372), two rows of 32. Every control below them
    // moves by the same 64: security type 168 to 232, policy 200 to 264, mnemonic 232 to 296.
    QCOMPARE(f->size(), QSize(407, 372));
    QVERIFY(!f->E_User->isHidden() && !f->E_Pass->isHidden());
    QCOMPARE(f->E_User->y(), 168);
    QCOMPARE(f->E_Pass->y(), 200);
    QCOMPARE(f->CB_Sec_Type->y(), 232);
    QCOMPARE(f->CB_Sec_Policy->y(), 264);
    QCOMPARE(f->L_Mnemonic->y(), 299);
    QCOMPARE(f->E_Mnemonic->y(), 296);
    // The certificate box stays hidden in both offered modes; only the two user rows come and go.
    QVERIFY(f->RE_Certificate->isHidden());
    // Back.
    f->CB_Auth->setCurrentIndex(0);
    // Switching back to Anonymous shrinks the form to its first height, so the layout follows the
    // current index both ways.
    QCOMPARE(f->height(), 308);
}

void TestOPCUAAddServer::checks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("auth");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blank address") << "   " << 0 << ""
                                   << ""
                                   << "Error!! The Server Address cannot be empty";
    QTest::newRow("address with blanks kept") << "  opc.tcp://a " << 0 << ""
                                              << "" << QString();
    // With Anonymous the empty user and password are not checked at all.
    QTest::newRow("anonymous ignores user and password") << "x" << 0 << ""
                                                         << "" << QString();
    // A username of one blank counts as empty. Password rows: "" and "  " are refused, while " pw
    // " passes and is stored unchanged.
    QTest::newRow("no user") << "x" << 1 << " "
                             << "pw"
                             << "Error!! The Username cannot be empty";
    QTest::newRow("empty password") << "x" << 1 << "operator"
                                    << ""
                                    << "Error!! The Password cannot be empty";
    QTest::newRow("blank password") << "x" << 1 << "operator"
                                    << "  "
                                    << "Error!! The Password cannot be empty";
    QTest::newRow("user and password") << "x" << 1 << "operator"
                                       << " pw " << QString();
}

void TestOPCUAAddServer::checks()
{
    QFETCH(QString, address);
    QFETCH(int, auth);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    TFOPC_UA_Add_Server *f = show(1);
    f->E_Server_Add->setText(address);
    f->CB_Auth->setCurrentIndex(auth);
    f->E_User->setText(user);
    f->E_Pass->setText(password);
    // Recording starts after the fields are filled, so only the messages of the OK click are
    // counted.
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    // On any refusal the dialog stays open; with no message it closes as Accepted.
    QCOMPARE(f->isVisible(), !expected.isEmpty());
    if (expected.isEmpty()) {
        QCOMPARE(f->result(), int(QDialog::Accepted));
        TOPC_UA_Server s;
        // In add mode Take_Server gives Enable set and the first security items ("None", "Basic
        // 256"), because these rows never touch those controls.
        f->Take_Server(s);
        QVERIFY(s.Enable);
        QCOMPARE(s.ServerAddress, address); // as it stands
        QCOMPARE(s.Authorization, auth == 0 ? QString("Anonymous") : QString("Username and Password"));
        QCOMPARE(s.UserName, user);
        QCOMPARE(s.Password, password);
        QCOMPARE(s.SecurityType, QString("None"));
        QCOMPARE(s.SecurityPolicy, QString("Basic 256"));
    }
}

void TestOPCUAAddServer::securityPolicy()
{
    TFOPC_UA_Add_Server *f = show(1);
    // The policy box is disabled while the security type is "None".
    QVERIFY(!f->CB_Sec_Policy->isEnabled()); // "None"
    f->CB_Sec_Type->setCurrentIndex(1);
    QVERIFY(f->CB_Sec_Policy->isEnabled());
    f->CB_Sec_Policy->setCurrentIndex(1);
    f->CB_Sec_Type->setCurrentIndex(0);
    QCOMPARE(f->CB_Sec_Policy->currentText(), QString("Basic 256"));
    QVERIFY(!f->CB_Sec_Policy->isEnabled());
    f->CB_Sec_Type->setCurrentIndex(1);
    QVERIFY(f->CB_Sec_Policy->isEnabled());
    QCOMPARE(f->CB_Sec_Policy->currentText(), QString("Basic 256"));
}

void TestOPCUAAddServer::modifyKeepsWhatTheListsDoNotOffer()
{
    // A stored "Certificate" server with "Sign and Encrypt".
    TOPC_UA_Server s;
    s.Enable = false;
    s.ServerAddress = "opc.tcp://cert";
    s.Authorization = "Certificate";
    s.Certificate = "CERT";
    s.PrivateKey = "KEY";
    s.SecurityType = "Sign and Encrypt";
    s.SecurityPolicy = "Basic 256 SHA 256";
    s.Mnemonic = "m";
    // The dialog's last layout was "Username and Password": it stays.
    TFOPC_UA_Add_Server *f = show(1);
    // The layout is switched to Username and Password and hidden first, so the modify showing
    // inherits a height of 372 rather than 308.
    f->CB_Auth->setCurrentIndex(1);
    f->hide();
    f->Put_Server(s);
    f = show(2);
    QCOMPARE(f->windowTitle(), QString("Modify OPC UA Server"));
    QCOMPARE(f->L_SW_Desc->text(), QString("Modify OPC UA Server"));
    // Values that are not in the lists leave both combo boxes at index -1, not at a default item.
    QCOMPARE(f->CB_Auth->currentIndex(), -1);
    QCOMPARE(f->CB_Sec_Type->currentIndex(), -1);
    // The policy box is enabled because the type is not "None" (index -1), even though nothing is
    // selected.
    QVERIFY(f->CB_Sec_Policy->isEnabled());
    QCOMPARE(f->height(), 372);
    QVERIFY(!f->CB_OPC_UA_Server_Enable->isChecked());
    // Only the address is checked.
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    TOPC_UA_Server back;
    f->Take_Server(back);
    // The values that could not be shown come back unchanged from Take_Server, certificate and key
    // included.
    QCOMPARE(back.Authorization, QString("Certificate"));
    QCOMPARE(back.SecurityType, QString("Sign and Encrypt"));
    QCOMPARE(back.SecurityPolicy, QString("Basic 256 SHA 256"));
    QCOMPARE(back.Certificate, QString("CERT"));
    QCOMPARE(back.PrivateKey, QString("KEY"));
    QVERIFY(!back.Enable);
    // An empty address is still refused.
    f->Put_Server(s);
    f = show(2);
    f->E_Server_Add->setText(" ");
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{"Error!! The Server Address cannot be empty"});
}

void TestOPCUAAddServer::modifyKeepsPolicy()
{
    TOPC_UA_Server s;
    s.Enable = true;
    s.ServerAddress = "opc.tcp://b";
    s.Authorization = "Username and Password";
    s.UserName = "u";
    s.Password = "p";
    s.SecurityType = "Sign";
    s.SecurityPolicy = "Basic 256 SHA 256";
    form_->Put_Server(s);
    TFOPC_UA_Add_Server *f = show(2);
    // A stored policy that matches an item is selected and left enabled, and the password field
    // holds the stored text.
    QCOMPARE(f->CB_Sec_Policy->currentText(), QString("Basic 256 SHA 256"));
    QVERIFY(f->CB_Sec_Policy->isEnabled());
    QCOMPARE(f->E_Pass->text(), QString("p"));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    TOPC_UA_Server back;
    f->Take_Server(back);
    QCOMPARE(back.SecurityType, QString("Sign"));
    QCOMPARE(back.SecurityPolicy, QString("Basic 256 SHA 256"));
    QCOMPARE(back.Authorization, QString("Username and Password"));
}

void TestOPCUAAddServer::addModeStartsEmpty()
{
    TOPC_UA_Server s;
    s.ServerAddress = "old";
    s.Authorization = "Username and Password";
    s.UserName = "u";
    s.Password = "p";
    s.Certificate = "c";
    s.SecurityType = "Sign";
    s.SecurityPolicy = "Basic 256 SHA 256";
    s.Mnemonic = "m";
    form_->Put_Server(s);
    // Showing in modify mode first fills every field from s, so the add showing that follows must
    // clear them.
    TFOPC_UA_Add_Server *f = show(2);
    f->hide();
    f = show(1);
    QCOMPARE(f->windowTitle(), QString("Add OPC UA Server"));
    QVERIFY(f->CB_OPC_UA_Server_Enable->isChecked());
    QVERIFY(f->E_Server_Add->text().isEmpty() && f->E_User->text().isEmpty() && f->E_Pass->text().isEmpty());
    QVERIFY(f->E_Mnemonic->text().isEmpty() && f->RE_Certificate->toPlainText().isEmpty());
    // All three combo boxes go back to their first item and the form back to the Anonymous height.
    QCOMPARE(f->CB_Auth->currentIndex(), 0);
    QCOMPARE(f->CB_Sec_Type->currentIndex(), 0);
    QCOMPARE(f->CB_Sec_Policy->currentIndex(), 0);
    QCOMPARE(f->height(), 308);
    // Cancel ends the dialog without accepting.
    QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
}

// The dialog lives on between showings: a second Add or Modify starts at
// the top of the Tab order, wherever the focus was as the last one ended,
// so the address typed after Tab lands in the address box.
void TestOPCUAAddServer::eachShowingStartsAtTheTop_data()
{
    QTest::addColumn<int>("form_type");
    QTest::newRow("add") << 1;
    QTest::newRow("modify") << 2;
}

void TestOPCUAAddServer::eachShowingStartsAtTheTop()
{
    QFETCH(int, form_type);
    TFOPC_UA_Add_Server *f = show(1);
    QVERIFY(Show_Active(f));
    // The focus is left on OK before hiding, which is the state the next showing must reset.
    f->Btn_OK->setFocus(Qt::TabFocusReason);
    f->hide();
    TOPC_UA_Server s;
    form_->Put_Server(s);
    f = show(form_type);
    QVERIFY(Show_Active(f));
    // The focus starts on the Enable check box, so a single Tab reaches the address box.
    QCOMPARE(Widget_Name(QApplication::focusWidget()), f->CB_OPC_UA_Server_Enable->objectName());
    User_Tabs(true);
    User_Types(QStringLiteral("opc.tcp://SRV2:4840"));
    QCOMPARE(f->E_Server_Add->text(), QStringLiteral("opc.tcp://SRV2:4840"));
}

QTEST_MAIN(TestOPCUAAddServer)
#include "tst_opcua_add_server.moc"
