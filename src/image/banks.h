#pragma once
// The bank buffers of the configuration image, their used lengths, and the
// bank files (Save_Banks). The builders that fill them are in update/.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Processor variants of the converters' hardware.
enum class Bank_Variant { Main = 0, ESP32 = 1, STM32 = 2, IMXRT = 3 };
constexpr int Bank_Variant_Count = 4;

constexpr quint32 Bank1_Size = 0x20000;  // 128 KB
constexpr quint32 Bank_Size = 0x80000;   // 512 KB (banks 2 to 4)
constexpr quint32 Bank1_Max = Bank1_Size - 1;
constexpr quint32 Bank_Max = Bank_Size - 1;

// Buffer of bank n (1..4) of a variant. Zero at start; a build overwrites
// only what it encodes. The bank's content is its first Bank_Len bytes.
QByteArray &Bank_Buffer(Bank_Variant v, int bank);
// Used length of bank n of a variant: the offset where the next section of
// that bank would start.
quint32 &Bank_Len(Bank_Variant v, int bank);
// The bank's content: the first used-length bytes of its buffer.
QByteArray Bank_Content(Bank_Variant v, int bank);

// File name of bank n of a variant inside the configuration's bin folder:
// "bank1.bin", "bank2_STM32.bin", ...
QString Bank_File_Name(Bank_Variant v, int bank);

// One bank file that the last build produced.
struct TBank_File {
    Bank_Variant variant;
    int bank;
    bool operator==(const TBank_File &o) const { return variant == o.variant && bank == o.bank; }
};

// The bank files the last successful build produced, in the order they are
// written. Empty before any build and after a build that failed.
const QVector<TBank_File> &Built_Bank_Files();
void Set_Built_Bank_Files(const QVector<TBank_File> &files);

// Writes the banks of the last build into Project_Path/bin, each file
// readable by its owner only. Every file is written and flushed before any
// replaces its earlier one, so a file that cannot be written whole (a full
// disk, a size limit) leaves the earlier set as it was: false with the
// file's path and the reason in `error`. Should a file then fail to replace
// its earlier one, the whole set is removed and `error` says so. A bin
// folder or bank file that is a symbolic link is refused.
bool Save_Banks(QString *error = nullptr);

// Texts of Save_Banks.
constexpr int Txt_Bank_Not_Removed = 1445;
constexpr int Txt_Bank_Set_Removed = 1446;
