#pragma once
// Parameter-list entries of the live-data tests: a TMenuSetVar with its own
// variable and simple type, as the IODD model would give them.
#include "iolink/iodd_model.h"

#include <memory>
#include <vector>

struct TTest_Entry {
    TVariable var;
    TSimpleDataType sdt;
    TMenuSetVar e;

    // `bits` is the bit length of integer types and the field length in bits
    // (FixedLength) of string types.
    TTest_Entry(int index, int type, int bits, const QString &sub = QString())
    {
        var.Index = index;
        sdt.ActualSimpleDataType = TActualSimpleDataType(type);
        if (type == asdtStringT || type == asdtOctetStringT)
            sdt.FixedLength = bits;
        else
            sdt.BitLength = bits;
        sdt.Encodig = QStringLiteral("UTF-8");
        e.VariableID = QStringLiteral("V_%1").arg(index);
        e.SubIndex = sub;
        e.RealVar = &var;
        e.SDT = &sdt;
    }
    TTest_Entry(const TTest_Entry &) = delete;
    TTest_Entry &operator=(const TTest_Entry &) = delete;

    // An item of a record read and written whole.
    TTest_Entry &record(int bytes, int bit_offset)
    {
        e.SubIndexAccessSup = false;
        e.SubIndexAccessSupLen = bytes;
        e.SubIndexAccSupBitOffset = bit_offset;
        return *this;
    }
    TTest_Entry &write(const QVariant &v)
    {
        e.WriteVar = true;
        e.WriteValue = v;
        return *this;
    }
};

using TTest_Entries = std::vector<std::unique_ptr<TTest_Entry>>;

inline std::vector<TMenuSetVar *> Entry_List(const TTest_Entries &entries)
{
    std::vector<TMenuSetVar *> out;
    for (const auto &t : entries)
        out.push_back(&t->e);
    return out;
}
