#pragma once
// Names of the EtherCAT slave's configuration files, shared by their writers
// (the variable and group editors) and their readers (the image section, the
// ESI file and the editors themselves).
//
// EtherCAT_Slave.xml:
//   <EtherCAT_Slave>
//     <EtherCAT_Slave_Variables>
//       <EtherCAT_Slave_To_Master> <row Enable Type Length Name InitValue
//                                       Position BitStart Group Mnemonic/> ...
//       <EtherCAT_Master_To_Slave> <row Enable Type Length Name
//                                       Position BitStart Group Mnemonic/> ...
//   <!--SW_VERSION = 1.006-->
// EtherCAT_Slave_Group.xml (the root's name is historical; readers take the
// document's root whatever its name):
//   <PROFINET_Master_to_Modbus_TCP_Master>
//     <Slave_to_Master> <row Group_Name Num_Variables Mnemonic/> ...
//     <Master_to_Slave> <row Group_Name Num_Variables Mnemonic/> ...
//   <!--SW_VERSION = 1.006-->

namespace ECF {

// EtherCAT_Slave.xml
inline constexpr char Slave_Root[] = "EtherCAT_Slave";
inline constexpr char Slave_Version[] = "1.006";
inline constexpr char Variables[] = "EtherCAT_Slave_Variables";
inline constexpr char Slave_To_Master[] = "EtherCAT_Slave_To_Master";
inline constexpr char Master_To_Slave[] = "EtherCAT_Master_To_Slave";
inline constexpr char Row[] = "row";
inline constexpr char Enable[] = "Enable";
inline constexpr char Type[] = "Type";
inline constexpr char Length[] = "Length";
inline constexpr char Name[] = "Name";
inline constexpr char InitValue[] = "InitValue";
inline constexpr char Position[] = "Position";
inline constexpr char BitStart[] = "BitStart";
inline constexpr char Group[] = "Group";
inline constexpr char Mnemonic[] = "Mnemonic";

// EtherCAT_Slave_Group.xml
inline constexpr char Group_Root[] = "PROFINET_Master_to_Modbus_TCP_Master";
inline constexpr char Group_Version[] = "1.006";
inline constexpr char Group_Slave_To_Master[] = "Slave_to_Master";
inline constexpr char Group_Master_To_Slave[] = "Master_to_Slave";
inline constexpr char Group_Name[] = "Group_Name";
inline constexpr char Num_Variables[] = "Num_Variables";

} // namespace ECF
