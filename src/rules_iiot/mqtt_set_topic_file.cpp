/*
 * Reads, checks and writes the MQTT topic file, and turns its rows into the device's topics.
 * TMQTT_Set_Topic_File::Load reads both tables through the two layouts and keeps, for each row
 * element, a mask of the attributes it had. Fill_Editor_Tables, Check and Compose serve the
 * editor, while Device_Topics converts the rows into publish and subscribe topics for the image.
 * Load must run first, because the other methods work on the rows and masks it stores.
 * Load_MQTT_Topics chains Load and Device_Topics for the image build.
 */
#include "rules_iiot/mqtt_set_topic_file.h"

#include "common/field_numbers.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/numbers.h"

#include <QDir>

QStringList MQTT_QoS_Items() { return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}; }

QStringList MQTT_DataType_Items()
{
    return {QStringLiteral("Int"), QStringLiteral("SInt"), QStringLiteral("Float"), QStringLiteral("String"),
            QStringLiteral("Base64")};
}

QStringList MQTT_EthType_Items() { return {QStringLiteral("TCP"), QStringLiteral("UDP")}; }

TRule_Table_Layout MQTT_Publish_Layout()
{
    using namespace MQTT_Pub;
    namespace A = MQTT_Names;
    const QString N = QStringLiteral("N");
    TRule_Table_Layout l;
    l.section = A::Publish_Section;
    l.key_column = Topic;
    l.blank_key = TBlank_Key::Ends_Table;
    // Attributes pair each file name with its column in file order; only the four flag attributes
    // carry "N" as a third value, the value a row element lacking the flag reads as.
    l.attributes = {{A::Topic, Topic},          {A::Retained, Retained},           {A::QoS, QoS},
                    {A::DataType, DataType},    {A::Dimension, Dimension},         {A::Position, Position},
                    {A::IPAddress, IPAddress},  {A::InputTemplate, InputTemplate}, {A::Template, Template},
                    {A::OnChange, OnChange, N}, {A::OnTimer, OnTimer, N},          {A::Time, Time},
                    {A::Swap, Swap, N},         {A::Swap_Word, Swap_Word, N},      {A::Mnemonic, Mnemonic}};
    return l;
}

TRule_Table_Layout MQTT_Subscribe_Layout()
{
    using namespace MQTT_Sub;
    namespace A = MQTT_Names;
    const QString N = QStringLiteral("N");
    TRule_Table_Layout l;
    l.section = A::Subscribe_Section;
    l.key_column = Topic;
    l.blank_key = TBlank_Key::Ends_Table;
    l.attributes = {{A::Topic, Topic},
                    {A::Retained, Retained},
                    {A::QoS, QoS},
                    {A::DataType, DataType},
                    {A::Dimension, Dimension},
                    {A::Position, Position},
                    {A::IPAddress, IPAddress},
                    {A::Port, Port},
                    {A::EthType, EthType},
                    {A::InputTemplate, InputTemplate},
                    {A::Template, Template},
                    {A::Swap, Swap, N},
                    {A::Swap_Word, Swap_Word, N},
                    {A::Mnemonic, Mnemonic}};
    return l;
}

// Placeholders are pairs of "$": "a$v$b" holds two and passes, while "a$v" holds one and fails.
bool Error_In_Topic_Template(const QString &Str) { return Str.count(QLatin1Char('$')) % 2 != 0; }

