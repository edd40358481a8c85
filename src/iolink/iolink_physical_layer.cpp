#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "iolink/iodd_reader.h"
#include "iolink/iolink_image.h"

void IOLink_Read_Physical_Layer(const QString &iodd_path, quint8 &bit_rate, quint32 &min_cycle_time)
{
    bit_rate = 0;
    min_cycle_time = 0;
    TIODD iodd;
    iodd.Set_StandardDef_Path(IOLink_StaDef_Path);
    try {
        iodd.Decode_IODD(iodd_path, false, false);
    } catch (const EIODDError &e) {
        throw Image_Build_Error(LT(5462).arg(e.Message));
    }
    bit_rate = quint8(iodd.PhysicalLayer.Get_BitRate());
    min_cycle_time = quint32(iodd.PhysicalLayer.Get_MinCycleTime());
}
