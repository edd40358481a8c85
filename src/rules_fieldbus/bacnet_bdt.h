#pragma once
// The BACnet broadcast distribution table of the BACnet slave converter
// (edition 5): at most ten peer BBMDs, saved as BACnet_BDT.xml.
//
// Columns: 1 Enable, 2 IP Address (at most 15 characters), 3 SubNet Mask,
// 4 Port, 5 Mnemonic. The file: root BACnet_BDT holding one `row` per
// filled table row (Enable, IP_Address, SubNet_Mask, Port, Mnemonic), the
// comment "SW_VERSION = 1.101" after the root.
//
// A row whose IP Address is blank is passed over, by the checks and by the
// writer alike; the rows below it are still checked and saved (a row the
// checks accepted is never lost at the next showing).
#include "common/rule_file.h"

constexpr int BACnet_BDT_Rows = 10;
constexpr int BACnet_BDT_Columns = 6;
constexpr int BACnet_BDT_IP_Max_Length = 15;
inline const QString BACnet_BDT_Root = QStringLiteral("BACnet_BDT");
inline const QString BACnet_BDT_Version = QStringLiteral("1.101");

// Text ids of the checks.
constexpr int Txt_BDT_Error_Row = 3925;
constexpr int Txt_BDT_IP_Address = 3926;
constexpr int Txt_BDT_SubNet_Mask = 3927;
constexpr int Txt_BDT_Port = 3928;
constexpr int Txt_BDT_Delete_Row = 3929;

TRule_Table_Layout BACnet_BDT_Layout();

// Every filled row whose Enable, upper-cased, is "Y": the IP Address and the
// SubNet Mask must be four dot-separated numbers 0..255 (IP_To_Bytes), the
// Port a number 0..65535.
TRule_Failure BACnet_BDT_Check(const TRule_Rows &rows);
