#pragma once
// Sizes of the cyclic input and output images of the PROFINET side, from the
// process data the IO-Link devices occupy in the exchange memory.
#include <QString>
#include <QtGlobal>

// Number of IO-Link ports of the converter's model variant: 8 on the IO-Link
// master family; otherwise the variant's port count when ParGen.xml names a
// known variant of the edition's model code, else 8.
int Get_IOLink_Num_Channels();

// Input and output image sizes in bytes over the first NumChannels channels
// of IOLink_SetAccess.xml (IO-Link ports whose IODD copy exists). Both 0 when
// the file is missing. Throws Image_Build_Error when it is not well-formed.
void Get_IOLink_Process_Image_Size(int NumChannels, quint32 &SizeIn, quint32 &SizeOut);
