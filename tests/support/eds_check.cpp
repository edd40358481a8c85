/*
 * Checks the text of a CANopen EDS file and gathers every fault found as a line of text.
 * Check_EDS_Rules runs a fresh TChecker in three stages that all write to its faults list: byte
 * checks (ASCII, CR LF endings), an INI parse into sections looked up by upper-case name, then
 * structural checks over the parsed sections. A byte fault stops the run before parsing, and any
 * parse fault stops it before the structural checks, so those only see a file that parsed cleanly.
 * Structure reads the object lists first, then walks the sections twice: once to gather
 * sub-objects and count PDO objects, then again to check each object against the sub-objects
 * gathered.
 */
#include "support/eds_check.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// One INI section; keys holds each key once, under its upper-case form, with its value trimmed.
struct TSection {
    QString name;                 // as written
    QHash<QString, QString> keys; // upper-case key -> value
};

// Number forms of EDS values: 0x hexadecimal, 0 octal not used, decimal.
bool Eds_Number(const QString &text, quint64 &v)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The prefix is matched without regard to case, so "0X1A" reads as 26; any other text is
    // decimal, so "010" reads as 10, not 8.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toULongLong(&ok, 16);
    else
        v = t.toULongLong(&ok, 10);
    // An empty text, as Key returns for a missing key, does not read as a number, so callers treat
    // a missing value and a malformed one alike.
    return ok;
}

// Bits of the CiA 301 basic data types; 0 for an index that is not one.
int Basic_Type_Bits(quint64 type)
{
    switch (type) {
    case 0x01: return 1; // BOOLEAN
    case 0x02:
    case 0x05: return 8; // INTEGER8, UNSIGNED8
    case 0x03:
    case 0x06: return 16; // INTEGER16, UNSIGNED16
    case 0x04:
    case 0x07:
    case 0x08: return 32; // INTEGER32, UNSIGNED32, REAL32
    case 0x09:
    case 0x0A:
    case 0x0B:
    // -1 is non-zero, so Variable accepts these types as basic, while Mapping's 8-bit test refuses
    // them.
    case 0x0F: return -1; // strings and DOMAIN: any length
    case 0x0C:
    case 0x0D: return 48; // TIME_OF_DAY, TIME_DIFFERENCE
    case 0x10:
    case 0x16: return 24; // INTEGER24, UNSIGNED24
    case 0x11:
    case 0x15:
    case 0x1B: return 64; // REAL64, INTEGER64, UNSIGNED64
    case 0x12:
    case 0x18: return 40; // INTEGER40, UNSIGNED40
    case 0x13:
    case 0x19: return 48; // INTEGER48, UNSIGNED48
    case 0x14:
    case 0x1A: return 56; // INTEGER56, UNSIGNED56
    default: return 0;
    }
}

// Collects the faults of one file; Run is its only entry point, and every stage appends to faults
// rather than throwing.
class TChecker {
public:
    // Read by the caller after Run; empty means the file passed.
    QStringList faults;

    void Run(const QByteArray &bytes)
    {
        if (!Bytes(bytes))
            return;
        Parse(QString::fromLatin1(bytes));
        if (!faults.isEmpty())
            return; // a file that does not read as INI is not checked further
        Structure();
    }

private:
    // Sections in file order; by_name_ maps each upper-case name to its place here, so every
    // lookup ignores case.
    QVector<TSection> sections_;
    QHash<QString, int> by_name_; // upper-case name -> index

    void Fault(const QString &text) { faults << text; }

    const TSection *Find(const QString &name) const
    {
        const auto it = by_name_.constFind(name.toUpper());
        // The pointer points into sections_ and is only used after parsing has finished appending.
        return it == by_name_.constEnd() ? nullptr : &sections_[*it];
    }

    static QString Key(const TSection &s, const char *key) { return s.keys.value(QString::fromLatin1(key).toUpper()); }
    static bool Has(const TSection &s, const char *key) { return s.keys.contains(QString::fromLatin1(key).toUpper()); }

