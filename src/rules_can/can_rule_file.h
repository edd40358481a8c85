#pragma once
// Reading the rule files of the CAN family (CAN frames, CANopen objects,
// J1939 and NMEA 2000 parameter groups) for the image sections and the EDS.
// Rows are the child elements of the root (or of a section element), in
// document order, whatever their names; attributes are read one at a time.
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QtGlobal>

// Loads a rule file. True with `root` the document's root element; true with
// a null `root` when the file does not exist. False with the reason (text
// naming the file) in `error` when it cannot be read or is not well-formed.
bool Load_CAN_Rule_File(const QString &path, QDomDocument &doc, QDomElement &root, QString *error);

// The file name shown in messages.
QString CAN_Rule_File_Name(const QString &path);

// Number of child elements of `parent` (0 for a null element).
int CAN_Row_Count(const QDomElement &parent);

// An attribute as an integer by the shared parser: true with `value` when it
// is present and converts, false (value unchanged) otherwise.
bool CAN_Attr_Int(const QDomElement &row, const QString &name, int &value);

// An attribute as an integer, `def` when missing or not an integer.
int CAN_Attr_Int_Def(const QDomElement &row, const QString &name, int def);

// "Y" tests: exactly "Y", or "Y" in any letter case. A missing attribute
// passes neither.
bool CAN_Attr_Is_Y(const QDomElement &row, const QString &name);
bool CAN_Attr_Is_Y_Any_Case(const QDomElement &row, const QString &name);

// Where a row sits, for the messages of strict readers.
struct TCAN_Row_Place {
    QString file;    // file name
    QString section; // section element name, empty when the rows sit under the root
    int row = 0;     // 1-based
};

// An attribute that must be present and an integer. Otherwise `error` gets
// the reason (file, section, row, attribute) and the result is false.
bool CAN_Attr_Int_Strict(const TCAN_Row_Place &place, const QDomElement &row, const QString &name, int &value,
                         QString *error);

// Writes a value little-endian at `at` and advances it.
void CAN_Put8(QByteArray &b, quint32 &at, quint32 v);
void CAN_Put16(QByteArray &b, quint32 &at, quint32 v);
void CAN_Put32(QByteArray &b, quint32 &at, quint32 v);

// True when `size` bytes from `offset` fit before Max and inside Buffer.
bool CAN_Section_Fits(quint32 offset, quint32 size, const QByteArray &buffer, quint32 max);
