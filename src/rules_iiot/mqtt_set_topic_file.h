#pragma once
// MQTT_Set_Topic.xml, the MQTT topic tables: its names, its tables, its
// reading and writing and its checks, in this one place for the editor
// (TFMQTT_Set_Topic) and the image section (mqtt_section.h).
//
//   <MQTT_Set_Topic>
//     <MQTT_Publish>   <row Topic Retained QoS DataType Dimension Position
//                           IPAddress InputTemplate Template OnChange OnTimer
//                           Time Swap Swap_Word Mnemonic/> ...
//     <MQTT_Subscribe> <row Topic Retained QoS DataType Dimension Position
//                           IPAddress Port EthType InputTemplate Template Swap
//                           Swap_Word Mnemonic/> ...
//   </MQTT_Set_Topic>
//   <!--SW_VERSION = 1.005-->
//
// The publish table's rows publish values taken from the input array, the
// subscribe table's rows write received values into the output array.
// Publish columns: 1 Topic (key), 2 Retained, 3 QoS, 4 Data Type,
// 5 Dimension, 6 Position, 7 IP Address (hidden), 8 Input Template (hidden),
// 9 Template, 10 OnChange, 11 OnTimer, 12 Time(ms), 13 Swap, 14 Swap Word,
// 15 Mnemonic.
// Subscribe columns: 1 Topic (key), 2 Retained (hidden), 3 QoS, 4 Data Type,
// 5 Dimension, 6 Position, 7 IP Address, 8 Port, 9 Type, 10 Input Template
// (7..10 hidden), 11 Template, 12 Swap, 13 Swap Word, 14 Mnemonic.
// Hidden columns are never checked; their texts are carried from the file
// back into it unchanged.
//
// One reading, two views of it:
//  - the editor's: the first 1024 row elements of each section fill its
//    grid, each attribute as it stands; a row element that lacks OnChange,
//    OnTimer, Swap or Swap_Word shows "N" there, one that lacks another
//    attribute an empty cell; a row element that lacks Topic, Retained, QoS
//    or Mnemonic ends the reading there (text 1541). The checks and the
//    writer visit the rows down to the first one whose Topic, trimmed, is
//    empty;
//  - the device's (the image section): every row element of each section is
//    a topic, taken as it stands with the device's defaults: a Dimension
//    that is no number is 4, a Position or Time that is none 0, an unknown
//    or empty Data Type 0 (String), a Template the element lacks "$VALUE$".
//    A publish row element must have Topic, Retained, QoS and Mnemonic, a
//    subscribe row element Topic and QoS (text 1541). The editor's checks
//    are not the device's: a Dimension the editor would not offer, a
//    Position beyond the array or an odd number of "$" is taken. Refused:
//    a QoS that is neither empty (0) nor 0, 1 or 2 (MQTT has no other), and
//    a number that does not fit its field (a publish Dimension 16 bits,
//    the others 32, none negative).
#include "common/rule_file.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

constexpr int MQTT_Table_Rows = 1024;
constexpr int MQTT_Array_Size = 1440; // input and output arrays, bytes

namespace MQTT_Names {
inline const QString Root = QStringLiteral("MQTT_Set_Topic");
inline const QString Version = QStringLiteral("1.005");
inline const QString Publish_Section = QStringLiteral("MQTT_Publish");
inline const QString Subscribe_Section = QStringLiteral("MQTT_Subscribe");
inline const QString Topic = QStringLiteral("Topic");
inline const QString Retained = QStringLiteral("Retained");
inline const QString QoS = QStringLiteral("QoS");
inline const QString DataType = QStringLiteral("DataType");
inline const QString Dimension = QStringLiteral("Dimension");
inline const QString Position = QStringLiteral("Position");
inline const QString IPAddress = QStringLiteral("IPAddress");
inline const QString Port = QStringLiteral("Port");
inline const QString EthType = QStringLiteral("EthType");
inline const QString InputTemplate = QStringLiteral("InputTemplate");
inline const QString Template = QStringLiteral("Template");
inline const QString OnChange = QStringLiteral("OnChange");
inline const QString OnTimer = QStringLiteral("OnTimer");
inline const QString Time = QStringLiteral("Time");
inline const QString Swap = QStringLiteral("Swap");
inline const QString Swap_Word = QStringLiteral("Swap_Word");
inline const QString Mnemonic = QStringLiteral("Mnemonic");
// The template of a row element that has none, and the item the Template
// cells offer.
inline const QString Value_Keyword = QStringLiteral("$VALUE$");
} // namespace MQTT_Names

namespace MQTT_Pub {
enum Column {
    Topic = 1,
    Retained,
    QoS,
    DataType,
    Dimension,
    Position,
    IPAddress,
    InputTemplate,
    Template,
    OnChange,
    OnTimer,
    Time,
    Swap,
    Swap_Word,
    Mnemonic,
    Columns // column 0 included
};
}

