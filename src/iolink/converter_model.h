#pragma once
// The converter model the IO-Link channel editor works with, derived from
// ParGen.xml: the number of IO-Link ports, how many are class A and class B,
// and, for the IO-Link master family, its model index and protocols.
#include <QString>
#include <QStringList>

struct TConverterModel {
    int Num_Channels = 8;
    int NChannelsA = 8;
    int NChannelsB = 0;
    int IndexDeviceCiabatta = 0;   // master family model index 0..7
    int Protocol = 0;              // master family fieldbus code (1 PROFINET .. 4 EtherCAT)
    int IIoT_Protocol = 0;         // master family IIoT code (1 MQTT .. 3 OPC UA server)
};

// Model variants an edition below 10000 recognises (hardware model code +
// port-variant suffix; edition 3 adds "QZ41PLX-4-M"); empty from 10000 on.
QStringList IOLink_Get_Device_List(int device_type);

// Ports of the variant `name` when it is hardware model code `code` followed
// by one of the port-variant suffixes (exact comparison); 0 otherwise.
int IOLink_Variant_Port_Count(const QString &code, const QString &name);

// Class A and class B ports of the variant at `position` of the edition's list.
bool IOLink_Variant_Ports(int device_type, int position, int &nA, int &nB);

// Reads the model from `pargen_file` for `device_type`. Never fails: a
// missing file, element or unknown variant gives 8 class A ports.
TConverterModel Get_ParGen_SelectDevice(const QString &pargen_file, int device_type);
// The same with ParGen_File and Device_Type.
TConverterModel Get_ParGen_SelectDevice();

// Port class rule: port `i` (from 0) is class B when the edition is below
// 10000 and i < NChannelsB; class A otherwise.
bool IOLink_Port_Is_TypeA(int device_type, int i, int NChannelsB);

// Byte limits of the exchange areas the checks allow: 1438 each, and for the
// master family with EtherNet/IP the EtherNetIP_NB_Input / _Output values of
// ParGen.xml (496 when missing or not a number).
void IOLink_Protocol_Max_Bytes(const QString &pargen_file, int device_type, int &max_in, int &max_out);
