#include "rules_iiot/opcua_server_rules.h"

#include "common/lang_format.h"
#include "common/lang_texts.h"

namespace C = OPC_UA_Srv_Col;

namespace {
constexpr int Txt_Position_Error = 4927;
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");
} // namespace

QStringList OPC_UA_Server_Node_Types() { return {QStringLiteral("Numeric"), QStringLiteral("String")}; }

QStringList OPC_UA_Server_Var_Types()
{
    return {QStringLiteral("Boolean"), QStringLiteral("Signed Byte"), QStringLiteral("Byte"),
            QStringLiteral("Int16"),   QStringLiteral("UInt16"),      QStringLiteral("Int32"),
            QStringLiteral("UInt32"),  QStringLiteral("Int64"),       QStringLiteral("UInt64"),
            QStringLiteral("Float"),   QStringLiteral("Double"),      QStringLiteral("String"),
            QStringLiteral("ByteString")};
}

QStringList OPC_UA_Server_RW_Types() { return {QStringLiteral("Read Only"), QStringLiteral("Read/Write")}; }

QStringList OPC_UA_Server_Start_Bits()
{
    QStringList l;
    for (int i = 0; i < 8; ++i)
        l << QString::number(i);
    return l;
}

const TRule_Table_Layout &OPC_UA_Server_Layout()
{
    static const TRule_Table_Layout layout{
            QStringLiteral("OPC_UA_Server_Variables"),
            {{QStringLiteral("Enable"), C::Enable},
             {QStringLiteral("NodeType"), C::Node_Type},
             {QStringLiteral("Type"), C::Type},
             {QStringLiteral("Position"), C::Position},
             {QStringLiteral("StartBit"), C::Start_Bit},
             {QStringLiteral("Length"), C::Length},
             {QStringLiteral("Name"), C::Name},
             {QStringLiteral("ReadWrite"), C::RW},
             {QStringLiteral("Swap"), C::Swap},
             {QStringLiteral("SwapWord"), C::Swap_Word},
             {QStringLiteral("SwapAll"), C::Swap_All},
             {QStringLiteral("Mnemonic"), C::Mnemonic}},
            C::Type,
            TBlank_Key::Skipped};
    return layout;
}

QStringList OPC_UA_Server_Empty_Row(int number)
{
    QStringList row;
    for (int c = 0; c < C::Count; ++c)
        row << QString();
    row[0] = QString::number(number);
    row[C::Enable] = Yes;
    row[C::Swap] = row[C::Swap_Word] = row[C::Swap_All] = No;
    return row;
}

bool OPC_UA_Server_Type_Length(const QString &type, QString &length, bool &editable)
{
    static const struct {
        const char *type;
        const char *length;
        bool editable;
    } presets[] = {
            {"Boolean", "1", false}, {"Signed Byte", "1", false}, {"Byte", "1", false},   {"Int16", "2", false},
            {"UInt16", "2", false},  {"Int32", "4", false},       {"UInt32", "4", false}, {"Float", "4", false},
            {"Int64", "8", false},   {"UInt64", "8", false},      {"Double", "8", false}, {"String", "10", true},
            {"ByteString", "10", true},
    };
    for (const auto &p : presets)
        if (type == QLatin1String(p.type)) {
            length = QLatin1String(p.length);
            editable = p.editable;
            return true;
        }
    return false;
}

bool OPC_UA_Server_Set_Length(QStringList &row, const QString &type)
{
    QString length;
    bool editable = true;
    if (OPC_UA_Server_Type_Length(type, length, editable))
        row[C::Length] = length;
    if (row[C::RW].isEmpty())
        row[C::RW] = QStringLiteral("Read/Write");
    return editable;
}

TRule_Failure OPC_UA_Server_Check(const TRule_Rows &rows)
{
    TRule_Failure f;
    for (int i : Rule_Walk(rows, OPC_UA_Server_Layout())) {
        const QStringList &r = rows[i];
        if (r.value(C::Enable) != Yes)
            continue;
        if (!Rule_In_Range(r.value(C::Position), 0, OPC_UA_Server_Max_Position)) {
            f.row = i + 1;
            f.text_id = Txt_Position_Error;
            return f;
        }
    }
    return f;
}

QString OPC_UA_Server_Check_Message(const TRule_Failure &failure)
{
    return Fill_Percent_D(LT(failure.text_id), {failure.row, OPC_UA_Server_Max_Position + 1});
}

bool Compose_OPC_UA_Server_File(const TRule_Rows &rows, QByteArray &out, QString *error)
{
    TRule_File_Writer w(QStringLiteral("OPC_UA_Server"));
    w.Write_Table(OPC_UA_Server_Layout(), rows);
    return w.Finish(QLatin1String(OPC_UA_Server_Version), out, error);
}

TRule_File_Read Load_OPC_UA_Server_File(const QString &path, TRule_Rows &rows)
{
    // The check-box cells start with a mark that no file text leaves behind,
    // so the rows the file filled are told from the rows it did not reach.
    const QString unread = QStringLiteral("\u0001");
    const int boxes[] = {C::Enable, C::Swap, C::Swap_Word, C::Swap_All};
    TRule_Rows file_rows(rows.size());
    for (int i = 0; i < file_rows.size(); ++i) {
        file_rows[i] = OPC_UA_Server_Empty_Row(i + 1);
        for (int c : boxes)
            file_rows[i][c] = unread;
    }
    QVector<TRule_Rows> tables{file_rows};
    const TRule_File_Read r = Read_Rule_File(path, {OPC_UA_Server_Layout()}, tables);
    if (!r.read)
        return r;
    for (int i = 0; i < tables[0].size(); ++i) {
        QStringList &row = tables[0][i];
        row[0] = QString::number(i + 1);
        if (row[C::Enable] == unread) {
            row = OPC_UA_Server_Empty_Row(i + 1);
            continue;
        }
        // Only an exact "N" leaves a box unticked.
        for (int c : boxes)
            row[c] = row[c] == No ? No : Yes;
    }
    rows = tables[0];
    return r;
}
