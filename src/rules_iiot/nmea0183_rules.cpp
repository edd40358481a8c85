/*
 * Holds the fixed NMEA 0183 catalogue the listener table draws on, and the lookups over it. One
 * list of 39 sentence definitions, built once on first use, yields three views: every sentence
 * name, the names offered in the pick list (only those that have data fields), and each sentence's
 * fields with their dimensions. The Get_ functions pass a cell's text through only when it is in
 * the matching list, so a loaded row can be reduced to known values. The index lookups let the
 * checks and the automatic position find a field's dimension from a row's Sentence and Data Field
 * texts.
 */
#include "rules_iiot/nmea0183_rules.h"

#include "common/numbers.h"

using namespace NMEA0183;

namespace {

// Dimension of a field: the bytes its value takes in the exchange array.
//  1: one character or a small count (status, hemisphere, mode, unit, day,
//     month, satellite number);
//  2: a 16-bit whole number (year, azimuth, station id);
//  3: a time hh mm ss or a date dd mm yy, one byte each;
//  4: a 32-bit number (positions, angles, speeds, depths, measurements),
//     or a datum code of up to four characters;
//  8: a transducer name of up to eight characters.
QVector<TFieldSentence> Numbered(const QString &prefix, int count, int dimension)
{
    // Names run from prefix + "1" to prefix + count, each with the same dimension; a count of 0 or
    // less gives no fields. For GSA this yields "Satellite ID Channel 1" to "Satellite ID Channel
    // 12".
    QVector<TFieldSentence> out;
    for (int i = 1; i <= count; ++i)
        out << TFieldSentence{prefix + QString::number(i), dimension};
    return out;
}

// sentences and map share one order: entry i of each describes sentence index i + 1. offered skips
// the sentences that have no fields, so its entries do not line up with the other two.
struct TTables {
    QStringList sentences;
    QStringList offered;
    QVector<TMNEA0183_Map> map;
};

const TTables &Tables()
{
    // A function-local static, initialised by the lambda on the first call; C++ runs this
    // initialisation once even with concurrent callers, and the references handed out stay valid
    // for the program's life.
    static const TTables t = [] {
        TTables out;
        const auto F = [](const char *name, int dim) { return TFieldSentence{QString::fromLatin1(name), dim}; };
        const QVector<TFieldSentence> none;
        // GSA has 17 fields: the two modes at places 0 and 1, the twelve channels at 2 to 13, then
        // PDOP, HDOP and VDOP at 14 to 16.
        const QVector<TFieldSentence> gsa = QVector<TFieldSentence>{F("Selection Mode", 1), F("Fix Mode", 1)}
                                            + Numbered(QStringLiteral("Satellite ID Channel "), 12, 1)
                                            + QVector<TFieldSentence>{F("PDOP", 4), F("HDOP", 4), F("VDOP", 4)};
        // The order of this list fixes the sentence indexes: ZDA is 1, GSV 10, XDR 34 and $PJELA
        // 35. The constants in NMEA0183 must therefore move with any insertion or reordering.
        // Sentences paired with `none` hold an index but are not offered.
        const QVector<std::pair<const char *, QVector<TFieldSentence>>> defs = {
                {"ZDA",
                 {F("UTC Time", 3), F("Day", 1), F("Month", 1), F("Year", 2), F("Local Zone Hours", 1),
                  F("Local Zone Minutes", 1)}},
                {"BWC", none},
                {"BWR", none},
                {"DBT", {F("Depth Feet", 4), F("Depth Meters", 4), F("Depth Fathoms", 4)}},
                {"DPT", {F("Water Depth", 4), F("Transducer Offset", 4), F("Maximum Range Scale", 4)}},
                {"DSC", none},
                {"GGA",
                 {F("UTC Time", 3), F("Latitude", 4), F("N/S Indicator", 1), F("Longitude", 4), F("E/W Indicator", 1),
                  F("GPS Quality Indicator", 1), F("Satellites in Use", 1), F("Horizontal Dilution of Precision", 4),
                  F("Antenna Altitude", 4), F("Geoidal Separation", 4), F("Age of Differential Data", 4),
                  F("Differential Reference Station ID", 2)}},
                {"GLL",
                 {F("Latitude", 4), F("N/S Indicator", 1), F("Longitude", 4), F("E/W Indicator", 1), F("UTC Time", 3),
                  F("Status", 1), F("Mode Indicator", 1)}},
                {"GSA", gsa},
                // Message number at 1, satellite number, elevation, azimuth
                // and signal-to-noise ratio at 3 to 6: the Index checks rely
                // on these places.
                {"GSV",
                 {F("Total Number of Messages", 1), F("Message Number", 1), F("Satellites in View", 1),
                  F("Satellite ID Number", 1), F("Elevation", 1), F("Azimuth", 2), F("SNR", 1)}},
                {"HDG",
                 {F("Magnetic Sensor Heading", 4), F("Magnetic Deviation", 4), F("Deviation Direction", 1),
                  F("Magnetic Variation", 4), F("Variation Direction", 1)}},
                {"HDM", none},
                {"HDT", {F("Heading True", 4)}},
                {"HSC", none},
                {"MDA",
                 {F("Barometric Pressure Inches", 4), F("Barometric Pressure Bars", 4), F("Air Temperature", 4),
                  F("Water Temperature", 4), F("Relative Humidity", 4), F("Absolute Humidity", 4), F("Dew Point", 4),
                  F("Wind Direction True", 4), F("Wind Direction Magnetic", 4), F("Wind Speed Knots", 4),
                  F("Wind Speed Meters per Second", 4)}},
                {"MTW", none},
                {"MWD",
                 {F("Wind Direction True", 4), F("Wind Direction Magnetic", 4), F("Wind Speed Knots", 4),
                  F("Wind Speed Meters per Second", 4)}},
                {"MWV",
                 {F("Wind Angle", 4), F("Reference", 1), F("Wind Speed", 4), F("Wind Speed Units", 1), F("Status", 1)}},
                {"RMB", none},
                {"RMC",
                 {F("UTC Time", 3), F("Status", 1), F("Latitude", 4), F("N/S Indicator", 1), F("Longitude", 4),
                  F("E/W Indicator", 1), F("Speed over Ground", 4), F("Course over Ground", 4), F("Date", 3),
                  F("Magnetic Variation", 4), F("Variation Direction", 1), F("Mode Indicator", 1)}},
                {"ROT", {F("Rate of Turn", 4), F("Status", 1)}},
                {"RPM", none},
                {"RSA", none},
                {"VBW", none},
                {"VDM", none},
                {"VDO", none},
                {"VDR", none},
                {"VHW",
                 {F("Heading True", 4), F("Heading Magnetic", 4), F("Speed Knots", 4), F("Speed Km per Hour", 4)}},
                {"VLW", none},
                {"VTG",
                 {F("Course over Ground True", 4), F("Course over Ground Magnetic", 4), F("Speed over Ground Knots", 4),
                  F("Speed over Ground Km per Hour", 4), F("Mode Indicator", 1)}},
                {"VWR",
                 {F("Relative Wind Angle", 4), F("Wind Direction Left/Right", 1), F("Wind Speed Knots", 4),
                  F("Wind Speed Meters per Second", 4), F("Wind Speed Km per Hour", 4)}},
                {"XTE",
                 {F("Status General", 1), F("Status Cycle Lock", 1), F("Cross Track Error", 4),
                  F("Direction to Steer", 1), F("Cross Track Units", 1), F("Mode Indicator", 1)}},
                {"THS", {F("Heading True", 4), F("Mode Indicator", 1)}},
                // One measurement of up to ten, chosen by Index.
                {"XDR",
                 {F("Transducer Type", 1), F("Measurement Data", 4), F("Units of Measurement", 1),
                  F("Transducer Name", 8)}},
                // One value of up to fifty, chosen by Index.
                {"$PJELA", {F("Data Value", 4)}},
                {"DBK",
                 {F("Depth below Keel Feet", 4), F("Depth below Keel Meters", 4), F("Depth below Keel Fathoms", 4)}},
                {"DBS",
                 {F("Depth below Surface Feet", 4), F("Depth below Surface Meters", 4),
                  F("Depth below Surface Fathoms", 4)}},
                {"DTM",
                 {F("Local Datum Code", 4), F("Local Datum Subdivision Code", 1), F("Latitude Offset", 4),
                  F("N/S Indicator", 1), F("Longitude Offset", 4), F("E/W Indicator", 1), F("Altitude Offset", 4),
                  F("Reference Datum Code", 4)}},
                {"VWT",
                 {F("True Wind Angle", 4), F("Wind Direction Left/Right", 1), F("Wind Speed Knots", 4),
                  F("Wind Speed Meters per Second", 4), F("Wind Speed Km per Hour", 4)}},
        };
        for (const auto &d : defs) {
            const QString name = QString::fromLatin1(d.first);
            out.sentences << name;
            // Only sentences with fields enter the pick list, so Get_Sentence clears a cell that
            // names, for example, BWC.
            if (!d.second.isEmpty())
                out.offered << name;
            // Every sentence gets a map entry, empty ones included, which keeps map aligned with
            // sentences by index.
            out.map << TMNEA0183_Map{d.second};
        }
        return out;
    }();
    return t;
}

// A column past the end of a short row reads as an empty cell instead of going out of range, so
// rows that were never padded can still be read.
QString Cell(const QStringList &row, int col) { return col < row.size() ? row.at(col) : QString(); }

// Resolves a row's Sentence and Data Field texts to the catalogue entry, or null. An unknown
// sentence gives s = -1, which GetIndexDataField turns into f = -1, so at(s - 1) is reached only
// with a valid index. The Data Field is upper-cased here, so its match ignores case while the
// sentence match does not.
const TFieldSentence *Field_Of(const QString &Sentence, const QString &DataField)
{
    const int s = GetIndexSentence(Sentence);
    const int f = GetIndexDataField(s, DataField.toUpper());
    if (f < 0)
        return nullptr;
    return &NMEA0183_Map().at(s - 1).Fields.at(f);
}

} // namespace

