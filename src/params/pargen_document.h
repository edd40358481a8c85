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

// The document's bytes; empty (with the reason, naming the element) when a
// value holds a character XML cannot hold.
QByteArray ParGen_Serialize(const ParGen_Elements &elements, int edition, QString *error = nullptr);

// Writes the document atomically, readable by the owner only (it holds the
// web server password in clear). False with a reason when it cannot be
// written; the old file then stays as it was. An old file that cannot be
// read is kept as ParGen.xml.unreadable first.
bool ParGen_Save(const QString &path, const ParGen_Elements &elements, int edition,
                 QString *error = nullptr);

// The one reader of ParGen.xml: every area asks it, no other code parses
// the file.
class ParGen_Reader {
public:
    // False when the file is missing, unreadable or not well-formed.
    bool Load(const QString &path, QString *error = nullptr);
    bool Parse(const QByteArray &data, QString *error = nullptr);
    // The open configuration's file (ParGen_File). With no file (no
    // configuration open gives no path), nothing is loaded, `present` is false and the result true
    // (every answer is then its default); a file that cannot be read or is
    // not well-formed gives false with the file and the reason in `error`.
    bool Load_Configuration(bool *present = nullptr, QString *error = nullptr);

    bool Has(const QString &name) const;
    // Text of the element, or nothing when it is missing.
    std::optional<QString> Find(const QString &name) const;
    QString Text(const QString &name, const QString &def = QString()) const;
    // The text as an integer (the shared parser: blanks, sign, decimal or
    // hexadecimal), `def` when missing or not a number.
    int Number(const QString &name, int def) const;
    // True when the text is exactly "1" (a ticked box).
    bool Flag(const QString &name) const;

    // Typed answers.
    // The chosen fieldbus and IIoT protocols of the IO-Link master family and
    // the hub, as item texts ("PROFINET Slave" and "None" when missing).
    QString Fieldbus_Protocol() const;
    QString IIoT_Protocol() const;
    // The master family's model ("QB41X8MK", or the private label's default).
    QString Master_Model(int device_type) const;
    // The converter variant chosen on the IO-Link panel, nothing when missing.
    std::optional<QString> IOLink_Select_Device() const;
    // The BACnet link type (0 IP, 1 MS/TP) of the edition's BACnet panel.
    int BACnet_Type(int device_type) const;
    // The EtherNet/IP byte counts (496 each when missing).
    int EtherNetIP_NB_Input() const;
    int EtherNetIP_NB_Output() const;

private:
    QDomDocument doc_;
    QDomElement root_;
    // Texts of the root's children, first of each name, kept exactly as
    // stored (the DOM drops a text made of blanks only).
    QHash<QString, QString> texts_;
};
