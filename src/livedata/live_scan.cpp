/*
 * Scans the converter's ports for device identities and, through the view's hooks, matches each
 * found device to a catalog description. Scan_Ports replaces the global worker
 * IOLinkLiveDataThread with a new one. It blocks in plain sleeps until that worker finishes or the
 * wait runs out, then copies the results of the scanned ports only. Live_Scan reads the catalog's
 * identities lazily, at the first device found, and drops them after the user picks a catalog file
 * so the next lookup reads them again. Check_Vendor_Product compares one channel's IODD with a
 * fresh one-port scan.
 */
#include "livedata/live_scan.h"

#include <QThread>

#include "common/lang_format.h"
#include "common/numbers.h"
#include "iolink/iodd_reader.h"
#include "livedata/live_channels.h"
#include "livedata/live_tables.h"

std::array<TVenDevId, 8> Scan_Ports(const QString &address, int start, int count)
{
    // The new worker replaces whatever worker was stored there before; callers reading
    // IOLinkLiveDataThread afterwards see this scan's worker.
    IOLinkLiveDataThread = std::make_unique<TIOLinkLiveData>();
    TIOLinkLiveData &w = *IOLinkLiveDataThread;
    w.InitScan(start, count, address);
    w.start();
    w.Wait_Finish(Scan_Wait_Rounds, Scan_Wait_Ms);
    // The worker is stopped before its results are read.
    w.Stop();
    std::array<TVenDevId, 8> out{};
    // Only ports in start .. start + count - 1 are copied; every other entry keeps its
    // value-initialized state from out{}.
    for (int p = 1; p <= 8; ++p)
        if (p >= start && p < start + count)
            out[size_t(p - 1)] = w.Scan_Result(p);
    return out;
}

int Live_Scan(int num_channels, const QString &address, const QString &catalog_dir, const TLive_Scan_Hooks &hooks)
{
    if (address.trimmed().isEmpty())
        return -1;
    // The count is clamped to 0..8, e.g. 12 scans 8 ports and a negative count scans none, so
    // found[c] is always inside the array.
    const int n = qBound(0, num_channels, 8);
    const std::array<TVenDevId, 8> found = Scan_Ports(address, 1, n);
    // The catalog's identities are read once for all channels, and again
    // after the user may have added files to it.
    TCatalog_Identities catalog;
    int FirstIndex = -1;
    for (int c = 0; c < n; ++c) {
        const TVenDevId &id = found[size_t(c)];
        if (!Device_Found(id)) {
            hooks.Plain_Item(c);
            continue;
        }
        // The catalog is read only when some port has a device, so a scan that finds nothing reads
        // no files.
        if (!catalog.Is_Read())
            catalog.Read(catalog_dir);
        const QString file = catalog.Find(id.VendorID, id.DeviceID);
        if (!file.isEmpty()) {
            hooks.Open_File(file, c, FirstIndex);
            continue;
        }
        // On No the channel is left as it is: neither Plain_Item nor a catalog file.
        if (!hooks.Ask(Format_Lang(Live_Text::Unknown_Device, {c + 1, id.VendorID, id.DeviceID})))
            continue;
        if (!hooks.Open_From_Catalog(c, FirstIndex))
            hooks.Plain_Item(c);
        // Dropped after the user's choice, which may have added files to the catalog, so the next
        // found device reads it anew.
        catalog.Clear();
    }
    QThread::msleep(50);
    return FirstIndex;
}

bool Check_Vendor_Product(const QString &address, int channel, const TIODD *a)
{
    // Without an address there is nothing to scan and the IODD is accepted.
    if (address.trimmed().isEmpty())
        return true;
    const std::array<TVenDevId, 8> found = Scan_Ports(address, channel, 1);
    bool result = true;
    // A channel outside 1..8 or a port without device also keeps true; only a found device can
    // make the result false.
    if (channel >= 1 && channel <= 8 && Device_Found(found[size_t(channel - 1)])) {
        const TVenDevId &id = found[size_t(channel - 1)];
        result = false;
        if (a) {
            // Ids that are not numbers become -1, which Device_Found excludes from scanned ids, so
            // such an IODD never matches.
            const int v = Str_To_Int_Def(a->ProfileBody.DeviceIdentity.VendorId, -1);
            const int d = Str_To_Int_Def(a->ProfileBody.DeviceIdentity.DeviceId, -1);
            result = v == id.VendorID && d == id.DeviceID;
        }
    }
    QThread::msleep(50);
    return result;
}
