#pragma once
// Client of the live-data protocol of the IO-Link master family.
//
// The protocol is plain text over UDP: one ASCII command per datagram to the
// converter's live-data port, one reply datagram back. Every device request
// creates one TIOLinkLiveData worker and selects one task with a setter. The
// scan and the connection dialog start its thread and wait until FinishRead
// is set (or their own wait budget runs out); then they stop the worker
// (Stop: Exit set, thread joined) and only then read the results. The live
// view's value requests run the task in the caller's thread instead
// (Execute_Here), the GUI handling its events meanwhile (live_requests.h).
//
// Tasks: 0 configuration status, 1 device scan, 2 parameter read,
// 3 process-data read, 4 parameter write, 5 protocols status, 6 process-data
// write. Each runs a step machine; one request is outstanding at a time. A
// request without reply is sent again after each time-out while the task's
// shared time-out count is at most LD_Max_Retry, and given up once it is
// above; the count is reset only by the first step of a scan and of a
// protocols-status task.
//
// The worker reads its sockets itself: a wait step blocks on them for the
// rest of the time-out, so a reply is handled as soon as it arrives. A
// datagram is the answer to the pending request only when it comes from the
// device's address (its source port is not checked) and is well formed for
// that request (Reply_Fits); anything else is dropped as if it had never
// come, so the request goes on waiting, is sent again after its time-out and
// ends unanswered when the resends run out.
//
// The sockets (one sending from a port the system picks, one listening on
// the listen port) are opened for each task, or borrowed from a set kept
// open between tasks while someone keeps them (LiveData_Keep_Sockets: the
// live view's request layer does while the view is open).
//
// Byte orders: parameter data travel most significant byte first; a reply is
// reversed into an array whose element 0 is the last byte on the wire, so bit
// b of a record is bit (b mod 8) of element (b div 8). Process data keep wire
// order.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TMenuSetVar;
struct TLiveData_Link;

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

// Keeps (true) the live-data sockets open between tasks, or gives up one
// keep (false); they are closed when the last keep is given up and no task
// uses them. A task that finds them busy, or finds none kept, opens its own.
void LiveData_Keep_Sockets(bool keep);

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

    // Runs the task in the calling thread (in place of start()) until it
    // finishes, Exit is set or `budget_ms` have passed. While it waits,
    // `pump` is called about every `pump_ms`; when it returns false the run
    // ends at once and touches nothing more. True when the task finished.
    bool Execute_Here(qint64 budget_ms, const std::function<bool()> &pump, int pump_ms);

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

    // Scan result of port 1..8 (a port outside gives an empty entry).
    TVenDevId Scan_Result(int port) const;

    // Reply handler: routes the datagram's text by Step (1001: ReadConfStr;
    // the waiting steps of tasks 1 to 6: Answer_Scan_Str; any other step:
    // dropped) and sets Answer_Arrived. A datagram whose sender (an IPv4
    // address, host order) is not the device address, or that does not fit
    // the pending request, is dropped.
    void UDPS1UDPRead(const QByteArray &Datagram, quint32 Sender);

    // ---------------------------------------------------------------- reply forms
    // Whether a datagram is well formed for the request pending in Step.
    // The reads: a configuration status holds "CONFIGURATION=" and the
    // hexadecimal code its decoder reads; a protocols status holds
    // "FIELD_STATUS=" followed by "0" or "1" ("IOT_STATUS=" may be missing:
    // the IIoT protocol is then inactive); a
    // parameter read (and the scan, the record read before a write, the
    // process-data read) begins with the request's own reply prefix and
    // carries either nothing after it (the converter's answer without data)
    // or data of the length asked for, in hexadecimal digits and nothing
    // else (see Param_Reply_Length). Write replies are not inspected.
    bool Reply_Fits(QByteArrayView Reply) const;
    // Byte counts of the data a parameter reply for E may carry, the request
    // length being Len: Len for every decoded type; 1 to Len for a string
    // (a device may send a shorter one); any count for the types whose
    // value is not decoded (TimeT, TimeSpanT, none).
    static void Param_Reply_Length(const TMenuSetVar &E, int Len, int &MinBytes, int &MaxBytes);
    // A parameter read reply: ParamAnswerHeader("R", channel, index,
    // subindex), then nothing or an even count of hexadecimal digits for
    // MinBytes to MaxBytes bytes.
    static bool Param_Reply_Fits(QByteArrayView Reply, int Channel, int Index, int SubIndex, int MinBytes,
                                 int MaxBytes);
    // A process-data read reply: PDAnswerHeader(channel, 0, length), then
    // nothing but blanks, or a blank and (blanks around) the hexadecimal
    // digits of `Length` bytes (an odd count: a leading "0" left out).
    static bool PD_Reply_Fits(QByteArrayView Reply, int Channel, int Length);
    static bool Protocols_Reply_Fits(QByteArrayView Reply);
    static bool Configuration_Reply_Fits(QByteArrayView Reply);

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

    // Step is one that waits for a reply.
    bool Waiting() const;
    void Begin_Task();
    void End_Task();
    // Runs the step function of TaskIndex once.
    void Task_Step();
    void ResetVenDevId();
    void Set_Port_Result(int port, bool found, int vendor, int device);
    // Clears Answer_Arrived, enters the waiting step and sends the command;
    // first drops what is queued on the sockets, unless the last request was
    // answered (nothing else was waited for since).
    void Send(int wait_step, QByteArrayView command);
    // Waits on the sockets for the rest of the time-out, at most
    // wait_limit_ms_ (so that Exit and the caller's events are seen), and
    // applies the time-out rule.
    Wait_Outcome Wait_Reply();
    void Route(const char *data, qsizetype size, quint32 Sender);
    bool Open_Sockets();
    void Close_Sockets();

    TLiveData_Link *link_ = nullptr; // the sockets of the task
    bool link_kept_ = false;         // borrowed from the kept ones
    quint32 device_ip_ = 0;          // the device's IPv4 address, once running
    bool device_set_ = false;
    bool sockets_ok_ = false; // bound and the device address valid
    bool answered_ = false;   // the last wait ended with its answer
    int wait_limit_ms_ = 10;  // longest single wait on the sockets
};

// The worker of the request in progress. Every live-data operation stores its
// new worker here; the assignment stops and releases the previous one.
extern std::unique_ptr<TIOLinkLiveData> IOLinkLiveDataThread;
