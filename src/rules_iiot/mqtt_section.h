#pragma once
// Image section of the MQTT client: broker connection, will, TLS texts, time
// server and the subscribe and publish topics (record MQTT_Config).
//
// Layout from the section's first byte, little-endian and packed; a pointer
// is the device address Base + the offset of its item in the section:
//       0  221  header (mode, broker, connect data "MQTC", will "MQTW",
//               counts and table pointers, TLS, time server, on-connect
//               message); byte 220 is 0, the text every empty plain pointer
//               points to
//     221  ...  the header's texts (UTF-8 + NUL, empty texts take no byte)
//               subscribe: n string blocks, the n filter texts, n u32 QoS,
//               n entries of 27 bytes, then per entry its template texts
//               publish: m entries of 49 bytes, then per entry its
//               description, topic and template texts
// A string block is 12 bytes: pointer (0 for an empty text), UTF-8 byte
// count, the pointer again.
#include "image/iiot_records.h"
#include "image/section.h"
#include "rules_iiot/mqtt_set_topic_file.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

constexpr quint32 MQTT_Header_Size = 221;
constexpr quint32 MQTT_Empty_Text_Offset = 220;
constexpr quint32 MQTT_String_Block_Size = 12;
constexpr quint32 MQTT_Subscribe_Entry_Size = 27;
constexpr quint32 MQTT_Publish_Entry_Size = 49;

// S without its line feeds and carriage returns.
QString Remove_CRLF(const QString &S);

// Fills the topic lists of MQTT_Config from the topics of
// MQTT_Set_Topic_File (Load_MQTT_Topics of mqtt_set_topic_file.h: every row
// element; a missing file, or a missing table element, gives no topics),
// then gives every text of the record its offset in the section. Throws
// Image_Build_Error with the message naming the file, leaving the lists as
// they were, when the file cannot be read or is refused: a row element
// lacking an attribute the device needs (a publish row Topic, Retained, QoS
// or Mnemonic, a subscribe row Topic or QoS), a QoS other than empty, 0, 1
// or 2 (the editor's message), or a number that does not fit its field (a
// publish Dimension 16 bits, the others 32, none negative).
void Read_MQTT_Set_Topic();

// Gives every text of MQTT_Config its offset in the section, in the order
// Save_MQTT writes them, and sets the counts and table offsets; returns the
// section's length.
quint32 MQTT_Assign_Offsets();

// Length of the section as the last MQTT_Assign_Offsets found it.
quint32 MQTT_Section_Size();

// Writes the string block of S at Buffer[Offset] and returns Offset + 12;
// the pointer is Base + S.Address, or 0 when S.Address is 0. The buffer grows
// when it is shorter; throws Image_Build_Error, writing nothing, when the
// block would pass Max.
quint32 Save_MQTTString(const TMQTTString &S, quint32 Base, quint32 Offset, QByteArray &Buffer, quint32 Max);

// Encodes MQTT_Config at Buffer[Offset], whose device address is Base, and
// returns the offset after the section's last byte. The buffer grows when it
// is shorter. Throws Image_Build_Error, writing nothing, when the section
// would pass Max (the last position it may take).
quint32 Save_MQTT(quint32 Base, quint32 Offset, QByteArray &Buffer, quint32 Max);

// The section on the image's section interface.
class TMQTT_Section : public TImageSection {
public:
    void Clear() override; // Init_MQTT
    void Read() override { Read_MQTT_Set_Topic(); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_MQTT(base_, Offset, Buffer, Max);
    }

private:
    quint32 base_ = 0;
};
