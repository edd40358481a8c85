// Every IODD of the corpus decodes; identity and counts match an independent
// XPath count of the same file (xmllint); the simple decode gives what the
// file's tree gives; every device's process data, assigned to a port, passes
// the channel editor's checks as it comes.
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "iolink/converter_model.h"
#include "iolink/iodd_fixture.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_editor_state.h"
#include "iolink/port_lists.h"

namespace {

// Matches an element by local name only, so the XPath works whatever namespace or prefix the IODD
// uses.
QString L(const char *name) { return QStringLiteral("*[local-name()='%1']").arg(QLatin1String(name)); }

// One XPath expression giving the facts compared, joined by "|".
QString Facts_XPath()
{
    const QString di = "/" + L("IODevice") + "/" + L("ProfileBody") + "/" + L("DeviceIdentity");
    const QString df = "/" + L("IODevice") + "/" + L("ProfileBody") + "/" + L("DeviceFunction");
    const QString pl = "/" + L("IODevice") + "/" + L("ExternalTextCollection") + "/" + L("PrimaryLanguage");
    const QString pdc = df + "/" + L("ProcessDataCollection");
    // Sixteen parts in a fixed order. The test reads them back by position as f[0] to f[15], so
    // adding or moving a part shifts every later index.
    const QStringList parts = {
            "string(" + di + "/@vendorId)",
            "string(" + di + "/@deviceId)",
            "string(" + di + "/@vendorName)",
            "string(" + pl + "/*[@id=string(" + di + "/" + L("DeviceName") + "/@textId)]/@value)",
            "string(" + pl + "/*[@id=string(" + di + "/" + L("VendorText") + "/@textId)]/@value)",
            "count(" + df + "/" + L("VariableCollection") + "/" + L("Variable") + ")",
            "count(" + df + "/" + L("VariableCollection") + "/" + L("StdVariableRef") + ")",
            "count(" + pdc + "/" + L("ProcessData") + ")",
            "count(" + df + "/" + L("EventCollection") + "/" + L("Event") + ")",
            "count(" + df + "/" + L("EventCollection") + "/" + L("StdEventRef") + ")",
            "count(" + df + "/" + L("UserInterface") + "/" + L("MenuCollection") + "/*)",
            "sum(" + pdc + "/*/" + L("ProcessDataIn") + "/@bitLength)",
            "sum(" + pdc + "/*/" + L("ProcessDataOut") + "/@bitLength)",
            "count(" + pdc + "/*/" + L("ProcessDataIn") + ")",
            "count(" + pdc + "/*/" + L("ProcessDataOut") + ")",
            "normalize-space(/" + L("IODevice") + "/" + L("ProfileHeader") + "/" + L("ProfileRevision") + ")",
    };
    // The parts are joined with '|' into one string, e.g. "1|2|Acme|…". A '|' inside a name would
    // add fields and fail the size-16 check.
    return "concat(" + parts.join(",'|',") + ")";
}

// Lists the .xml files of the two subfolders, each sorted by name. Deeper folders are not
// searched.
QStringList Corpus_Files()
{
    QStringList files;
    for (const char *sub : {"devices", "consortium-examples-V114"}) {
        QDir d(Corpus_Dir() + "/iodd/" + sub);
        for (const QString &n : d.entryList({"*.xml"}, QDir::Files, QDir::Name))
            files << d.filePath(n);
    }
    return files;
}

// Looks for "<IODevice" in the first 4096 bytes. Language files lack it, and a file that cannot be
// opened also gives false.
bool Is_IODD(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(4096).contains("<IODevice");
}

} // namespace

class TestIoddCorpus : public QObject {
    Q_OBJECT
private slots:
    void fullDecodeMatchesIndependentCount();
    void simpleDecodeOfEveryFile();
    void menuDecodeOfEveryFile();
    void processDataOfEveryFilePassesTheChecks();
};

