// MQTT, TLS and NTP panels: the broker, its transport security with the
// certificate files of the configuration, and the time server.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel_iiot.h"
#include "params/pargen_certificates.h"
#include "params/pargen_check_iiot.h"
#include "params/pargen_names.h"

namespace {

// ---------------------------------------------------------------------------

class TPanel_MQTT : public TRowPanel {
public:
    // Rows are first built at positions 0..16, but only rows 0 to 5 stay where they are;
    // RePosition moves the Rows kept in members whenever the will and connection boxes change.
    explicit TPanel_MQTT(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_MQTT"))
    {
        // The Rows of these fixed rows are not kept because nothing ever moves them.
        Edit_Row("L_MQTT_Server", "E_MQTT_Server", 0);
        Edit_Row("L_MQTT_Server_Port", "E_MQTT_Server_Port", 1);
        Edit_Row("L_MQTT_Client_ID", "E_MQTT_Client_ID", 2);
        Edit_Row("L_MQTT_Keep_Alive", "E_MQTT_Keep_Alive", 3);
        Box_Row("CB_MQTT_Clean_Session", 4);
        Box_Row("CB_MQTT_WillFlag", 5);
        // The will rows, 6 to 9, take up space only while the will flag is ticked.
        will_ << Edit_Row("L_MQTT_Will_TopicName", "E_MQTT_Will_TopicName", 6)
              << Edit_Row("L_MQTT_Will_Message", "E_MQTT_Will_Message", 7) << Box_Row("CB_MQTT_Will_Retained", 8);
        {
            // The QoS row is built by hand because Edit_Row makes a line edit; here the combo is
            // the main control.
            QLabel *l = Label(QStringLiteral("L_MQTT_Will_QoS"), Left, Top(9));
            QComboBox *c = Combo(QStringLiteral("CB_MQTT_Will_QoS"), Value_Left, Top(9), Value_Width, {"0", "1", "2"});
            will_ << Make_Row({l, c}, c, 9);
        }
        publish_ = Box_Row("CB_MQTT_PublishTopicConnection", 10);
        connection_ << Edit_Row("L_MQTT_Connection_TopicName", "E_MQTT_Connection_TopicName", 11)
                    << Edit_Row("L_MQTT_Connection_Message", "E_MQTT_Connection_Message", 12)
                    << Box_Row("CB_MQTT_Connection_Retained", 13);
        username_ = Edit_Row("L_MQTT_Username", "E_MQTT_Username", 14);
        password_ = Edit_Row("L_MQTT_Password", "E_MQTT_Password", 15);
        W<QLineEdit>("E_MQTT_Password")->setEchoMode(QLineEdit::Password);
        send_time_ = Edit_Row("L_MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", 16);

        Bind_Edit(PG::MQTT_Server_URL, "E_MQTT_Server", "");
        // Bind_Edit gives new files and missing elements the same value, so the port is the only
        // row with a non-empty default, 1883.
        Bind_Edit(PG::MQTT_Server_Port, "E_MQTT_Server_Port", "1883");
        Bind_Edit(PG::MQTT_Client_ID, "E_MQTT_Client_ID", "");
        Bind_Edit(PG::MQTT_Keep_Alive, "E_MQTT_Keep_Alive", "");
        Bind_Box(PG::MQTT_Clean_Session, "CB_MQTT_Clean_Session");
        Bind_Box(PG::MQTT_WillFlag, "CB_MQTT_WillFlag");
        Bind_Edit(PG::MQTT_Will_Topic_Name, "E_MQTT_Will_TopicName", "");
        Bind_Edit(PG::MQTT_Will_Message, "E_MQTT_Will_Message", "");
        Bind_Box(PG::MQTT_Will_Retained, "CB_MQTT_Will_Retained");
        // Index 0 of the list selects QoS "0".
        Bind(PG::MQTT_Will_QoS, W<QComboBox>("CB_MQTT_Will_QoS"), ParEnc::ComboIndex, "0", "0");
        Bind_Box(PG::MQTT_PublishTopicConnection, "CB_MQTT_PublishTopicConnection");
        Bind_Edit(PG::MQTT_Connection_Topic_Name, "E_MQTT_Connection_TopicName", "");
        Bind_Edit(PG::MQTT_Connection_Message, "E_MQTT_Connection_Message", "");
        Bind_Box(PG::MQTT_Connection_Retained, "CB_MQTT_Connection_Retained");
        Bind_Edit(PG::MQTT_Username, "E_MQTT_Username", "");
        Bind_Edit(PG::MQTT_Password, "E_MQTT_Password", "");
        Bind_Edit(PG::MQTT_ASync_Send_Time, "E_MQTT_ASync_Send_Time", "");
    }

    void Set_Lang() override
    {
        // Entries with a null label are check boxes that carry their own text; in each entry the
        // first id is the text and the second the hint.
        static const Row_Text texts[] = {
            {"L_MQTT_Server", "E_MQTT_Server", 407, 408},
            {"L_MQTT_Server_Port", "E_MQTT_Server_Port", 409, 410},
            {"L_MQTT_Client_ID", "E_MQTT_Client_ID", 411, 412},
            {"L_MQTT_Keep_Alive", "E_MQTT_Keep_Alive", 413, 414},
            {nullptr, "CB_MQTT_Clean_Session", 415, 416},
            {nullptr, "CB_MQTT_WillFlag", 417, 418},
            {"L_MQTT_Will_TopicName", "E_MQTT_Will_TopicName", 419, 420},
            {"L_MQTT_Will_Message", "E_MQTT_Will_Message", 421, 422},
            {nullptr, "CB_MQTT_Will_Retained", 423, 424},
            {"L_MQTT_Will_QoS", "CB_MQTT_Will_QoS", 425, 426},
            {nullptr, "CB_MQTT_PublishTopicConnection", 1077, 1078},
            {"L_MQTT_Connection_TopicName", "E_MQTT_Connection_TopicName", 1079, 1080},
            {"L_MQTT_Connection_Message", "E_MQTT_Connection_Message", 1081, 1082},
            {nullptr, "CB_MQTT_Connection_Retained", 1083, 1084},
            {"L_MQTT_Username", "E_MQTT_Username", 427, 428},
            {"L_MQTT_Password", "E_MQTT_Password", 429, 430},
            {"L_MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", 431, 432},
        };
        Set_Texts(texts);
    }

    void RePosition(int) override
    {
        // Counting starts at 6, the first movable row. With will ticked and publish unticked: will
        // rows 6..9, publish 10, connection rows hidden, username 11, password 12. With will
        // unticked and publish ticked: publish 6, connection rows 7..9, username 10, password 11.
        int r = 6;
        if (W<QCheckBox>("CB_MQTT_WillFlag")->isChecked()) {
            for (const Row &row : will_)
                Place(row, r++);
        } else {
            for (const Row &row : will_)
                Hide(row);
        }
        Place(publish_, r++);
        const bool connection = W<QCheckBox>("CB_MQTT_PublishTopicConnection")->isChecked();
        // r advances only for rows that are shown, so hidden connection rows leave no gap.
        for (const Row &row : connection_)
            Place(row, connection ? r++ : -1);
        Place(username_, r++);
        Place(password_, r++);
        // The async send time row is always hidden, so the password edit is the lowest control and
        // sets the height.
        Hide(send_time_);
        Set_Height_From(password_.main);
    }

private:
    QList<Row> will_, connection_;
    Row publish_, username_, password_, send_time_;
};

// ---------------------------------------------------------------------------

class TPanel_TLS : public TRowPanel {
public:
    explicit TPanel_TLS(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_TLS"))
    {
        // Rows are built at 0..7 in their full order; RePosition moves the visible ones up to
        // close gaps.
        enable_ = Box_Row("CB_TLS_Enable", 0);
        server_auth_ = Box_Row("CB_TLS_En_Server_Auth", 1);
        // file_row adds the "..." import button after a narrower edit. server_cert_ is shown only
        // when TLS and server auth are both ticked.
        server_cert_ = file_row("L_TLS_Server_Cert", "E_TLS_Server_Cert", "Btn_TLS_Server_Cert", 2);
        client_auth_ = Box_Row("CB_TLS_En_Client_Auth", 3);
        client_ << file_row("L_TLS_CA_Cert", "E_TLS_CA_Cert", "Btn_TLS_CA_Cert", 4)
                << file_row("L_TLS_Client_Cert", "E_TLS_Client_Cert", "Btn_TLS_Client_Cert", 5)
                << file_row("L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key", "Btn_TLS_Client_Cert_Key", 6);
        {
            QLabel *l = Label(QStringLiteral("L_TLS_Client_Cert_Key_Pass"), Left, Top(7));
            QLineEdit *e = Edit(QStringLiteral("E_TLS_Client_Cert_Key_Pass"), Value_Left, Top(7), Value_Width);
            e->setEchoMode(QLineEdit::Password);
            // The key password row is the last entry of client_, so its edit ends the panel
            // whenever client auth is shown.
            client_ << Make_Row({l, e}, e, 7);
        }

        // These boxes read any integer text equal to 1 as ticked.
        Bind_Numeric_Box(PG::TLS_Enable, "CB_TLS_Enable");
        Bind_Numeric_Box(PG::TLS_En_Server_Auth, "CB_TLS_En_Server_Auth");
        Bind_Edit(PG::TLS_Server_Auth_Certificate, "E_TLS_Server_Cert");
        Bind_Numeric_Box(PG::TLS_En_Client_Auth, "CB_TLS_En_Client_Auth");
        Bind_Edit(PG::TLS_Client_CA_Certificate, "E_TLS_CA_Cert");
        Bind_Edit(PG::TLS_Client_Auth_Certificate, "E_TLS_Client_Cert");
        Bind_Edit(PG::TLS_Client_Auth_Key, "E_TLS_Client_Cert_Key");
        Bind_Edit(PG::TLS_Client_Auth_Key_Password, "E_TLS_Client_Cert_Key_Pass");
    }

    void Set_Lang() override
    {
        static const Row_Text texts[] = {
            {nullptr, "CB_TLS_Enable", 533, 534},
            {nullptr, "CB_TLS_En_Server_Auth", 535, 536},
            {"L_TLS_Server_Cert", "E_TLS_Server_Cert", 537, 538},
            {nullptr, "CB_TLS_En_Client_Auth", 539, 540},
            {"L_TLS_CA_Cert", "E_TLS_CA_Cert", 4006, 4007},
            {"L_TLS_Client_Cert", "E_TLS_Client_Cert", 541, 542},
            {"L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key", 543, 544},
            {"L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass", 545, 546},
        };
        Set_Texts(texts);
    }

    void RePosition(int) override
    {
        // With TLS and client auth ticked and server auth not: enable at 0, server auth at 1,
        // server cert hidden, client auth at 2, client rows 3..6, and the height comes from the
        // key password edit. With TLS unticked only row 0 remains, and the enable box sets the
        // height.
        int r = 0;
        Place(enable_, r++);
        const Row *last = &enable_;
        const bool on = W<QCheckBox>("CB_TLS_Enable")->isChecked();
        // The auth boxes count only while TLS is on, so their ticks are kept but ignored while it
        // is off.
        const bool server = on && W<QCheckBox>("CB_TLS_En_Server_Auth")->isChecked();
        const bool client = on && W<QCheckBox>("CB_TLS_En_Client_Auth")->isChecked();
        Place(server_auth_, on ? r++ : -1);
        Place(server_cert_, server ? r++ : -1);
        Place(client_auth_, on ? r++ : -1);
        for (const Row &row : client_)
            Place(row, client ? r++ : -1);
        if (client)
            last = &client_.last();
        else if (on)
            last = &client_auth_;
        Set_Height_From(last->main);
    }

    // A certificate field may hold a bare name only; a path into the
    // configuration's Certificates folder is taken as the file's name.
    ParGen_Failure Check(int) const override
    {
        // Only fields visible within the panel are checked, so a hidden field keeps its text
        // without failing. The first field that yields no name fails with its label id; an empty
        // result means every field passed.
        for (const Field &f : fields()) {
            if (!W<QLineEdit>(QLatin1String(f.edit))->isVisibleTo(CP()))
                continue;
            if (!Certificate_Field_Name(Project_Path, W<QLineEdit>(QLatin1String(f.edit))->text()))
                return {f.label_id, QStringLiteral(": only the name of a file in the configuration's "
                                                   "Certificates folder can be used")};
        }
        return {};
    }

    void Save(ParGen_Elements &out, int edition) const override
    {
        // Elements before `first` come from other panels, so only the ones this panel appended are
        // rewritten. Each certificate element takes the name Certificate_Field_Name returns and
        // keeps its value when that returns none.
        const qsizetype first = out.size();
        TRowPanel::Save(out, edition);
        for (qsizetype i = first; i < out.size(); ++i) {
            for (const Field &f : fields()) {
                if (out[i].name != QLatin1String(f.element))
                    continue;
                if (const auto name = Certificate_Field_Name(Project_Path, out[i].value))
                    out[i].value = *name;
            }
        }
    }

    // Click of the four "..." buttons: imports a file into the
    // configuration's Certificates folder and puts its name in the field.
    void Btn_OnCertificate(QObject *sender)
    {
        // The sender is matched by object name against the four buttons; any other sender does
        // nothing.
        const Field *field = nullptr;
        for (const Field &f : fields())
            if (sender && sender->objectName() == QLatin1String(f.button))
                field = &f;
        if (!field)
            return;
        // The folder is created before the dialog opens, and the import stops with an error if it
        // cannot be created.
        if (!Ensure_Certificates_Folder(Project_Path)) {
            Show_Error_Text(QStringLiteral("The folder %1 cannot be created.").arg(Certificates_Folder(Project_Path)));
            return;
        }
        FileDialogRequest req;
        req.mode = FileDialogRequest::Open;
        req.filter = QStringLiteral("Any Files (*)");
        const QString chosen = File_Dialog(req);
        // The callback returns true only for Yes; No and Cancel both refuse the overwrite.
        const Certificate_Import_Result r = Import_Certificate(Project_Path, chosen, [] {
            return Message_Dlg(QStringLiteral("This file is already present in Certificates folder. Do you want to "
                                              "overwrite?"),
                               MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel) == Msg_Yes;
        });
        // A failure reports the chosen path and the import's error text. Only an Imported result
        // changes the field, so every other outcome leaves it as it was.
        if (r.kind == Certificate_Import_Result::Failed) {
            Show_Error_Text(QStringLiteral("The file %1 could not be copied into the Certificates folder: %2")
                                .arg(chosen, r.error));
            return;
        }
        if (r.kind == Certificate_Import_Result::Imported) {
            auto *e = W<QLineEdit>(QLatin1String(field->edit));
            e->clear();
            e->setText(r.name);
        }
    }

private:
    // element is the saved name, edit and button are the widget names, and label_id is the text id
    // reported when Check fails.
    struct Field {
        const char *element, *edit, *button;
        int label_id;
    };
    // Built once on the first call, in the order server, CA, client, key, which matches the rows.
    static const QList<Field> &fields()
    {
        static const QList<Field> f = {
            {PG::TLS_Server_Auth_Certificate, "E_TLS_Server_Cert", "Btn_TLS_Server_Cert", 537},
            {PG::TLS_Client_CA_Certificate, "E_TLS_CA_Cert", "Btn_TLS_CA_Cert", 4006},
            {PG::TLS_Client_Auth_Certificate, "E_TLS_Client_Cert", "Btn_TLS_Client_Cert", 541},
            {PG::TLS_Client_Auth_Key, "E_TLS_Client_Cert_Key", "Btn_TLS_Client_Cert_Key", 543},
        };
        return f;
    }

    Row file_row(const char *label, const char *edit, const char *button, int r)
    {
        QLabel *l = Label(QLatin1String(label), Left, Top(r));
        // The edit is 211 wide rather than Value_Width, which leaves room for the 23-pixel button
        // at left 406.
        QLineEdit *e = Edit(QLatin1String(edit), Value_Left, Top(r), 211);
        // A typed path into the Certificates folder becomes the file's name.
        connect(e, &QLineEdit::editingFinished, this, [e] {
            // The text is replaced only when the derived name differs, so a plain name is not set
            // a second time.
            if (const auto name = Certificate_Field_Name(Project_Path, e->text()); name && *name != e->text())
                e->setText(*name);
        });
        auto *b = new QToolButton(Body());
        b->setObjectName(QLatin1String(button));
        b->setText(QStringLiteral("..."));
        b->setGeometry(406, Top(r) - 1, 23, 23);
        // The lambda passes the button itself, which Btn_OnCertificate matches by object name to
        // find the field.
        connect(b, &QToolButton::clicked, this, [this, b] { Btn_OnCertificate(b); });
        // The edit is the main control, so its bottom sets the height when this is the last row
        // shown.
        return Make_Row({l, e, b}, e, r);
    }

    Row enable_, server_auth_, server_cert_, client_auth_;
    QList<Row> client_;
};

// ---------------------------------------------------------------------------

class TPanel_NTP : public TRowPanel {
public:
    explicit TPanel_NTP(TFParGen *f) : TRowPanel(f, QStringLiteral("CP_NTP"))
    {
        // Two fixed rows that never move; both values default to empty for new and missing
        // elements.
        Label(QStringLiteral("L_NTP_Server_URL"), Left, Top(0));
        Edit(QStringLiteral("E_NTP_Server_URL"), Value_Left, Top(0), Value_Width);
        Label(QStringLiteral("L_NTP_Poll_Time"), Left, Top(1));
        Edit(QStringLiteral("E_NTP_Poll_Time"), Value_Left, Top(1), Value_Width);
        Bind(PG::NTP_Server_URL, W<QLineEdit>("E_NTP_Server_URL"), ParEnc::Edit, "", "");
        Bind(PG::NTP_Poll_Time, W<QLineEdit>("E_NTP_Poll_Time"), ParEnc::Edit, "", "");
    }

    void Set_Lang() override
    {
        // Texts are set directly: 548 and 550 for the labels, 549 and 551 for the hints.
        W<QLabel>("L_NTP_Server_URL")->setText(LT(548));
        W<QLineEdit>("E_NTP_Server_URL")->setToolTip(LT(549));
        W<QLabel>("L_NTP_Poll_Time")->setText(LT(550));
        W<QLineEdit>("E_NTP_Poll_Time")->setToolTip(LT(551));
    }

    // Check_NTP validates the bound values, and the edition is ignored.
    ParGen_Failure Check(int) const override { return Check_NTP(Values()); }

    // The height ends at the poll time edit in row 1.
    void RePosition(int) override { Set_Height_From(W<QLineEdit>("E_NTP_Poll_Time")); }
};

} // namespace

TParPanel *New_Panel_MQTT(TFParGen *f) { return new TPanel_MQTT(f); }
TParPanel *New_Panel_TLS(TFParGen *f) { return new TPanel_TLS(f); }
TParPanel *New_Panel_NTP(TFParGen *f) { return new TPanel_NTP(f); }
