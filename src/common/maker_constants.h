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


// ---- SNMP (MIB) ----


// ---- EtherCAT (ESI) ----


// ---- IO-Link hubs (live data) ----


} // namespace Maker