void TestIoddCorpus::fullDecodeMatchesIndependentCount()
{
    REQUIRE_CORPUS();
    // Without xmllint there is no independent count, so the test is skipped rather than failed.
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        QSKIP("xmllint (libxml2-utils) is not installed; scripts/install-deps installs it");
    CorpusStandardDefs sd;
    const QString xpath = Facts_XPath();
    int checked = 0;
    QStringList errors;
    for (const QString &file : Corpus_Files()) {
        if (!Is_IODD(file))
            continue;
        const QString name = QFileInfo(file).fileName();
        QProcess p;
        // --nonet keeps xmllint from fetching anything over the network while it reads the file.
        p.start(xmllint, {"--nonet", "--xpath", xpath, file});
        // Waits up to 30 seconds per file.
        QVERIFY2(p.waitForFinished(30000), qPrintable(name));
        // trimmed drops xmllint's trailing newline, which would otherwise end up in the last
        // field.
        const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split('|');
        QVERIFY2(f.size() == 16, qPrintable(name + ": " + f.join('|')));

        TIODD i;
        i.Set_StandardDef_Path(sd.path());
        // Runs the full decode (false, false), with the standard definitions taken from sd.
        QVERIFY2(i.Decode_IODD(file, false, false), qPrintable(name));
        const TDeviceIdentity &id = i.ProfileBody.DeviceIdentity;
        const TDeviceFunction &df = i.ProfileBody.DeviceFunction;
        // An empty standard variable list means the definitions at sd.path() were not loaded for
        // this file.
        QVERIFY2(!i.SD_VariableCollection.Var_List.empty(), qPrintable(name + ": standard definitions not read"));
        // Mismatches are collected instead of failing at once, so a single run reports every field
        // of every file.
        auto same = [&](const QString &what, const QString &got, const QString &want) {
            if (got != want)
                errors << QStringLiteral("%1: %2 is \"%3\", expected \"%4\"").arg(name, what, got, want);
        };
        same("vendorId", id.VendorId, f[0]);
        same("deviceId", id.DeviceId, f[1]);
        same("vendorName", i.GetDesc_ExtTextCol(false, id.VendorName), f[2]);
        // An empty XPath result means no exact-id text. The reader then returns the id or a match
        // that differs only in case, which cannot equal "", so the comparison is skipped.
        if (!f[3].isEmpty())
            same("device name", i.GetDesc_ExtTextCol(false, id.DeviceName), f[3]);
        if (!f[4].isEmpty())
            same("vendor text", i.GetDesc_ExtTextCol(false, id.VendorText), f[4]);
        same("variables", QString::number(df.VariableCollection.Var_List.size()), f[5]);
        same("std variable refs", QString::number(df.VariableCollection.StdVar_List.size()), f[6]);
        same("process data", QString::number(df.ProcessDataCollection.ProcessData_List.size()), f[7]);
        same("events", QString::number(df.EventCollection.Event_List.size()), f[8]);
        same("std event refs", QString::number(df.EventCollection.StdEventRef_List.size()), f[9]);
        same("menus", QString::number(df.UserInterface.MenuCollection.Menu_List.size()), f[10]);
        // The bit lengths are summed in 64 bits so that many entries cannot overflow an int.
        qint64 bitsIn = 0, bitsOut = 0, nIn = 0, nOut = 0;
        for (const auto &pd : df.ProcessDataCollection.ProcessData_List) {
            if (pd->ProcessDataIn) {
                bitsIn += pd->ProcessDataIn->BitLength;
                ++nIn;
            }
            if (pd->ProcessDataOut) {
                bitsOut += pd->ProcessDataOut->BitLength;
                ++nOut;
            }
        }
        same("input bits", QString::number(bitsIn), f[11]);
        same("output bits", QString::number(bitsOut), f[12]);
        same("inputs", QString::number(nIn), f[13]);
        same("outputs", QString::number(nOut), f[14]);
        // The standard definitions of the file's own revision were read.
        same("revision", i.ProfileHeader.ProfileRevision == prPR11 ? "1.1" : "other", f[15] == "1.1" ? "1.1" : "other");
        QVERIFY2(i.Xml2, qPrintable(name));
        // The xmlns of the loaded standard definitions shows which set was read: 2010/10 for 1.1,
        // 2009/11 otherwise.
        same("standard definitions", QString::fromUtf8(i.Xml2->document_element().attribute("xmlns").value()),
             f[15] == "1.1" ? "http://www.io-link.com/IODD/2010/10" : "http://www.io-link.com/IODD/2009/11");
        ++checked;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(checked > 40);
}

void TestIoddCorpus::simpleDecodeOfEveryFile()
{
    REQUIRE_CORPUS();
    for (const QString &file : Corpus_Files()) {
        TIODD i;
        // The simple decode (true, false) must succeed exactly for the files that Is_IODD accepts.
        const bool ok = i.Decode_IODD(file, true, false);
        // Language files (root ExternalTextDocument) have no profile body.
        QCOMPARE(ok, Is_IODD(file));
        if (ok) {
            QVERIFY2(!i.ProfileBody.DeviceIdentity.VendorName.isEmpty(), qPrintable(file));
            QVERIFY2(!i.ExtTextCol.List_Ids.isEmpty(), qPrintable(file));
            // The simple decode stops at identity and texts, so no variables are read.
            QVERIFY(i.ProfileBody.DeviceFunction.VariableCollection.Var_List.empty()); // catalog reads no more
            // The one pass takes what the readers take from the file's tree.
            TIODD tree;
            QVERIFY2(Tree_Simple_Decode(file, tree), qPrintable(file));
            QCOMPARE(Identity_And_Texts(i), Identity_And_Texts(tree));
        }
    }
}

void TestIoddCorpus::menuDecodeOfEveryFile()
{
    REQUIRE_CORPUS();
    CorpusStandardDefs sd;
    for (const QString &file : Corpus_Files()) {
        if (!Is_IODD(file))
            continue;
        TIODD i;
        i.Set_StandardDef_Path(sd.path());
        // The third argument true also decodes the menus, which fills MenuSRSet.
        QVERIFY2(i.Decode_IODD(file, false, true), qPrintable(file));
        QVERIFY(i.MenuSRSet);
        // Every listed value is distinct by (variable id, sub-index) and page entries point into the lists.
        const TMenuSet &s = *i.MenuSRSet;
        QSet<QString> keys;
        for (const auto &v : s.ListVar)
            QVERIFY2(!keys.contains(v->VariableID + '#' + v->SubIndex)
                             && (keys.insert(v->VariableID + '#' + v->SubIndex), true),
                     qPrintable(file));
        // Every entry on the identification, parameter and diagnosis pages must be a menu variable
        // or a menu button.
        for (const auto *page : {&s.ListObjIdent, &s.ListObjParam, &s.ListObjDiagn})
            for (TIODDObject *o : *page)
                QVERIFY(dynamic_cast<TMenuSetVar *>(o) || dynamic_cast<TMenuBtnVar *>(o));
        QVERIFY(s.ListObjObser.empty());
    }
}

// A device is saved as assigned: the scaling its menus give every
// process-data item (of each variant) is one the checks take.
void TestIoddCorpus::processDataOfEveryFilePassesTheChecks()
{
    REQUIRE_CORPUS();
    Load_Default_Texts();
    CorpusStandardDefs sd;
    QStringList refused;
    int items = 0;
    for (const QString &file : Corpus_Files()) {
        if (!Is_IODD(file))
            continue;
        auto iodd = std::make_unique<TIODD>();
        iodd->Set_StandardDef_Path(sd.path());
        QVERIFY2(iodd->Decode_IODD(file, false, false), qPrintable(file));
        // Each ProcessData entry is a variant. The loop below selects each one in turn through
        // ProcDataCondition.
        const int variants = int(iodd->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List.size());
        TIOLink_Editor_State s;
        // The ports are created with a default converter model for PROFINET, and only port 0 is
        // used.
        s.Create_Ports(TConverterModel(), Edition::PROFINET);
        TChannel_IOLink &port = s.Channels[0];
        port.Pin4Mode = QStringLiteral("IO-Link");
        port.IODD_File = QFileInfo(file).fileName();
        // The description moves into the editor state, so iodd is null after this line and later
        // code reaches it through s.IODD(0).
        s.IODD_List[0] = std::move(iodd);
        for (int k = 0; k < variants; ++k) {
            // Clears the previous variant's lists before the next variant's lists are built.
            port.ProcessData_Erase();
            port.ProcDataCondition = k;
            Create_List_ProcessDataIn(port, *s.IODD(0), 0);
            Create_List_ProcessDataOut(port, *s.IODD(0), 0);
            for (const auto *list : {&port.ProcDataIn_List, &port.ProcDataOut_List})
                items += *list ? int((*list)->size()) : 0;
            const TIOLink_Check_Result r = s.Check();
            if (!r.Ok())
                refused << QFileInfo(file).fileName() + QStringLiteral(" variant %1: ").arg(k) + r.Error->Text();
        }
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n')));
    QVERIFY(items > 40);
}

QTEST_GUILESS_MAIN(TestIoddCorpus)
#include "tst_iodd_corpus.moc"
