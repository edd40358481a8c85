/*
 * Parses GSDML bytes into a flat element tree and compares a generated file against every
 * reference file, then checks the references inside the generated file itself. parse stores each
 * element's name, attributes, non-blank text and child indices in one vector, along with the
 * root's namespace. dump and child_orders turn a tree into forms that can be compared. check
 * combines namespace, ProfileHeader and child-order comparisons per reference file with ID, TextId
 * and slot checks on the generated tree alone, and returns every failure found. reference_files
 * gives the paths that check takes as its second argument.
 */
#pragma once
// Structure checks of a generated GSDML file against the reference GSDML
// files of the corpus (there is no GSDML schema in the corpus): the checks
// an engineering tool relies on when it imports the file.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

namespace gsdml_check {

// One element: its local name, its attributes keyed by qualified name, the non-blank text pieces
// joined together, and the indices of its children in Tree::nodes.
struct Node {
    QString name;
    QHash<QString, QString> attrs;
    QString text;
    QVector<int> children;
};

// ns is the root element's namespace URI. error stays empty unless the reader stopped on an error,
// in which case nodes holds only what was read up to that point.
struct Tree {
    QVector<Node> nodes; // node 0 is the root element
    QString ns;
    QString error;
};

inline Tree parse(const QByteArray &data)
{
    Tree t;
    QXmlStreamReader r(data);
    // Holds the indices of the open elements. The top one is the parent of the next start element
    // and receives text.
    QVector<int> stack;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            Node n;
            n.name = r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                n.attrs.insert(a.qualifiedName().toString(), a.value().toString());
            // Only the first element, the root, gives the namespace.
            if (t.nodes.isEmpty())
                t.ns = r.namespaceUri().toString();
            t.nodes.append(n);
            const int id = t.nodes.size() - 1;
            if (!stack.isEmpty())
                t.nodes[stack.last()].children.append(id);
            stack.append(id);
        } else if (r.isEndElement()) {
            stack.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace() && !stack.isEmpty()) {
            t.nodes[stack.last()].text += r.text().toString();
        }
    }
    if (r.hasError())
        t.error = QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
    return t;
}

// Returns the index of the first node with that name in document order, or -1 when there is none.
inline int find(const Tree &t, const QString &name)
{
    for (int i = 0; i < t.nodes.size(); ++i)
        if (t.nodes[i].name == name)
            return i;
    return -1;
}

// The subtree as text (names, attributes, texts) for comparison.
inline QString dump(const Tree &t, int id)
{
    // find's -1 gives an empty string, so two trees that both lack the element compare as equal.
    if (id < 0)
        return QString();
    const Node &n = t.nodes[id];
    QString s = QLatin1Char('<') + n.name;
    QStringList keys = n.attrs.keys();
    // QHash order is unspecified, so keys are sorted to make equal subtrees give equal strings.
    keys.sort();
    for (const QString &k : keys)
        s += QLatin1Char(' ') + k + QLatin1Char('=') + n.attrs.value(k);
    s += QLatin1Char('>') + n.text.trimmed();
    for (int c : n.children)
        s += dump(t, c);
    return s + QLatin1String("</>");
}

// For every element name: pairs (a, b) of child names where a stands
// before b in some occurrence.
inline QHash<QString, QSet<QPair<QString, QString>>> child_orders(const Tree &t)
{
    QHash<QString, QSet<QPair<QString, QString>>> orders;
    for (const Node &n : t.nodes) {
        // orders[n.name] creates an entry even for elements with fewer than two children, so every
        // element name in the tree becomes a key. Pairs are joined over all occurrences of that
        // name.
        QSet<QPair<QString, QString>> &set = orders[n.name];
        for (int i = 0; i < n.children.size(); ++i)
            for (int j = i + 1; j < n.children.size(); ++j) {
                const QString &a = t.nodes[n.children[i]].name;
                const QString &b = t.nodes[n.children[j]].name;
                // Same-name siblings give no pair. Children A, B, A give both (A,B) and (B,A).
                if (a != b)
                    set.insert({a, b});
            }
    }
    return orders;
}

