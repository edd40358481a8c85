#include "iolink/converter_model.h"

#include <QDomDocument>
#include <QFileInfo>

#include "common/code_tables.h"
#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

namespace {

struct Variant {
    const char *suffix;
    int a, b;
};

const Variant Long_List[] = {
    {"-A1-4A", 4, 0},    {"-A1-2A", 2, 0},    {"-A1-2A-2B", 2, 2}, {"-A1-2B", 0, 2},
    {"-A1-4B", 0, 4},    {"-A1-4A-4B", 4, 4}, {"-A1-8A", 8, 0},    {"-A1-6A", 6, 0},
    {"-A1-2A-4B", 2, 4}, {"-A1-4A-2B", 4, 2},
};

const Variant Short_List[] = {
    {"-A1-4A", 4, 0}, {"-A1-2A", 2, 0},    {"-A1-2A-2B", 2, 2}, {"-A1-2B", 0, 2},
    {"-A1-4B", 0, 4}, {"-A1-2A-4B", 2, 4}, {"-A1-6A", 6, 0},
};

bool Has_Long_List(int device_type)
{
    switch (device_type) {
    case 2: case 3: case 5: case 11: case 13: case 16: case 18:
        return true;
    default:
        return false;
    }
}

const char *const Eight_Port_Models[] = {"QB41X8MK",   "QB41X8MB",   "QB41X8EK",   "QB41X8EB",
                                         "VTQ-8M-31K", "VTQ-8M-52S", "VTQ-8E-31K", "VTQ-8E-52S"};

} // namespace

int IOLink_Variant_Port_Count(const QString &code, const QString &name)
{
    for (const auto &v : Long_List)
        if (name == code + QLatin1String(v.suffix))
            return v.a + v.b;
    return 0;
}

QStringList IOLink_Get_Device_List(int device_type)
{
    QStringList list;
    if (device_type >= 10000)
        return list;
    const QString code = Get_HW_Model_Code_Of(device_type);
    if (Has_Long_List(device_type)) {
        for (const auto &v : Long_List)
            list << code + QLatin1String(v.suffix);
        if (device_type == 3)
            list << QStringLiteral("QZ41PLX-4-M");
    } else {
        for (const auto &v : Short_List)
            list << code + QLatin1String(v.suffix);
    }
    return list;
}

bool IOLink_Variant_Ports(int device_type, int position, int &nA, int &nB)
{
    if (device_type >= 10000 || position < 0)
        return false;
    if (Has_Long_List(device_type)) {
        if (position < int(std::size(Long_List))) {
            nA = Long_List[position].a;
            nB = Long_List[position].b;
            return true;
        }
        if (device_type == 3 && position == int(std::size(Long_List))) {
            nA = 8;
            nB = 0;
            return true;
        }
        return false;
    }
    if (position < int(std::size(Short_List))) {
        nA = Short_List[position].a;
        nB = Short_List[position].b;
        return true;
    }
    return false;
}

TConverterModel Get_ParGen_SelectDevice(const QString &pargen_file, int device_type)
{
    TConverterModel m;
    QDomDocument doc;
    if (pargen_file.isEmpty() || !QFileInfo(pargen_file).isFile() || !Load_Xml_File(pargen_file, doc))
        return m;
    const QDomElement root = doc.documentElement();
    if (device_type < 10000) {
        const QDomElement e = Xml_Child(root, QStringLiteral("IOLink_SelectDevice"));
        if (e.isNull())
            return m;
        int found = -1;
        const QStringList list = IOLink_Get_Device_List(device_type);
        for (int i = 0; i < list.size(); ++i)
            if (list[i].compare(e.text(), Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        int a = 8, b = 0;
        if (found >= 0 && IOLink_Variant_Ports(device_type, found, a, b)) {
            m.NChannelsA = a;
            m.NChannelsB = b;
            m.Num_Channels = a + b;
        }
        return m;
    }
    QString model;
    if (Is_Master_Family(device_type)) {
        model = Xml_Child_Text(root, QStringLiteral("Select_Device_Select_Device"),
                               device_type == 10000 ? QStringLiteral("QB41X8MK") : QStringLiteral("VTQ-8M-31K"));
        m.IndexDeviceCiabatta = Get_Master_Model_Index(model);
        m.Protocol = Get_Fieldbus_Protocol_Code(Xml_Child_Text(root, QStringLiteral("Select_Protocol_Select_Protocol")));
        m.IIoT_Protocol =
            Get_IIoT_Protocol_Code(Xml_Child_Text(root, QStringLiteral("Select_IIoT_Protocol_Select_IIoT_Protocol")));
    }
    m.NChannelsA = 4;
    m.NChannelsB = 4;
    m.Num_Channels = 4;
    for (const char *eight : Eight_Port_Models)
        if (model == QLatin1String(eight))
            m.Num_Channels = 8;
    return m;
}

TConverterModel Get_ParGen_SelectDevice()
{
    return Get_ParGen_SelectDevice(ParGen_File, Device_Type);
}

bool IOLink_Port_Is_TypeA(int device_type, int i, int NChannelsB)
{
    return !(device_type < 10000 && i < NChannelsB);
}

void IOLink_Protocol_Max_Bytes(const QString &pargen_file, int device_type, int &max_in, int &max_out)
{
    max_in = 1438;
    max_out = 1438;
    if (device_type != 10000 && device_type != 11000)
        return;
    QDomDocument doc;
    if (pargen_file.isEmpty() || !QFileInfo(pargen_file).isFile() || !Load_Xml_File(pargen_file, doc))
        return;
    const QDomElement root = doc.documentElement();
    if (Get_Fieldbus_Protocol_Code(Xml_Child_Text(root, QStringLiteral("Select_Protocol_Select_Protocol"))) != 2)
        return;
    max_in = Str_To_Int_Def(Xml_Child_Text(root, QStringLiteral("EtherNetIP_NB_Input"), QStringLiteral("x")), 496);
    max_out = Str_To_Int_Def(Xml_Child_Text(root, QStringLiteral("EtherNetIP_NB_Output"), QStringLiteral("x")), 496);
}