namespace MQTT_Sub {
enum Column {
    Topic = 1,
    Retained,
    QoS,
    DataType,
    Dimension,
    Position,
    IPAddress,
    Port,
    EthType,
    InputTemplate,
    Template,
    Swap,
    Swap_Word,
    Mnemonic,
    Columns
};
}

// Items of the drop-down columns.
QStringList MQTT_QoS_Items();      // "0", "1", "2"
QStringList MQTT_DataType_Items(); // "Int", "SInt", "Float", "String", "Base64"
QStringList MQTT_EthType_Items();  // "TCP", "UDP"

// The rows of each table in the file, attributes in file order.
TRule_Table_Layout MQTT_Publish_Layout();
TRule_Table_Layout MQTT_Subscribe_Layout();

// True when Str holds an odd number of "$" characters.
bool Error_In_Topic_Template(const QString &Str);

// The editor's checks of both tables, publish first, each from row 1 to the
// first row whose Topic, trimmed, is empty; the first failure (text ids 3352
// to 3389, the Position failures followed by the array's last index; a QoS
// that is neither empty nor 0, 1 or 2: 3425 and 3426).
TRule_Failure MQTT_Check_Tables(const TRule_Rows &publish, const TRule_Rows &subscribe, int Byte_IN = MQTT_Array_Size,
                                int Byte_OUT = MQTT_Array_Size);

// Type code of a Data Type text, upper-cased and trimmed by the caller:
// "STRING" 0, "INT" 1, "FLOAT" 2, "BASE64" 3, "SINT" 4, anything else 0.
int Get_MQTT_DataType(const QString &S);

// A publish topic as the device takes it: its numbers read once, each
// within its field.
struct TMQTT_Publish_Topic {
    int row = 0;   // its place among the section's row elements (from 1)
    QString topic; // as stored
    bool retained = false;
    qint32 qos = 0; // 0..2; an empty QoS is 0
    bool on_change = false;
    bool on_timer = false;
    bool swap = false;
    bool swap_word = false;
    quint32 time = 0;      // ms when on_timer, else 0
    quint16 data_type = 0; // Get_MQTT_DataType code
    quint16 length = 0;    // the Dimension, bytes; 4 when it is no number
    quint32 position = 0;  // byte index in the input array
    QString templ;         // as stored; "$VALUE$" when the element has none
    QString mnemonic;
};

// A subscribe topic as the device takes it.
struct TMQTT_Subscribe_Topic {
    int row = 0;
    QString topic;
    qint32 qos = 0;
    quint32 data_type = 0;
    bool swap = false;
    bool swap_word = false;
    quint32 length = 0;   // the Dimension, bytes; 4 when it is no number
    quint32 position = 0; // byte index in the output array
    QString templ;        // as stored; "$VALUE$" when the element has none
};

// The document.
class TMQTT_Set_Topic_File {
public:
    // The file's rows as texts: entry i is row element i of the section
    // (table row i + 1), entry c of a row the cell of column c (column 0
    // unused), with the editor's texts for attributes an element lacks.
    TRule_Rows publish;
    TRule_Rows subscribe;

    // Reads the file at `path`, every row element of both sections. A
    // missing file gives no rows (exists false); a file that is not
    // well-formed gives read false and the reason. A missing section gives
    // no rows of that table.
    TRule_File_Read Load(const QString &path);

    // The editor's view: the grid's rows (already reset) take the rows of
    // the file, up to the grid's size or the first row element that lacks
    // Topic, Retained, QoS or Mnemonic (`incomplete` then tells which).
    TRule_File_Read Fill_Editor_Tables(const TRule_File_Read &loaded, QVector<TRule_Rows> &tables) const;

    // The editor's checks over `publish` and `subscribe` (MQTT_Check_Tables).
    TRule_Failure Check(int Byte_IN = MQTT_Array_Size, int Byte_OUT = MQTT_Array_Size) const;

    // The file's bytes from `publish` and `subscribe`, the rows the editor's
    // walk visits, each value as it stands; false with the reason when a
    // value cannot be written.
    bool Compose(QByteArray &out, QString *error = nullptr) const;

    // The device's view of what Load read: every row of each table as a
    // topic. False, with a message naming the file, the row and the reason,
    // when a row element lacks an attribute the device needs, a QoS is not
    // one MQTT knows, or a number does not fit its field.
    bool Device_Topics(const QString &path, QVector<TMQTT_Publish_Topic> &publish_topics,
                       QVector<TMQTT_Subscribe_Topic> &subscribe_topics, QString *error) const;

private:
    QVector<QBitArray> given_[2]; // per row element: the columns whose attribute it has
};

// Load, then Device_Topics: the topics of the file at `path` as the image
// section takes them. A missing file gives none. False with the message when
// the file cannot be read or is refused.
bool Load_MQTT_Topics(const QString &path, QVector<TMQTT_Publish_Topic> &publish_topics,
                      QVector<TMQTT_Subscribe_Topic> &subscribe_topics, QString *error);
