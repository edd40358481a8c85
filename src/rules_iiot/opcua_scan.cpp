/*
 * Drives an OPC UA node scan by an external program and turns its output into variables. The setup
 * functions check the requested counts and build the scanner's record and argument list.
 * TOPC_UA_Scan_Run deletes the old result file, starts the scanner and polls until the scanner
 * ends, the file stops growing or time runs out, and then emits Finished. Read_OPC_UA_Scan_File
 * then parses the file line by line into a TOPC_UA_Scan_List, whose nodes point into texts the
 * list owns. Add_Scanned_Variables copies the ticked nodes into a variable list.
 */
#include "rules_iiot/opcua_scan.h"

#include "common/code_tables.h"
#include "common/numbers.h"
#include "common/ucomon.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

int OPC_UA_Scan_Check_Ms = 1020;
int OPC_UA_Scan_Limit_Ms = 301 * 1020;

QString OPC_UA_Scanner_Program()
{
    // An empty value counts as unset, so setting CONFIGURATOR_SCANNER to nothing falls back to the
    // program beside the executable.
    const QByteArray over = qgetenv("CONFIGURATOR_SCANNER");
    if (!over.isEmpty())
        return QString::fromLocal8Bit(over);
    // The scanner comes with the program: it lies beside it.
    return Path_Join(Program_Folder(), QStringLiteral("search_program.exe"));
}

QString OPC_UA_Scan_Result_File()
{
    // Exe_Path is also the working folder that Start passes to the scanner.
    return Path_Join(Exe_Path, QStringLiteral("search.txt"));
}

int OPC_UA_Check_Num_Vars(const QString &min_text, const QString &max_text)
{
    // Text that is not a number becomes -1, which fails the check against 1. For example, min
    // "abc" gives Txt_Scan_Min_Vars, while min "5" with max "3" passes both ranges and gives
    // Txt_Scan_Min_Above_Max.
    const int min = Str_To_Int_Def(min_text, -1);
    const int max = Str_To_Int_Def(max_text, -1);
    if (min < 1 || min > OPC_UA_Scan_Max_Nodes)
        return Txt_Scan_Min_Vars;
    if (max < 1 || max > OPC_UA_Scan_Max_Nodes)
        return Txt_Scan_Max_Vars;
    if (max < min)
        return Txt_Scan_Min_Above_Max;
    return 0;
}

opcua_server_to_discover OPC_UA_Server_To_Discover(const TOPC_UA_Server &server, const QString &min_text,
                                                   const QString &max_text)
{
    opcua_server_to_discover d;
    d.server_address = server.ServerAddress.toLocal8Bit();
    d.username = server.UserName.toLocal8Bit();
    d.password = server.Password.toLocal8Bit();
    d.cert = server.Certificate.toLocal8Bit();
    d.priv_key = server.PrivateKey.toLocal8Bit();
    d.user_pass_auth_flag = OPCUA_Auth_Code(server.Authorization);
    d.security_type = OPCUA_Security_Mode_Code(server.SecurityType);
    d.security_policy = OPCUA_Security_Policy_Code(server.SecurityPolicy);
    // The defaults 3 and 6 apply only to texts that are not numbers. The range is not checked
    // here; OPC_UA_Check_Num_Vars does that separately.
    d.Minimum_Vars = Str_To_Int_Def(min_text, OPC_UA_Scan_Default_Min);
    d.Maximum_Vars = Str_To_Int_Def(max_text, OPC_UA_Scan_Default_Max);
    return d;
}

void Clear_Server_To_Discover(opcua_server_to_discover &server)
{
    // Assigning a fresh record resets every member at once, including the copied password,
    // certificate and private key.
    server = opcua_server_to_discover();
}

QStringList OPC_UA_Scanner_Arguments(const opcua_server_to_discover &server)
{
    // Cutting by UTF-16 units can leave the first half of a surrogate pair at the end. For
    // example, 254 plain characters followed by one emoji become 255 units ending in a high
    // surrogate, and the chop leaves 254.
    QString address = QString::fromLocal8Bit(server.server_address).left(OPC_UA_Scan_Max_Address);
    if (!address.isEmpty() && address.back().isHighSurrogate())
        address.chop(1); // never half a character
    return {address, QString::number(server.Minimum_Vars), QString::number(server.Maximum_Vars)};
}

