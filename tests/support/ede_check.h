#pragma once
// A check of BACnet EDE files against the rules the configurator's EDE files
// must meet (no Debian or npm package checks EDE files). Used by every test
// that writes an EDE.
//
// The bytes: no byte-order mark, every byte defined in Windows-1252 (not
// 0x81, 0x8D, 0x8F, 0x90, 0x9D), every line ended by CR LF (the last one
// too; no lone CR or LF). The lines: exactly the seven header lines of the
// layout ("PROJECT_NAME; ...;;;;;;", "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
// "TIMESTAMP_OF_LAST_CHANGE;hh:mm:ss dd/mm/yyyy;;;;;;" with a valid time and
// date, "AUTHOR_OF_LAST_CHANGE;...;;;;;;", "VERSION_OF_LAYOUT;2;;;;;;" and
// the two "#" lines), then object lines of exactly seven fields each
// followed by ";", no field holding a '"' (a CSV reader would take it as a
// quoted field) or a control character: a key name not empty and unique in
// the file, the same device instance on every line, a number from 0 to
// 4194302, an object name not empty and unique in the file (BACnet names
// each object of a device once), an object type among the 18 the
// configuration image holds (0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 30,
// 40, 44, 45, 46, 48), an object instance in decimal, the instances of each
// type numbered 0, 1, 2, ... without a gap or a repeat, and a unit code that
// is empty or a decimal number from 0 to 65535.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The faults found, one text each; empty when the file passes.
QStringList Check_EDE_Rules(const QByteArray &bytes);

// The same for a file; a file that cannot be read is a fault.
QStringList Check_EDE_File(const QString &path);

// An EDE file against the BACnet object section of the configuration image
// built from the same object file (BACnet_Slave_SetAccess_File; 32-character
// descriptions with `long_desc`): the image's entries and the EDE's object
// lines are as many, and the entry of row n (the row numbers across both
// tables) is described by object line n: its object name is the entry's
// description text as the image holds it (one Latin-1 character per byte),
// its object type the code of the entry's type, its instance the entry's
// place among the entries of its type, its unit code the entry's Eng_Unit.
// The faults found; empty when the file describes the image.
QStringList Check_EDE_Against_Image(const QByteArray &ede, bool long_desc);
