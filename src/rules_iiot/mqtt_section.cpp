/*
 * Builds the MQTT client's image section from MQTT_Config in two passes. Read_MQTT_Set_Topic turns
 * the topic file's rows into the record's subscribe and publish lists. MQTT_Assign_Offsets then
 * walks every text and table with TPlacer and stores each item's offset in the record. Save_MQTT
 * repeats that walk and encodes the record with TWriter in the same order. Both walks must visit
 * items in the same sequence, because the pointers written into the header and tables are the
 * offsets TPlacer handed out; a final length check in Save_MQTT catches any drift.
 */
#include "rules_iiot/mqtt_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/section_strings.h"

#include <QtEndian>

#include <cstring>

namespace {

// Holds the length the last MQTT_Assign_Offsets measured; before the first call it is the bare
// 221-byte header, the length of a record with no texts and no topics.
quint32 Section_Length = MQTT_Header_Size;

// ---- the topics ------------------------------------------------------------

TMQTT_Publish_Data Publish_Data(const TMQTT_Publish_Topic &t)
{
    TMQTT_Publish_Data p;
    p.Publish_Topic.CString = Remove_CRLF(t.topic);
    p.Retained = t.retained ? 1 : 0;
    p.QoS = t.qos;
    // Option bits are 0x1 OnChange, 0x4 OnTimer, 0x100 Swap and 0x200 Swap Word; a row with
    // OnTimer and Swap set gives 0x104.
    p.Options =
            (t.on_change ? 0x1u : 0u) | (t.on_timer ? 0x4u : 0u) | (t.swap ? 0x100u : 0u) | (t.swap_word ? 0x200u : 0u);
    p.Timer = t.time;
    p.Type_Data = t.data_type;
    p.Length = t.length;
    p.Position = t.position;
    // Line breaks are dropped from the topic and the output template but not from the mnemonic.
    p.Output_Template = Remove_CRLF(t.templ);
    p.Description = t.mnemonic;
    return p;
}

TMQTT_Subscribe_Data Subscribe_Data(const TMQTT_Subscribe_Topic &t)
{
    TMQTT_Subscribe_Data s;
    // The swap flags share the word with the data type code: a swapped Float (code 2) gives 0x102.
    s.Type_SubData = t.data_type | (t.swap ? 0x100u : 0u) | (t.swap_word ? 0x200u : 0u);
    s.Length = t.length;
    s.Position = t.position;
    s.Input_Template = t.templ; // line breaks kept
    return s;
}

// ---- offsets ---------------------------------------------------------------

class TPlacer {
public:
    // Offsets start right after the 221-byte header, where the first text goes; the count is
    // 64-bit so that a sum past 32 bits is caught in Here instead of wrapping.
    quint64 at = MQTT_Header_Size;
    // A text reached through a plain pointer.
    void Plain(const QString &text, quint32 &add, quint32 *len = nullptr)
    {
        const quint32 n = UTF8_Size(text);
        if (len)
            *len = text.isEmpty() ? 0 : n;
        // An empty plain text costs no byte: its offset is 220, the zero byte that ends the
        // header, and its length is 0.
        if (text.isEmpty()) {
            add = MQTT_Empty_Text_Offset;
            return;
        }
        add = Here();
        // One byte more than the UTF-8 count, for the terminating NUL; "abc" moves the offset by
        // 4.
        at += quint64(n) + 1;
    }
    void String(TMQTTString &s)
    {
        // An empty string block gets address 0, which Save_MQTTString writes as a null pointer,
        // unlike the shared empty text that Plain uses.
        if (s.CString.isEmpty()) {
            s.Address = 0;
            s.Len = 0;
            return;
        }
        s.Len = qint32(UTF8_Size(s.CString));
        s.Address = Here();
        at += quint64(quint32(s.Len)) + 1;
    }
    quint32 Table(quint64 entries, quint32 size)
    {
        // Reserves entries × size bytes for a table whose contents are written later, and returns
        // where the table starts.
        const quint32 add = Here();
        at += entries * size;
        return add;
    }
    quint32 Here() const
    {
        // Throws with text 3424, naming the offset and the 32-bit limit, once the offset no longer
        // fits a 32-bit pointer.
        if (at > 0xFFFFFFFFull)
            throw Image_Build_Error(LT(3424).arg(QString::number(at), QString::number(0xFFFFFFFFull)));
        return quint32(at);
    }
};

// ---- encoding --------------------------------------------------------------

class TWriter {
public:
    TWriter(QByteArray &b, quint32 base) : b_(b), base_(base) {}
    // Writes at the writer's own position into the buffer Save_MQTT sized to the measured length,
    // so every write must stay within that length.
    void U8(quint8 v) { b_[qsizetype(at++)] = char(v); }
    void U16(quint16 v)
    {
        qToLittleEndian<quint16>(v, b_.data() + at);
        at += 2;
    }
    void U32(quint32 v)
    {
        qToLittleEndian<quint32>(v, b_.data() + at);
        at += 4;
    }
    // An empty plain text thus points at Base + 220, not at 0.
    void Ptr(quint32 offset) { U32(base_ + offset); } // the low 32 bits of the sum
    void Id(const std::array<char, 4> &id)
    {
        std::memcpy(b_.data() + at, id.data(), 4);
        at += 4;
    }
    // Max is the buffer's last index, so Save_MQTTString throws instead of growing the section
    // buffer when the blocks outrun the measured length.
    void Str(const TMQTTString &s) { at = Save_MQTTString(s, base_, at, b_, quint32(b_.size() - 1)); }
    void Text(const QString &s) { at = Save_String_UTF8(s, at, b_, quint32(b_.size() - 1)); }

