#pragma once
// The rule files of the protocol editions, each run through every reader of
// its own: the document's load, the editor's view and check (the tables as
// the editor's grids hold them) and the file the editor writes back, the
// image builder of the edition (the section's read and encoding into the
// bank buffers), and the description file made from it (EDE, EDS, MIB, ESI).
//
// A file that serves several tables or editions starts with one byte that
// chooses them (the rest is the file):
//   modbus_master   bit 0: the TCP master (else RTU); bit 1: working mode 1
//                   for the editor; bit 2: the topic column shown
//   bacnet_objects  bit 0: 32-character descriptions
//   can_frames      bit 0: the transmit frames (else receive)
//   canopen         value % 3: PDO, SDO client, SDO server
//   pgn_frames      value % 4: J1939 receive, J1939 transmit, NMEA 2000
//                   receive, NMEA 2000 transmit; bit 2: peer to peer
//   mqtt_set_topic  bit 0: the IO-Link master (else the MQTT converter)
//   ethercat_slave, ethercat_group
//                   bit 0: the IO-Link master (else the EtherCAT converter)
// The others (bacnet_bdt, snmp_trap, nmea0183_set_access, opcua_client,
// opcua_server) take the whole input as the file.
#include <QByteArray>
#include <QString>
#include <QStringList>

QStringList Rule_File_Targets();

// Runs one input; false for a target that is none of these. Needs the
// scratch program folder of Fuzz_Run (Exe_Path, Projects_Path).
bool Rule_File_Run(const QString &target, const QByteArray &data);
