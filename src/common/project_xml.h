#pragma once
// Reading and writing the configuration's XML files.
//
// Reading: the document's root element is the root; every value is looked up
// by element name among the root's children; a missing element or a text that
// does not convert gives the reader's default. Documents with a DTD are
// refused (no entity expansion from outside input).
//
// Writing: whole files through TAtomic_File (common/atomic_file.h), so a
// failed save leaves the old file intact and says why.
//
// Rules every reader and writer of project files gets from this layer:
// - Depth: a document nested deeper than Project_Xml_Max_Depth elements is
//   refused by Parse_Xml before any tree is built (a streaming pass), so a
//   read stays linear in the file's size. No file the system writes comes
//   near that depth.
// - Links: Save_File_Atomic refuses a target that is a symbolic link, and a
//   target below the open configuration (Project_Path) or the program's data
//   folder (Exe_Path) with a symbolic link on the way from that folder.
//   Files named by a project file (IODD copies, certificates) are read only
//   when Is_Link_Free; folders are made with Make_Folder_Inside.
// - Characters: XML writers use TXml_Writer, which notes the first field
//   holding a character XML 1.0 cannot hold (a control character other than
//   tab, line feed and carriage return; a lone surrogate; U+FFFE, U+FFFF)
//   and the writer's own error; such a document is never saved.
// - Unreadable files: Save_Project_Xml keeps an old file that cannot be read
//   as "<name>.unreadable" (".unreadable.2", ... when that exists) before it
//   writes the new one, and tells the user where it went.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QFileDevice>
#include <QString>
#include <QXmlStreamWriter>
#include <pugixml.hpp>

// The deepest nesting of elements a project file may have.
constexpr int Project_Xml_Max_Depth = 32;

// Parses XML bytes; false (with a message) when not well-formed, when the
// document carries a DOCTYPE or when it is nested deeper than
// Project_Xml_Max_Depth.
bool Parse_Xml(const QByteArray &data, QDomDocument &doc, QString *error = nullptr);

// Loads a file; false when missing, unreadable or not well-formed.
bool Load_Xml_File(const QString &path, QDomDocument &doc, QString *error = nullptr);

// The same reading into a pugixml tree, for large files read often (the
// DOM tree costs several times the file's parsing): the same checks, texts
// that are an element's whole content of blanks kept, any declared
// character set decoded. The document is empty after a refusal.
bool Parse_Xml(const QByteArray &data, pugi::xml_document &doc, QString *error = nullptr);
bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error = nullptr);

// The encoding named in the XML declaration ("" when none).
QByteArray Xml_Declared_Encoding(const QByteArray &bytes);

// The first child element of the root named `name` (null when missing).
QDomElement Xml_Child(const QDomElement &parent, const QString &name);

// Text of a child element, or `def` when the element is missing.
QString Xml_Child_Text(const QDomElement &parent, const QString &name, const QString &def = QString());

// Integer value of a child element's text (decimal, surrounding blanks
// allowed); `def` when missing or not a number.
int Xml_Child_Int(const QDomElement &parent, const QString &name, int def);

// Writes bytes to a file atomically (TAtomic_File: every step checked; on a
// failure the old file stays byte for byte, no temporary file is left and
// `error` gets the system's reason). With owner_only the file is readable and
// writable by its owner only (files that hold passwords or keys). Refuses a
// target that is a symbolic link or that has one on its way from the folder
// it belongs to (Write_Root_Of), with text 5480 in `error`.
bool Save_File_Atomic(const QString &path, const QByteArray &data, bool owner_only = false,
                      QString *error = nullptr);

// Save_File_Atomic for a project XML file that a form writes over: an old
// file that cannot be read is first kept (Keep_If_Unreadable) and the user
// is told where it went (warning 5482).
bool Save_Project_Xml(const QString &path, const QByteArray &data, bool owner_only = false,
                      QString *error = nullptr);

// When `path` exists and cannot be opened or is not a document Parse_Xml
// accepts, renames it to "<path>.unreadable" (".unreadable.2", ... when that
// exists) and gives the new path in `kept`; `kept` stays empty when the file
// is missing or readable. False (with a reason) when it cannot be renamed.
bool Keep_If_Unreadable(const QString &path, QString *kept, QString *error = nullptr);

// The folder a file at `path` belongs to: the open configuration when the
// path lies in it, else the program's data folder when it lies there, else
// the file's own folder.
QString Write_Root_Of(const QString &path);

// True when `path` lies inside `root` and neither it nor any folder between
// `root` and it is a symbolic link (parts that do not exist yet pass).
bool Is_Link_Free(const QString &path, const QString &root);

// Makes `folder` (and its parents up from `root`), refusing a symbolic link
// on the way; false with text 5480 or the system's reason in `error`.
bool Make_Folder_Inside(const QString &folder, const QString &root, QString *error = nullptr);

// True when every character of `text` can stand in an XML 1.0 document.
bool Is_Xml_Text(const QString &text);

// QXmlStreamWriter that checks what it is given: the first element or
// attribute whose value holds a character XML 1.0 cannot hold is noted
// (Bad_Field) and Ok() turns false, as it does on a write error.
class TXml_Writer : public QXmlStreamWriter {
public:
    explicit TXml_Writer(QByteArray *out) : QXmlStreamWriter(out) {}
    void writeAttribute(const QString &name, const QString &value);
    // writeAttribute, naming `field` (rather than element/name) when the
    // value cannot be written: for writers that know what the user sees.
    void Write_Field_Attribute(const QString &field, const QString &name, const QString &value);
    void writeTextElement(const QString &name, const QString &text);
    void writeCharacters(const QString &text);
    void writeComment(const QString &text);
    void writeStartElement(const QString &name);
    bool Ok() const { return !hasError() && bad_.isEmpty(); }
    // Name of the first field with a character that cannot be written.
    const QString &Bad_Field() const { return bad_; }
    // Why the document cannot be saved (text 5481 naming the field, or 5483).
    QString Error_Text() const;

private:
    void Check(const QString &field, const QString &text);
    QString bad_;
    QString element_;
};

// True when `name` is one bare path component: not empty, no "/" or "\",
// not "." or "..", no NUL, not absolute, no drive prefix.
bool Is_Bare_Name(const QString &name);