    bool Bytes(const QByteArray &b)
    {
        for (qsizetype i = 0; i < b.size(); ++i) {
            // The first non-ASCII byte ends the check at once, so only one such fault is ever
            // reported.
            if (quint8(b[i]) >= 0x80) {
                Fault(QStringLiteral("byte %1 is not ASCII").arg(i));
                return false;
            }
        }
        if (!b.isEmpty() && !b.endsWith("\r\n"))
            Fault(QStringLiteral("the last line does not end with CR LF"));
        // Splitting on LF puts a CR at the end of every line but the last, and leaves the last
        // element empty when the file ends in CR LF: "A\r\nB\r\n" gives "A\r", "B\r", "".
        const QList<QByteArray> lines = b.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray &l = lines[i];
            const bool last = i == lines.size() - 1;
            if (!last && !l.endsWith('\r'))
                Fault(QStringLiteral("line %1 ends with LF without CR").arg(i + 1));
            // A line may hold one CR, and only at its end; the last element may hold none.
            // "A\rB\r" counts 2 CRs and is a fault.
            if (l.count('\r') > (last ? 0 : 1) || (l.contains('\r') && !l.endsWith('\r')))
                Fault(QStringLiteral("line %1 holds a CR that ends no line").arg(i + 1));
        }
        return faults.isEmpty();
    }

    void Parse(const QString &text)
    {
        // The byte checks passed, so splitting on CR LF leaves no CR in any line.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        TSection *cur = nullptr;
        for (int i = 0; i < lines.size(); ++i) {
            const QString l = lines[i].trimmed();
            if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
                continue;
            if (l.startsWith(QLatin1Char('['))) {
                // "[]" has size 2 and is refused; after a bad header cur is null, so its keys are
                // reported as lying outside any section.
                if (!l.endsWith(QLatin1Char(']')) || l.size() < 3) {
                    Fault(QStringLiteral("line %1: bad section header").arg(i + 1));
                    cur = nullptr;
                    continue;
                }
                const QString name = l.mid(1, l.size() - 2).trimmed();
                // A repeated section is not merged with the first one: its keys are reported as
                // well, through the null cur.
                if (by_name_.contains(name.toUpper())) {
                    Fault(QStringLiteral("line %1: section [%2] repeated").arg(i + 1).arg(name));
                    cur = nullptr;
                    continue;
                }
                by_name_.insert(name.toUpper(), int(sections_.size()));
                sections_.append(TSection{name, {}});
                cur = &sections_.last();
                continue;
            }
            const qsizetype eq = l.indexOf(QLatin1Char('='));
            // eq is -1 when there is no '=' and 0 when the key name is empty; both are refused.
            if (!cur || eq <= 0) {
                Fault(QStringLiteral("line %1: not a key of a section").arg(i + 1));
                continue;
            }
            // Keys are compared in upper case, while values keep their case.
            const QString key = l.left(eq).trimmed().toUpper();
            // The first value is kept, and the repeat only adds a fault.
            if (cur->keys.contains(key)) {
                Fault(QStringLiteral("line %1: key %2 repeated in [%3]")
                              .arg(i + 1)
                              .arg(l.left(eq).trimmed(), cur->name));
                continue;
            }
            cur->keys.insert(key, l.mid(eq + 1).trimmed());
        }
    }

    // The objects of one list section, in its order.
    QVector<quint64> List(const char *name, bool required)
    {
        QVector<quint64> out;
        const TSection *s = Find(QLatin1String(name));
        if (!s) {
            if (required)
                Fault(QStringLiteral("[%1] is missing").arg(QLatin1String(name)));
            return out;
        }
        // List reads the numbered entries "1", "2", ... up to SupportedObjects, in that order.
        quint64 n = 0;
        if (!Eds_Number(Key(*s, "SupportedObjects"), n)) {
            Fault(QStringLiteral("[%1]: SupportedObjects missing or not a number").arg(QLatin1String(name)));
            return out;
        }
        // Every key but SupportedObjects counts as an entry: SupportedObjects=2 with keys 1 and 2
        // gives a size of 3, minus 1, so the two match.
        if (quint64(s->keys.size() - 1) != n)
            Fault(QStringLiteral("[%1]: SupportedObjects=%2 but the list has %3 entries")
                          .arg(QLatin1String(name))
                          .arg(n)
                          .arg(s->keys.size() - 1));
        // The 0xFFFF cap bounds the loop when SupportedObjects is huge.
        for (quint64 k = 1; k <= n && k <= 0xFFFF; ++k) {
            const QString key = QString::number(k);
            quint64 obj = 0;
            // An entry that is missing, is not a number, or is above 0xFFFF is reported and left
            // out of the result.
            if (!s->keys.contains(key) || !Eds_Number(s->keys.value(key), obj) || obj > 0xFFFF) {
                Fault(QStringLiteral("[%1]: entry %2 missing or not an object index").arg(QLatin1String(name)).arg(k));
                continue;
            }
            out.append(obj);
        }
        return out;
    }

    // Four upper-case hex digits, zero-padded: 0x1A00 gives "1A00", the form of an object section
    // name.
    static QString Hex4(quint64 v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); }

    // A variable (ObjectType 0x7) section.
    void Variable(const TSection &s)
    {
        quint64 type = 0;
        // A type index of 0 from Basic_Type_Bits means not a basic type, as does an unreadable
        // DataType.
        if (!Eds_Number(Key(s, "DataType"), type) || Basic_Type_Bits(type) == 0)
            Fault(QStringLiteral("[%1]: DataType \"%2\" is not a CiA 301 basic type").arg(s.name, Key(s, "DataType")));
        static const QSet<QString> access = {QStringLiteral("ro"),  QStringLiteral("wo"),  QStringLiteral("rw"),
                                             QStringLiteral("rwr"), QStringLiteral("rww"), QStringLiteral("const")};
        if (!access.contains(Key(s, "AccessType").toLower()))
            Fault(QStringLiteral("[%1]: AccessType \"%2\" is not allowed").arg(s.name, Key(s, "AccessType")));
        // PDOMapping may be absent, but when present it must be exactly "0" or "1".
        if (Has(s, "PDOMapping") && Key(s, "PDOMapping") != QLatin1String("0")
            && Key(s, "PDOMapping") != QLatin1String("1"))
            Fault(QStringLiteral("[%1]: PDOMapping is neither 0 nor 1").arg(s.name));
        if (Has(s, "SubNumber"))
            Fault(QStringLiteral("[%1]: a variable with SubNumber").arg(s.name));
    }

    quint64 Object_Type(const TSection &s)
    {
        // An object without ObjectType counts as a variable.
        if (!Has(s, "ObjectType"))
            return 7;
        quint64 t = 0;
        if (!Eds_Number(Key(s, "ObjectType"), t) || (t != 7 && t != 8 && t != 9)) {
            Fault(QStringLiteral("[%1]: ObjectType \"%2\" is not 0x7, 0x8 or 0x9").arg(s.name, Key(s, "ObjectType")));
            // 0 matches no branch of Structure, so a bad object gets no further type checks, and a
            // bad sub-object is also reported as not a variable.
            return 0;
        }
        return t;
    }

    void Structure()
    {
        for (const char *need : {"FileInfo", "DeviceInfo"})
            if (!Find(QLatin1String(need)))
                Fault(QStringLiteral("[%1] is missing").arg(QLatin1String(need)));

        // Lists.
        QMap<quint64, int> listed;
        // Only [MandatoryObjects] is required; the other lists may be missing without a fault.
        const QVector<quint64> mandatory = List("MandatoryObjects", true);
        for (quint64 o : {quint64(0x1000), quint64(0x1001)})
            if (!mandatory.contains(o))
                Fault(QStringLiteral("[MandatoryObjects] does not list 0x%1").arg(Hex4(o)));
        // listed counts an index once for each time it appears across the three lists, so an
        // object named in two lists gets a count of 2.
        for (const QVector<quint64> &l :
             {mandatory, List("OptionalObjects", false), List("ManufacturerObjects", false)})
            for (quint64 o : l)
                ++listed[o];
        for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
            if (it.value() > 1)
                Fault(QStringLiteral("object 0x%1 is listed %2 times").arg(Hex4(it.key())).arg(it.value()));
            if (!Find(Hex4(it.key())))
                Fault(QStringLiteral("object 0x%1 is listed but has no section").arg(Hex4(it.key())));
        }

        // Objects and their sub-objects.
        static const QRegularExpression object_re(QStringLiteral("^([0-9A-F]{4})$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        // "1600sub1" gives object 0x1600, sub-index 1; object_re cannot match such names, so the
        // two patterns never claim the same section.
        static const QRegularExpression sub_re(QStringLiteral("^([0-9A-F]{4})SUB([0-9A-F]{1,2})$"),
                                               QRegularExpression::CaseInsensitiveOption);
        QMap<quint64, QSet<quint64>> subs; // object -> sub-indexes
        int rx = 0, tx = 0;
        // The first pass must finish before the second, which needs every object's full set of
        // sub-indexes; names such as FileInfo match neither pattern and are skipped.
        for (const TSection &s : sections_) {
            const auto sm = sub_re.match(s.name);
            if (sm.hasMatch()) {
                const quint64 o = sm.captured(1).toULongLong(nullptr, 16);
                const quint64 sub = sm.captured(2).toULongLong(nullptr, 16);
                subs[o].insert(sub);
                // Sub-index 0xFF describes the object's structure (CiA 301).
                if (sub == 0xFF)
                    Fault(QStringLiteral("[%1]: invalid sub-index").arg(s.name));
                if (!Find(Hex4(o)))
                    Fault(QStringLiteral("[%1] has no object section [%2]").arg(s.name, Hex4(o)));
                if (Object_Type(s) != 7)
                    Fault(QStringLiteral("[%1]: a sub-object that is not a variable").arg(s.name));
                Variable(s);
                continue;
            }
            const auto om = object_re.match(s.name);
            if (!om.hasMatch())
                continue;
            const quint64 o = om.captured(1).toULongLong(nullptr, 16);
            if (!listed.contains(o))
                Fault(QStringLiteral("object [%1] is not listed in any object list").arg(s.name));
            // Receive and transmit PDO communication objects are counted here for the NrOfRXPDO
            // and NrOfTXPDO checks below.
            if (o >= 0x1400 && o <= 0x15FF)
                ++rx;
            if (o >= 0x1800 && o <= 0x19FF)
                ++tx;
        }
        for (const TSection &s : sections_) {
            const auto om = object_re.match(s.name);
            if (!om.hasMatch())
                continue;
            const quint64 o = om.captured(1).toULongLong(nullptr, 16);
            const quint64 type = Object_Type(s);
            if (type == 7) {
                Variable(s);
                if (subs.contains(o))
                    Fault(QStringLiteral("variable [%1] has sub-objects").arg(s.name));
            } else if (type == 8 || type == 9) {
                quint64 n = 0;
                if (!Eds_Number(Key(s, "SubNumber"), n))
                    Fault(QStringLiteral("[%1]: SubNumber missing or not a number").arg(s.name));
                else if (n != quint64(subs.value(o).size()))
                    Fault(QStringLiteral("[%1]: SubNumber=%2 but %3 sub-objects")
                                  .arg(s.name)
                                  .arg(n)
                                  .arg(subs.value(o).size()));
                // Find ignores case, so "1600sub0" finds a section written "1600SUB0".
                const TSection *sub0 = Find(s.name + QStringLiteral("sub0"));
                quint64 t0 = 0;
                if (!sub0)
                    Fault(QStringLiteral("[%1] has no sub0").arg(s.name));
                else if (!Eds_Number(Key(*sub0, "DataType"), t0) || t0 != 0x5)
                    Fault(QStringLiteral("[%1sub0] is not UNSIGNED8").arg(s.name));
                // Only the PDO mapping ranges get their entries checked.
                if ((o >= 0x1600 && o <= 0x17FF) || (o >= 0x1A00 && o <= 0x1BFF))
                    Mapping(s, subs.value(o));
            }
        }

        // PDO counts.
        if (const TSection *d = Find(QStringLiteral("DeviceInfo"))) {
            quint64 n = 0;
            // A missing count fails to read as a number and is reported with an empty value.
            if (!Eds_Number(Key(*d, "NrOfRXPDO"), n) || n != quint64(rx))
                Fault(QStringLiteral("NrOfRXPDO=%1 but %2 receive PDO objects").arg(Key(*d, "NrOfRXPDO")).arg(rx));
            if (!Eds_Number(Key(*d, "NrOfTXPDO"), n) || n != quint64(tx))
                Fault(QStringLiteral("NrOfTXPDO=%1 but %2 transmit PDO objects").arg(Key(*d, "NrOfTXPDO")).arg(tx));
        }

        // Dates and times.
        if (const TSection *f = Find(QStringLiteral("FileInfo"))) {
            static const QRegularExpression date_re(
                    QStringLiteral("^(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{4}$"));
            // A 12-hour clock: the hour runs from 01 to 12, so "00:30AM" is refused.
            static const QRegularExpression time_re(QStringLiteral("^(0[1-9]|1[0-2]):[0-5][0-9](AM|PM)$"));
            for (const char *k : {"CreationDate", "ModificationDate"})
                if (Has(*f, k) && !date_re.match(Key(*f, k)).hasMatch())
                    Fault(QStringLiteral("%1 \"%2\" is not MM-DD-YYYY").arg(QLatin1String(k), Key(*f, k)));
            for (const char *k : {"CreationTime", "ModificationTime"})
                if (Has(*f, k) && !time_re.match(Key(*f, k)).hasMatch())
                    Fault(QStringLiteral("%1 \"%2\" is not hh:mm with AM or PM").arg(QLatin1String(k), Key(*f, k)));
        }
    }

    void Mapping(const TSection &s, const QSet<quint64> &subs)
    {
        for (quint64 k : subs) {
            if (k == 0)
                continue;
            // Sub-indexes are written in upper-case hex, so for k = 16 the entry is found as
            // "1A00sub10".
            const TSection *e = Find(s.name + QStringLiteral("sub") + QString::number(k, 16).toUpper());
            quint64 v = 0;
            if (!e || !Eds_Number(Key(*e, "DefaultValue"), v) || v > 0xFFFFFFFFull) {
                Fault(QStringLiteral("[%1sub%2]: mapping value missing or not a number").arg(s.name).arg(k, 0, 16));
                continue;
            }
            // A mapping value packs index << 16 | sub << 8 | bits: 0x20000108 maps object 0x2000,
            // sub-index 1, 8 bits.
            const quint64 index = v >> 16, sub = (v >> 8) & 0xFF, bits = v & 0xFF;
            const QString where =
                    QStringLiteral("[%1sub%2] maps 0x%3").arg(s.name).arg(k, 0, 16).arg(v, 8, 16, QLatin1Char('0'));
            const TSection *target = Find(Hex4(index) + QStringLiteral("sub") + QString::number(sub, 16).toUpper());
            // Sub-index 0 may also point at a plain variable section such as [2000].
            if (!target && sub == 0)
                target = Find(Hex4(index));
            if (!target) {
                Fault(where + QStringLiteral(": no such sub-object"));
                continue;
            }
            if (Key(*target, "PDOMapping") != QLatin1String("1"))
                Fault(where + QStringLiteral(": the sub-object has no PDOMapping=1"));
            quint64 type = 0;
            // An unreadable DataType leaves type at 0, which Basic_Type_Bits turns into 0, so the
            // check below reports it.
            Eds_Number(Key(*target, "DataType"), type);
            // Both the mapped length and the target's type must be 8 bits, meaning INTEGER8 or
            // UNSIGNED8.
            if (bits != 8 || Basic_Type_Bits(type) != 8)
                Fault(where + QStringLiteral(": not 8 bits"));
        }
    }
};

} // namespace

QStringList Check_EDS_Rules(const QByteArray &bytes)
{
    // A new checker on each call, so no faults or sections carry over between files.
    TChecker c;
    c.Run(bytes);
    return c.faults;
}

QStringList Check_EDS_File(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1 cannot be read: %2").arg(path, f.errorString())};
    return Check_EDS_Rules(f.readAll());
}
