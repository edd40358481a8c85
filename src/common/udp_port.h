#pragma once
// The UDP sockets of the converter searches and of the live data: the
// system's own, without a network library.
#include <QtGlobal>

// A UDP socket bound to `port` (0: any free one) on every local IPv4
// address, non-blocking and closed on exec. The port is never shared (no
// SO_REUSEADDR): a port another program holds fails. -1 with errno set when
// the socket cannot be opened.
int Open_UDP_Port(quint16 port);
