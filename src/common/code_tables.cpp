/*
 * Turns texts from the configuration files into numeric codes, and OPC UA codes back into names,
 * by scanning small constant tables of text and code pairs from the front. Each public routine
 * picks its table, its way of preparing the text (none, Upper_Ascii or Trim_Upper) and the value
 * returned when nothing matches. Lookup and Name_Of stop at the first matching entry, so the order
 * of entries decides the result wherever texts or codes repeat. All tables are constexpr and no
 * routine keeps state between calls.
 */
#include "common/code_tables.h"

#include <array>
#include <utility>

namespace {

// a..z to A..Z only; other characters are left alone.
QString Upper_Ascii(const QString &text)
{
    // Works on a copy, so the caller's text is untouched; only ASCII letters change, so "guid"
    // becomes "GUID" while "ä" stays as it is.
    QString s = text;
    for (QChar &c : s) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return s;
}

// Characters with codes 0..32 removed from both ends, then upper case.
QString Trim_Upper(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Codes 0..32 cover NUL, tab, newline and space, so " sha\n" becomes "SHA"; a text of blanks
    // only leaves b equal to e and gives an empty result.
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    return Upper_Ascii(text.mid(b, e - b));
}

struct Entry {
    const char *text;
    int code;
};

template <size_t N>
int Lookup(const std::array<Entry, N> &table, const QString &text, int fallback)
{
    for (const Entry &e : table) {
        // The comparison is case-sensitive; any folding of case must already be done by the
        // caller.
        if (text == QLatin1String(e.text))
            return e.code;
    }
    return fallback;
}

template <size_t N>
QString Name_Of(const std::array<Entry, N> &table, int code, const QString &fallback)
{
    // The first entry with the code wins, and its text is returned as Latin-1.
    for (const Entry &e : table) {
        if (e.code == code)
            return QString::fromLatin1(e.text);
    }
    return fallback;
}

// Codes 1 and 2 are absent, so OPCUA_NodeId_Type_Name(1) gives the empty fallback; the upper-case
// twin is the one searched after Upper_Ascii.
constexpr std::array<Entry, 4> Node_Id_Names{{{"Numeric", 0}, {"String", 3}, {"Guid", 4}, {"ByteString", 5}}};
constexpr std::array<Entry, 4> Node_Id_Codes{{{"NUMERIC", 0}, {"STRING", 3}, {"GUID", 4}, {"BYTESTRING", 5}}};

constexpr std::array<Entry, 15> Data_Type_Names{{
    {"Boolean", 0}, {"Int8", 1}, {"UInt8", 2}, {"Int16", 3}, {"UInt16", 4},
    {"Int32", 5}, {"UInt32", 6}, {"Int64", 7}, {"UInt64", 8}, {"Float", 9},
    {"Double", 10}, {"String", 11}, {"DateTime", 12}, {"Guid", 13}, {"ByteString", 14},
}};
constexpr std::array<Entry, 15> Data_Type_Codes{{
    {"BOOLEAN", 0}, {"INT8", 1}, {"UINT8", 2}, {"INT16", 3}, {"UINT16", 4},
    {"INT32", 5}, {"UINT32", 6}, {"INT64", 7}, {"UINT64", 8}, {"FLOAT", 9},
    {"DOUBLE", 10}, {"STRING", 11}, {"DATETIME", 12}, {"GUID", 13}, {"BYTESTRING", 14},
}};

constexpr std::array<Entry, 16> Max_Currents{{
    {"0.25A", 0}, {"0.33A", 1}, {"0.4A", 2}, {"0.48A", 3}, {"0.56A", 4}, {"0.67A", 5},
    {"0.72A", 6}, {"0.85A", 7}, {"1A", 8}, {"1.1A", 9}, {"1.25A", 10}, {"1.5A", 11},
    {"1.6A", 12}, {"1.75A", 13}, {"1.9A", 14}, {"2.2A", 15},
}};

// Each index 0..7 appears twice, once per edition, so "QB41X8MB" and "VTQ-8M-52S" both give 1.
constexpr std::array<Entry, 16> Master_Models{{
    // Edition 10000 models first, then the private-label edition's.
    {"QB41X8MK", 0}, {"QB41X8MB", 1}, {"QB41X4MK", 2}, {"QB41X4MB", 3},
    {"QB41X8EK", 4}, {"QB41X8EB", 5}, {"QB41X4EK", 6}, {"QB41X4EB", 7},
    {"VTQ-8M-31K", 0}, {"VTQ-8M-52S", 1}, {"VTQ-4M-31K", 2}, {"VTQ-4M-52S", 3},
    {"VTQ-8E-31K", 4}, {"VTQ-8E-52S", 5}, {"VTQ-4E-31K", 6}, {"VTQ-4E-52S", 7},
}};

constexpr std::array<Entry, 8> IODD_Simple_Types{{
    {"BOOLEANT", 0}, {"UINTEGERT", 1}, {"INTEGERT", 2}, {"FLOAT32T", 3},
    {"STRINGT", 4}, {"OCTETSTRINGT", 5}, {"TIMET", 6}, {"TIMESPANT", 7},
}};

} // namespace