const QStringList &NMEA0183_Sentences() { return Tables().sentences; }
const QStringList &NMEA0183_Offered_Sentences() { return Tables().offered; }
const QVector<TMNEA0183_Map> &NMEA0183_Map() { return Tables().map; }

const QStringList &NMEA0183_Serial_Channels()
{
    static const QStringList l = {QStringLiteral("RS232"), QStringLiteral("RS485 / RS422"), QStringLiteral("RS485 2")};
    return l;
}

const QStringList &NMEA0183_Post_Operations()
{
    static const QStringList l = {QStringLiteral("None"),   QStringLiteral(": 10"),    QStringLiteral(": 100"),
                                  QStringLiteral(": 1000"), QStringLiteral(": 10000"), QStringLiteral("x 10"),
                                  QStringLiteral("x 100"),  QStringLiteral("x 1000"),  QStringLiteral("x 10000")};
    return l;
}

int GetIndexSentence(const QString &Sentence)
{
    // indexOf is a case-sensitive exact compare, so "gga" or " GGA" gives -1.
    const int i = NMEA0183_Sentences().indexOf(Sentence);
    return i < 0 ? -1 : i + 1;
}

int GetIndexDataField(int Ind_Sent, const QString &DataField)
{
    // Out-of-range indexes, including the -1 from GetIndexSentence, return -1 before any access.
    if (Ind_Sent < 1 || Ind_Sent > NMEA0183_Map().size())
        return -1;
    const QVector<TFieldSentence> &fields = NMEA0183_Map().at(Ind_Sent - 1).Fields;
    // Only the catalogue's names are upper-cased and trimmed; DataField is compared as given, so
    // callers pass it already upper-cased and trimmed. The first matching field wins.
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).Field.toUpper().trimmed() == DataField)
            return i;
    return -1;
}

