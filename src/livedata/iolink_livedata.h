#pragma once
// Client of the live-data protocol of the IO-Link master family.
//
// The protocol is plain text over UDP: one ASCII command per datagram to the
// converter's live-data port, one reply datagram back. Every device request
// of the live view and of the connection dialog creates one TIOLinkLiveData
// worker, selects one task with a setter, starts the thread and waits until
// FinishRead is set (or its own wait budget runs out); then it stops the
// worker (Stop: Exit set, thread joined) and only then reads the results.
//
// Tasks: 0 configuration status, 1 device scan, 2 parameter read,
// 3 process-data read, 4 parameter write, 5 protocols status, 6 process-data
// write. Each runs a step machine; one request is outstanding at a time. A
// request without reply is sent again after each time-out while the task's
// shared time-out count is at most LD_Max_Retry, and given up once it is
// above; the count is reset only by the first step of a scan and of a
// protocols-status task.
//
// The worker reads its own sockets: a wait step blocks on them for the rest
// of the time-out, so a reply is handled as soon as it arrives. A datagram
// counts only while a request is pending and only when it comes from the
// device's address (its source port is not checked); anything else is
// dropped.
//
// Byte orders: parameter data travel most significant byte first; a reply is
// reversed into an array whose element 0 is the last byte on the wire, so bit
// b of a record is bit (b mod 8) of element (b div 8). Process data keep wire
// order.
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <memory>
#include <vector>

class TMenuSetVar;

// Converter's UDP port, reply time-out (ms from the last send), resends.
inline constexpr int LD_UDP_Port = 5000;
inline constexpr int LD_TimeOut = 5000;
inline constexpr int LD_Max_Retry = 3;

// Command letters.
inline constexpr char LD_Param_Read[] = "R";
inline constexpr char LD_Param_Write[] = "W";
inline constexpr char LD_PD_Read[] = "R";
inline constexpr char LD_PD_Write[] = "W";

// Step numbers; the thousands digit names the task (1000 task 0 ... 7000
// task 6). Step 0 is the state of a new object: task 0 turns it into 1000.
namespace LD_Step {
inline constexpr int Idle = 0;
inline constexpr int Status_Send = 1000, Status_Wait = 1001;
inline constexpr int Scan_Start = 2000, Scan_Send = 2001, Scan_Wait = 2002, Scan_Next = 2003, Scan_None = 2004,
                     Scan_End = 2005;
inline constexpr int RP_Next = 3000, RP_Send = 3001, RP_Wait = 3002, RP_End = 3100;
inline constexpr int PD_Start = 4000, PD_Send = 4001, PD_Wait = 4002, PD_Out = 4003, PD_Out_Wait = 4004, PD_End = 4005;
inline constexpr int WP_Next = 5000, WP_Send = 5001, WP_Wait = 5002, WP_Read = 5003, WP_Read_Wait = 5004,
                     WP_Record = 5005, WP_Record_Wait = 5006, WP_End = 5100;
inline constexpr int PS_Start = 6000, PS_Send = 6001, PS_Wait = 6002, PS_End = 6100;
inline constexpr int PW_Start = 7000, PW_Send = 7001, PW_Wait = 7002, PW_End = 7100;
} // namespace LD_Step

// Settings (environment variables; an unset or invalid value gives the
// default):
//   CONFIGURATOR_LIVEDATA_PORT         the converter's UDP port (LD_UDP_Port)
//   CONFIGURATOR_LIVEDATA_LISTEN_PORT  the worker's second, listen-only local
//                                      port (LD_UDP_Port; 0 for none)
int LiveData_Device_Port();
int LiveData_Listen_Port();

// Scan result of one port: VendorID and DeviceID -1 when no device answered.
struct TVenDevId {
    bool Found = false;
    int VendorID = 0;
    int DeviceID = 0;
};

class TIOLinkLiveData : public QThread {
    Q_OBJECT
public:
    TIOLinkLiveData();
    // Stops the thread (Exit, join) before the object goes.
    ~TIOLinkLiveData() override;

