#pragma once
// IOLink_SetAccess.xml: the IO-Link channel configuration of a configuration
// folder. The writer produces the file from the port objects; the reader
// takes every stored value back into port objects (the channel editor then
// applies them to the lists it rebuilds from the IODD copies).
#include <QByteArray>
#include <QChar>
#include <QString>
#include <functional>

#include "iolink/channel_iolink.h"

// Text of the "SW_VERSION = ..." comment of the file for an edition.
QString IOLink_SetAccess_Version(int device_type);

// Floating-point text as the file stores it: general format, at most 15
// significant digits, trailing zeros removed, scientific form (1E20, 1.5E-7)
// for more than 15 integer digits or a magnitude below 0.00001; zero is "0".
QString Format_Float_General(double value, QChar decimal_sep);

// Decimal separator of the user's regional settings ("," or ".").
QChar System_Decimal_Separator();

// Number text read independently of the locale: "," and "." both act as the
// decimal separator. False when the text is not a number.
bool Parse_Float_Any_Sep(const QString &text, double &value);

// Text for the name of a value range of port `port` (0-based): the primary
// language text of the id from the port's IODD, or the id itself.
using TRangeNameText = std::function<QString(int port, const QString &id)>;

// The whole file as bytes. `decimal_sep` is used for float range values.
// Empty (with the reason, naming the field) when a value holds a character
// XML cannot hold.
QByteArray Write_IOLink_SetAccess(const TChannels &channels, int device_type,
                                  const TRangeNameText &range_text = {},
                                  QChar decimal_sep = System_Decimal_Separator(), QString *error = nullptr);

// Writes the file atomically (the old file stays whole on failure; an old
// file that cannot be read is kept as IOLink_SetAccess.xml.unreadable first).
bool Save_IOLink_SetAccess(const QString &path, const TChannels &channels, int device_type,
                           const TRangeNameText &range_text = {}, QString *error = nullptr);

// Reads every value the file stores into port objects, one per "Channel"
// child of "IO-Link_Channels" in document order (at most max_ports).
// A file without "IO-Link_Channels" gives no ports. False (with a message)
// when the file is missing or not well-formed.
bool Read_IOLink_SetAccess_Channels(const QString &path, TChannels &channels,
                                    QString *error = nullptr, int max_ports = 8);
bool Parse_IOLink_SetAccess_Channels(const QByteArray &data, TChannels &channels,
                                     QString *error = nullptr, int max_ports = 8);

// Path of a port's IODD copy in the open configuration's IODD folder, or
// empty when the name is empty, not one bare file name, or the copy is
// missing. A copy that is a symbolic link, or lies in an IODD folder that is
// one, counts as missing; `refused` then holds the reason (text 5480).
QString IODD_Copy_Path(const QString &file_name, QString *refused = nullptr);
