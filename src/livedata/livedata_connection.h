#pragma once
// What the live-data connection dialog does without widgets: the converter's
// address proposed from the configuration, the address check, and the
// connection check (ping, configuration status, four or eight ports).
#include <QString>

#include <array>
#include <functional>

using TOctets = std::array<QString, 4>;

// The address the dialog proposes from ParGen.xml in an IO-Link master
// edition, by the fieldbus protocol: PROFINET, EtherNet/IP, Modbus TCP slave
// or (EtherCAT slave) the Ethernet port. A missing octet element gives that
// octet of 192.168.2.205. False, with `octets` untouched, when the file is
// missing or not well-formed, the edition is another one or the protocol is
// none of the four.
bool Propose_LiveData_Address(const QString &pargen_file, int device_type, TOctets &octets);

// The address of four octet texts when Check_IP_Address accepts it, rebuilt
// from the octet numbers ("010" is ten, never octal); empty otherwise.
QString LiveData_Address(const TOctets &octets);

// Port count from the reply to the configuration status: the eight hex digits
// after "CONFIGURATION=" (from the 14th character when the marker is absent)
// against the PROFINET identifiers of the master models: 8 for models 0, 1,
// 4, 5; 4 for models 2, 3, 6, 7; 0 for any other code or an empty reply.
int Configuration_Channels(const QString &ReadConfStr);

// Wait for the status reply: at most 51 sleeps of 50 ms.
inline constexpr int Status_Wait_Rounds = 51;
inline constexpr int Status_Wait_Ms = 50;

// Asks the converter at `address` for its configuration code with a
// live-data worker (task 0, stored in IOLinkLiveDataThread), waiting at most
// 51 x 50 ms. Returns the port count (8 or 4), or 0 when no reply came or the
// code is none of the master models'.
int Query_LiveData_Channels(const QString &address);

// Pings `address` (two replies within 5000 ms; `pump` runs between echoes),
// then Query_LiveData_Channels; 0 when the ping fails.
int Check_LiveData_Connection(const QString &address, const std::function<void()> &pump = {});
