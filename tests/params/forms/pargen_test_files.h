#pragma once
// Helpers shared by the parameters form tests: a configuration folder to
// write into and the elements of the written file.
#include <QByteArray>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QString>
#include <QStringList>

#include "common/ucomon.h"

namespace pargen_test {

// Configuration "Test" under the program folder, ParGen_File inside it.
inline void Open_Test_Project()
{
    Project_Name = "Test";
    Project_Path = Path_Join(Projects_Path, "Test");
    QDir().mkpath(Project_Path);
    ParGen_File = Path_Join(Project_Path, "ParGen.xml");
}

// The file's elements as "name=value", in order; with `comment`, the comment
// that follows the root element.
inline QStringList File_Elements(const QString &path, QString *comment = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QDomDocument doc;
    doc.setContent(f.readAll());
    QStringList out;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << e.tagName() + "=" + e.text();
    if (comment)
        *comment = doc.documentElement().nextSibling().toComment().data();
    return out;
}

} // namespace pargen_test