    quint32 at = 0;

private:
    QByteArray &b_;
    quint32 base_;
};

} // namespace

// Removes every line feed and carriage return, wherever it stands in the text.
QString Remove_CRLF(const QString &S)
{
    QString out = S;
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\r'));
    return out;
}

void Read_MQTT_Set_Topic()
{
    QVector<TMQTT_Publish_Topic> publish;
    QVector<TMQTT_Subscribe_Topic> subscribe;
    QString why;
    // The throw comes before the lists are cleared, so MQTT_Config keeps its old topics.
    if (!Load_MQTT_Topics(MQTT_Set_Topic_File, publish, subscribe, &why))
        throw Image_Build_Error(why);
    TMQTT &m = MQTT_Config;
    // The three subscribe lists run in parallel: entry i of the filters, of the QoS values and of
    // the subscribe data all come from the same row.
    m.Topic_Filters.clear();
    m.Topic_Filter_QoS.clear();
    m.Subscribe_Data.clear();
    m.Publish_Data.clear();
    for (const TMQTT_Subscribe_Topic &t : subscribe) {
        TMQTTString filter;
        filter.CString = Remove_CRLF(t.topic);
        m.Topic_Filters.append(filter);
        m.Topic_Filter_QoS.append(t.qos);
        m.Subscribe_Data.append(Subscribe_Data(t));
    }
    for (const TMQTT_Publish_Topic &t : publish)
        m.Publish_Data.append(Publish_Data(t));
    // Offsets are recomputed from the new texts, so MQTT_Section_Size reflects them.
    MQTT_Assign_Offsets();
}

quint32 MQTT_Assign_Offsets()
{
    TMQTT &m = MQTT_Config;
    TPlacer p;
    // The visiting order must match the order in which Save_MQTT writes texts: header texts, then
    // subscribe blocks, filter texts, QoS words, entries and templates, then publish entries and
    // their texts.
    p.Plain(m.Server_Address, m.Server_Address_Add);
    p.String(m.Connect_Data.ClientID);
    p.String(m.Connect_Data.Will.TopicName);
    p.String(m.Connect_Data.Will.WillMessage);
    p.String(m.Connect_Data.Username);
    p.String(m.Connect_Data.Password);
    p.Plain(m.TLS_Server_Cert, m.TLS_Server_Cert_Add, &m.TLS_Server_Cert_Len);
    p.Plain(m.TLS_Client_Cert, m.TLS_Client_Cert_Add, &m.TLS_Client_Cert_Len);
    p.Plain(m.TLS_Client_Key, m.TLS_Client_Key_Add, &m.TLS_Client_Key_Len);
    p.Plain(m.TLS_Client_Key_Pass, m.TLS_Client_Key_Add_Pass);
    p.Plain(m.NTP_Server_Address, m.NTP_Server_Address_Add);
    p.String(m.onconnect.topicName);
    p.String(m.onconnect.conn_message);
    p.String(m.topic_answer_dali);
    p.Plain(m.TLS_CA_Cert, m.TLS_CA_Cert_Add, &m.TLS_CA_Cert_Len);

    const qsizetype n = m.Subscribe_Data.size();
    m.Topic_Filter_Count = qint32(n);
    // A table offset stays 0 for an empty list, so w.Ptr then writes Base itself.
    m.Topic_Filters_Add = m.Topic_Filter_QoS_Add = m.Subscribe_Data_Add = 0;
    // With every header text empty and one filter "a/b" whose templates are empty, the blocks sit
    // at 221 (12 bytes), the text at 233 (4 bytes), the QoS word at 237 and the 27-byte entry at
    // 241, and both templates point at 220, so the section is 268 bytes.
    if (n > 0) {
        m.Topic_Filters_Add = p.Table(quint64(n), MQTT_String_Block_Size);
        for (TMQTTString &f : m.Topic_Filters)
            p.String(f);
        m.Topic_Filter_QoS_Add = p.Table(quint64(n), 4);
        m.Subscribe_Data_Add = p.Table(quint64(n), MQTT_Subscribe_Entry_Size);
        for (TMQTT_Subscribe_Data &s : m.Subscribe_Data) {
            p.Plain(s.Input_Template, s.Input_Template_Add);
            p.Plain(s.Output_Template, s.Output_Template_Add);
        }
    }
    const qsizetype k = m.Publish_Data.size();
    m.Publish_Topic_Count = qint32(k);
    m.Publish_Data_Add = 0;
    if (k > 0) {
        m.Publish_Data_Add = p.Table(quint64(k), MQTT_Publish_Entry_Size);
        for (TMQTT_Publish_Data &d : m.Publish_Data) {
            p.Plain(d.Description, d.Desc_Add);
            p.String(d.Publish_Topic);
            p.Plain(d.Input_Template, d.Input_Template_Add);
            p.Plain(d.Output_Template, d.Output_Template_Add);
        }
    }
    // Here throws if the total has passed 32 bits.
    Section_Length = p.Here();
    return Section_Length;
}