int OPC_UA_Scan_Node_Limit(const opcua_server_to_discover &server)
{
    // For example, Maximum_Vars 0 gives 1 and 5000 gives 1024, so the reader always has room for
    // at least one node and never more than the scan table's rows.
    return qBound(1, server.Maximum_Vars, OPC_UA_Scan_Max_Nodes);
}

// --- the scan list ----------------------------------------------------------

void TOPC_UA_Scan_List::Clear()
{
    nodes_.clear();
    texts_.clear();
}

void TOPC_UA_Scan_List::Add(opcua_structure node, const QByteArray &stringname, const QByteArray &byteString,
                            const QByteArray &displayName)
{
    // Each text is cut at its first zero byte, so the stored length matches what a reader of the
    // pointer as a C string would see. The length is written back through the node field passed by
    // reference.
    auto keep = [this](const QByteArray &text, quint32 &length) {
        const int nul = text.indexOf('\0');
        // std::deque keeps earlier elements in place on push_back, so the pointers handed to
        // earlier nodes stay valid as more texts are added.
        texts_.push_back(nul < 0 ? text : text.left(nul));
        texts_.back().detach(); // a buffer of our own: its address stays while the list lives
        length = quint32(texts_.back().size());
        return texts_.back().constData();
    };
    node.stringname = keep(stringname, node.stringLength);
    node.byteString = keep(byteString, node.byteStringLength);
    node.displayName = keep(displayName, node.displayNameLength);
    // The node was taken by value, so its three pointers now refer only to texts_ and not to the
    // caller's arrays.
    nodes_.push_back(node);
}

// --- result lines -----------------------------------------------------------

namespace {

// A whole decimal number of at most `max`; false for anything else.
bool Decimal(const QByteArray &text, quint64 max, quint64 &value)
{
    // Twenty characters is the longest decimal form of a quint64, and any sign or space is
    // rejected. The check against max after each digit keeps value at most max before the next
    // multiply, so with the limits used here (at most 0xFFFFFFFF) value * 10 cannot overflow.
    if (text.isEmpty() || text.size() > 20)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + quint64(c - '0');
        if (value > max)
            return false;
    }
    return true;
}

