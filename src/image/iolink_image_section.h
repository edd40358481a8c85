#pragma once
// The IO-Link section of the image on the section interface, and the
// process image sizing the PROFINET editions store in the record.
#include "image/section.h"

class TIOLink_Image_Section : public TImage_Section {
public:
    void Clear() override;
    bool Read(QString *error) override;
    quint32 Save(quint32 offset, QByteArray &buffer, quint32 max) override;
};

// Input and output process image sizes in bytes of the configuration's
// IO-Link channels (as many as the converter's model variant has ports).
void Image_Process_Image_Size(quint32 &SizeIn, quint32 &SizeOut);
