/*
 * Keeps one slot per live channel for decoded device descriptions, and finds in a catalog
 * directory the description file whose vendor and device ids match a scanned device. Identities
 * are read in two ways: a quick streaming pass that stops at the first DeviceIdentity, or the
 * description reader's own whole pass, which refuses what that reader would refuse.
 * TCatalog_Identities::Read indexes the catalog with the quick pass, spread over threads. Find
 * then confirms each matching candidate once with the whole pass and remembers the verdict, while
 * SerchIODDfromCatalog runs the whole pass on each file in turn.
 */
#include "livedata/live_channels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <atomic>
#include <climits>

#include "common/numbers.h"
#include "common/ucomon.h"
#include "iolink/iodd_catalog.h"

bool TLive_Channels::Set_Num_Channels(int N)
{
    // An unchanged count returns false and keeps the decoded descriptions; any other count drops
    // every slot, and a negative N leaves no slots while fNumChannels still holds N.
    if (N == fNumChannels)
        return false;
    fNumChannels = N;
    Channel_List.clear();
    Channel_List.resize(size_t(qMax(N, 0)));
    return true;
}

void TLive_Channels::Free_All()
{
    for (auto &e : Channel_List)
        e.reset();
}

TIODD *TLive_Channels::IODD(int index) const
{
    // An index outside the slots gives nullptr, as does an empty slot.
    return index >= 0 && size_t(index) < Channel_List.size() ? Channel_List[size_t(index)].get() : nullptr;
}

QString TLive_Channels::Channel_Text(int channel) { return QStringLiteral("Channel ") + QString::number(channel); }

QString TLive_Channels::Channel_Text(int channel, const TIODD &a)
{
    const TDeviceIdentity &id = a.ProfileBody.DeviceIdentity;
    return Channel_Text(channel) + QStringLiteral(" [Vendor = ") + a.GetDesc_ExtTextCol2(id.VendorName)
           + QStringLiteral("; Device = ") + a.GetDesc_ExtTextCol2(id.DeviceName) + QStringLiteral("]");
}

std::unique_ptr<TIODD> Live_Decode_IODD(const QString &file)
{
    auto a = std::make_unique<TIODD>();
    a->Set_StandardDef_Path(IOLink_StaDef_Path);
    // Any exception from decoding is caught, so a file the reader cannot take only yields nullptr.
    try {
        if (!a->Decode_IODD(file, false, true))
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    return a;
}

namespace {

enum class Identity_Read { Ok, Refused };

// The identity texts as numbers.
Identity_Read Identity_Numbers(const QString &vendor, const QString &device, int &VendorID, int &DeviceID)
{
    // INT_MIN marks a text that is not a number, so an id whose text really reads INT_MIN is
    // refused too.
    const int v = Str_To_Int_Def(vendor, INT_MIN);
    const int d = Str_To_Int_Def(device, INT_MIN);
    if (v == INT_MIN || d == INT_MIN)
        return Identity_Read::Refused;
    VendorID = v;
    DeviceID = d;
    return Identity_Read::Ok;
}

// The texts of a description are not wanted here.
class No_Texts : public TIODD::Text_Sink {
public:
    void Primary_Language(const char *) override {}
    void Text(const char *, const char *, bool) override {}
};

// The identity of a description: vendorId and deviceId of the first
// DeviceIdentity of the first ProfileBody of the IODevice root. With
// `whole`, the document is read by the IODD reader's own pass, so a
// document it would refuse is refused here too; without it the read stops
// at the identity.
Identity_Read Read_Identity(const QString &file, bool whole, int &VendorID, int &DeviceID)
{
    if (whole) {
        try {
            QByteArray bytes;
            TDeviceIdentity identity;
            No_Texts texts;
            // A file that cannot be read, or whose identity scan fails, is refused before its id
            // texts are looked at.
            if (!TIODD::Read_Description_File(file, bytes) || !TIODD::Scan_Identity(bytes, file, identity, texts))
                return Identity_Read::Refused;
            return Identity_Numbers(identity.VendorId, identity.DeviceId, VendorID, DeviceID);
        } catch (...) {
            return Identity_Read::Refused;
        }
    }
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return Identity_Read::Refused;
    const QByteArray bytes = f.readAll();
    f.close();
    QByteArray utf8;
    try {
        // When the character-set conversion fails, the raw bytes are parsed as they are.
        if (!TIODD::Convert_Character_Set(bytes, file, utf8))
            utf8.clear();
    } catch (...) {
        return Identity_Read::Refused;
    }
    QXmlStreamReader r(utf8.isEmpty() ? bytes : utf8);
    int depth = 0;
    bool root_ok = false, body_seen = false, in_body = false, identity_seen = false;
    QString vendor, device;
    bool has_vendor = false, has_device = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        // A document carrying a DTD is refused outright, in the quick pass only.
        case QXmlStreamReader::DTD: return Identity_Read::Refused;
        case QXmlStreamReader::StartElement:
            ++depth;
            // Depth counts open elements, so only the root, its direct children and their direct
            // children are tested. Only the first ProfileBody and its first DeviceIdentity count.
            if (depth == 1) {
                root_ok = r.name() == QLatin1String("IODevice");
            } else if (root_ok && depth == 2 && !body_seen && r.name() == QLatin1String("ProfileBody")) {
                body_seen = in_body = true;
            } else if (in_body && depth == 3 && !identity_seen && r.name() == QLatin1String("DeviceIdentity")) {
                identity_seen = true;
                const QXmlStreamAttributes at = r.attributes();
                has_vendor = at.hasAttribute(QLatin1String("vendorId"));
                has_device = at.hasAttribute(QLatin1String("deviceId"));
                vendor = at.value(QLatin1String("vendorId")).toString();
                device = at.value(QLatin1String("deviceId")).toString();
            }
            break;
        case QXmlStreamReader::EndElement:
            // Closing a child of the root ends the body; body_seen stays set, so a later
            // ProfileBody is never searched.
            if (depth == 2)
                in_body = false;
            --depth;
            break;
        default: break;
        }
        // Parsing stops once the identity is read, so errors later in the document do not count in
        // this pass.
        if (identity_seen)
            break;
        // A root other than IODevice ends the read with identity_seen false, which is refused
        // below.
        if (!root_ok && depth >= 1)
            break; // not a device description: no identity to find
    }
    if (r.hasError() || !identity_seen || !has_vendor || !has_device)
        return Identity_Read::Refused;
    return Identity_Numbers(vendor, device, VendorID, DeviceID);
}

} // namespace

