/*
 * Small wrappers over QFile and QDir that report failure as false or an empty result.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool Write_Test_File(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncate drops old content, and a short write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList Dir_Entries(const QString &dir)
{
    QStringList l = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    l.sort();
    return l;
}

QByteArray Read_Test_File(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Read_Test_Lines(const QString &path)
{
    // Blank lines are dropped, and lines of a CR LF file keep their trailing CR.
    return QString::fromUtf8(Read_Test_File(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray Golden_File(const char *source_file, const QString &name)
{
    return Read_Test_File(QFileInfo(QString::fromUtf8(source_file)).absolutePath() + QStringLiteral("/golden/") + name);
}

QByteArray CRLF_Lines(QByteArray text)
{
    // Turning every line end into LF first keeps CR LF from becoming CR CR LF: a CR LF b LF
    // becomes a LF b LF, then a CR LF b CR LF.
    text.replace("\r\n", "\n");
    text.replace("\n", "\r\n");
    return text;
}
