#include "rules_fieldbus/bacnet_bdt.h"

#include "common/ip_address.h"

TRule_Table_Layout BACnet_BDT_Layout()
{
    TRule_Table_Layout l; // rows straight under the root
    l.attributes = {{QStringLiteral("Enable"), 1},
                    {QStringLiteral("IP_Address"), 2},
                    {QStringLiteral("SubNet_Mask"), 3},
                    {QStringLiteral("Port"), 4},
                    {QStringLiteral("Mnemonic"), 5}};
    l.key_column = 2;
    l.blank_key = TBlank_Key::Skipped;
    return l;
}

TRule_Failure BACnet_BDT_Check(const TRule_Rows &rows)
{
    for (int i : Rule_Walk(rows, BACnet_BDT_Layout())) {
        const QStringList &row = rows.at(i);
        if (row.value(1).toUpper() != QLatin1String("Y"))
            continue;
        TRule_Failure f;
        f.row = i + 1;
        quint8 b1 = 0, b2 = 0, b3 = 0, b4 = 0;
        if (IP_To_Bytes(row.value(2), b1, b2, b3, b4))
            f.text_id = Txt_BDT_IP_Address;
        else if (IP_To_Bytes(row.value(3), b1, b2, b3, b4))
            f.text_id = Txt_BDT_SubNet_Mask;
        else if (!Rule_In_Range(row.value(4), 0, 65535))
            f.text_id = Txt_BDT_Port;
        if (f.failed())
            return f;
    }
    return TRule_Failure();
}