quint32 MQTT_Section_Size() { return Section_Length; }

quint32 Save_MQTTString(const TMQTTString &S, quint32 Base, quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    // A block is three 32-bit words: pointer, byte count, pointer.
    const quint64 end = quint64(Offset) + MQTT_String_Block_Size;
    // The check runs before any growing or writing, so a refused block leaves Buffer untouched.
    if (end > quint64(Max) + 1)
        throw Image_Build_Error(LT(3424).arg(QString::number(end), QString::number(quint64(Max) + 1)));
    if (quint64(Buffer.size()) < end)
        Buffer.resize(qsizetype(end), '\0');
    // Address 0 marks an empty text and stays 0 instead of becoming Base.
    const quint32 ptr = S.Address == 0 ? 0u : Base + S.Address;
    qToLittleEndian<quint32>(ptr, Buffer.data() + Offset);
    qToLittleEndian<quint32>(quint32(S.Len), Buffer.data() + Offset + 4);
    qToLittleEndian<quint32>(ptr, Buffer.data() + Offset + 8);
    return quint32(end);
}

quint32 Save_MQTT(quint32 Base, quint32 Offset, QByteArray &Buffer, quint32 Max)
{
    // The offsets come from the texts as they are now, so the pointers and
    // the bytes below always agree.
    const quint32 len = MQTT_Assign_Offsets();
    const quint64 end = quint64(Offset) + len;
    // The message gives the section length and the bytes left from Offset to Max; when Offset
    // already lies past Max, the room is 0.
    if (end > quint64(Max) + 1)
        throw Image_Build_Error(LT(3424).arg(
                QString::number(len), QString::number(quint64(Max) + 1 > Offset ? quint64(Max) + 1 - Offset : 0)));

    const TMQTT &m = MQTT_Config;
    // Encoding goes into a zero-filled buffer of the measured length and is copied into Buffer
    // only after the final check, so any throw leaves Buffer as it was.
    QByteArray sec(qsizetype(len), '\0');
    TWriter w(sec, Base);
    w.U32(m.Mode);
    w.U32(m.Time_Poll);
    w.Ptr(m.Server_Address_Add);
    w.U16(m.Server_Port);
    const TMQTTPacket_ConnectData &c = m.Connect_Data;
    w.Id(c.Struct_ID);
    w.U32(quint32(c.Struct_Version));
    w.U8(c.MQTTVersion);
    w.Str(c.ClientID);
    w.U16(c.KeepAliveInterval);
    w.U8(c.CleanSession);
    w.U8(c.WillFlag);
    w.Id(c.Will.Struct_ID);
    w.U32(quint32(c.Will.Struct_Version));
    w.Str(c.Will.TopicName);
    w.Str(c.Will.WillMessage);
    w.U8(c.Will.Retained);
    w.U8(c.Will.QoS);
    w.Str(c.Username);
    w.Str(c.Password);
    w.U32(quint32(m.Topic_Filter_Count));
    w.Ptr(m.Topic_Filters_Add);
    w.Ptr(m.Topic_Filter_QoS_Add);
    w.Ptr(m.Subscribe_Data_Add);
    w.U32(quint32(m.Publish_Topic_Count));
    w.Ptr(m.Publish_Data_Add);
    w.U32(m.TLS_Flag);
    w.U32(m.TLS_Server_Authentication);
    w.Ptr(m.TLS_Server_Cert_Add);
    w.U32(m.TLS_Server_Cert_Len);
    w.U32(m.TLS_Client_Authentication);
    w.Ptr(m.TLS_Client_Cert_Add);
    w.U32(m.TLS_Client_Cert_Len);
    w.Ptr(m.TLS_Client_Key_Add);
    w.U32(m.TLS_Client_Key_Len);
    w.U32(m.TLS_Client_Key_Password);
    w.Ptr(m.TLS_Client_Key_Add_Pass);
    w.Ptr(m.NTP_Server_Address_Add);
    w.U32(m.NTP_Server_Poll);
    w.U8(m.onconnectFlag);
    w.Str(m.onconnect.topicName);
    w.Str(m.onconnect.conn_message);
    w.U8(m.onconnect.reteined);
    w.U8(m.onconnect.qos);
    w.Str(m.topic_answer_dali);
    w.Ptr(m.TLS_CA_Cert_Add);
    w.U32(m.TLS_CA_Cert_Len);
    w.U8(0); // the shared empty text
    // The header fields add up to 221 bytes, the last one being the zero at offset 220.
    Q_ASSERT(w.at == MQTT_Header_Size);

    w.Text(m.Server_Address);
    w.Text(c.ClientID.CString);
    w.Text(c.Will.TopicName.CString);
    w.Text(c.Will.WillMessage.CString);
    w.Text(c.Username.CString);
    w.Text(c.Password.CString);
    w.Text(m.TLS_Server_Cert);
    w.Text(m.TLS_Client_Cert);
    w.Text(m.TLS_Client_Key);
    w.Text(m.TLS_Client_Key_Pass);
    w.Text(m.NTP_Server_Address);
    w.Text(m.onconnect.topicName.CString);
    w.Text(m.onconnect.conn_message.CString);
    w.Text(m.topic_answer_dali.CString);
    w.Text(m.TLS_CA_Cert);

    // Subscribe contents are written only when entries exist, matching the reservations
    // MQTT_Assign_Offsets skips; each entry below is 4+4+4+4+4+4+2+1 = 27 bytes.
    if (!m.Subscribe_Data.isEmpty()) {
        for (const TMQTTString &f : m.Topic_Filters)
            w.Str(f);
        for (const TMQTTString &f : m.Topic_Filters)
            w.Text(f.CString);
        for (qint32 q : m.Topic_Filter_QoS)
            w.U32(quint32(q));
        for (const TMQTT_Subscribe_Data &s : m.Subscribe_Data) {
            w.U32(s.Position);
            w.U32(s.Length);
            w.U32(s.Type_SubData);
            w.Ptr(s.Input_Template_Add);
            w.Ptr(s.Output_Template_Add);
            w.U32(s.IP_Address);
            w.U16(s.Port);
            w.U8(s.Proto);
        }
        for (const TMQTT_Subscribe_Data &s : m.Subscribe_Data) {
            w.Text(s.Input_Template);
            w.Text(s.Output_Template);
        }
    }
    if (!m.Publish_Data.isEmpty()) {
        // Each publish entry is 4+12+1+4+4+4+4+4+2+2+4+4 = 49 bytes.
        for (const TMQTT_Publish_Data &d : m.Publish_Data) {
            w.Ptr(d.Desc_Add);
            w.Str(d.Publish_Topic);
            w.U8(d.Retained);
            w.U32(quint32(d.QoS));
            w.Ptr(d.Input_Template_Add);
            w.Ptr(d.Output_Template_Add);
            w.U32(d.Source_IP_Address);
            w.U32(d.Position);
            w.U16(d.Length);
            w.U16(d.Type_Data);
            w.U32(d.Timer);
            w.U32(d.Options);
        }
        for (const TMQTT_Publish_Data &d : m.Publish_Data) {
            w.Text(d.Description);
            w.Text(d.Publish_Topic.CString);
            w.Text(d.Input_Template);
            w.Text(d.Output_Template);
        }
    }
    if (w.at != len) // measured and written texts disagree: never hand out such an image
        throw Image_Build_Error(LT(3424).arg(QString::number(w.at), QString::number(len)));

    // Buffer grows only once every check has passed.
    if (quint64(Buffer.size()) < end)
        Buffer.resize(qsizetype(end), '\0');
    std::memcpy(Buffer.data() + Offset, sec.constData(), size_t(len));
    return quint32(end);
}

// Resets the record through Init_MQTT.
void TMQTT_Section::Clear() { Init_MQTT(); }
