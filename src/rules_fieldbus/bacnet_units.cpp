/*
 * Names BACnet engineering unit codes and groups them for the unit picker. Unit_Names is indexed
 * directly by code, so Desc_Unit is a range check followed by a lookup. Categories builds, on its
 * first call, one static list of categories, each holding its codes in picker order, with Span
 * supplying consecutive runs. Both category functions read that same list and give empty results
 * for an index outside it.
 */
#include "rules_fieldbus/bacnet_units.h"

namespace {

// Index = unit code. The identifiers of the standard's enumeration, with the
// capitals and the few names of this system's own that the editor has always
// shown (51, 77, 103, 128, 190).
const char *const Unit_Names[BACnet_Unit_Last + 1] = {
        "square-meters", // 0
        "square-feet",
        "milliamperes",
        "amperes",
        "ohms",
        "volts", // 5
        "kilovolts",
        "megavolts",
        "volt-amperes",
        "kilovolt-amperes",
        "megavolt-amperes", // 10
        "volt-amperes-reactive",
        "kilovolt-amperes-reactive",
        "megavolt-amperes-reactive",
        "degrees-phase",
        "power-factor", // 15
        "joules",
        "kilojoules",
        "watt-hours",
        "kilowatt-hours",
        "btus", // 20
        "therms",
        "ton-hours",
        "joules-per-kilogram-dry-air",
        "btus-per-pound-dry-air",
        "cycles-per-hour", // 25
        "cycles-per-minute",
        "hertz",
        "grams-of-water-per-kilogram-dry-air",
        "percent-relative-humidity",
        "millimeters", // 30
        "meters",
        "inches",
        "feet",
        "watts-per-square-foot",
        "watts-per-square-meter", // 35
        "lumens",
        "luxes",
        "foot-candles",
        "kilograms",
        "pounds-mass", // 40
        "tons",
        "kilograms-per-second",
        "kilograms-per-minute",
        "kilograms-per-hour",
        "pounds-mass-per-minute", // 45
        "pounds-mass-per-hour",
        "watts",
        "kilowatts",
        "megawatts",
        "btus-per-hour", // 50
        "housepower",
        "tons-refrigeration",
        "pascals",
        "kilopascals",
        "bars", // 55
        "pounds-force-per-square-inch",
        "centimeters-of-water",
        "inches-of-water",
        "millimeters-of-mercury",
        "centimeters-of-mercury", // 60
        "inches-of-mercury",
        "degrees-Celsius",
        "degrees-Kelvin",
        "degrees-Fahrenheit",
        "degree-days-Celsius", // 65
        "degree-days-Fahrenheit",
        "years",
        "months",
        "weeks",
        "days", // 70
        "hours",
        "minutes",
        "seconds",
        "meters-per-second",
        "kilometers-per-hour", // 75
        "feet-per-second",
        "feet-per-meters",
        "miles-per-hour",
        "cubic-feet",
        "cubic-meters", // 80
        "imperial-gallons",
        "liters",
        "us-gallons",
        "cubic-feet-per-minute",
        "cubic-meters-per-second", // 85
        "imperial-gallons-per-minute",
        "liters-per-second",
        "liters-per-minute",
        "us-gallons-per-minute",
        "degrees-angular", // 90
        "degrees-Celsius-per-hour",
        "degrees-Celsius-per-minute",
        "degrees-Fahrenheit-per-hour",
        "degrees-Fahrenheit-per-minute",
        "no-units", // 95
        "parts-per-million",
        "parts-per-billion",
        "percent",
        "percent-per-second",
        "per-minute", // 100
        "per-second",
        "psi-per-degree-Fahrenheit",
        "radiants",
        "revolutions-per-minute",
        "currency1", // 105
        "currency2",
        "currency3",
        "currency4",
        "currency5",
        "currency6", // 110
        "currency7",
        "currency8",
        "currency9",
        "currency10",
        "square-inches", // 115
        "square-centimeters",
        "btus-per-pound",
        "centimeters",
        "pounds-mass-per-second",
        "delta-degrees-Fahrenheit", // 120
        "delta-degrees-Kelvin",
        "kilohms",
        "megohms",
        "millivolts",
        "kilojoules-per-kilogram", // 125
        "megajoules",
        "joules-per-degree-Kelvin",
        "btus-per-kilogram-degree-Kelvin",
        "kilohertz",
        "megahertz", // 130
        "per-hour",
        "milliwatts",
        "hectopascals",
        "millibars",
        "cubic-meters-per-hour", // 135
        "liters-per-hour",
        "kilowatt-hours-per-square-meter",
        "kilowatt-hours-per-square-foot",
        "megajoules-per-square-meter",
        "megajoules-per-square-foot", // 140
        "watts-per-square-meter-degree-kelvin",
        "cubic-feet-per-second",
        "percent-obscuration-per-foot",
        "percent-obscuration-per-meter",
        "milliohms", // 145
        "megawatt-hours",
        "kilo-btus",
        "mega-btus",
        "kilojoules-per-kilogram-dry-air",
        "megajoules-per-kilogram-dry-air", // 150
        "kilojoules-per-degree-Kelvin",
        "megajoules-per-degree-Kelvin",
        "newton",
        "grams-per-second",
        "grams-per-minute", // 155
        "tons-per-hour",
        "kilo-btus-per-hour",
        "hundredths-seconds",
        "milliseconds",
        "newton-meters", // 160
        "millimeters-per-second",
        "millimeters-per-minute",
        "meters-per-minute",
        "meters-per-hour",
        "cubic-meters-per-minute", // 165
        "meters-per-second-per-second",
        "amperes-per-meter",
        "amperes-per-square-meter",
        "ampere-square-meters",
        "farads", // 170
        "henrys",
        "ohm-meters",
        "siemens",
        "siemens-per-meter",
        "teslas", // 175
        "volts-per-degree-Kelvin",
        "volts-per-meter",
        "webers",
        "candelas",
        "candelas-per-square-meter", // 180
        "degrees-Kelvin-per-hour",
        "degrees-Kelvin-per-minute",
        "joule-seconds",
        "radians-per-second",
        "square-meters-per-Newton", // 185
        "kilograms-per-cubic-meter",
        "newton-seconds",
        "newtons-per-meter",
        "watts-per-meter-per-degree-Kelvin",
        "microsiemens", // 190
        "cubic-feet-per-hour",
        "us-gallons-per-hour",
        "kilometers",
        "micrometers",
        "grams", // 195
        "milligrams",
        "milliliters",
        "milliliters-per-second",
        "decibels",
        "decibels-millivolt", // 200
        "decibels-volt",
        "millisiemens",
        "watt-hours-reactive",
        "kilowatt-hours-reactive",
        "megawatt-hours-reactive", // 205
        "millimeters-of-water",
        "per-mille",
        "grams-per-gram",
        "kilograms-per-kilogram",
        "grams-per-kilogram", // 210
        "milligrams-per-gram",
        "milligrams-per-kilogram",
        "grams-per-milliliter",
        "grams-per-liter",
        "milligrams-per-liter", // 215
        "micrograms-per-liter",
        "grams-per-cubic-meter",
        "milligrams-per-cubic-meter",
        "micrograms-per-cubic-meter",
        "nanograms-per-cubic-meter", // 220
        "grams-per-cubic-centimeter",
        "becquerels",
        "kilobecquerels",
        "megabecquerels",
        "gray", // 225
        "milligray",
        "microgray",
        "sieverts",
        "millisieverts",
        "microsieverts", // 230
        "microsieverts-per-hour",
        "decibels-a",
        "nephelometric-turbidity-unit",
        "pH",
        "grams-per-square-meter", // 235
        "minutes-per-degree-kelvin",
};

// One picker group. Its codes are in the order the picker shows them, not ascending: Area lists 0,
// 116, 1, 115.
struct TUnit_Category {
    // A fixed English text, turned into a QString with fromLatin1 by BACnet_Unit_Category_Name.
    const char *name;
    // Each code is an index into Unit_Names, so it must lie in 0..BACnet_Unit_Last for Desc_Unit
    // to name it.
    QVector<int> codes;
};

// Both ends are included. For example, Span(105, 114) gives the 10 codes 105..114, and first
// greater than last gives an empty vector.
QVector<int> Span(int first, int last)
{
    QVector<int> v;
    for (int c = first; c <= last; ++c)
        v << c;
    return v;
}

// A function-local static, so the list is built once on the first call (C++ makes that
// initialisation thread-safe) and lives until the program ends.
const QVector<TUnit_Category> &Categories()
{
    // The list has 23 entries, but the index checks below use its actual size, not
    // BACnet_Unit_Category_Count. "Other" joins a hand-ordered list with Span(208,
    // BACnet_Unit_Last), 29 codes, so codes added by raising BACnet_Unit_Last (and extending
    // Unit_Names) land at the end of "Other".
    static const QVector<TUnit_Category> c = {
            {"Acceleration", {166}},
            {"Area", {0, 116, 1, 115}},
            {"Currency", Span(105, 114)},
            {"Electrical", {2,   3,   167, 168, 169, 199, 200, 201, 170, 171, 4,  172, 145, 122, 123, 190, 202, 173,
                            174, 175, 5,   124, 6,   7,   8,   9,   10,  11,  12, 13,  176, 177, 14,  15,  178}},
            {"Energy", {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22}},
            {"Enthalpy", {23, 149, 150, 24, 117}},
            {"Entropy", {127, 151, 152, 128}},
            {"Force", {153}},
            {"Frequency", {25, 26, 27, 129, 130, 131}},
            {"Humidity", {28, 29}},
            {"Length", {194, 30, 118, 193, 31, 32, 33}},
            {"Light", {179, 180, 34, 35, 36, 37, 38}},
            {"Mass", {196, 195, 39, 40, 41}},
            {"Mass Flow", {154, 155, 42, 43, 44, 119, 45, 46, 156}},
            {"Power", {132, 47, 48, 49, 50, 157, 51, 52}},
            {"Pressure", {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61}},
            {"Temperature", {62, 63, 181, 182, 64, 65, 66, 120, 121}},
            {"Time", {67, 68, 69, 70, 71, 72, 73, 158, 159}},
            {"Torque", {160}},
            {"Velocity", {161, 162, 74, 163, 164, 75, 76, 77, 78}},
            {"Volume", {79, 80, 81, 197, 82, 83}},
            {"Volumetric Flow", {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192}},
            {"Other", QVector<int>{90, 91, 92,  93,  94, 183, 186, 137, 138, 139, 140, 95,  187, 188, 96,
                                   97, 98, 143, 144, 99, 100, 101, 102, 103, 184, 104, 185, 189, 141, 207}
                              + Span(208, BACnet_Unit_Last)},
    };
    // The reference stays valid for the program's lifetime, since it refers to the static.
    return c;
}

} // namespace

// Looks the code up directly, so 62 gives "degrees-Celsius". The names are plain ASCII literals,
// so fromLatin1 gives each byte as one character.
QString Desc_Unit(int Num_Unit)
{
    // Unit_Names has exactly BACnet_Unit_Last + 1 entries, so this check keeps the index inside
    // it. -1 and 237 both give "unknown".
    if (Num_Unit < 0 || Num_Unit > BACnet_Unit_Last)
        return QStringLiteral("unknown");
    return QString::fromLatin1(Unit_Names[Num_Unit]);
}

QString BACnet_Unit_Category_Name(int index)
{
    // An out-of-range index gives a null QString, which callers see as empty.
    if (index < 0 || index >= Categories().size())
        return QString();
    // For example, index 0 gives "Acceleration" and index 22 gives "Other".
    return QString::fromLatin1(Categories().at(index).name);
}

QVector<int> BACnet_Unit_Category_Codes(int index)
{
    // An empty vector for an index outside the list, matching the empty name above.
    if (index < 0 || index >= Categories().size())
        return {};
    // Returned by value. Qt's implicit sharing makes the copy cheap, and a caller changing its
    // vector leaves the static list unchanged.
    return Categories().at(index).codes;
}
