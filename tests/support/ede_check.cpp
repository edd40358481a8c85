/*
 * Checks a BACnet EDE object file, given as bytes or as a path, against its format rules, and
 * checks it against the BACnet objects section the image builds. Check_EDE_Rules first checks the
 * raw bytes for a byte-order mark and for CR LF line ends. It then decodes them as Windows-1252,
 * leaves the seven header lines to Check_Header, and checks every object line.
 * Check_EDE_Against_Image builds the section and walks its entries type by type, matching each to
 * the EDE line its row field names. Each check returns the faults it finds as readable lines, and
 * an empty list means it found none.
 */
#include "support/ede_check.h"

#include "image/parameters.h"
#include "image/read_pargen.h"
#include "image/section.h"
#include "rules_fieldbus/bacnet_objects.h"
#include "rules_fieldbus/bacnet_section.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QtEndian>

namespace {

// The 18 object type numbers a line may name; the "none of the 18" fault refers to this set.
const QSet<int> &Object_Types()
{
    static const QSet<int> t = {0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 30, 40, 44, 45, 46, 48};
    return t;
}

bool Is_Decimal(const QString &s)
{
    // Takes 0, or up to ten digits with no leading zero: "007" and "-1" fail, and ten digits keep
    // toLongLong in range.
    static const QRegularExpression re(QStringLiteral("^(0|[1-9][0-9]{0,9})$"));
    return re.match(s).hasMatch();
}

// A decimal number from 0 to `max`.
bool Is_Decimal_Upto(const QString &s, qint64 max) { return Is_Decimal(s) && s.toLongLong() <= max; }

// The fields of a line whose every field is followed by ";": false when the
// line does not end with ";".
bool Fields(const QString &line, QStringList &out)
{
    // "a;;b;" gives a, an empty field and b; "a;b" is refused, as is any line whose last field
    // lacks its ";".
    if (!line.endsWith(QLatin1Char(';')))
        return false;
    out = line.left(line.size() - 1).split(QLatin1Char(';'));
    return true;
}

// Windows-1252 without the five undefined bytes: Latin-1, except that
// 0x80..0x9F hold the typographic characters.
QString Decode_1252(const QByteArray &bytes, QStringList &faults)
{
    // A zero marks each of the five bytes that have no character.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        if (b >= 0x80 && b <= 0x9F) {
            // An undefined byte is reported with its index and replaced by U+FFFD, so the line
            // checks still run.
            if (high[b - 0x80] == 0) {
                faults << QStringLiteral("byte %1 is 0x%2, undefined in Windows-1252")
                                  .arg(i)
                                  .arg(b, 2, 16, QLatin1Char('0'));
                out += QChar(0xFFFD);
            } else {
                out += QChar(high[b - 0x80]);
            }
        } else {
            // Every other byte becomes the code point of the same value.
            out += QChar(b);
        }
    }
    return out;
}