    // ---------------------------------------------------------------- task setters
    // Called before start(). Each sets TaskIndex, clears FinishRead, takes the
    // address and sets Step to the task's first step. Task 0 has none: the
    // caller sets TaskIndex 0, clears ReadConfStr and FinishRead and sets
    // IPAddress.
    void InitScan(int StartChannel, int NumChannels, const QString &IP_Address_Device);
    void ReadParams(int NumChannel, const QString &IP_Address_Device, const std::vector<TMenuSetVar *> &ParList);
    void ReadProcessData(int NumChannel, const QString &IP_Address_Device, int BytePDIn, int BytePDOut);
    void WriteParams(int NumChannel, const QString &IP_Address_Device, const std::vector<TMenuSetVar *> &ParList);
    void ReadProtocolsStatus(int NumChannel, const QString &IP_Address_Device);
    void WriteProcessData(int NumChannel, const QString &IP_Address_Device, const QByteArray &Data);

    // Polls FinishRead every sleep_ms, at most `rounds` times; true once set.
    bool Wait_Finish(int rounds, int sleep_ms = 50) const;
    // Sets Exit and waits for the thread to end. Results are read after it.
    void Stop();

    // ---------------------------------------------------------------- fields
    int Step = LD_Step::Idle;
    int IndexScanChannel = 0;
    int PD_NumByteIn = 0;
    int PD_NumByteOut = 0;
    QString PC_Out_Data;
    int RBWnumByte = 0;
    QByteArray RBWBytes;
    std::atomic<bool> Exit{false};
    int TaskIndex = 0;
    QString ReadConfStr;
    std::atomic<bool> FinishRead{false};
    QString IPAddress;
    bool WritePendingPD = false;
    bool WritePendingVars = false;
    quint32 StartMessageTick = 0;
    bool Answer_Arrived = false;
    QString Answer_Scan_Str;
    int CountErrorTimeOut = 0;
    TVenDevId Channels_VenDevId[8]; // ports 1..8 at 0..7
    int Num_Channels = 0;
    int Start_Channel = 0;
    std::vector<TMenuSetVar *> ParamsList; // not owned
    int IndexParam = 0;
    int IndexChannel = 0;
    int ParamReqLen = 0;
    int ParamReqSub = 0;
    QByteArray ProcessDataIn; // 32 bytes once the thread runs, wire order
    bool Protocol_Field_Status = false;
    bool Protocol_IIoT_Status = false;

    // Reply time-out in ms (LD_TimeOut; tests shorten it) and the ports of
    // the settings, taken when the object is made.
    int TimeOut = LD_TimeOut;
    int UDP_Port = LD_UDP_Port;
    int Listen_Port = LD_UDP_Port;

    // Steady-clock nanoseconds when the task began (sockets open) and when
    // it ended (FinishRead first set; 0 until then), for measurements.
    qint64 Task_Start_Ns = 0;
    qint64 Task_End_Ns = 0;

    // Scan result of port 1..8 (a port outside gives an empty entry).
    TVenDevId Scan_Result(int port) const;

    // Reply handler: routes the datagram's text by Step (1001: ReadConfStr;
    // the waiting steps of tasks 1 to 6: Answer_Scan_Str; any other step:
    // dropped) and sets Answer_Arrived. A datagram whose sender is not the
    // device address is dropped.
    void UDPS1UDPRead(const QByteArray &Datagram, const QHostAddress &Sender);

    // True once the time-out since StartMessageTick is reached; with a
    // wrapped tick (now < start) when now itself exceeds the time-out.
    bool CheckTimeOut() const;
    static bool CheckTimeOut(quint32 Start, quint32 Now, int TimeOut_Ms);
    // Milliseconds of a monotonic clock, 32 bits.
    static quint32 Tick_Count();

    // ---------------------------------------------------------------- protocol
    static QString ParamCommand(const QString &Letter, int Channel, int Index, int SubIndex, int Length,
                                const QString &Data);
    static QString ParamAnswerHeader(const QString &Letter, int Channel, int Index, int SubIndex);
    static QString PDCommand(const QString &Letter, int Channel, int Start, int Length);
    static QString PDAnswerHeader(int Channel, int Start, int Length);

