#pragma once
// The ParGen.xml document: the communication parameters of a configuration.
//
// Layout: root element Par_Gen holding a flat list of elements, one value
// each as text; a comment "SW_VERSION = x" after the root at document level;
// no XML declaration. The writer takes the elements in the order the
// parameters form gives them (group by group, see pargen_editions.h).
//
// Reading: the document's root element is the root (a declaration or a
// comment ahead of it is skipped); each element is looked up by name among
// the root's children; a missing element gives the caller's default.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct ParGen_Element {
    QString name;
    QString value;
};
using ParGen_Elements = QList<ParGen_Element>;

// "1.018" for edition 16, "1.000" for an edition without a version of its own.
QString ParGen_Version(int edition);

// The document's bytes.
QByteArray ParGen_Serialize(const ParGen_Elements &elements, int edition);

// Writes the document atomically, readable by the owner only (it holds the
// web server password in clear). False with a reason when it cannot be written.
bool ParGen_Save(const QString &path, const ParGen_Elements &elements, int edition,
                 QString *error = nullptr);

class ParGen_Reader {
public:
    // False when the file is missing, unreadable or not well-formed.
    bool Load(const QString &path, QString *error = nullptr);
    bool Parse(const QByteArray &data, QString *error = nullptr);

    bool Has(const QString &name) const;
    // Text of the element, or nothing when it is missing.
    std::optional<QString> Find(const QString &name) const;
    QString Text(const QString &name, const QString &def) const;

private:
    QDomDocument doc_;
    QDomElement root_;
    // Texts of the root's children, first of each name, kept exactly as
    // stored (the DOM drops a text made of blanks only).
    QHash<QString, QString> texts_;
};
