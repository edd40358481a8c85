#pragma once
// The live view's channels: how many ports the converter has (8 or 4; 0
// before the first setting) and the decoded IODD of each port's device; and
// the search of the IODD catalog for a device's description.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "iolink/iodd_reader.h"

class TLive_Channels {
public:
    // Channel count; 0 until the first Set_Num_Channels.
    int fNumChannels = 0;
    // Entry c - 1 is channel c: its IODD, or none. Owned.
    std::vector<std::unique_ptr<TIODD>> Channel_List;

    // A new count frees every IODD and leaves N empty entries; the same count
    // changes nothing. True when the count changed.
    bool Set_Num_Channels(int N);
    // Frees every IODD; the entries stay, empty.
    void Free_All();
    // The IODD of entry `index` (channel index + 1), or none.
    TIODD *IODD(int index) const;

    // "Channel " and the channel number counted from 1.
    static QString Channel_Text(int channel);
    // "Channel n [Vendor = <vendor>; Device = <device>]" with the texts of the
    // IODD's vendor-name and device-name ids.
    static QString Channel_Text(int channel, const TIODD &a);
};

// Decodes a description for the live view (standard definitions from
// IOLink_StaDef_Path, full decoding with the role menus). None when the file
// does not decode (missing parts, not well-formed, refused).
std::unique_ptr<TIODD> Live_Decode_IODD(const QString &file);

// The identity of a description file: the attributes vendorId and deviceId
// of IODevice / ProfileBody / DeviceIdentity, read as integers. False when
// the file is missing, not a well-formed document (as the IODD reader
// judges it), lacks one of the elements or one of the ids is no number.
bool Catalog_File_Identity(const QString &file, int &VendorID, int &DeviceID);

// True when that file's identity is VendorID and DeviceID.
bool CheckIODDwithVendorDevice(const QString &IODD_FN, int VendorID, int DeviceID);

// The catalog files the search may choose, in its order: the folder's
// ".xml" files in the catalog's name order (letter case ignored), without
// folders and without files marked read-only (owner-write permission
// cleared).
QStringList Catalog_Search_Names(const QString &CatalogDir);

// The identities of the catalog's files, read once for the searches of one
// scan (the files are read on several threads, each up to its identity). A
// file whose identity cannot be read is kept with ok false and never
// matches.
class TCatalog_Identities {
public:
    struct Entry {
        QString Name;
        int VendorID = 0, DeviceID = 0;
        bool ok = false;      // identity read
        bool checked = false; // the whole document was checked
    };
    void Read(const QString &CatalogDir);
    bool Is_Read() const { return read_; }
    void Clear()
    {
        read_ = false;
        entries_.clear();
    }
    // Path of the first file with that identity, empty when none.
    // A file whose identity matches is read whole first: one that is not
    // well-formed is skipped.
    QString Find(int VendorID, int DeviceID);

private:
    QString dir_;
    std::vector<Entry> entries_;
    bool read_ = false;
};

// Path (CatalogDir + "/" + name) of the first catalog file whose identity
// matches, empty when none.
QString SerchIODDfromCatalog(int VendorID, int DeviceID, const QString &CatalogDir);
