#pragma once
// A section whose tables have a fixed size and are empty: it encodes as that
// many zero bytes. The protocol sections start from it until their tables
// are filled from their files.
#include "image/section.h"

#include <algorithm>

class TEmpty_Table_Section : public TImage_Section {
public:
    explicit TEmpty_Table_Section(quint32 size) : size_(size) {}
    void Clear() override {}
    bool Read(QString *error) override
    {
        if (error)
            error->clear();
        return true;
    }
    quint32 Save(quint32 offset, QByteArray &buffer, quint32 max) override
    {
        if (quint64(offset) + size_ > quint64(max) + 1 || quint64(offset) + size_ > quint64(buffer.size()))
            return Section_Overflow;
        std::fill(buffer.begin() + offset, buffer.begin() + offset + size_, '\0');
        return offset + size_;
    }
    quint32 Size() const { return size_; }

private:
    quint32 size_;
};
