#pragma once
// The maker's own values that the description files and the image carry and
// that no configuration holds (vendor ids, names, product codes, addresses).
// They are placeholders of this build, kept in one place.

namespace Maker {

// The maker's built-in web domain, as description files name the vendor
// (never the host override of CONFIGURATOR_MAKER_HOST).
inline constexpr char Web_Domain[] = "www.brivak.example";


// ---- PROFINET (GSDML) ----
// The maker's PROFINET vendor id: "0x" and four hexadecimal digits.
inline constexpr char PROFINET_Vendor_ID[] = "0x0000";
// Vendor name of the GSDML file in every edition but the private label.
inline constexpr const char *PROFINET_Vendor_Name = Web_Domain;


// ---- BACnet (EDE) ----


// ---- CANopen (EDS) ----

// The maker's name after CreatedBy=, ModifiedBy= and VendorName= (ASCII).
inline constexpr char EDS_Maker_Name[] = "Brivak";


// ---- SNMP (MIB) ----

// The MIB module's ORGANIZATION text and the lines of its CONTACT-INFO: the
// postal address (street; post code, town and province), the country and
// the e-mail address.
inline constexpr char MIB_Organization[] = "Brivak";
inline constexpr char MIB_Address_Street[] = "Via Example 1";
inline constexpr char MIB_Address_Town[] = "00000 Example Town (EX)";
inline constexpr char MIB_Country[] = "Example Country";
inline constexpr char MIB_Email[] = "support@brivak.example";
// The private enterprise number of the maker's node under enterprises
// (32473 is the number set aside for documentation until the maker's own).
inline constexpr unsigned MIB_Enterprise_Number = 32473;


// ---- EtherCAT (ESI) ----

// The maker's EtherCAT vendor id, written as eight hexadecimal digits.
inline constexpr unsigned EtherCAT_Vendor_Id = 0x00000B71;
// Vendor names: the maker's, and the private-label firm's (edition 11000).
inline constexpr char EtherCAT_Vendor_Name[] = "Brivak";
inline constexpr char EtherCAT_Private_Label_Vendor_Name[] = "Kelmor";
// Product codes, eight hexadecimal digits each: the EtherCAT converter and
// every edition outside the IO-Link master family; the family's 4-port E
// models; the family's other models.
inline constexpr char EtherCAT_Product_Code_Converter[] = "00000019";
inline constexpr char EtherCAT_Product_Code_Master_4E[] = "00041004";
inline constexpr char EtherCAT_Product_Code_Master[] = "00041008";
// 16 x 14 logos (ImageData16x14): a bitmap file of 345 bytes as 690
// hexadecimal digits; the vendor's and the device group's.
inline constexpr char EtherCAT_Vendor_Logo[] =
    "424D59010000000000007600000028000000100000000E000000010004000000000070000000130B"
    "0000130B000010000000000000008C460000FFFFFF00000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000001111"
    "11111111111110000000000000011000000000000001101111111000000110110000110000011011"
    "00000110000110110000011000011011000011000001101111111000000110110000110000011011"
    "00001100000110111111100000011000000000000001111111111111111100000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000";
inline constexpr char EtherCAT_Group_Logo[] =
    "424D59010000000000007600000028000000100000000E000000010004000000000070000000130B"
    "0000130B000010000000000000003C780000FFFFFF00000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000001111111111111100100000000000010010111100111101001010010010010100101"
    "11100111101001000000000000100100000000000010010111100111101001010010010010100101"
    "11100111101001000000000000100111111111111110000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000";


// ---- IO-Link hubs (live data) ----

// The IO-Link vendor id of the maker and the device ids of its two I/O hub
// models: a device with these ids gets the hub firmware page of the live
// view. Placeholders (vendor id 0 is reserved, so no real device matches);
// CONFIGURATOR_HUB_VENDOR_ID and CONFIGURATOR_HUB_DEVICE_IDS replace them.
inline constexpr int Hub_Vendor_Id = 0;
inline constexpr int Hub_Device_Id_1 = 0xFFFFF0;
inline constexpr int Hub_Device_Id_2 = 0xFFFFF1;


} // namespace Maker
