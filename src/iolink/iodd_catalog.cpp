#include "iolink/iodd_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <string>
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

// The text of an id as TIODD::GetDesc_ExtTextCol gives it: the first text
// of the primary language whose id equals the key without regard to letter
// case, else the key itself.
class Text_Lookup {
public:
    void Set_Key(const QString &key)
    {
        key_ = key;
        ascii_ = std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii_)
            key_ascii_ = key.toLatin1();
    }
    void Offer(const char *id, const char *text)
    {
        if (!found_ && Same(id)) {
            value_ = QString::fromUtf8(text);
            found_ = true;
        }
    }
    QString Result() const { return found_ ? value_ : key_; }

private:
    // Letter case folds character by character: an ASCII key equals an
    // ASCII id when they match ignoring ASCII case; an id with another
    // character is compared in full (a non-ASCII character may fold to an
    // ASCII one).
    bool Same(const char *id) const
    {
        if (ascii_) {
            const char *k = key_ascii_.constData();
            for (;; ++id, ++k) {
                const auto x = static_cast<unsigned char>(*id);
                if (x >= 0x80)
                    break;
                if (!x || !*k)
                    return !x && !*k;
                if (x != static_cast<unsigned char>(*k)
                    && Ascii_Lower(x) != Ascii_Lower(static_cast<unsigned char>(*k)))
                    return false;
            }
        }
        return QString::fromUtf8(id).compare(key_, Qt::CaseInsensitive) == 0;
    }
    static unsigned char Ascii_Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

    QString key_;
    QByteArray key_ascii_;
    bool ascii_ = false;
    QString value_;
    bool found_ = false;
};

// The catalog's texts: only the two the listing shows are kept.
class Identity_Texts : public TIODD::Text_Sink {
public:
    explicit Identity_Texts(const TDeviceIdentity &identity) : identity_(identity) {}
    void Primary_Language(const char *) override {}
    void Text(const char *id, const char *value, bool identity_read) override
    {
        if (!identity_read) {
            early_.emplace_back(id, value); // looked up once the identity is read
            return;
        }
        Keys();
        vendor_.Offer(id, value);
        device_.Offer(id, value);
    }
    void Result(TIODD_Catalog_Entry &entry)
    {
        Keys();
        for (const auto &e : early_) {
            vendor_.Offer(e.first.c_str(), e.second.c_str());
            device_.Offer(e.first.c_str(), e.second.c_str());
        }
        entry.Vendor = vendor_.Result();
        entry.Device = device_.Result();
    }

private:
    void Keys()
    {
        if (keys_)
            return;
        vendor_.Set_Key(identity_.VendorName);
        device_.Set_Key(identity_.DeviceName);
        keys_ = true;
    }
    const TDeviceIdentity &identity_;
    Text_Lookup vendor_, device_;
    bool keys_ = false;
    std::vector<std::pair<std::string, std::string>> early_;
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
    // The simple decode's own pass, keeping only the two texts.
    QByteArray bytes;
    if (!TIODD::Read_Description_File(file, bytes))
        return false;
    TDeviceIdentity identity;
    Identity_Texts texts(identity);
    if (!TIODD::Scan_Identity(bytes, file, identity, texts))
        return false;
    texts.Result(entry);
    entry.FileName = QFileInfo(file).fileName();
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
