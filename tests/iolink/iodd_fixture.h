#pragma once
// Shared helpers of the IODD tests: a standard-definitions folder built from
// the corpus (links, not copies) and small fixture files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/test_env.h"

// A folder holding "IODD-StandardDefinitions1.1.xml" and
// "IODD-StandardDefinitions1.0.1.xml" as links into the corpus.
class CorpusStandardDefs {
public:
    CorpusStandardDefs()
    {
        const QString c = Corpus_Dir();
        if (c.isEmpty())
            return;
        QFile::link(c + "/iodd/standard/1.1/IODD-StandardDefinitions1.1.xml",
                    dir_.filePath("IODD-StandardDefinitions1.1.xml"));
        QFile::link(c + "/iodd/standard/1.0.1/IODD-StandardDefinitions1.0.1.xml",
                    dir_.filePath("IODD-StandardDefinitions1.0.1.xml"));
    }
    QString path() const { return dir_.path() + QLatin1Char('/'); }

private:
    QTemporaryDir dir_;
};

inline QString Write_Fixture(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString p = dir.filePath(name);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
    return p;
}