// Needs at least seven lines, which the caller checks before calling.
void Check_Header(const QStringList &lines, QStringList &faults)
{
    const auto fail = [&faults](int n, const QString &why) { faults << QStringLiteral("line %1: %2").arg(n).arg(why); };
    // two_fields checks a line of key, value and five empty fields and returns the value; a
    // malformed line returns an empty value, so the line also fails the later project name, time
    // stamp or author test.
    const auto two_fields = [&](int n, const QString &key) -> QString {
        QStringList f;
        if (!Fields(lines.at(n - 1), f) || f.size() != 7) {
            fail(n, QStringLiteral("not seven fields each followed by \";\""));
            return QString();
        }
        if (f.at(0) != key)
            fail(n, QStringLiteral("does not begin with %1;").arg(key));
        for (int i = 2; i < 7; ++i)
            if (!f.at(i).isEmpty())
                fail(n, QStringLiteral("field %1 is not empty").arg(i + 1));
        return f.at(1);
    };
    const QString project = two_fields(1, QStringLiteral("PROJECT_NAME"));
    if (project.trimmed().isEmpty())
        fail(1, QStringLiteral("no project name"));
    if (lines.at(1) != QLatin1String("VERSION_OF_REFERENCEFILE;1.0;;;;;;"))
        fail(2, QStringLiteral("is not VERSION_OF_REFERENCEFILE;1.0;;;;;;"));
    const QString stamp = two_fields(3, QStringLiteral("TIMESTAMP_OF_LAST_CHANGE"));
    static const QRegularExpression stamp_re(
            QStringLiteral("^([0-9]{2}):([0-9]{2}):([0-9]{2}) ([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    const QRegularExpressionMatch m = stamp_re.match(stamp);
    // The pattern fixes only the digits; QTime and QDate reject out-of-range values such as
    // 24:00:00 or 29/02/2023.
    if (!m.hasMatch() || !QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid()
        || !QDate(m.captured(6).toInt(), m.captured(5).toInt(), m.captured(4).toInt()).isValid())
        fail(3, QStringLiteral("time stamp \"%1\" is not hh:mm:ss dd/mm/yyyy").arg(stamp));
    if (two_fields(4, QStringLiteral("AUTHOR_OF_LAST_CHANGE")).isEmpty())
        fail(4, QStringLiteral("no author"));
    if (lines.at(4) != QLatin1String("VERSION_OF_LAYOUT;2;;;;;;"))
        fail(5, QStringLiteral("is not VERSION_OF_LAYOUT;2;;;;;;"));
    if (lines.at(5) != QLatin1String("# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;"))
        fail(6, QStringLiteral("is not the line of mandatory and optional fields"));
    if (lines.at(6)
        != QLatin1String("# keyname;device obj.-instance;object-name;object-type;object-instance;"
                         "description;unit-code;"))
        fail(7, QStringLiteral("is not the line of field names"));
}

} // namespace

QStringList Check_EDE_Rules(const QByteArray &bytes)
{
    QStringList faults;
    // UTF-8, UTF-16 little-endian and UTF-16 big-endian byte-order marks.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        faults << QStringLiteral("the file begins with a byte-order mark");
    if (!bytes.endsWith("\r\n"))
        faults << QStringLiteral("the last line is not ended by CR LF");
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Each lone CR or LF is reported with its byte index.
        if (bytes.at(i) == '\r' && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n'))
            faults << QStringLiteral("byte %1: CR without LF").arg(i);
        if (bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
            faults << QStringLiteral("byte %1: LF without CR").arg(i);
    }
    const QString text = Decode_1252(bytes, faults);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The final CR LF leaves an empty last piece, dropped so that it is not taken as an object
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Without seven lines the header cannot be checked, so the object lines are not checked
    // either.
    if (lines.size() < 7) {
        faults << QStringLiteral("%1 lines: the seven header lines are not all there").arg(lines.size());
        return faults;
    }
    Check_Header(lines, faults);

    QSet<QString> keys;
    QSet<QString> names;
    QString device;
    QMap<int, QList<int>> instances; // per type, in line order
    for (int n = 8; n <= lines.size(); ++n) {
        const QString &line = lines.at(n - 1);
        const auto fail = [&faults, n](const QString &why) { faults << QStringLiteral("line %1: %2").arg(n).arg(why); };
        QStringList f;
        if (!Fields(line, f) || f.size() != 7) {
            fail(QStringLiteral("not seven fields each followed by \";\": %1").arg(line));
            continue;
        }
        for (int i = 0; i < f.size(); ++i)
            for (QChar c : f.at(i))
                if (c == QLatin1Char('"') || c.category() == QChar::Other_Control) {
                    fail(QStringLiteral("field %1 holds the character U+%2")
                                 .arg(i + 1)
                                 .arg(c.unicode(), 4, 16, QLatin1Char('0')));
                    break;
                }
        if (f.at(0).isEmpty())
            fail(QStringLiteral("empty key name"));
        else if (keys.contains(f.at(0)))
            fail(QStringLiteral("key name %1 repeats").arg(f.at(0)));
        keys.insert(f.at(0));
        if (n == 8) {
            device = f.at(1);
            if (!Is_Decimal_Upto(device, 4194302))
                fail(QStringLiteral("device instance %1 is not a number from 0 to 4194302").arg(device));
        } else if (f.at(1) != device) {
            fail(QStringLiteral("device instance %1 differs from the first line's %2").arg(f.at(1), device));
        }
        if (f.at(2).isEmpty())
            fail(QStringLiteral("empty object name"));
        else if (names.contains(f.at(2)))
            fail(QStringLiteral("object name %1 repeats").arg(f.at(2)));
        names.insert(f.at(2));
        // The unit code may be empty.
        if (!f.at(6).isEmpty() && !Is_Decimal_Upto(f.at(6), 65535))
            fail(QStringLiteral("unit code %1 is not a number from 0 to 65535").arg(f.at(6)));
        // A bad type or instance skips the instance bookkeeping, so the gap check below sees only
        // lines that passed.
        if (!Is_Decimal(f.at(3)) || !Object_Types().contains(f.at(3).toInt())) {
            fail(QStringLiteral("object type %1 is none of the 18").arg(f.at(3)));
            continue;
        }
        if (!Is_Decimal(f.at(4))) {
            fail(QStringLiteral("object instance %1 is not a decimal number").arg(f.at(4)));
            continue;
        }
        instances[f.at(3).toInt()] << f.at(4).toInt();
    }
    // Per type, the sorted instances must be exactly 0 to n-1: {2, 0, 1} passes, while {0, 2}
    // fails at index 1, as does the repeat {0, 0}.
    for (auto it = instances.cbegin(); it != instances.cend(); ++it) {
        QList<int> sorted = it.value();
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < sorted.size(); ++i)
            if (sorted.at(i) != i) {
                faults << QStringLiteral("object type %1: the instances are not 0 to %2 without gap or repeat")
                                  .arg(it.key())
                                  .arg(sorted.size() - 1);
                break;
            }
    }
    return faults;
}

QStringList Check_EDE_File(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString())};
    return Check_EDE_Rules(f.readAll());
}

