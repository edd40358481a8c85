#pragma once
// Shared helpers of the IODD tests: a standard-definitions folder built from
// the corpus (links, not copies), small fixture files, and the identity and
// texts of a decode as one text.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "iolink/iodd_reader.h"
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

// What a simple decode gives (identity, variants, texts in order), as one text.
inline QString Identity_And_Texts(const TIODD &i)
{
    const TDeviceIdentity &d = i.ProfileBody.DeviceIdentity;
    QStringList parts = {d.VendorId,  d.VendorName, d.DeviceId,   d.VendorText,
                         d.VendorUrl, d.VendorLogo, d.DeviceName, d.DeviceFamily};
    for (const auto &v : d.DeviceVariant_List)
        parts << QStringLiteral("variant %1 %2 %3 %4 %5")
                         .arg(v->ProductId, v->DeviceSymbol, v->DeviceIcon, v->Name, v->Description);
    parts << QStringLiteral("lang ") + i.ExtTextCol.Lang_Code_Primary;
    for (qsizetype k = 0; k < i.ExtTextCol.List_Ids.size(); ++k)
        parts << i.ExtTextCol.List_Ids.at(k) + QLatin1Char('=') + i.ExtTextCol.PriLang_Values.value(k);
    return parts.join(QLatin1Char('|'));
}

// The simple decode made from the file's tree (the readers of the full
// decode), the reference of the simple decode's one pass.
inline bool Tree_Simple_Decode(const QString &file, TIODD &i)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    TIODD::Parse_Document(f.readAll(), i.Xml1, file);
    if (!i.Read_ProfileBody(true, false))
        return false;
    i.Read_ExternalTextCollection();
    return true;
}

// A menu collection of one menu per entry of `menus`, each naming the input
// process data with `menus[k]` as its scaling attributes: the whole
// variable (`record_subindex` 0) or that item of its record.
inline QByteArray Scaling_Menus(const QByteArrayList &menus, int record_subindex)
{
    QByteArray collection;
    for (qsizetype k = 0; k < menus.size(); ++k)
        collection += "<Menu id=\"M" + QByteArray::number(k) + "\">"
                      + (record_subindex == 0 ? QByteArray("<VariableRef variableId=\"V_ProcessDataInput\" ")
                                              : "<RecordItemRef variableId=\"V_ProcessDataInput\" subindex=\""
                                                        + QByteArray::number(record_subindex) + "\" ")
                      + menus[k] + "/></Menu>";
    return collection;
}
