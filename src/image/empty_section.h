#pragma once
// A section whose tables have a fixed size and are empty: it encodes as that
// many zero bytes. The protocol sections start from it until their tables
// are filled from their files.
#include "image/section.h"

#include <algorithm>

class TEmpty_Table_Section : public TImageSection {
public:
    explicit TEmpty_Table_Section(quint32 size) : size_(size) {}
    void Clear() override {}
    void Read() override {}
    void Set_Base(quint32 Base) override { base_ = Base; }
    quint32 Base() const { return base_; }
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        if (quint64(Offset) + size_ > quint64(Max) + 1 || quint64(Offset) + size_ > quint64(Buffer.size()))
            throw Image_Build_Error(QStringLiteral("A table section does not fit into its bank."));
        std::fill(Buffer.begin() + Offset, Buffer.begin() + Offset + size_, '\0');
        return Offset + size_;
    }
    quint32 Size() const { return size_; }

protected:
    quint32 base_ = 0;

private:
    quint32 size_;
};