namespace {

constexpr int Txt_File_Unreadable = 3420;     // "%1": the file, "%2": the reason
constexpr int Txt_Dimension_Too_Large = 3423; // file, row, table, Dimension
constexpr int Txt_Number_Does_Not_Fit = 3427; // file, row, table, attribute, value, lowest, highest
constexpr int Txt_Error_Row = 3351;           // "Error row "

// QStringList::value gives an empty text for a column past the row's end, so short rows read as
// blank cells.
QString Cell(const QStringList &row, int col) { return row.value(col); }

// Case and surrounding blanks are ignored: " y " counts as Y.
bool Is_Y(const QString &cell) { return cell.trimmed().toUpper() == QLatin1String("Y"); }

bool Is_One_Of(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (v == x)
            return true;
    return false;
}

// Text ids of the checks of one table.
struct TChecks {
    // One text id per check, in the order Check_Row runs them.
    int type, dim_int, dim_float, dim_other, position, templ, qos;
};

constexpr TChecks Pub_Checks{3352, 3353, 3354, 3355, 3356, 3378, 3425};
constexpr TChecks Sub_Checks{3357, 3358, 3359, 3360, 3361, 3380, 3426};

// The checked columns lie alike in both tables but the Template.
static_assert(int(MQTT_Pub::QoS) == int(MQTT_Sub::QoS) && int(MQTT_Pub::DataType) == int(MQTT_Sub::DataType)
              && int(MQTT_Pub::Dimension) == int(MQTT_Sub::Dimension)
              && int(MQTT_Pub::Position) == int(MQTT_Sub::Position));

// A QoS the device takes: empty (0) or 0, 1 or 2.
bool QoS_Valid(const QString &cell) { return cell.trimmed().isEmpty() || Rule_In_Range(cell, 0, 2); }

// Runs the checks of one row in a fixed order and returns the first that fails; row_number counts
// from 1, and nbytes is the size of the array that Position indexes.
TRule_Failure Check_Row(const QStringList &row, int row_number, bool publish, int nbytes)
{
    using namespace MQTT_Pub; // the subscribe table's columns but the Template are the same
    const TChecks &t = publish ? Pub_Checks : Sub_Checks;
    const QString type = Cell(row, DataType).trimmed().toUpper();
    // An empty Data Type fails before any other check is made.
    if (type.isEmpty())
        return {row_number, t.type, QString()};
    const int dim = Rule_Int(Cell(row, Dimension));
    // The publish table bounds SInt as Int.
    if (type == QLatin1String("INT") || (publish && type == QLatin1String("SINT"))) {
        if (!Is_One_Of(dim, {1, 2, 4, 8}))
            return {row_number, t.dim_int, QString()};
    } else if (type == QLatin1String("FLOAT")) {
        if (!Is_One_Of(dim, {4, 8}))
            return {row_number, t.dim_float, QString()};
    } else if (dim < 1) {
        return {row_number, t.dim_other, QString()};
    }
    // With the default 1440-byte array, Positions 0 to 1439 pass, and a failure carries "1439".
    if (!Rule_In_Range(Cell(row, Position), 0, nbytes - 1))
        return {row_number, t.position, QString::number(nbytes - 1)};
    if (Error_In_Topic_Template(Cell(row, publish ? int(Template) : int(MQTT_Sub::Template)).trimmed()))
        return {row_number, t.templ, QString()};
    // The Time bound applies only to publish rows whose OnTimer is Y; such a row with Time 0 fails
    // with 3389.
    if (publish && Is_Y(Cell(row, OnTimer)) && !Rule_In_Range(Cell(row, Time), 1, 1000000000))
        return {row_number, 3389, QString()};
    if (!QoS_Valid(Cell(row, QoS)))
        return {row_number, t.qos, QString()};
    return {};
}

// The checks of both tables over the rows `visit_pub` and `visit_sub`.
TRule_Failure Check_Tables(const TRule_Rows &publish, const QVector<int> &visit_pub, const TRule_Rows &subscribe,
                           const QVector<int> &visit_sub, int Byte_IN, int Byte_OUT)
{
    // Publish rows are checked before any subscribe row, so a publish failure hides any later one.
    for (int i : visit_pub) {
        const TRule_Failure f = Check_Row(publish.at(i), i + 1, true, Byte_IN);
        if (f.failed())
            return f;
    }
    for (int i : visit_sub) {
        const TRule_Failure f = Check_Row(subscribe.at(i), i + 1, false, Byte_OUT);
        if (f.failed())
            return f;
    }
    return {};
}

// The first row element (from 0) below `rows` that lacks one of the
// attributes `required` (by name), with the text that tells it; -1 when
// there is none. `given`: per row element, the columns whose attribute it has.
int First_Incomplete(const QVector<QBitArray> &given, const TRule_Table_Layout &layout, const QStringList &required,
                     qsizetype rows, QString *text)
{
    // Only rows present both in the masks and below `rows` are searched; attributes go in layout
    // order, so the first missing required attribute in file order is the one reported.
    for (int i = 0; i < given.size() && i < rows; ++i)
        for (const TRule_Attribute &a : layout.attributes)
            if (required.contains(a.name) && !given.at(i).testBit(a.column)) {
                *text = Format_Lang(Txt_Rule_Attribute_Missing, {i + 1, layout.section, a.name});
                return i;
            }
    return -1;
}

const QStringList &Editor_Required()
{
    namespace A = MQTT_Names;
    // The attributes without which the editor stops reading, and which a publish row needs for the
    // device.
    static const QStringList names = {A::Topic, A::Retained, A::QoS, A::Mnemonic};
    return names;
}

} // namespace

