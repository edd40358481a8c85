#pragma once
// The IODD catalog: the program's folder of IO-Link device descriptions
// (IODD_Catalog_Path). Its listing serves the catalog dialog of the channel
// editor and the live view's choice of a device description.
//
// A file is listed when its name ends ".xml" (any letter case) and it
// decodes as the reader's simple decode would (an IODevice root with a
// ProfileBody); its vendor and device are the texts the simple decode gives
// for the vendor name and the device name of its identity. A file the reader
// refuses (not well-formed, a DOCTYPE, an unknown or broken character set)
// is left out, and the files after it are still listed.
//
// The listing reads each file in the simple decode's one pass
// (TIODD::Scan_Identity), which checks it as the reader does, keeping only
// the identity and the two texts it needs, on several threads at once; the
// order of the rows is that of the names.
#include <QString>
#include <QStringList>
#include <QVector>

struct TIODD_Catalog_Entry {
    QString Vendor;   // text of the description's vendor name
    QString Device;   // text of its device name
    QString FileName; // the file name without folder
};

// The names of the folder's ".xml" files (any letter case; folders left out)
// in the order the Windows file system lists a folder: compared without
// regard to letter case (character by character, upper-cased), names equal
// so compared in their exact order.
QStringList IODD_Catalog_File_Names(const QString &folder);

// Decodes one description for the catalog. Returns false when the file does
// not exist or is not a device description (no IODevice root, no
// ProfileBody); throws EIODDError (iodd_reader.h) where the reader's decode
// throws (not well-formed, DOCTYPE, character set, unreadable file).
bool IODD_Catalog_Decode(const QString &file, TIODD_Catalog_Entry &entry);

// The rows of the catalog folder: one per listed description, in the order
// of IODD_Catalog_File_Names. `threads` 0: as many as the machine has cores.
QVector<TIODD_Catalog_Entry> Read_Catalog(const QString &folder, int threads = 0);

// Text ids of the catalog.
namespace IODD_Catalog_Text {
inline constexpr int Overwrite_Question = 1311; // the catalog holds a file of that name
inline constexpr int Copy_Failed = 1312;        // "%s" the file, "%s" the reason
} // namespace IODD_Catalog_Text

// Adds the file `picked` to the catalog `folder` under its own name. When the
// folder holds that name already, asks text 1311 (Yes, No, Cancel) and goes
// on only with Yes. The copy is written whole (temporary file and rename),
// so an interrupted copy leaves the earlier file; a copy that fails shows
// text 1312 with the reason. A link of that name in the folder is asked
// about like a file and, on Yes, replaced by the copy: the file it points to
// is never written. The file is not examined. Returns true when it was
// copied.
bool IODD_Catalog_Add(const QString &picked, const QString &folder);
