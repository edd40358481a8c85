#include "image/iolink_image_section.h"

// Placeholder until the IO-Link channel tables are linked in: an empty
// section of no bytes.
void TIOLink_Image_Section::Clear() {}

bool TIOLink_Image_Section::Read(QString *error)
{
    if (error)
        error->clear();
    return true;
}

quint32 TIOLink_Image_Section::Save(quint32 offset, QByteArray &, quint32)
{
    return offset;
}

void Image_Process_Image_Size(quint32 &SizeIn, quint32 &SizeOut)
{
    SizeIn = 0;
    SizeOut = 0;
}
