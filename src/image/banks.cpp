#include "image/banks.h"

#include "common/atomic_file.h"
#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <memory>
#include <vector>

namespace {

struct TBank_Set {
    std::array<QByteArray, 4> buffer;
    std::array<quint32, 4> len{0, 0, 0, 0};
};

std::array<TBank_Set, Bank_Variant_Count> &bank_sets()
{
    static std::array<TBank_Set, Bank_Variant_Count> sets;
    return sets;
}

QVector<TBank_File> &built_files()
{
    static QVector<TBank_File> files;
    return files;
}

int bank_index(int bank)
{
    Q_ASSERT(bank >= 1 && bank <= 4);
    return qBound(1, bank, 4) - 1;
}

} // namespace

QByteArray &Bank_Buffer(Bank_Variant v, int bank)
{
    QByteArray &b = bank_sets()[int(v)].buffer[bank_index(bank)];
    if (b.isEmpty())
        b = QByteArray(int(bank == 1 ? Bank1_Size : Bank_Size), '\0');
    return b;
}

quint32 &Bank_Len(Bank_Variant v, int bank)
{
    return bank_sets()[int(v)].len[bank_index(bank)];
}

QByteArray Bank_Content(Bank_Variant v, int bank)
{
    const QByteArray &b = Bank_Buffer(v, bank);
    return b.left(int(qMin<quint32>(Bank_Len(v, bank), quint32(b.size()))));
}

QString Bank_File_Name(Bank_Variant v, int bank)
{
    static const char *const suffix[Bank_Variant_Count] = {"", "_ESP32", "_STM32", "_IMXRT"};
    return QStringLiteral("bank%1%2.bin").arg(QString::number(bank), QLatin1String(suffix[int(v)]));
}

const QVector<TBank_File> &Built_Bank_Files()
{
    return built_files();
}

void Set_Built_Bank_Files(const QVector<TBank_File> &files)
{
    built_files() = files;
}

bool Save_Banks(QString *error)
{
    if (error)
        error->clear();
    if (Project_Path.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("banks", "No configuration is open.");
        return false;
    }
    const QString bin = Path_Join(Project_Path, QStringLiteral("bin"));
    // A bin folder or bank file that is a link would send the record (with
    // its passwords) outside the configuration: refused.
    if (!Built_Bank_Files().isEmpty()) {
        QString why;
        if (!Make_Folder_Inside(bin, Project_Path, &why)) {
            // Named after the first bank file that could not be written.
            const TBank_File &f = Built_Bank_Files().first();
            if (error)
                *error = QDir::toNativeSeparators(Path_Join(bin, Bank_File_Name(f.variant, f.bank)))
                         + QStringLiteral(": ") + why;
            return false;
        }
    }
    // Every bank file is written whole and flushed before any of them
    // replaces the file of the last build: a failure on the way leaves the
    // earlier set as it was.
    std::vector<std::unique_ptr<TAtomic_File>> files;
    for (const TBank_File &f : Built_Bank_Files()) {
        const QString path = Path_Join(bin, Bank_File_Name(f.variant, f.bank));
        auto file = std::make_unique<TAtomic_File>(path);
        QString why;
        if (!Is_Link_Free(path, Project_Path))
            why = LT(5480).arg(QDir::toNativeSeparators(path));
        // The record holds the web server password and keys: owner only.
        else if (!file->Open(true) || !file->Write(Bank_Content(f.variant, f.bank)) || !file->Flush())
            why = file->Error();
        if (!why.isEmpty()) {
            if (error)
                *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
            return false;
        }
        files.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->Commit())
            continue;
        // Some files of the set are new and the others old: such a set must
        // not pass for a build, so all of it goes.
        QString text = QDir::toNativeSeparators(files[i]->Path()) + QStringLiteral(": ") + files[i]->Error();
        for (const TBank_File &f : Built_Bank_Files()) {
            const QString path = Path_Join(bin, Bank_File_Name(f.variant, f.bank));
            if (QFileInfo::exists(path) && !QFile::remove(path))
                text += QStringLiteral("\n") + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                        LT(Txt_Bank_Not_Removed);
        }
        if (error)
            *error = text + QStringLiteral("\n") + LT(Txt_Bank_Set_Removed);
        return false;
    }
    return true;
}

