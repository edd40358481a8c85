#pragma once
// The IO-Link section of the configuration image: IOLink_SetAccess.xml turned
// into the table the converter's firmware reads (one 56-byte header per
// configured port, then per port its parameter, process-data and event
// entries, then the string data), with absolute device addresses.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>

#include "image/section.h"

class TIOLink_SetAccess_File;

// Port header, 56 bytes on the wire.
struct TIO_Link_Port {
    quint8 bit_rate = 0;
    quint8 num_param = 0;
    quint8 num_pd_in = 0;
    quint8 num_pd_out = 0;
    quint8 pin2_in_type = 0;
    quint8 max_current = 0;
    quint16 timeout = 0;
    quint32 min_cycle_time = 0;
    quint32 param_address = 0;
    quint32 pd_in_address = 0;
    quint32 pd_out_address = 0;
    qint32 port_number = 0;
    quint8 flags = 0;
    quint8 pin4_mode = 0;
    quint16 pin2_position = 0;
    quint16 pin4_position = 0;
    quint16 pin2_bit = 0;
    quint16 pin4_bit = 0;
    quint8 pin2_invert = 0;
    quint8 pin4_invert = 0;
    quint32 num_events = 0;
    quint32 events_address = 0;
};

// One device parameter, 36 bytes on the wire.
struct TIO_Link_Parameter {
    quint16 index = 0;
    quint8 subindex = 0;
    quint8 options = 0;
    quint32 value = 0;
    quint16 position_read = 0;
    quint8 bit_address_read = 0;
    quint8 bit_address_write = 0;
    quint16 position_write = 0;
    quint16 bit_length = 0;
    quint32 time = 0;
    quint32 counter = 0;
    quint32 total_bit_length = 0;
    quint8 subindexAccessSupported = 0;
    quint8 spare = 0;
    quint16 readtime = 0;
    quint32 bit_offset = 0;
};

// String data of a parameter (memory only).
struct TIO_Link_Param_Str {
    int IsStr = 0; // 0 plain value, 1 string, 2 octet string
    QString ValueStr;
    QByteArray ValueOctStr;
};

// One process-data item, 24 bytes on the wire.
struct TIO_Link_Process_Data {
    float gradient = 0;
    quint16 unit_code = 0;
    quint16 options = 0;
    quint32 BitOffset = 0;
    quint32 offset = 0;
    quint32 bit_length = 0;
    quint16 Position = 0;
    quint16 Bit = 0;
};

// One event to watch, 12 bytes on the wire.
struct TIO_Link_Event {
    quint32 time = 0;
    quint16 code = 0;
    quint16 position = 0;
    quint8 bit_address = 0;
};

struct TIO_Link_List_Param_ProcessData {
    QVector<TIO_Link_Parameter> List_Param;
    QVector<TIO_Link_Param_Str> List_Param_Str;
    QVector<TIO_Link_Process_Data> List_ProDataIn;
    QVector<TIO_Link_Process_Data> List_ProDataOut;
    QVector<TIO_Link_Event> List_Events;
};

constexpr int IOLink_Max_Ports = 8;
constexpr quint32 IOLink_Port_Header_Size = 56;
constexpr quint32 IOLink_Parameter_Size = 36;
constexpr quint32 IOLink_Process_Data_Size = 24;
constexpr quint32 IOLink_Event_Size = 12;

extern std::array<TIO_Link_Port, IOLink_Max_Ports> IOLink_Ports;
extern std::array<TIO_Link_List_Param_ProcessData, IOLink_Max_Ports> IOLink_Lists;

// "IO-Link" 0, "DIn" 1, "DOut" 2, any other text -1 (exact comparison).
int Get_IOLink_Pin4Mode(const QString &text);

// Empties the port headers and lists.
void Clear_IOLink_Channels();

// Reads IOLink_SetAccess_File into `file`; false when there is no file.
// Throws Image_Build_Error when it cannot be read or is not well-formed XML.
bool IOLink_Load_SetAccess(TIOLink_SetAccess_File &file);

// Reads IOLink_SetAccess_File into the tables (expects them cleared). Throws
// Image_Build_Error when the file is not well-formed XML, when a number does
// not fit its field of the section, or when a port has more parameters or
// process-data items of one kind than the section's 8-bit counts hold.
void Read_IOLink_SetAccess();

// The reading of Read_IOLink_SetAccess from a document into given tables
// (expected cleared); with physical_layer the IODD copies of the IO-Link
// ports are decoded for their bit rate and cycle time.
void IOLink_Read_Tables(const TIOLink_SetAccess_File &file, std::array<TIO_Link_Port, IOLink_Max_Ports> &ports,
                        std::array<TIO_Link_List_Param_ProcessData, IOLink_Max_Ports> &lists, bool physical_layer);

// The message of the first thing in the file the section refuses (the IODD
// copies not decoded), or empty when it takes the file: what a description
// file written from the same configuration must refuse too.
QString IOLink_Section_Refusal(const TIOLink_SetAccess_File &file);

// Encodes the section at Offset of Buffer (device address Base), sets
// IOLink_Port_Count of Parameters and returns the next offset. Throws
// Image_Build_Error, writing nothing, when the section would pass Max.
quint32 Save_IOLink_Channels(quint32 Base, quint32 Offset, QByteArray &Buffer, quint32 Max);

// Size in bytes the section takes with the tables as they are.
quint32 IOLink_Section_Size();

// Bit rate (1..3, 0 unknown) and minimum cycle time of an IODD file's
// physical layer; both 0 when the file does not decode. Throws
// Image_Build_Error when the file is not well-formed XML.
void IOLink_Read_Physical_Layer(const QString &iodd_path, quint8 &bit_rate, quint32 &min_cycle_time);

// The section on the image's section interface.
class TIOLink_Section : public TImageSection {
public:
    void Clear() override { Clear_IOLink_Channels(); }
    void Read() override { Read_IOLink_SetAccess(); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_IOLink_Channels(base_, Offset, Buffer, Max);
    }

private:
    quint32 base_ = 0;
};