// Lists the *.xml files directly in corpus/reference/gsdml, sorted by name. The list is empty when
// the folder has none.
inline QStringList reference_files(const QString &corpus)
{
    QStringList files;
    const QDir dir(corpus + QStringLiteral("/reference/gsdml"));
    for (const QString &f : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files << dir.filePath(f);
    return files;
}

inline bool in_slots(const QString &physical, int slot)
{
    // PhysicalSlots is a space-separated list of numbers and "a..b" ranges. With "0..3 5", slot 2
    // and slot 5 are in, and slot 4 is not. A part that is not a number matches nothing.
    for (const QString &part : physical.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ab = part.split(QStringLiteral(".."));
        bool ok1 = false, ok2 = ok1;
        const int a = ab.value(0).toInt(&ok1);
        const int b = ab.size() > 1 ? ab.value(1).toInt(&ok2) : a;
        // For a single number b equals a, so its validity follows the first value.
        if (ab.size() == 1)
            ok2 = ok1;
        if (ok1 && ok2 && slot >= a && slot <= b)
            return true;
    }
    return false;
}

// Every failure found, empty when the file passes. `references` are the
// reference files' paths.
inline QStringList check(const QByteArray &data, const QStringList &references)
{
    QStringList fails;
    const Tree out = parse(data);
    // A generated file that is not well-formed gets only this failure, and no comparison runs.
    if (!out.error.isEmpty())
        return {QStringLiteral("not well-formed: ") + out.error};

    for (const QString &path : references) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            fails << QStringLiteral("cannot read ") + path;
            continue;
        }
        const Tree ref = parse(f.readAll());
        const QString name = QFileInfo(path).fileName();
        if (!ref.error.isEmpty()) {
            fails << name + QStringLiteral(": ") + ref.error;
            continue;
        }
        if (ref.ns != out.ns)
            fails << QStringLiteral("namespace %1, %2 has %3").arg(out.ns, name, ref.ns);
        // The ProfileHeader subtrees must match exactly: names, sorted attributes and trimmed
        // texts.
        if (dump(ref, find(ref, QStringLiteral("ProfileHeader")))
            != dump(out, find(out, QStringLiteral("ProfileHeader"))))
            fails << QStringLiteral("ProfileHeader differs from ") + name;
        const auto ref_orders = child_orders(ref);
        for (const Node &n : out.nodes) {
            const auto it = ref_orders.constFind(n.name);
            if (it == ref_orders.constEnd())
                continue;
            for (int i = 0; i < n.children.size(); ++i)
                for (int j = i + 1; j < n.children.size(); ++j) {
                    const QString &a = out.nodes[n.children[i]].name;
                    const QString &b = out.nodes[n.children[j]].name;
                    // A pair fails only when the reference shows b before a and never a before b.
                    // Names the reference lacks and pairs it never shows are not checked. If the
                    // reference has only (Header, Body), an output with Body before Header fails.
                    if (a != b && it->contains({b, a}) && !it->contains({a, b}))
                        fails << QStringLiteral("%1: %2 before %3, %4 has the reverse").arg(n.name, a, b, name);
                }
        }
    }

    // Texts, targets, module IDs and slots.
    QSet<QString> texts, module_ids, value_ids, menu_ids, param_ids;
    QString physical;
    // TextIds are gathered only from the Text children of the first PrimaryLanguage element.
    const int primary = find(out, QStringLiteral("PrimaryLanguage"));
    if (primary < 0)
        fails << QStringLiteral("no PrimaryLanguage");
    else
        for (int c : out.nodes[primary].children)
            if (out.nodes[c].name == QLatin1String("Text"))
                texts.insert(out.nodes[c].attrs.value(QStringLiteral("TextId")));
    // Duplicate ModuleItem IDs are reported. A Ref counts only with a non-empty ID. With several
    // DeviceAccessPointItem elements, the last one's PhysicalSlots is used.
    for (const Node &n : out.nodes) {
        const QString id = n.attrs.value(QStringLiteral("ID"));
        if (n.name == QLatin1String("ModuleItem")) {
            if (module_ids.contains(id))
                fails << QStringLiteral("ModuleItem ID %1 twice").arg(id);
            module_ids.insert(id);
        } else if (n.name == QLatin1String("ValueItem")) {
            value_ids.insert(id);
        } else if (n.name == QLatin1String("MenuItem")) {
            menu_ids.insert(id);
        } else if (n.name == QLatin1String("Ref") && !id.isEmpty()) {
            param_ids.insert(id);
        } else if (n.name == QLatin1String("DeviceAccessPointItem")) {
            physical = n.attrs.value(QStringLiteral("PhysicalSlots"));
        }
    }
    for (const Node &n : out.nodes) {
        // Reports an attribute that is present but whose value is not among the collected IDs.
        const auto target = [&](const char *attr, const QSet<QString> &ids) {
            const QString a = QLatin1String(attr);
            if (n.attrs.contains(a) && !ids.contains(n.attrs.value(a)))
                fails << QStringLiteral("%1 %2 does not resolve").arg(a, n.attrs.value(a));
        };
        target("ModuleItemTarget", module_ids);
        target("ValueItemTarget", value_ids);
        target("MenuTarget", menu_ids);
        target("ParameterTarget", param_ids);
        // Text elements are skipped, because they are the ones that define TextIds.
        if (n.attrs.contains(QStringLiteral("TextId")) && n.name != QLatin1String("Text")
            && !texts.contains(n.attrs.value(QStringLiteral("TextId"))))
            fails << QStringLiteral("TextId %1 has no Text").arg(n.attrs.value(QStringLiteral("TextId")));
        if (n.attrs.contains(QStringLiteral("FixedInSlots"))) {
            bool ok = false;
            const int slot = n.attrs.value(QStringLiteral("FixedInSlots")).toInt(&ok);
            // FixedInSlots must be one integer inside PhysicalSlots. A non-number fails, and so
            // does every value when no access point gave PhysicalSlots.
            if (!ok || !in_slots(physical, slot))
                fails << QStringLiteral("FixedInSlots %1 outside %2")
                                 .arg(n.attrs.value(QStringLiteral("FixedInSlots")), physical);
        }
    }
    return fails;
}

} // namespace gsdml_check