// The node id text forms; false when `word` is none of them.
bool Parse_Node_Id(const QByteArray &word, opcua_structure &node, QByteArray &stringname, QByteArray &byteString)
{
    QByteArray rest = word;
    quint64 ns = 0;
    // For example, "ns=2;i=1005" reads namespace 2 from the digits between "ns=" and ';', leaves
    // "i=1005" and sets numeric id 1005. "ns=70000;i=1" fails because 70000 exceeds 0xFFFF.
    if (rest.startsWith("ns=")) {
        const int semi = rest.indexOf(';');
        if (semi < 0 || !Decimal(rest.mid(3, semi - 3), 0xFFFF, ns))
            return false;
        rest = rest.mid(semi + 1);
    }
    node.nameSpaceIndex = quint16(ns);
    // This is taken before the prefix is known: for every accepted form the value is what follows
    // the two-character prefix.
    const QByteArray value = rest.mid(2);
    if (rest.startsWith("i=")) {
        quint64 n = 0;
        if (!Decimal(value, 0xFFFFFFFFu, n))
            return false;
        node.identifierType = OPC_UA_Id_Numeric;
        node.numeric = quint32(n);
        return true;
    }
    if (rest.startsWith("s=")) {
        node.identifierType = OPC_UA_Id_String;
        // String and byte-string ids accept any remaining text, including an empty one, without
        // further checks.
        stringname = value;
        return true;
    }
    if (rest.startsWith("b=")) {
        node.identifierType = OPC_UA_Id_ByteString;
        byteString = value;
        return true;
    }
    if (rest.startsWith("g=")) {
        // The pattern admits only the 8-4-4-4-12 hex form, so OPCUA_Text_To_Guid is reached only
        // with text of that shape.
        static const QRegularExpression guid_re(QStringLiteral(
                "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
        const QString text = QString::fromLatin1(value);
        if (!guid_re.match(text).hasMatch())
            return false;
        TOPC_UA_Guid guid;
        OPCUA_Text_To_Guid(text, guid);
        node.identifierType = OPC_UA_Id_Guid;
        node.guide1 = guid.data1;
        node.guide2 = guid.data2;
        node.guide3 = guid.data3;
        std::copy(std::begin(guid.data4), std::end(guid.data4), std::begin(node.guide4));
        return true;
    }
    return false;
}

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

bool Parse_OPC_UA_Scan_Line(const QByteArray &line, TOPC_UA_Scan_List &list)
{
    // The words of the line; a key takes the word after it.
    QList<QByteArray> words;
    for (int i = 0; i < line.size();) {
        while (i < line.size() && Blank(line.at(i)))
            ++i;
        const int start = i;
        while (i < line.size() && !Blank(line.at(i)))
            ++i;
        if (i > start)
            words << line.mid(start, i - start);
    }
    QByteArray name, type, value;
    bool has_name = false, has_type = false, has_value = false;
    // Only the first of each key is used, and a key that is the last word has no value and is
    // ignored. The word after a key is consumed even if it is itself a key, so "Name: Type: x"
    // takes "Type:" as the name.
    for (int i = 0; i + 1 < words.size(); ++i) {
        const QByteArray &w = words.at(i);
        if (!has_name && w == "Name:") {
            name = words.at(++i);
            has_name = true;
        } else if (!has_type && w == "Type:") {
            type = words.at(++i);
            has_type = true;
        } else if (!has_value && w == "Value:") {
            value = words.at(++i);
            has_value = true;
        }
    }
    if (!has_name || !has_type || !has_value)
        return false;

    opcua_structure node;
    QByteArray stringname, byteString;
    if (!Parse_Node_Id(value, node, stringname, byteString)) {
        // Parse_Node_Id may already have set the namespace before failing, so the node is reset
        // before the whole word becomes a string id. For example, "ns=1;x=2" becomes string id
        // "ns=1;x=2" in namespace 0.
        node = opcua_structure();
        node.identifierType = OPC_UA_Id_String;
        stringname = value;
        byteString.clear();
    }
    node.dataType = OPCUA_Data_Type_Code(QString::fromLocal8Bit(type));
    node.accessLevel = 3;
    list.Add(node, stringname, byteString, name);
    return true;
}

int Read_OPC_UA_Scan_File(const QString &path, int max_nodes, TOPC_UA_Scan_List &list)
{
    list.Clear();
    // Only a regular file: a pipe or a device named search.txt would block
    // or never end.
    if (!QFileInfo(path).isFile())
        return 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    qint64 read = 0;
    bool skipping = false; // inside a line that is too long
    // The byte limit is checked before each read, so reading can pass it by up to one chunk of
    // OPC_UA_Scan_Max_Line bytes before it stops.
    while (list.size() < max_nodes && read < OPC_UA_Scan_Max_File_Bytes && !f.atEnd()) {
        // A limit of OPC_UA_Scan_Max_Line + 1 returns at most OPC_UA_Scan_Max_Line bytes, newline
        // included. A blank line still returns "\n", so only an error gives an empty chunk here.
        const QByteArray chunk = f.readLine(OPC_UA_Scan_Max_Line + 1);
        if (chunk.isEmpty())
            break; // a read error
        read += chunk.size();
        // The last line may lack a newline and still counts as whole when the file ends with it.
        const bool whole = chunk.endsWith('\n') || f.atEnd();
        if (skipping) {
            // Skipping ends only after the final piece of an overlong line, the one ending with a
            // newline, and that piece is dropped too.
            skipping = !whole;
            continue;
        }
        if (!whole) {
            skipping = true; // longer than a line may be: passed over to its end
            continue;
        }
        // Lines without the three keys add nothing, so list.size() counts only accepted nodes
        // toward max_nodes.
        Parse_OPC_UA_Scan_Line(chunk.trimmed(), list);
    }
    return list.size();
}

int Add_Scanned_Variables(const TOPC_UA_Scan_List &list, const QVector<bool> &ticked, TOPC_UA_Variable_List &target)
{
    int left_out = 0;
    // The shorter of the two sizes bounds the loop, so extra ticks or untickable nodes are
    // ignored.
    for (int i = 0; i < list.size() && i < ticked.size(); ++i) {
        if (!ticked.at(i))
            continue;
        // Once the target is full, the remaining ticked nodes are counted instead of ending the
        // loop, so the return value tells how many were dropped.
        if (int(target.size()) >= OPC_UA_Max_Variables) {
            ++left_out;
            continue;
        }
        const opcua_structure &n = list[i];
        auto v = std::make_unique<TOPC_UA_Variable>();
        v->Enable = true;
        v->nameSpaceIndex = n.nameSpaceIndex;
        v->identifierType = n.identifierType;
        v->numeric = n.numeric;
        v->guide1 = n.guide1;
        v->guide2 = n.guide2;
        v->guide3 = n.guide3;
        std::copy(std::begin(n.guide4), std::end(n.guide4), std::begin(v->guide4));
        v->dataType = n.dataType;
        // A null text pointer gives an empty field. Texts are converted with the local 8-bit
        // encoding, the same one used for the scanner's arguments.
        v->DispalyName = n.displayName ? QString::fromLocal8Bit(n.displayName) : QString();
        v->stringname = n.stringname ? QString::fromLocal8Bit(n.stringname) : QString();
        v->byteString = n.byteString ? QString::fromLocal8Bit(n.byteString) : QString();
        target.push_back(std::move(v));
    }
    return left_out;
}

// --- the run ----------------------------------------------------------------

TOPC_UA_Scan_Run::TOPC_UA_Scan_Run(QObject *parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &TOPC_UA_Scan_Run::Check);
}

TOPC_UA_Scan_Run::~TOPC_UA_Scan_Run() = default;

bool TOPC_UA_Scan_Run::Start(const opcua_server_to_discover &server)
{
    // A second Start while busy is refused rather than restarting, so each Finished belongs to one
    // accepted Start.
    if (busy_)
        return false;
    busy_ = true;
    started_ = false;
    found_ = false;
    last_size_ = -1;
    program_.reset();
    const QString result = OPC_UA_Scan_Result_File();
    // An old result is never taken for the new one.
    if (QFileInfo(result).exists() || QFileInfo(result).isSymLink())
        QFile::remove(result);
    const QString program = OPC_UA_Scanner_Program();
    if (QFileInfo(program).isFile()) {
        auto run = std::make_unique<TProgram_Run>();
        if (run->Start(program, OPC_UA_Scanner_Arguments(server), Exe_Path)) {
            program_ = std::move(run);
            started_ = true;
        }
    }
    if (!started_) {
        // Nothing to wait for: an empty result, ended from the event loop as
        // a finished scan is.
        QTimer::singleShot(0, this, [this] { End(false); });
        return true;
    }
    elapsed_.start();
    // qMax keeps the interval at least 1 ms when the check time has been set to zero or below at
    // run time.
    timer_.start(qMax(1, OPC_UA_Scan_Check_Ms));
    return true;
}

void TOPC_UA_Scan_Run::Check()
{
    const QFileInfo result(OPC_UA_Scan_Result_File());
    const bool exists = result.exists();
    const qint64 size = exists ? result.size() : -1;
    // A scanner that has ended settles the run first, with found set only by whether the file
    // exists.
    if (!program_->Running()) {
        End(exists);
        return;
    }
    // last_size_ starts at -1, which no existing file has, so at least two checks are needed. For
    // example, sizes 500 then 500 end the run as found, while 500 then 620 wait another round.
    if (exists && size == last_size_) {
        End(true);
        return;
    }
    // With the default values this gives up after 307020 ms (301 × 1020 ms), reporting found only
    // if the file exists.
    if (elapsed_.elapsed() >= OPC_UA_Scan_Limit_Ms) {
        End(exists);
        return;
    }
    last_size_ = size;
}

void TOPC_UA_Scan_Run::End(bool found)
{
    timer_.stop();
    program_.reset(); // a scanner still running lives on
    found_ = found;
    // busy_ is cleared before the signal, so a handler of Finished can call Start again.
    busy_ = false;
    emit Finished();
}