TRule_Failure MQTT_Check_Tables(const TRule_Rows &publish, const TRule_Rows &subscribe, int Byte_IN, int Byte_OUT)
{
    // Rule_Walk picks the row indices that each table's checks visit.
    return Check_Tables(publish, Rule_Walk(publish, MQTT_Publish_Layout()), subscribe,
                        Rule_Walk(subscribe, MQTT_Subscribe_Layout()), Byte_IN, Byte_OUT);
}

// Expects an upper-case name; an empty or unknown name gives 0, the same code as STRING.
int Get_MQTT_DataType(const QString &S)
{
    if (S == QLatin1String("STRING"))
        return 0;
    if (S == QLatin1String("INT"))
        return 1;
    if (S == QLatin1String("FLOAT"))
        return 2;
    if (S == QLatin1String("BASE64"))
        return 3;
    if (S == QLatin1String("SINT"))
        return 4;
    return 0;
}

// --- the document -----------------------------------------------------------

TRule_File_Read TMQTT_Set_Topic_File::Load(const QString &path)
{
    QVector<TRule_File_Table> tables;
    // Each layout goes with its column count, column 0 included.
    const TRule_File_Read r = Read_Rule_File_All(
            path, {{MQTT_Publish_Layout(), MQTT_Pub::Columns}, {MQTT_Subscribe_Layout(), MQTT_Sub::Columns}}, tables);
    // QVector::value gives an empty table when fewer than two tables were read, so a missing table
    // leaves no rows and no masks.
    publish = tables.value(0).rows;
    subscribe = tables.value(1).rows;
    given_[0] = tables.value(0).given;
    given_[1] = tables.value(1).given;
    return r;
}

TRule_File_Read TMQTT_Set_Topic_File::Fill_Editor_Tables(const TRule_File_Read &loaded,
                                                         QVector<TRule_Rows> &tables) const
{
    // A row element without one of the attributes the editor needs ends the
    // reading there; the later table is not read.
    const TRule_Table_Layout layouts[2] = {MQTT_Publish_Layout(), MQTT_Subscribe_Layout()};
    const TRule_Rows *file[2] = {&publish, &subscribe};
    // -1 means the table is taken whole; otherwise the entry holds the index of the first
    // incomplete row element.
    QVector<int> stop = {-1, -1};
    QString why;
    for (int t = 0; t < 2 && why.isEmpty(); ++t) {
        // Only rows that exist both in the file and in the editor's table are searched.
        stop[t] = First_Incomplete(given_[t], layouts[t], Editor_Required(),
                                   qMin(file[t]->size(), tables.value(t).size()), &why);
        // A stop in the publish table also sets the subscribe stop to 0, and the non-empty reason
        // ends the loop, so the subscribe table is not searched.
        if (stop[t] >= 0 && t == 0)
            stop[1] = 0;
    }
    TRule_File_Read r = Fill_Rule_Tables(loaded, {&publish, &subscribe}, tables, stop);
    if (!why.isEmpty()) {
        r.incomplete = why;
        // Surplus counts are cleared from the stopped table onward: publish row 3 lacking QoS
        // gives stop {2, 0} and clears both counts, while subscribe row 5 lacking Topic alone
        // gives {-1, 4} and clears only the second.
        for (int t = stop.at(0) >= 0 ? 0 : 1; t < r.surplus.size(); ++t)
            r.surplus[t] = 0;
    }
    return r;
}

