#pragma once
// The BACnet broadcast distribution table of the BACnet slave converter
// (edition 5): at most ten peer BBMDs, saved as BACnet_BDT.xml. The file's
// document, through which its editor and the image section read it.
//
// Columns: 1 Enable, 2 IP Address (at most 15 characters), 3 SubNet Mask,
// 4 Port, 5 Mnemonic. The file: root BACnet_BDT holding one `row` per
// filled table row (Enable, IP_Address, SubNet_Mask, Port, Mnemonic), the
// comment "SW_VERSION = 1.101" after the root.
//
// A row whose IP Address is blank is passed over, by the checks and by the
// writer alike; the rows below it are still checked and saved (a row the
// checks accepted is never lost at the next showing). The image takes every
// row of the file.
#include "common/rule_file.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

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

// The editor's view: every filled row whose Enable, upper-cased, is "Y":
// the IP Address and the SubNet Mask must be four dot-separated numbers
// 0..255 (IP_To_Bytes), the Port a number 0..65535; a Port that is a number
// must lie 0..65535 in the other filled rows too (the image keeps it). The
// image's view: every row, with the image's defaults (an address the image
// cannot read is 0.0.0.0, a Port that is no number 0).
TRule_Failure BACnet_BDT_Check(const TRule_Rows &rows, TRule_View view = TRule_View::Editor);

// One entry as the image encodes it.
struct BACnet_BDT_Entry {
    quint8 Enable = 0;
    quint16 Port = 0;
    quint32 IP = 0; // a.b.c.d as a*2^24 + b*2^16 + c*2^8 + d
    quint32 Mask = 0;
};

class TBACnet_BDT_File {
public:
    TRule_Rows Rows; // entry c of a row: column c

    // Reads the file; at most max_rows are kept, the others counted as surplus.
    TRule_File_Read Load(const QString &path, int max_rows = std::numeric_limits<int>::max());
    // The file's bytes, as the editor writes them.
    bool Compose(QByteArray &out, QString *error) const;
    // The editor's check.
    TRule_Failure Check() const { return BACnet_BDT_Check(Rows); }
    // The entries of the image after its checks: more than BACnet_BDT_Rows
    // rows (text 4265), then BACnet_BDT_Check in the image's view. Empty,
    // with the entries in `out`, when the file passes; else the message
    // naming the file `path`.
    QString Image_Entries(const QString &path, QVector<BACnet_BDT_Entry> &out) const;
};