bool Catalog_File_Identity(const QString &file, int &VendorID, int &DeviceID)
{
    return Read_Identity(file, true, VendorID, DeviceID) == Identity_Read::Ok;
}

bool CheckIODDwithVendorDevice(const QString &IODD_FN, int VendorID, int DeviceID)
{
    int v = 0, d = 0;
    return Catalog_File_Identity(IODD_FN, v, d) && v == VendorID && d == DeviceID;
}

QStringList Catalog_Search_Names(const QString &CatalogDir)
{
    QStringList out;
    const QDir dir(CatalogDir);
    for (const QString &name : IODD_Catalog_File_Names(CatalogDir)) {
        const QFileInfo fi(dir.filePath(name));
        // Only regular files the owner may write are searched.
        if (fi.isFile() && (fi.permissions() & QFileDevice::WriteOwner))
            out << name;
    }
    return out;
}

void TCatalog_Identities::Read(const QString &CatalogDir)
{
    dir_ = CatalogDir;
    entries_.clear();
    const QStringList names = Catalog_Search_Names(CatalogDir);
    entries_.resize(size_t(names.size()));
    const QDir dir(CatalogDir);
    const int n = int(names.size());
    std::atomic<int> next{0};
    auto work = [&] {
        // Each thread takes the next index from the shared counter, so every entry is filled by
        // exactly one thread. entries_ was sized beforehand and is never reallocated during the
        // work.
        for (int i = next++; i < n; i = next++) {
            Entry &e = entries_[size_t(i)];
            e.Name = names.at(i);
            e.ok = Read_Identity(dir.filePath(e.Name), false, e.VendorID, e.DeviceID) == Identity_Read::Ok;
        }
    };
    // At least one thread and at most one per file. For example, 8 ideal threads and 3 files give
    // 3 threads: 2 from the pool plus the calling thread.
    const int threads = qBound(1, QThread::idealThreadCount(), qMax(1, n));
    if (threads == 1) {
        work();
    } else {
        QThreadPool pool;
        pool.setMaxThreadCount(threads - 1);
        for (int k = 0; k < threads - 1; ++k)
            pool.start(work);
        work();
        // The pool's work captures locals by reference, so it must be finished before this block
        // ends.
        pool.waitForDone();
    }
    read_ = true;
}

QString TCatalog_Identities::Find(int VendorID, int DeviceID)
{
    const QDir dir(dir_);
    for (Entry &e : entries_) {
        if (!e.ok || e.VendorID != VendorID || e.DeviceID != DeviceID)
            continue;
        // A candidate counts only when the whole document is well-formed.
        const QString path = dir.filePath(e.Name);
        // The whole pass runs at most once per entry. A refused candidate gets ok false and is
        // skipped by every later Find, so the first confirmed file in catalog order is returned.
        if (!e.checked) {
            e.checked = true;
            e.ok = CheckIODDwithVendorDevice(path, VendorID, DeviceID);
        }
        if (e.ok)
            return path;
    }
    return QString();
}

QString SerchIODDfromCatalog(int VendorID, int DeviceID, const QString &CatalogDir)
{
    const QDir dir(CatalogDir);
    // There is no index here: each file gets the whole pass until the first match in name order,
    // and an empty string is returned when none matches.
    for (const QString &name : Catalog_Search_Names(CatalogDir)) {
        const QString path = dir.filePath(name);
        if (CheckIODDwithVendorDevice(path, VendorID, DeviceID))
            return path;
    }
    return QString();
}
