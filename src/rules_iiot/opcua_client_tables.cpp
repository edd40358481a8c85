/*
 * Turns OPC UA client configuration objects into the texts of the editor's tables, and turns read
 * or write table rows back into variables. Check boxes are written as "Y"/"N" through Box, and
 * secrets are masked through Secret. The cells of each row follow the order of the header's column
 * enums, with column 0 left empty for the row number. A row must be parsed back with the same
 * table choice (read or write) that it was made with.
 */
#include "rules_iiot/opcua_client_tables.h"

#include "common/numbers.h"

const QString OPC_UA_Secret_Marker = QStringLiteral("********");

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");

QString Box(bool on)
{
    return on ? Yes : No;
}

QString Secret(const QString &text)
{
    // An empty secret stays empty, so the table still shows which of the three is unset. Any other
    // text, whatever its length, becomes the same marker.
    return text.isEmpty() ? QString() : OPC_UA_Secret_Marker;
}

} // namespace

QStringList OPC_UA_Node_Type_Items()
{
    return {QStringLiteral("Numeric"), QStringLiteral("String"), QStringLiteral("Guid"), QStringLiteral("ByteString")};
}

QStringList OPC_UA_Var_Type_Items()
{
    QStringList out;
    for (const char *name : OPC_UA_Var_Type_Names)
        out << QString::fromLatin1(name);
    return out;
}

QStringList OPC_UA_Var_Array_Items()
{
    return {QStringLiteral("Variable"), QStringLiteral("Array")};
}

QStringList OPC_UA_Start_Bit_Items()
{
    QStringList out;
    for (int i = 0; i < 8; ++i)
        out << QString::number(i);
    return out;
}

QStringList OPC_UA_Server_Row(const TOPC_UA_Server &s)
{
    QStringList row;
    // Column 0 is left empty for the row number; the cells after it follow OPC_UA_Server_Col from
    // Enable to Mnemonic.
    row << QString() << Box(s.Enable) << s.ServerAddress << s.Authorization << s.UserName << Secret(s.Password)
        << Secret(s.Certificate) << Secret(s.PrivateKey) << s.SecurityType << s.SecurityPolicy << s.Mnemonic;
    return row;
}

QStringList OPC_UA_Variable_Row(const TOPC_UA_Variable &v, bool write)
{
    QStringList row;
    row << QString() << Box(v.Enable) << v.DispalyName << v.NodeType() << v.NodeID() << v.VarType()
        << QString::number(v.nameSpaceIndex);
    // Only the cells between Name_Space_Index and Time differ. The write table has four there
    // (Str_Length and the three triggers) and the read table has three (Var_Array, Start, Length).
    if (write)
        row << v.Len << Box(v.OnChange == Yes) << Box(v.OnCMD == Yes) << Box(v.OnTimer == Yes);
    else
        row << v.VarArray << v.Start << v.Len;
    row << v.Time << v.Position << v.StartBit << Box(v.Swap) << Box(v.Swap_Word) << Box(v.Swap_All) << v.Mnemonic;
    return row;
}

std::unique_ptr<TOPC_UA_Variable> OPC_UA_Variable_From_Row(const QStringList &row, bool write)
{
    // A row shorter than the table gives empty texts for its missing cells instead of reading past
    // its end.
    auto cell = [&row](int c) { return c < row.size() ? row.at(c) : QString(); };
    auto v = std::make_unique<TOPC_UA_Variable>();
    // Columns 1 to 6 are the same in both tables.
    v->Enable = cell(OPC_UA_Read_Col::Enable) == Yes;
    v->DispalyName = cell(OPC_UA_Read_Col::Display_Name);
    v->Set_NodeType(cell(OPC_UA_Read_Col::Node_Type));
    v->Set_NodeID(cell(OPC_UA_Read_Col::Node_ID));
    v->Set_VarType(cell(OPC_UA_Read_Col::Var_Type));
    v->nameSpaceIndex = quint16(Str_To_Int_Def(cell(OPC_UA_Read_Col::Name_Space_Index), 0));
    if (write) {
        using namespace OPC_UA_Write_Col;
        v->Len = cell(Str_Length);
        // The triggers are stored as "Y" or "N" again, so a cell holding "yes" becomes "N".
        v->OnChange = Box(cell(On_Change) == Yes);
        v->OnCMD = Box(cell(On_CMD) == Yes);
        v->OnTimer = Box(cell(On_Timer) == Yes);
        v->Time = cell(Time);
        v->Position = cell(Position);
        v->StartBit = cell(Start_Bit);
        v->Swap = cell(Swap) == Yes;
        v->Swap_Word = cell(Swap_Word) == Yes;
        v->Swap_All = cell(Swap_All) == Yes;
        v->Mnemonic = cell(Mnemonic);
    } else {
        using namespace OPC_UA_Read_Col;
        v->VarArray = cell(Var_Array);
        v->Start = cell(Start);
        v->Len = cell(Length);
        v->Time = cell(Time);
        v->Position = cell(Position);
        v->StartBit = cell(Start_Bit);
        v->Swap = cell(Swap) == Yes;
        v->Swap_Word = cell(Swap_Word) == Yes;
        v->Swap_All = cell(Swap_All) == Yes;
        v->Mnemonic = cell(Mnemonic);
        v->OnChange = No;
        v->OnCMD = No;
        v->OnTimer = No;
    }
    return v;
}

void OPC_UA_Variables_From_Rows(const TRule_Rows &rows, bool write, TOPC_UA_Variable_List &list)
{
    Clear_Variables(list);
    for (const QStringList &row : rows) {
        // The loop breaks rather than skipping, so rows after the first empty Display Name are
        // dropped even when they hold data. value() also treats a row too short to have that cell
        // as empty.
        if (row.value(OPC_UA_Read_Col::Display_Name).isEmpty())
            break;
        list.push_back(OPC_UA_Variable_From_Row(row, write));
    }
}
