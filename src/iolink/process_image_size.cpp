/*
 * Finds the number of IO-Link ports of the converter and sizes the input and output images from
 * the process-data items stored per port in the set-access file. A port counts only when it is set
 * to IO-Link, names an IODD whose copy path resolves, and has process data. Each image is the
 * largest extent over those ports, not the sum.
 */
#include "iolink/process_image_size.h"

#include <QFileInfo>

#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "iolink/converter_model.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_setaccess_file.h"
#include "params/pargen_document.h"

int Get_IOLink_Num_Channels()
{
    if (Is_41X_Group(Device_Type))
        return 8;
    ParGen_Reader pargen;
    if (ParGen_File.isEmpty() || !QFileInfo(ParGen_File).isFile() || !pargen.Load(ParGen_File))
        return 8;
    const std::optional<QString> variant = pargen.IOLink_Select_Device();
    if (!variant)
        return 8;
    const int ports = IOLink_Variant_Port_Count(Get_HW_Model_Code(), *variant);
    return ports > 0 ? ports : 8;
}

namespace {

using namespace IOLink_File;

quint32 Extent(const QVector<TIOLink_File_PD_Record> &list)
{
    quint32 size = 0;
    for (const TIOLink_File_PD_Record &r : list) {
        const qint64 pos = r.Int(PD_Attr::Position, 0, 0);
        const qint64 len = r.Int(PD_Attr::BitLength, 0, 0);
        // The extent is the item's start byte plus its whole bytes. For example, an item at byte 6
        // with 12 bits ends at 6 + 2 = 8. An empty list gives 0.
        const qint64 end = pos + (len + 7) / 8;
        if (end > qint64(size))
            size = quint32(end);
    }
    return size;
}

} // namespace

void Get_IOLink_Process_Image_Size(int NumChannels, quint32 &SizeIn, quint32 &SizeOut)
{
    SizeIn = 0;
    SizeOut = 0;
    TIOLink_SetAccess_File file;
    if (!IOLink_Load_SetAccess(file))
        return;
    for (int i = 0; i < file.Ports.size() && i < NumChannels; ++i) {
        const TIOLink_File_Port &ch = file.Ports[i];
        if (!ch.Has_Settings || !ch.Settings.Is(Port_Attr::Pin4Mode, "IO-Link"))
            continue;
        if (IODD_Copy_Path(ch.Settings.Text(Port_Attr::FileName)).isEmpty() || !ch.Has_Process_Data)
            continue;
        // Each image takes the largest extent found over the counted ports.
        SizeIn = qMax(SizeIn, Extent(ch.PD_In));
        SizeOut = qMax(SizeOut, Extent(ch.PD_Out));
    }
}