QStringList Check_EDE_Against_Image(const QByteArray &ede, bool long_desc)
{
    QStringList faults;
    QStringList lines = Decode_1252(ede, faults).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Dropping the seven header lines makes object row r the list's item r - 1, the numbering the
    // image's row field uses.
    lines = lines.mid(7);

    // The image from the same file, its section as it is encoded.
    const quint8 was_long = BACnet_Long_Desc;
    // The long-description flag holds only for this build; it is restored even when the build
    // throws, since the catch sits inside.
    BACnet_Long_Desc = long_desc ? 1 : 0;
    // Parameters are reset before the build; the per-type counts read below come from them
    // afterwards.
    Init_Parameters();
    TBACnet_Objects_Section section;
    QByteArray bytes(int(BACnet_Objects_Section_Size), '\0');
    try {
        section.Clear();
        section.Read();
        // The third argument is the section's last index, so the whole buffer may be used.
        section.Save(0, bytes, BACnet_Objects_Section_Size - 1);
    } catch (const Image_Build_Error &e) {
        faults << QStringLiteral("the image refuses the object file: %1").arg(e.message());
    }
    BACnet_Long_Desc = was_long;
    // A refused build leaves no entries to compare.
    if (!faults.isEmpty())
        return faults;

    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    int entry = 0;
    // Entries lie type by type, `entry` running across all types and `instance` counting from 0
    // within each: with counts 2 and 3, the second type's instances 0 to 2 are entries 2 to 4.
    for (int t = 0; t < BACnet_Type_Count; ++t) {
        const int code = BACnet_Image_Type(QString::fromLatin1(BACnet_Type_Name(t)));
        const quint32 count = Parameters.U32(BACnet_Count_Offset(t));
        for (quint32 instance = 0; instance < count; ++instance, ++entry) {
            const uchar *e = p + qsizetype(entry) * BACnet_Object_Entry_Size;
            // An entry holds the unit at byte 4, the text address at 8 and the EDE row at 12, all
            // little-endian; subtracting BACnet_Objects_Address turns the address into an offset
            // into this buffer.
            const quint16 row = qFromLittleEndian<quint16>(e + 12);
            const quint16 unit = qFromLittleEndian<quint16>(e + 4);
            const quint32 text_at = qFromLittleEndian<quint32>(e + 8) - BACnet_Objects_Address;
            QString name;
            // The name is read one byte per character up to its zero, and never past the section.
            for (quint32 i = text_at; i < BACnet_Objects_Section_Size && p[i] != 0; ++i)
                name += QChar(p[i]);
            const auto fail = [&](const QString &why) {
                faults << QStringLiteral("image entry %1 (row %2): %3").arg(entry).arg(row).arg(why);
            };
            if (row < 1 || row > lines.size()) {
                fail(QStringLiteral("no object line %1").arg(row));
                continue;
            }
            QStringList f;
            if (!Fields(lines.at(row - 1), f) || f.size() != 7) {
                fail(QStringLiteral("object line %1 has not seven fields").arg(row));
                continue;
            }
            // The name, type code, instance and unit are compared as text with fields 3, 4, 5 and
            // 7 of the line.
            const QStringList want = {name, QString::number(code), QString::number(instance), QString::number(unit)};
            const QStringList got = {f.at(2), f.at(3), f.at(4), f.at(6)};
            if (got != want)
                fail(QStringLiteral("the image holds name, type, instance, unit %1, the EDE %2")
                             .arg(want.join(QLatin1Char('|')), got.join(QLatin1Char('|'))));
        }
    }
    // Each EDE object line must have its entry, so a count mismatch is reported even when every
    // entry matched.
    if (entry != lines.size())
        faults << QStringLiteral("the image holds %1 objects, the EDE lists %2").arg(entry).arg(lines.size());
    return faults;
}