int SNMP_Get_Security_Level(const QString &text)
{
    // Only the ends are trimmed: "  authority privacy " gives 2, but two spaces between the words
    // give 0.
    static constexpr std::array<Entry, 2> t{{{"AUTHORITY NOPRIVACY", 1}, {"AUTHORITY PRIVACY", 2}}};
    return Lookup(t, Trim_Upper(text), 0);
}

bool SNMP_Is_Auth_SHA(const QString &text)
{
    return Trim_Upper(text) == QLatin1String("SHA");
}

bool SNMP_Is_Priv_AES(const QString &text)
{
    return Trim_Upper(text) == QLatin1String("AES");
}

int Get_Local_Remote_Code(const QString &text)
{
    static constexpr std::array<Entry, 3> t{{{"Local", 1}, {"Remote", 2}, {"Local + Remote", 3}}};
    // No folding or trimming, so "local" or "Local " gives 0.
    return Lookup(t, text, 0);
}

int Get_IIoT_Protocol_Code(const QString &text)
{
    static constexpr std::array<Entry, 3> t{{{"MQTT", 1}, {"OPC UA Client", 2}, {"OPC UA Server", 3}}};
    return Lookup(t, text, 0);
}

int Get_Fieldbus_Protocol_Code(const QString &text)
{
    static constexpr std::array<Entry, 4> t{{{"PROFINET Slave", 1},
                                             {"EtherNet/IP Slave", 2},
                                             {"Modbus TCP Slave", 3},
                                             {"EtherCAT Slave", 4}}};
    return Lookup(t, text, 0);
}

int Get_Master_Model_Index(const QString &text)
{
    return Lookup(Master_Models, text, 0);
}

QString OPCUA_NodeId_Type_Name(int code)
{
    return Name_Of(Node_Id_Names, code, QString());
}

int OPCUA_NodeId_Type_Code(const QString &text)
{
    // Blanks are kept, so " guid" is no match; its 0 is the same as "Numeric"'s code.
    return Lookup(Node_Id_Codes, Upper_Ascii(text), 0);
}

QString OPCUA_Data_Type_Name(int code)
{
    return Name_Of(Data_Type_Names, code, QString());
}

int OPCUA_Data_Type_Code(const QString &text)
{
    // The fallback 1 is also "INT8"'s code, so an unknown text reads as Int8.
    return Lookup(Data_Type_Codes, Upper_Ascii(text), 1);
}

QString OPCUA_Auth_Name(int index)
{
    static constexpr std::array<Entry, 2> t{{{"Anonymous", 0}, {"Username and Password", 1}}};
    // Index 2 and every other unlisted index give "Certificate"; OPCUA_Auth_Code sends that text
    // back to 2, because it is not in the table.
    return Name_Of(t, index, QStringLiteral("Certificate"));
}

int OPCUA_Auth_Code(const QString &text)
{
    static constexpr std::array<Entry, 2> t{{{"Anonymous", 0}, {"Username and Password", 1}}};
    return Lookup(t, text, 2);
}

QString OPCUA_Security_Mode_Name(int index)
{
    static constexpr std::array<Entry, 2> t{{{"None", 0}, {"Sign", 1}}};
    // Same pattern as the auth pair: 2 gives "Sign and Encrypt", which OPCUA_Security_Mode_Code
    // maps back to 2.
    return Name_Of(t, index, QStringLiteral("Sign and Encrypt"));
}

int OPCUA_Security_Mode_Code(const QString &text)
{
    static constexpr std::array<Entry, 2> t{{{"None", 0}, {"Sign", 1}}};
    return Lookup(t, text, 2);
}

QString OPCUA_Security_Policy_Name(int index)
{
    // The server dialog's list holds only these two entries.
    return index == 1 ? QStringLiteral("Basic 256 SHA 256") : QStringLiteral("Basic 256");
}

int OPCUA_Security_Policy_Code(const QString &text)
{
    static constexpr std::array<Entry, 5> t{{{"None", 0},
                                             {"Basic 128 RSA 15", 1},
                                             {"Basic 256", 2},
                                             {"Basic 256 SHA 256", 3},
                                             {"AES 128 SHA 256 RSA OAEP", 4}}};
    // Codes run 0..4, so the fallback 5 stays apart from every listed policy.
    return Lookup(t, text, 5);
}

int Get_Max_Current_Index(const QString &text)
{
    // The fallback 0 equals "0.25A"'s index, so an unknown text selects the lowest current.
    return Lookup(Max_Currents, text, 0);
}

bool Text_To_Bool(const QString &text)
{
    const QString s = Trim_Upper(text);
    // " 1\n" is true after trimming, while "yes" or "ON" is false.
    return s == QLatin1String("TRUE") || s == QLatin1String("1");
}

int IODD_Simple_Type_Code(const QString &text)
{
    // -1 lies outside 0..7, so callers can tell an unknown name from any listed type.
    return Lookup(IODD_Simple_Types, Trim_Upper(text), -1);
}
