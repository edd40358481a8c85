#pragma once
// Image section of the converter's OPC UA server: the port, one 16-byte
// entry per enabled variable of OPC_UA_Server.xml, the NTP setting and the
// variables' names.
//
// Layout from the section's first byte (device address = base + offset,
// little-endian):
//        0   2  Port
//        2   2  Num_Var (N)
//        4   4  Add_Num_Var = base + 16
//        8   4  Add_NTP
//       12   4  NTP_Time
//       16  16N entries: VarType u32, Position u16, Length u16, BitStart u16,
//               Options u16, Add_Name u32
//   16+16N   1  0: the text every empty text points to
//   17+16N ...  NTP (when not empty), then every non-empty name, each one
//               byte per character (the low 8 bits) and a NUL
#include "image/section.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

constexpr quint32 OPC_UA_Server_Header_Size = 16;
constexpr quint32 OPC_UA_Server_Entry_Size = 16;

// Data type code of a Type text, compared exactly; other texts give 0.
quint32 Get_OPC_UA_Server_Type(const QString &TypeName);

// Reads OPC_UA_Server_File of the open configuration into
// OPC_UA_Server_Config (the image's view of its document,
// OPC_UA_Server_Image_Variables: the rows whose Enable is "Y", with the
// image's defaults) and sets every address from Base. A missing file leaves
// no variables. Throws Image_Build_Error naming the file when it cannot be
// read, is not well-formed, lacks OPC_UA_Server or OPC_UA_Server_Variables,
// or holds a number its entry's field cannot hold.
void Read_OPC_UA_Server(quint32 Base);

// Bytes the section takes with OPC_UA_Server_Config as it is.
quint64 OPC_UA_Server_Section_Size();

// Encodes the section at Buffer[Offset] and returns the offset after its
// last byte. The buffer grows when it is shorter. Throws Image_Build_Error,
// writing nothing, when the section would pass Max (the last position it may
// take).
quint32 Save_OPC_UA_Server(quint32 Offset, QByteArray &Buffer, quint32 Max);

class TOPC_UA_Server_Section : public TImageSection {
public:
    void Clear() override; // Init_OPC_UA_Server
    void Read() override { Read_OPC_UA_Server(base_); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_OPC_UA_Server(Offset, Buffer, Max);
    }

private:
    quint32 base_ = 0;
};
