#pragma once
// Reading and writing the configuration's XML files.
//
// Reading: the document's root element is the root; every value is looked up
// by element name among the root's children; a missing element or a text that
// does not convert gives the reader's default. Documents with a DTD are
// refused (no entity expansion from outside input).
//
// Writing: whole files through QSaveFile, so a failed save leaves the old
// file intact.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QFileDevice>
#include <QString>

// Parses XML bytes; false (with a message) when not well-formed or when the
// document carries a DOCTYPE.
bool Parse_Xml(const QByteArray &data, QDomDocument &doc, QString *error = nullptr);

// Loads a file; false when missing, unreadable or not well-formed.
bool Load_Xml_File(const QString &path, QDomDocument &doc, QString *error = nullptr);

// The first child element of the root named `name` (null when missing).
QDomElement Xml_Child(const QDomElement &parent, const QString &name);

// Text of a child element, or `def` when the element is missing.
QString Xml_Child_Text(const QDomElement &parent, const QString &name, const QString &def = QString());

// Integer value of a child element's text (decimal, surrounding blanks
// allowed); `def` when missing or not a number.
int Xml_Child_Int(const QDomElement &parent, const QString &name, int def);

// Writes bytes to a file atomically. With owner_only the file is readable and
// writable by its owner only (files that hold passwords or keys).
bool Save_File_Atomic(const QString &path, const QByteArray &data, bool owner_only = false,
                      QString *error = nullptr);

// True when `name` is one bare path component: not empty, no "/" or "\",
// not "." or "..", no NUL, not absolute, no drive prefix.
bool Is_Bare_Name(const QString &name);
