#pragma once
// Small file helpers the tests share.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes bytes to a file, replacing what it held; false when the file cannot
// be opened or written.
bool Write_Test_File(const QString &path, const QByteArray &bytes);

// Names in a folder (hidden ones included, without "." and ".."), sorted.
QStringList Dir_Entries(const QString &dir);

// The bytes of a file; empty when it cannot be read.
QByteArray Read_Test_File(const QString &path);

// The lines of a text file (UTF-8) that hold anything; none when it cannot
// be read.
QStringList Read_Test_Lines(const QString &path);

// The bytes of golden/<name> beside a test's source file (pass __FILE__).
QByteArray Golden_File(const char *source_file, const QString &name);

// The text with every line ended by CR LF, however its lines ended (a golden
// file of a CR LF format checked out with LF line ends).
QByteArray CRLF_Lines(QByteArray text);
