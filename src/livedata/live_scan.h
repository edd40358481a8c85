#pragma once
// The live view's scan of the ports without widgets: a worker asks each port
// for its device's vendor and device id, and each device's description is
// looked up in the IODD catalog. The view supplies what it does with the
// outcome (open a file for a channel, ask about an unknown device, let the
// user pick a catalog file, reset an item's text) as hooks.
#include <QString>

#include <array>
#include <functional>

#include "livedata/iolink_livedata.h"

class TIODD;

// The wait for a scan: at most 201 sleeps of 50 ms. Window messages are not
// handled meanwhile, so the window does not repaint.
inline constexpr int Scan_Wait_Rounds = 201;
inline constexpr int Scan_Wait_Ms = 50;

// Scans `count` ports from port `start` at `address` with a new worker
// (stored in IOLinkLiveDataThread), waits for it as above and stops it. The
// result of port p is entry p - 1; a port without device, or not scanned,
// has Found false.
std::array<TVenDevId, 8> Scan_Ports(const QString &address, int start, int count);

// A device answered on the port.
inline bool Device_Found(const TVenDevId &id) { return id.Found && id.VendorID != -1 && id.DeviceID != -1; }

struct TLive_Scan_Hooks {
    // Opens a catalog file for channel index `index` (counted from 0).
    std::function<void(const QString &file, int index, int &FirstIndex)> Open_File;
    // The channel's item reads "Channel n".
    std::function<void(int index)> Plain_Item;
    // Asks a Yes/No question; true on Yes.
    std::function<bool(const QString &question)> Ask;
    // Lets the user pick a catalog file for the channel; false when the
    // catalog was cancelled.
    std::function<bool(int index, int &FirstIndex)> Open_From_Catalog;
};

// The scan of all channels and the automatic choice of each device's IODD:
// a port without device gets "Channel n"; a device found in the catalog
// gets its file opened; for any other the user is asked (text 5066, channel
// from 1, vendor id, device id) and may pick a catalog file ("Channel n"
// when he cancels). Nothing happens for an empty address. Returns the first
// channel index that got an IODD, -1 when none.
int Live_Scan(int num_channels, const QString &address, const QString &catalog_dir, const TLive_Scan_Hooks &hooks);

// The IODD of channel n (from 1) against the device on that port: true
// when the address is empty or no device answers; else whether the IODD's
// vendor and device id (-1 when not numbers) are the scanned ones (false
// without an IODD).
bool Check_Vendor_Product(const QString &address, int channel, const TIODD *a);
