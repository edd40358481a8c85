#pragma once
// Image section of the EtherCAT slave: the configuration block
// (EtherCAT_Slave_Config), 256 slave-to-master and 256 master-to-slave
// variable entries, the group block, the names of variables and groups as
// UTF-8 texts and the init values of the slave-to-master variables.
//
// Layout from the section's first byte (device address = base + offset,
// little-endian):
//       0     40  configuration block
//      40   8192  slave-to-master entries, 32 bytes each
//    8232   8192  master-to-slave entries
//   16424     64  group_In_Add (16 x u32)
//   16488     64  group_Out_Add (16 x u32)
//   16552      4  Num_In, Num_Out, Spare (2)
//   16556      1  0: the text every empty name points to
//   16557    ...  names (variables slave to master, master to slave, then
//                 the groups), then the init values
// "In" means slave to master, "Out" master to slave.
#include "image/section.h"
#include "rules_iiot/ethercat_files.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

constexpr int EtherCAT_Max_Variables = EtherCAT_Table_Rows; // per direction
constexpr int EtherCAT_Max_Groups = EtherCAT_Group_Rows;    // per direction
constexpr quint32 EtherCAT_Config_Size = 40;
constexpr quint32 EtherCAT_Entry_Size = 32;
constexpr quint32 EtherCAT_pd_In_Offset = 40;
constexpr quint32 EtherCAT_pd_Out_Offset = 8232;
constexpr quint32 EtherCAT_Group_Offset = 16424;
constexpr quint32 EtherCAT_Empty_Name_Offset = 16556;
constexpr quint32 EtherCAT_Fixed_Size = 16557; // the section without texts

// Data type codes of the variables.
enum TEtherCAT_DataType : quint8 {
    EC_Unset = 0,
    EC_Bool = 1,
    EC_Int8 = 2,
    EC_Int16 = 3,
    EC_Int32 = 4,
    EC_UInt8 = 5,
    EC_UInt16 = 6,
    EC_UInt32 = 7,
    EC_Float32 = 8,
    EC_String = 9,
    EC_Array = 10,
};

// One variable; the fields up to name_add without `name` and `init_value`
// are its 32-byte entry.
struct TEtherCAT_pd {
    quint8 Data_Type = 0;
    quint8 length = 0;
    quint8 access = 0; // 1 slave to master, 0 master to slave
    quint8 bit_address = 0;
    quint32 position = 0;
    quint32 subindex = 0;
    quint32 entry_index = 0;
    quint32 group_index = 0xFFFFFFFFu;
    quint32 init_value_Add = 0; // 0: no init value
    std::array<quint8, 256> init_value{};
    QString name;
    quint32 name_length = 0; // UTF-8 bytes without the NUL
    quint32 name_add = 0;
};

using TEtherCAT_pd_Table = std::array<TEtherCAT_pd, EtherCAT_Max_Variables>;
extern TEtherCAT_pd_Table EtherCAT_S2M;
extern TEtherCAT_pd_Table EtherCAT_M2S;

struct TEtherCAT_Group {
    std::array<quint32, EtherCAT_Max_Groups> group_In_Add{};
    std::array<quint32, EtherCAT_Max_Groups> group_Out_Add{};
    std::array<QString, EtherCAT_Max_Groups> group_In_Str;
    std::array<QString, EtherCAT_Max_Groups> group_Out_Str;
    quint8 Num_In = 0;
    quint8 Num_Out = 0;
    std::array<quint8, 2> Spare{};
};

extern TEtherCAT_Group EtherCAT_Groups;

// Empties both variable tables (group_index 0xFFFFFFFF) and the groups.
// The section's Clear runs it with Clear_EtherCAT.
void Clear_EtherCAT_Tables();

// Data type code of a Type text (compared exactly) and its size in bytes,
// the Length rule's fixed size (0 for "String", "Array" and unknown texts,
// whose size is their Length).
quint8 Get_EtherCAT_DataType(const QString &TypeText, int &Size);

// Sets the init value of entry Index of a direction's table from Text and
// reserves its bytes from Address; returns the next free address. Data_Type
// and length of the entry must be set. An empty Text, or an entry of an
// unknown type, has no init value (init_value_Add 0) and reserves nothing.
quint32 Get_EtherCAT_InitValue(const QString &Text, int Index, quint32 Address, bool SlaveToMaster);

// Group index of the variable with 0-based number N among the enabled
// variables of its direction; -1 when it belongs to no group. Uses the
// group counts the last Read_EtherCAT_Slave took from the group file.
int Find_Group_Index(int N, bool SlaveToMaster);

// What the section takes from EtherCAT_Slave_File and EtherCAT_Slave_Group_File
// of the open configuration: the image's views of their documents
// (EtherCAT_Enabled_Variables, EtherCAT_Image_Groups), with their checks.
// Missing files give nothing. False with the message naming the file when a
// file cannot be read or is not well-formed, or when a check refuses it.
bool EtherCAT_Read_Files(TEtherCAT_Variables &vars, QVector<TGroup> &in_groups, QVector<TGroup> &out_groups,
                         QString *error);

// Reads the two files (EtherCAT_Read_Files) into the tables and fills
// group_add, num_pd_In, num_pd_Out, pd_In_Add and pd_Out_Add; every stored
// address is Base plus the offset in the section. Throws Image_Build_Error
// with EtherCAT_Read_Files' message when it refuses.
void Read_EtherCAT_Slave(quint32 Base);

// Bytes the section takes for these variables and groups.
quint64 EtherCAT_Section_Size(const TEtherCAT_Variables &vars, const QVector<TGroup> &in_groups,
                              const QVector<TGroup> &out_groups);

// Bytes the section takes with the tables as they are.
quint64 EtherCAT_Section_Size();

// Encodes the section at Buffer[Offset] (the device address given to
// Read_EtherCAT_Slave) and returns the offset after its last byte. The buffer
// grows when it is shorter. Throws Image_Build_Error, writing nothing, when
// the section would pass Max (the last position it may take).
quint32 Save_EtherCAT(quint32 Offset, QByteArray &Buffer, quint32 Max);

// The section on the image's section interface.
class TEtherCAT_Section : public TImageSection {
public:
    void Clear() override; // Clear_EtherCAT and the tables
    void Read() override { Read_EtherCAT_Slave(base_); }
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        return Save_EtherCAT(Offset, Buffer, Max);
    }

private:
    quint32 base_ = 0;
};
