#include "iolink/process_image_size.h"

#include <QDomDocument>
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

quint32 Extent(const QDomElement &list)
{
    quint32 size = 0;
    for (QDomElement r = list.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        const qint64 pos = Str_To_Int_Def(r.attribute(QStringLiteral("Position")), 0);
        const qint64 len = Str_To_Int_Def(r.attribute(QStringLiteral("BitLength")), 0);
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
    QDomDocument doc;
    const QDomElement channels = Load_IOLink_SetAccess_Channels(doc);
    int i = 0;
    for (QDomElement ch = channels.firstChildElement(); !ch.isNull() && i < NumChannels;
         ch = ch.nextSiblingElement(), ++i) {
        const QDomElement f = ch.firstChildElement(QStringLiteral("IODD_File"));
        if (f.isNull())
            continue;
        if (IODD_Copy_Path(f.attribute(QStringLiteral("FileName"))).isEmpty())
            continue;
        if (f.attribute(QStringLiteral("Pin4Mode")) != QLatin1String("IO-Link"))
            continue;
        const QDomElement pd = ch.firstChildElement(QStringLiteral("ProcessData"));
        if (pd.isNull())
            continue;
        SizeIn = qMax(SizeIn, Extent(pd.firstChildElement(QStringLiteral("ProcessDataIn"))));
        SizeOut = qMax(SizeOut, Extent(pd.firstChildElement(QStringLiteral("ProcessDataOut"))));
    }
}
