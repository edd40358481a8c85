#pragma once
// The MQTT topic tables (MQTT_Set_Topic.xml): the publish table, whose rows
// publish values taken from the input array, and the subscribe table, whose
// rows write received values into the output array.
//
// Publish columns: 1 Topic (key), 2 Retained, 3 QoS, 4 Data Type,
// 5 Dimension, 6 Position, 7 IP Address (hidden), 8 Input Template (hidden),
// 9 Template, 10 OnChange, 11 OnTimer, 12 Time(ms), 13 Swap, 14 Swap Word,
// 15 Mnemonic.
// Subscribe columns: 1 Topic (key), 2 Retained (hidden), 3 QoS, 4 Data Type,
// 5 Dimension, 6 Position, 7 IP Address, 8 Port, 9 Type, 10 Input Template
// (7..10 hidden), 11 Template, 12 Swap, 13 Swap Word, 14 Mnemonic.
// Hidden columns are never checked; their texts are carried from the file
// back into it unchanged.
#include "common/rule_file.h"

#include <QString>
#include <QStringList>

constexpr int MQTT_Table_Rows = 1024;
constexpr int MQTT_Array_Size = 1440; // input and output arrays, bytes
inline const QString MQTT_File_Root = QStringLiteral("MQTT_Set_Topic");
inline const QString MQTT_File_Version = QStringLiteral("1.005");
inline const QString MQTT_Publish_Section = QStringLiteral("MQTT_Publish");
inline const QString MQTT_Subscribe_Section = QStringLiteral("MQTT_Subscribe");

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

// Checks of both tables, publish first; the first failure (text ids 3352 to
// 3389, the Position failures followed by the array's last index).
TRule_Failure MQTT_Check_Tables(const TRule_Rows &publish, const TRule_Rows &subscribe, int Byte_IN = MQTT_Array_Size,
                                int Byte_OUT = MQTT_Array_Size);

// Flags a row element lacks read as "N": after loading the file at `path`
// into tables[0] (publish) and tables[1] (subscribe), the OnChange, OnTimer,
// Swap and Swap_Word cells of rows whose element has no such attribute get
// "N". Rows beyond the tables and files that cannot be read are left alone.
void MQTT_Default_Missing_Flags(const QString &path, QVector<TRule_Rows> &tables);
