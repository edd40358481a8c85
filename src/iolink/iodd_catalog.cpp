#include "iolink/iodd_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "common/lang_format.h"
#include "common/messages.h"
#include "common/project_xml.h"
#include "iolink/iodd_reader.h"

namespace {

// Windows lists a folder by names upper-cased character by character.
bool Listing_Less(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a.at(i).toUpper().unicode();
        const char16_t y = b.at(i).toUpper().unicode();
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// The texts of the identity as TIODD::GetDesc_ExtTextCol gives them: the
// first text of the primary language whose id equals the key without regard
// to letter case, else the key itself.
struct Text_Lookup {
    QString key;
    QString value;
    bool found = false;

    void Offer(QStringView id, QStringView text)
    {
        if (!found && id.compare(key, Qt::CaseInsensitive) == 0) {
            value = text.toString();
            found = true;
        }
    }
    QString Result() const { return found ? value : key; }
};

} // namespace

QStringList IODD_Catalog_File_Names(const QString &folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    const QDir dir(folder);
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted))
        if (n.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            names << n;
    std::sort(names.begin(), names.end(), Listing_Less);
    return names;
}

bool IODD_Catalog_Decode(const QString &file, TIODD_Catalog_Entry &entry)
{
    const QFileInfo fi(file);
    if (file.isEmpty() || !fi.isFile())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EIODDError(QStringLiteral("Cannot read %1: %2").arg(file, f.errorString()));
    const QByteArray bytes = f.readAll();
    f.close();
    QByteArray unused;
    TIODD::Convert_Character_Set(bytes, file, unused);

    // One conforming pass over the bytes, as the reader's check makes it,
    // taking what the simple decode would read of the tree: the root's
    // first ProfileBody, its first DeviceIdentity (vendorName) and that
    // one's first DeviceName (textId); the root's first
    // ExternalTextCollection and its first PrimaryLanguage.
    QXmlStreamReader r(bytes);
    int depth = 0;
    bool is_iodd = false;
    bool body_seen = false, in_body = false, body_done = false;
    bool identity_seen = false, in_identity = false, name_seen = false;
    bool texts_seen = false, in_texts = false, primary_seen = false, in_primary = false;
    Text_Lookup vendor, device;
    // Texts met before the identity was complete, looked up at the end.
    std::vector<std::pair<QString, QString>> early;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            throw EIODDError(QStringLiteral("%1: a document type declaration (DOCTYPE) is not allowed").arg(file));
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = r.name();
            if (depth == 1) {
                is_iodd = name == QLatin1String("IODevice");
            } else if (!is_iodd) {
                break;
            } else if (depth == 2) {
                if (!body_seen && name == QLatin1String("ProfileBody"))
                    body_seen = in_body = true;
                else if (!texts_seen && name == QLatin1String("ExternalTextCollection"))
                    texts_seen = in_texts = true;
            } else if (depth == 3) {
                if (in_body && !identity_seen && name == QLatin1String("DeviceIdentity")) {
                    identity_seen = in_identity = true;
                    vendor.key = r.attributes().value(QLatin1String("vendorName")).toString();
                } else if (in_texts && !primary_seen && name == QLatin1String("PrimaryLanguage")) {
                    primary_seen = in_primary = true;
                }
            } else if (depth == 4) {
                if (in_identity && !name_seen && name == QLatin1String("DeviceName")) {
                    name_seen = true;
                    device.key = r.attributes().value(QLatin1String("textId")).toString();
                } else if (in_primary) {
                    const QXmlStreamAttributes a = r.attributes();
                    const QStringView id = a.value(QLatin1String("id"));
                    const QStringView text = a.value(QLatin1String("value"));
                    if (body_done) {
                        vendor.Offer(id, text);
                        device.Offer(id, text);
                    } else {
                        early.emplace_back(id.toString(), text.toString());
                    }
                }
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == 2) {
                if (in_body)
                    body_done = true;
                in_body = in_texts = false;
            } else if (depth == 3) {
                in_identity = in_primary = false;
            }
            --depth;
            break;
        default: break;
        }
    }
    if (r.hasError())
        throw EIODDError(QStringLiteral("%1: not well-formed XML at line %2: %3")
                                 .arg(file)
                                 .arg(r.lineNumber())
                                 .arg(r.errorString()));
    if (!is_iodd || !body_seen)
        return false;
    for (const auto &e : early) {
        vendor.Offer(e.first, e.second);
        device.Offer(e.first, e.second);
    }
    entry.Vendor = vendor.Result();
    entry.Device = device.Result();
    entry.FileName = fi.fileName();
    return true;
}

QVector<TIODD_Catalog_Entry> Read_Catalog(const QString &folder, int threads)
{
    const QStringList names = IODD_Catalog_File_Names(folder);
    const int n = int(names.size());
    QVector<TIODD_Catalog_Entry> decoded(n);
    std::vector<char> listed(size_t(n), 0);
    std::atomic<int> next{0};
    const QDir dir(folder);
    auto work = [&] {
        for (int i = next++; i < n; i = next++) {
            try {
                listed[size_t(i)] = IODD_Catalog_Decode(dir.filePath(names.at(i)), decoded[i]) ? 1 : 0;
            } catch (...) {
                listed[size_t(i)] = 0; // refused like a file that does not decode
            }
        }
    };
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    threads = qBound(1, threads, qMax(1, n));
    if (threads == 1) {
        work();
    } else {
        QThreadPool pool;
        pool.setMaxThreadCount(threads - 1);
        for (int k = 0; k < threads - 1; ++k)
            pool.start(work);
        work();
        pool.waitForDone();
    }
    QVector<TIODD_Catalog_Entry> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        if (listed[size_t(i)])
            rows.append(std::move(decoded[i]));
    return rows;
}

bool IODD_Catalog_Add(const QString &picked, const QString &folder)
{
    const QString target = QDir(folder).filePath(QFileInfo(picked).fileName());
    const QFileInfo target_info(target);
    // A link of that name counts as a file of the catalog (a dangling one too).
    const bool link = target_info.isSymLink();
    if ((target_info.exists() || link)
        && Message_Id(IODD_Catalog_Text::Overwrite_Question, MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel)
                   != Msg_Yes)
        return false;
    QString error;
    QFile source(picked);
    if (!source.open(QIODevice::ReadOnly)) {
        error = source.errorString();
    } else {
        const QByteArray bytes = source.readAll();
        if (source.error() != QFileDevice::NoError) {
            error = source.errorString();
        } else if (link && !QFile::remove(target)) {
            // The copy replaces the link itself, never the file it points to.
            error = QStringLiteral("the link %1 cannot be replaced").arg(QDir::toNativeSeparators(target));
        } else if (Save_File_Atomic(target, bytes, false, &error)) {
            return true;
        }
    }
    Message_Dlg(Format_Lang(IODD_Catalog_Text::Copy_Failed, {QDir::toNativeSeparators(picked), error}), MsgKind::Error,
                Msg_Ok);
    return false;
}
