#pragma once
// Small builders of OPC UA client configurations for the tests.
#include "rules_iiot/opcua_client_objects.h"

#include <QString>

// A read variable that passes every check.
inline std::unique_ptr<TOPC_UA_Variable> Read_Var(const QString &name, const QString &type = "Int16",
                                                  const QString &position = "0")
{
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = true;
    v->DispalyName = name;
    v->Set_NodeType("String");
    v->Set_NodeID("ns=2;s=" + name);
    v->Set_VarType(type);
    v->nameSpaceIndex = 2;
    v->VarArray = "Variable";
    v->Start = "0";
    v->Len = "0";
    v->OnChange = v->OnCMD = v->OnTimer = "N";
    v->Time = "1000";
    v->Position = position;
    v->StartBit = "0";
    return v;
}

// A write variable that passes every check.
inline std::unique_ptr<TOPC_UA_Variable> Write_Var(const QString &name, const QString &type = "Int16",
                                                   const QString &position = "0")
{
    auto v = Read_Var(name, type, position);
    v->VarArray.clear();
    v->Start.clear();
    v->Len = type.compare("String", Qt::CaseInsensitive) == 0 ? "10" : "";
    v->OnChange = "Y";
    v->Time.clear();
    return v;
}

inline TOPC_UA_Server &Add_Server(TOPC_UA_Server_List &list, const QString &address = "opc.tcp://127.0.0.1:4840")
{
    auto s = std::make_unique<TOPC_UA_Server>();
    s->Enable = true;
    s->ServerAddress = address;
    s->Authorization = "Anonymous";
    s->SecurityType = "None";
    s->SecurityPolicy = "Basic 256";
    list.push_back(std::move(s));
    return *list.back();
}

// The configuration of the golden file golden/OPC_UA_Client.xml. Two servers: the first with two read and two write variables of every
// kind of node id, the second disabled, with certificate texts and no
// variables.
inline void Sample_Config(TOPC_UA_Server_List &servers)
{
    TOPC_UA_Server &a = Add_Server(servers, "opc.tcp://plc.local:4840 ");
    a.Authorization = "Username and Password";
    a.UserName = "operator";
    a.Password = "p&ss \"word\"";
    a.SecurityType = "Sign";
    a.SecurityPolicy = "Basic 256 SHA 256";
    a.Mnemonic = "press line";
    auto r1 = Read_Var("Speed", "Float", "0");
    r1->Set_NodeType("Numeric");
    r1->Set_NodeID("2045");
    r1->Swap = true;
    a.Var_List_R.push_back(std::move(r1));
    auto r2 = Read_Var("Levels", "Int16", "4");
    r2->Set_NodeType("Guid");
    r2->Set_NodeID("01234567-89AB-CDEF-0123-456789ABCDEF");
    r2->VarArray = "Array";
    r2->Start = "1";
    r2->Len = "3";
    r2->Enable = false;
    r2->Swap_All = true;
    r2->Mnemonic = "<levels>";
    a.Var_List_R.push_back(std::move(r2));
    auto w1 = Write_Var("Label", "String", "0");
    w1->Set_NodeType("ByteString");
    w1->Set_NodeID("QUJD");
    w1->OnTimer = "Y";
    w1->Time = "250";
    w1->Swap_Word = true;
    w1->VarArray = "Array"; // a write variable keeps neither: written as "Var" and "0"
    w1->Start = "9";
    a.Var_List_W.push_back(std::move(w1));
    auto w2 = Write_Var("Setpoint", "Double", "20");
    w2->OnCMD = "Y";
    w2->OnChange = "N";
    w2->StartBit = "7";
    a.Var_List_W.push_back(std::move(w2));

    TOPC_UA_Server &b = Add_Server(servers, "opc.tcp://10.0.0.9:4841");
    b.Enable = false;
    b.Authorization = "Certificate";
    b.Certificate = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----";
    b.PrivateKey = "-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----";
    b.SecurityType = "Sign and Encrypt";
}
