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