    // ---------------------------------------------------------------- value codecs
    // length div 2 pairs; pair k into element count-1-k; an unparsable pair
    // gives 0; a last single digit is ignored. Returns the count.
    static int HexToBytesRev(const QString &Text, QByteArray &Bytes);
    // Field readers over a reversed record; bits past the array read as 0.
    static bool GetBoolVal(const QByteArray &Bytes, int BitOffset);
    static qint64 GetInt64Val(const QByteArray &Bytes, int BitOffset, int BitLength);
    static quint64 GetUInt64Val(const QByteArray &Bytes, int BitOffset, int BitLength);
    static float GetFloat32Val(const QByteArray &Bytes, int BitOffset);
    // Throw PD_Encoding_Error for an unknown character set.
    static QString GetStringVal(const QByteArray &Bytes, int BitOffset, int BitLength, const QString &EncodingName);
    static void GetOctectStringVal(const QByteArray &Bytes, int BitOffset, QByteArray &Out, int BitLength);
    static qint64 SignExtend(qint64 Value, int Bits);
    // Hexadecimal digits (no prefix, at most 8) as a single's bit pattern;
    // ok false (and 0) when they are not that.
    static float HexToSingle(const QString &Text, bool *ok = nullptr);
    static QString SingleToHex(float Value);
    static QString BytesToString(const QByteArray &Bytes, const QString &EncodingName);
    static QByteArray GetArrayFromString(const QString &Text, const QString &EncodingName);
    // Encoded text, two upper-case digits per byte, cut or padded with "00"
    // to NumByte bytes.
    static QString GetString(const QString &Text, int NumByte, const QString &EncodingName);
    // Copies NBits bits of Value into RBWBytes at BitOffset; bits whose target
    // lies past the record are dropped (and Value bits past its end read 0).
    void PutBits(const QByteArray &Value, int NBits, int BitOffset);
    // Reply data (odd length: a "0" in front) into ProcessDataIn in wire
    // order; at most 32 bytes are kept.
    void HexToProcessDataIn(const QString &Text);

    // ---------------------------------------------------------------- entries
    // Subindex and length of the read of an entry; `previous` is the task's
    // last request length (kept for an entry without type).
    static void Param_Read_Request(const TMenuSetVar &E, int previous, int &Sub, int &Len);
    // Decodes a matching parameter reply (the whole datagram text) into
    // E.Value; Len is the request length. A reply that carries nothing leaves
    // the value as it was.
    static void Decode_Param_Reply(TMenuSetVar &E, const QString &Reply, int Len);
    // Subindex, length and data of the sub-index write of an entry; false
    // when the value cannot be encoded (unknown character set).
    static bool Param_Write_Request(const TMenuSetVar &E, int previous, int &Sub, int &Len, QString &Data);
    // Merges E.WriteValue into RBWBytes; false when the entry's type is not
    // merged (TimeSpanT) or its text cannot be encoded: the record then is
    // not written.
    bool Merge_Write_Value(const TMenuSetVar &E);
    // RBWBytes back in wire order, two digits per byte.
    QString Record_Data() const;

    // A qualifying scan reply of `port`: vendor and device id. False for any
    // other reply.
    static bool Decode_Scan_Reply(const QString &Reply, int Port, int &VendorID, int &DeviceID);
    // The character after "FIELD_STATUS=" and after "IOT_STATUS=" is "1".
    static void Decode_Protocols_Status(const QString &Reply, bool &Field, bool &IIoT);

protected:
    void run() override; // Execute

private:
    enum Wait_Outcome { Arrived, Pending, Resend, Give_Up };

    void DoReadStatus();
    void DoScan();
    void DoReadParams();
    void DoReadProcessData();
    void DoWriteParams();
    void DoReadProtocolsStatus();
    void DoWriteProcessData();

    void ResetVenDevId();
    void Set_Port_Result(int port, bool found, int vendor, int device);
    // Clears Answer_Arrived, enters the waiting step, drops what is queued
    // on the sockets and sends the command.
    void Send(int wait_step, const QString &command);
    // Waits on the sockets for the rest of the time-out (in short slices so
    // that Exit is seen) and applies the time-out rule.
    Wait_Outcome Wait_Reply();
    // Hands one queued datagram of the socket to the reply handler, or
    // (`deliver` false) drops every queued one.
    void Read_Socket(int fd, bool deliver);
    void Route(const QByteArray &Datagram, quint32 Sender);
    bool Open_Sockets();
    void Close_Sockets();

    // Plain datagram sockets, non-blocking: [0] sends and gets the replies
    // to its ephemeral port, [1] the listen-only port (-1 when none).
    int fds_[2] = {-1, -1};
    quint32 device_ip_ = 0; // the device's IPv4 address, once running
    bool device_set_ = false;
    bool sockets_ok_ = false; // bound and the device address valid
};

// The worker of the request in progress. Every live-data operation stores its
// new worker here; the assignment stops and releases the previous one.
extern std::unique_ptr<TIOLinkLiveData> IOLinkLiveDataThread;
