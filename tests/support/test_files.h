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

// The bytes of golden/<name> beside a test's source file (pass __FILE__).
QByteArray Golden_File(const char *source_file, const QString &name);
