#pragma once
// The OPC UA variable scan: an external scanner program looks at a remote
// server's address space and leaves the nodes it found in a text file; the
// user ticks the nodes to read and to write, and the client editor appends
// them to the server's variable lists.
//
// The scanner (OPC_UA_Scanner_Program) is started as a child process with
// three arguments, never through a shell: the server address (cut to 255
// characters), the least and the most number of variables to find. It is
// given no credentials. It runs in the data folder (Exe_Path) and writes its
// result there, search.txt (OPC_UA_Scan_Result_File), one node per line:
//
//     Name: <display name> Type: <data type> Value: <node id>
//
// each value one word that ends at the next blank. A line becomes a node:
//  - Name: the display name;
//  - Type: the data type code by its name (OPCUA_Data_Type_Code);
//  - Value: the node id in the OPC UA text form "ns=<n>;i=<number>",
//    "s=<text>", "g=<guid>" or "b=<text>" (without "ns=" the namespace is
//    0); any other word is a string id of that word;
//  - the access level is 3 (read and write).
// A line without one of the three keys is passed over.
//
// The result file is outside input: only a regular file is read, lines
// longer than OPC_UA_Scan_Max_Line are passed over, reading stops after
// OPC_UA_Scan_Max_File_Bytes, and no more nodes are taken than the scan asked
// for (at most the 1024 rows of the scan table). The file is only read,
// never written or followed anywhere.
#include "common/opcua_ids.h"
#include "common/programs.h"
#include "rules_iiot/opcua_client_objects.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <deque>
#include <memory>
#include <vector>

// Text ids of the scan.
enum OPC_UA_Scan_Text_Id {
    Txt_Scan_Min_Vars = 4610,       // the minimum is not 1..1024
    Txt_Scan_Max_Vars = 4611,       // the maximum is not 1..1024
    Txt_Scan_Min_Above_Max = 4612,  // the minimum is above the maximum
    Txt_Scan_No_Server = 4790,      // no server selected
    Txt_Scan_Append_Read = 4791,    // append to the read variables?
    Txt_Scan_Append_Write = 4792,   // append to the write variables?
};

constexpr int OPC_UA_Scan_Max_Nodes = 1024;   // the data rows of the scan table
constexpr int OPC_UA_Scan_Default_Min = 3;     // when the minimum is not a number
constexpr int OPC_UA_Scan_Default_Max = 6;     // when the maximum is not a number
constexpr int OPC_UA_Scan_Max_Address = 255;   // characters of the address the scanner gets
constexpr int OPC_UA_Scan_Max_Line = 4096;     // bytes of a result line; longer lines are passed over
constexpr qint64 OPC_UA_Scan_Max_File_Bytes = 8 * 1024 * 1024; // reading stops there

// The wait for the scanner's result: a check every OPC_UA_Scan_Check_Ms, for
// at most OPC_UA_Scan_Limit_Ms (301 rounds of 1020 ms). Tests shorten them.
extern int OPC_UA_Scan_Check_Ms;
extern int OPC_UA_Scan_Limit_Ms;

// The scanner program: the environment variable CONFIGURATOR_SCANNER when
// set, else search_program.exe in the program's own folder (Program_Folder).
QString OPC_UA_Scanner_Program();
// Exe_Path/search.txt.
QString OPC_UA_Scan_Result_File();

// The checks of the numbers to find, in order: the minimum read as an
// integer (not a number: -1) in 1..1024 (else 4610), the maximum the same
// (4611), the minimum not above the maximum (4612). 0 when all pass.
int OPC_UA_Check_Num_Vars(const QString &min_text, const QString &max_text);

// The server to scan from a server of the client configuration and the
// texts of the two numbers (not a number: 3 and 6).
opcua_server_to_discover OPC_UA_Server_To_Discover(const TOPC_UA_Server &server, const QString &min_text,
                                                   const QString &max_text);
// Empties every text of the record (the end of a scan) and zeroes its codes.
void Clear_Server_To_Discover(opcua_server_to_discover &server);

// The scanner's arguments: the address, the minimum and the maximum in
// decimal.
QStringList OPC_UA_Scanner_Arguments(const opcua_server_to_discover &server);

// How many nodes a scan takes at most: Maximum_Vars within 1..1024.
int OPC_UA_Scan_Node_Limit(const opcua_server_to_discover &server);

// The nodes of a scan, in the order found. The texts the nodes point at are
// owned by the list and live as long as it is not cleared.
class TOPC_UA_Scan_List {
public:
    TOPC_UA_Scan_List() = default;
    TOPC_UA_Scan_List(const TOPC_UA_Scan_List &) = delete;
    TOPC_UA_Scan_List &operator=(const TOPC_UA_Scan_List &) = delete;

    int size() const { return int(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    const opcua_structure &operator[](int i) const { return nodes_[size_t(i)]; }
    void Clear();
    // Appends a node; its text pointers are set to copies of the three texts
    // (each up to its first zero byte) and the length fields to their sizes.
    void Add(opcua_structure node, const QByteArray &stringname, const QByteArray &byteString,
             const QByteArray &displayName);

private:
    std::vector<opcua_structure> nodes_;
    std::deque<QByteArray> texts_; // the nodes point into these
};

// One result line (already trimmed): appends its node to `list` and returns
// true when the line names one.
bool Parse_OPC_UA_Scan_Line(const QByteArray &line, TOPC_UA_Scan_List &list);

// Reads a result file into `list` (emptied first), at most `max_nodes` nodes.
// A missing or unreadable file, or one that is not a regular file, gives an
// empty list. Returns the number of nodes taken.
int Read_OPC_UA_Scan_File(const QString &path, int max_nodes, TOPC_UA_Scan_List &list);

// Appends node i of `list` for every i where ticked[i] is true to `target`,
// as an enabled variable with the node's id, data type and display name,
// everything else as a new variable has it; stops when the list holds
// OPC_UA_Max_Variables. Returns the number of ticked nodes left out for want
// of room.
int Add_Scanned_Variables(const TOPC_UA_Scan_List &list, const QVector<bool> &ticked, TOPC_UA_Variable_List &target);

// One run of the scanner: deletes the old result file, starts the scanner
// when the program exists and waits, from a timer, until the scanner has
// ended, or the result file exists and its size has not changed between two
// checks, or the time limit has passed. Finished is emitted once at the end
// (queued, also when nothing could be started). A scanner still running then
// is left running.
class TOPC_UA_Scan_Run : public QObject {
    Q_OBJECT
public:
    explicit TOPC_UA_Scan_Run(QObject *parent = nullptr);
    ~TOPC_UA_Scan_Run() override;

    // False when a run is going on already.
    bool Start(const opcua_server_to_discover &server);
    bool Busy() const { return busy_; }
    // After Finished: whether the scanner was started and the result file
    // existed at the end.
    bool Started() const { return started_; }
    bool Result_Found() const { return found_; }

signals:
    void Finished();

private:
    void Check();
    void End(bool found);

    QTimer timer_;
    QElapsedTimer elapsed_;
    std::unique_ptr<TProgram_Run> program_;
    qint64 last_size_ = -1;
    bool busy_ = false;
    bool started_ = false;
    bool found_ = false;
};
