#pragma once
// A check of CANopen EDS files against the rules of CiA 306 that the
// configurator's EDS files must meet (no Debian or npm package checks EDS
// files). Used by every test that writes an EDS.
//
// The file: ASCII only, every line ended by CR LF. An INI reading that
// refuses a repeated section or key (names compared without regard to
// case). [FileInfo], [DeviceInfo] and [MandatoryObjects] present, the
// latter listing 0x1000 and 0x1001. Every object that [MandatoryObjects],
// [OptionalObjects] and [ManufacturerObjects] list has its section, each
// SupportedObjects equals its list's length, and every object section is
// listed once. Per object: ObjectType 0x7, 0x8 or 0x9; a variable has a
// CiA 301 basic DataType and an AccessType of ro, wo, rw, rwr, rww, const;
// an array or record has SubNumber equal to its number of subN sections and
// a sub0 of UNSIGNED8 (0x0005); no sub-object has sub-index 0xFF. Every mapping entry of 0x1600..0x17FF and
// 0x1A00..0x1BFF points at an existing sub-object with PDOMapping=1 and
// 8 bits. NrOfRXPDO and NrOfTXPDO equal the numbers of 0x14xx..0x15xx and
// 0x18xx..0x19xx objects. CreationDate and ModificationDate are MM-DD-YYYY,
// CreationTime and ModificationTime hh:mm followed by AM or PM.
#include <QByteArray>
#include <QStringList>

// The faults found, one text each; empty when the file passes.
QStringList Check_EDS_Rules(const QByteArray &bytes);

// The same for a file; a file that cannot be read is a fault.
QStringList Check_EDS_File(const QString &path);
