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
// followed by ";": a key name not empty and unique in the file, the same
// device instance on every line, an object type among the 19 codes the
// configurator writes (0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 30, 40, 44,
// 45, 46, 47, 48), an object instance in decimal, and the instances of each
// type numbered 0, 1, 2, ... without a gap or a repeat.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The faults found, one text each; empty when the file passes.
QStringList Check_EDE_Rules(const QByteArray &bytes);

// The same for a file; a file that cannot be read is a fault.
QStringList Check_EDE_File(const QString &path);
