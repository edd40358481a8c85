#pragma once
// The interface every table section of the configuration image follows, so
// that the image builders can drive them all alike:
//   Clear    empties the section's tables in memory;
//   Read     loads the section's file of the open configuration and enters
//            its counts (for some sections its own base addresses) into the
//            parameter record; a missing file leaves the tables empty;
//   Set_Base takes the device address of the section's first byte;
//   Save     encodes the whole section into a bank buffer from Offset on and
//            returns the next free offset.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Result of Save for a section that would pass Max: nothing was written.
constexpr quint32 Section_Overflow = 0xFFFFFFFFu;

class TImage_Section {
public:
    virtual ~TImage_Section() = default;
    virtual void Clear() = 0;
    // False (with a reason) when the file exists but cannot be read, for
    // example when it is not well-formed XML.
    virtual bool Read(QString *error) = 0;
    virtual void Set_Base(quint32 base) { base_ = base; }
    quint32 Base() const { return base_; }
    // Max is the last position of Buffer the section may take.
    virtual quint32 Save(quint32 offset, QByteArray &buffer, quint32 max) = 0;

protected:
    quint32 base_ = 0;
};
