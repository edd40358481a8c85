#pragma once
// The interface every table section of the configuration image follows, so
// that the image builders drive them uniformly:
//   Clear  - empties the section's tables in memory;
//   Read   - loads the section's file of the open configuration, fills the
//            tables and enters the section's counts into Parameters (a missing
//            file leaves the tables empty and the counts 0);
//   Set_Base - the device address of the section's first byte, as the builder
//            stores it;
//   Save   - encodes the whole section little-endian into Buffer from Offset
//            (the byte at Offset has the device address Base) and returns the
//            next free offset. Max is the last position of Buffer the section
//            may take.
// A file that cannot be read, or a section that does not fit before Max,
// ends the build with Image_Build_Error; nothing is written in that case.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <stdexcept>

class Image_Build_Error : public std::runtime_error {
public:
    explicit Image_Build_Error(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

class TImageSection {
public:
    virtual ~TImageSection() = default;
    virtual void Clear() = 0;
    virtual void Read() = 0;
    virtual void Set_Base(quint32 Base) = 0;
    virtual quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) = 0;
};