QString Get_Serial_Channel(const QString &Serial_Channel)
{
    // These three keep a cell only when it matches an allowed item exactly; any other text becomes
    // empty.
    return NMEA0183_Serial_Channels().contains(Serial_Channel) ? Serial_Channel : QString();
}

QString Get_Sentence(const QString &Sentence)
{
    return NMEA0183_Offered_Sentences().contains(Sentence) ? Sentence : QString();
}

QString Get_PostOperatin(const QString &PostOperation)
{
    return NMEA0183_Post_Operations().contains(PostOperation) ? PostOperation : QString();
}

QStringList NMEA0183_Fields(const QString &Sentence)
{
    QStringList out;
    const int s = GetIndexSentence(Sentence);
    // An unknown sentence, or one that is not offered (its map entry is empty), gives an empty
    // list.
    if (s < 1)
        return out;
    for (const TFieldSentence &f : NMEA0183_Map().at(s - 1).Fields)
        out << f.Field;
    return out;
}

QString Get_DataField(const QString &DataField, const QString &Sentence)
{
    // Unlike GetIndexDataField, this compare is exact and case-sensitive. An unknown sentence
    // gives no fields, so any DataField becomes empty.
    return NMEA0183_Fields(Sentence).contains(DataField) ? DataField : QString();
}

bool NMEA0183_Index_Editable(const QString &Sentence)
{
    const int s = GetIndexSentence(Sentence);
    return s == GSV || s == XDR || s == PJELA;
}

int NMEA0183_Auto_Position(const TRule_Rows &rows, int row_index, const QString &Sentence, const QString &DataField)
{
    int position = 0;
    // Starts at the row just above row_index, clamped so that a row_index past the end starts at
    // the last row. It stops at the first qualifying row. A row_index of 0 or an empty table
    // leaves position at 0.
    for (int r = qMin(row_index, int(rows.size())) - 1; r >= 0; --r) {
        const QStringList &row = rows.at(r);
        // Only an Enable of exactly "Y" counts. Disabled rows, and rows whose sentence or field is
        // unknown, are passed over without ending the search.
        if (Cell(row, Col_Enable) != QLatin1String("Y"))
            continue;
        const TFieldSentence *f = Field_Of(Cell(row, Col_Sentence), Cell(row, Col_DataField));
        if (!f)
            continue;
        // The next free byte after the qualifying row: its Position (0 when not a number) plus its
        // field's size. Example: a row above at Position 10 holding GGA Latitude (dimension 4)
        // gives 14.
        position = Str_To_Int_Def(Cell(row, Col_Position), 0) + f->Dimension;
        break;
    }
    if (const TFieldSentence *own = Field_Of(Sentence, DataField))
        if (own->Dimension == 1 || own->Dimension == 3)
            ++position;
    return position;
}