TRule_Failure TMQTT_Set_Topic_File::Check(int Byte_IN, int Byte_OUT) const
{
    return MQTT_Check_Tables(publish, subscribe, Byte_IN, Byte_OUT);
}

bool TMQTT_Set_Topic_File::Compose(QByteArray &out, QString *error) const
{
    // The tables go out in the order Load reads them, publish first, under the file's root and
    // version.
    TRule_File_Writer w(MQTT_Names::Root);
    w.Write_Table(MQTT_Publish_Layout(), publish);
    w.Write_Table(MQTT_Subscribe_Layout(), subscribe);
    return w.Finish(MQTT_Names::Version, out, error);
}

bool TMQTT_Set_Topic_File::Device_Topics(const QString &path, QVector<TMQTT_Publish_Topic> &publish_topics,
                                         QVector<TMQTT_Subscribe_Topic> &subscribe_topics, QString *error) const
{
    namespace A = MQTT_Names;
    // The outputs are emptied first and filled only at the end, so on any failure both come back
    // empty.
    publish_topics.clear();
    subscribe_topics.clear();
    const QString file = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString &message) {
        if (error)
            *error = file + QStringLiteral(": ") + message;
        return false;
    };
    const TRule_Table_Layout layouts[2] = {MQTT_Publish_Layout(), MQTT_Subscribe_Layout()};
    // Publish rows need Topic, Retained, QoS and Mnemonic; subscribe rows need only Topic and QoS.
    const QStringList required[2] = {Editor_Required(), {A::Topic, A::QoS}};
    const TRule_Rows *rows[2] = {&publish, &subscribe};
    for (int t = 0; t < 2; ++t) {
        QString why;
        if (First_Incomplete(given_[t], layouts[t], required[t], rows[t]->size(), &why) >= 0)
            return fail(why);
    }
    // The QoS goes to the broker as it stands: MQTT knows only 0, 1 and 2
    // (an empty QoS is 0).
    const int qos_text[2] = {Pub_Checks.qos, Sub_Checks.qos};
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < rows[t]->size(); ++i)
            if (!QoS_Valid(rows[t]->at(i).at(MQTT_Pub::QoS)))
                return fail(Rule_Failure_Message(Txt_Error_Row, {i + 1, qos_text[t], QString()}));

    // Every other value as it stands, with the device's defaults; a number
    // must fit its field.
    const QString tables[2] = {LT(3333), LT(3334)};
    qint64 n = 0;
    // Reads one cell into n: when Read_Field gives no number, the default def is used, and the
    // result must lie in 0..hi. A failing publish Dimension gets its own message, 3423, and every
    // other field gets 3427 with its bounds. The caller reads n right after a true return.
    const auto number = [&](int t, int i, const QString &text, const QString &attribute, qint64 def, qint64 hi) {
        const TField_Value f = Read_Field(text, 0, hi);
        n = f.Is_Number() ? f.value : def;
        if (n >= 0 && n <= hi)
            return true;
        if (error)
            *error = t == 0 && attribute == A::Dimension
                             ? LT(Txt_Dimension_Too_Large)
                                       .arg(file, QString::number(i + 1), tables[t], QString::number(n))
                             : Field_Range_Text(
                                     Txt_Number_Does_Not_Fit,
                                     {file, QString::number(i + 1), tables[t], attribute, QString::number(n)}, 0, hi);
        return false;
    };
    const auto templ = [&](int t, int i, int col) {
        // A template the row element has is taken as written, even when empty; only a missing one
        // becomes Value_Keyword.
        return given_[t].at(i).testBit(col) ? rows[t]->at(i).at(col) : A::Value_Keyword;
    };
    QVector<TMQTT_Publish_Topic> pub;
    for (int i = 0; i < publish.size(); ++i) {
        using namespace MQTT_Pub;
        const QStringList &r = publish.at(i);
        TMQTT_Publish_Topic p;
        p.row = i + 1;
        p.topic = r.at(Topic);
        // Flags compare the upper-cased text with "Y", so "y" also counts.
        p.retained = r.at(Retained).toUpper() == QLatin1String("Y");
        p.qos = Str_To_Int_Def(r.at(QoS), 0);
        p.on_change = r.at(OnChange).toUpper() == QLatin1String("Y");
        p.on_timer = r.at(OnTimer).toUpper() == QLatin1String("Y");
        p.swap = r.at(Swap).toUpper() == QLatin1String("Y");
        p.swap_word = r.at(Swap_Word).toUpper() == QLatin1String("Y");
        // Time is read only for OnTimer rows; other rows keep p.time as constructed.
        if (p.on_timer) {
            if (!number(0, i, r.at(Time).trimmed(), A::Time, 0, 0xFFFFFFFFll))
                return false;
            p.time = quint32(n);
        }
        p.data_type = quint16(Get_MQTT_DataType(r.at(DataType).trimmed().toUpper()));
        // Publish Dimension is limited to 16 bits: a cell Read_Field gives no number for becomes
        // 4, and "70000" fails with 3423.
        if (!number(0, i, r.at(Dimension), A::Dimension, 4, 0xFFFF))
            return false;
        p.length = quint16(n);
        if (!number(0, i, r.at(Position), A::Position, 0, 0xFFFFFFFFll))
            return false;
        p.position = quint32(n);
        p.templ = templ(0, i, Template);
        p.mnemonic = r.at(Mnemonic);
        pub << p;
    }
    QVector<TMQTT_Subscribe_Topic> sub;
    for (int i = 0; i < subscribe.size(); ++i) {
        using namespace MQTT_Sub;
        const QStringList &r = subscribe.at(i);
        TMQTT_Subscribe_Topic s;
        s.row = i + 1;
        s.topic = r.at(Topic);
        s.qos = Str_To_Int_Def(r.at(QoS), 0);
        s.data_type = quint32(Get_MQTT_DataType(r.at(DataType).trimmed().toUpper()));
        s.swap = r.at(Swap).toUpper() == QLatin1String("Y");
        s.swap_word = r.at(Swap_Word).toUpper() == QLatin1String("Y");
        // Subscribe Dimension takes the full 32 bits, with the same default of 4.
        if (!number(1, i, r.at(Dimension), A::Dimension, 4, 0xFFFFFFFFll))
            return false;
        s.length = quint32(n);
        if (!number(1, i, r.at(Position), A::Position, 0, 0xFFFFFFFFll))
            return false;
        s.position = quint32(n);
        s.templ = templ(1, i, Template);
        sub << s;
    }
    publish_topics = pub;
    subscribe_topics = sub;
    return true;
}

bool Load_MQTT_Topics(const QString &path, QVector<TMQTT_Publish_Topic> &publish_topics,
                      QVector<TMQTT_Subscribe_Topic> &subscribe_topics, QString *error)
{
    publish_topics.clear();
    subscribe_topics.clear();
    TMQTT_Set_Topic_File doc;
    const TRule_File_Read r = doc.Load(path);
    // Only a file that exists but cannot be read fails here; any other result is handed on to
    // Device_Topics, whose checks and conversions decide the outcome.
    if (r.exists && !r.read) {
        if (error)
            *error = LT(Txt_File_Unreadable).arg(QDir::toNativeSeparators(path), r.error);
        return false;
    }
    return doc.Device_Topics(path, publish_topics, subscribe_topics, error);
}
