/*
 * Turns OPC UA node identifiers into text and reads GUID text back into the image's GUID record.
 * OPCUA_NodeId_To_Text picks the text form from the identifier type. OPCUA_Text_To_Guid reads each
 * GUID group from a fixed character position through hex_at.
 */
#include "common/opcua_ids.h"
#include "common/numbers.h"

void OPCUA_NodeId_To_Text(opcua_structure node, QString &text)
{
    switch (node.identifierType) {
    case 0:
        text = QString::number(node.numeric);
        break;
    case 3:
        text = node.stringname ? QString::fromLocal8Bit(node.stringname) : QString();
        break;
    case 4: {
        // Pads each group with leading zeros to its width, so a guide1 of 0x1A becomes "0000001A".
        auto hex = [](quint64 v, int width) {
            return QStringLiteral("%1").arg(v, width, 16, QLatin1Char('0')).toUpper();
        };
        QString s = hex(node.guide1, 8) + QLatin1Char('-') + hex(node.guide2, 4) + QLatin1Char('-')
                    + hex(node.guide3, 4) + QLatin1Char('-') + hex(node.guide4[0], 2) + hex(node.guide4[1], 2)
                    + QLatin1Char('-');
        // Bytes 2 to 7 of guide4 form the last group, with no separators between them.
        for (int i = 2; i < 8; ++i)
            s += hex(node.guide4[i], 2);
        text = s;
        break;
    }
    case 5:
        text = node.byteString ? QString::fromLocal8Bit(node.byteString) : QString();
        break;
    default:
        text.clear();
        break;
    }
}

namespace {

// Characters at 1-based position `pos`, read as hexadecimal with default 0.
quint32 hex_at(const QString &text, int pos, int count)
{
    // Glues "0x" to the group so that Str_To_Int_Def reads it as hexadecimal; the default 0 covers
    // a group that is not a number.
    return quint32(Str_To_Int_Def(QStringLiteral("0x") + text.mid(pos - 1, count), 0));
}

} // namespace

bool OPCUA_Text_To_Guid(const QString &text, TOPC_UA_Guid &guid)
{
    guid = TOPC_UA_Guid();
    if (text.size() < 35)
        return false;
    guid.data1 = hex_at(text, 1, 8);
    guid.data2 = quint16(hex_at(text, 10, 4));
    guid.data3 = quint16(hex_at(text, 15, 4));
    // These are the 1-based starts of the eight data4 bytes; they skip the separator at position
    // 24 between bytes 1 and 2.
    static const int byte_pos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i)
        guid.data4[i] = quint8(hex_at(text, byte_pos[i], 2));
    return true;
}
