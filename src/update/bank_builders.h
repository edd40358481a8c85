#pragma once
// The image builders: one per edition. Each resets the parameter record,
// clears and reads the sections of its edition, encodes them into the banks
// of every processor variant at the edition's device addresses, and places
// the record last into bank 1 of each variant.
#include "image/banks.h"
#include "image/section.h"

#include <QVector>

// The table sections an image can hold.
enum class Section_Kind {
    IOLink,
    ModbusM,         // Modbus RTU master requests
    ModbusTCPM,      // Modbus TCP master requests (same table)
    BACnet_Objects,
    BACnet_BDT,
    CAN,
    CANopen,
    J1939,           // PGN tables read from the J1939 files
    NMEA2000,        // PGN tables read from the NMEA 2000 files
    SNMP,
    MQTT,
    EtherCAT,
    OPC_UA_Client,
    OPC_UA_Server,
};
constexpr int Section_Kind_Count = int(Section_Kind::OPC_UA_Server) + 1;

// The section object the builders drive for a kind. Tests may install their
// own; nullptr restores the built-in one.
TImageSection *Image_Section(Section_Kind kind);
void Set_Image_Section(Section_Kind kind, TImageSection *section);

// Device address of bank n (2..4) of a variant, 0 when the variant has no
// such bank; Web_Files_Address is the address of the web pages image.
quint32 Bank_Device_Address(Bank_Variant v, int bank);
quint32 Web_Files_Address(Bank_Variant v);

// Processor variants built for an edition, main first; empty when the
// edition has no builder.
QVector<Bank_Variant> Edition_Variants(int device_type);

// Name of the edition's builder ("Build_Banks_226"), empty when none.
QString Builder_Name(int device_type);

// Runs the builder of one edition; see Build_Banks.
bool Run_Builder(int device_type, QString *error);

// True when the edition has an image builder.
bool Has_Bank_Builder(int device_type);

// Compiles the open configuration of Device_Type into the bank buffers.
// False when the edition has no builder or a file of the configuration cannot
// be read; `error` then says why (for an edition without a builder it is
// empty: the caller shows its own message). Nothing is written to disk.
bool Build_Banks(QString *error = nullptr);

// Build_Banks then Save_Banks for the update command. Returns 0 when the
// bank files are written and the update dialog may open; otherwise the text
// id of the message to show (no image builder for the edition, the image
// could not be built, a bank file could not be written), with the reason in
// `detail`. Nothing is written when the build fails.
int Build_And_Save_Banks(QString *detail = nullptr);
