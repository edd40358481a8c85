#pragma once
// TIODD: the root of an IODD object model and its reader.
//
// Use:
//     TIODD iodd;
//     iodd.Set_StandardDef_Path(IOLink_StaDef_Path);   // folder, trailing separator
//     bool ok = iodd.Decode_IODD(file, /*Simple_Decode*/ false, /*Menu_Decode*/ false);
//
// Decode_IODD returns False when the file does not exist or lacks required
// parts; it throws EIODDError when the file is not well-formed XML (a DOCTYPE
// counts as not well-formed: IODD files are outside input, no DTD processing)
// and for the few malformed numbers that have no fallback (process-data
// bitLength, Condition value, StdRecordItemRef subindex). A TIODD is decoded
// once; make a new one for another file.
//
// Simple_Decode reads only identity and texts (catalog), during the one
// conforming pass over the file, and builds no tree (Xml1 stays empty; the
// texts get no look-up index: a look-up searches them in order); full
// mode reads the standard definitions, the device function (features,
// datatypes, variables, process data, events, menus) and the physical layer
// from the file's tree; Menu_Decode also builds MenuSRSet (role menu set) for
// the live view.
//
// Every decode first reads the file with a conforming parser (expat, names
// with namespaces resolved: an undeclared prefix is not well-formed), which
// refuses a DOCTYPE, an XML version other than 1.0 and, after a UTF-8 byte
// order mark, a declaration of another encoding.
//
// The standard-definitions files ("IODD-StandardDefinitions1.1.xml",
// "IODD-StandardDefinitions1.0.1.xml") are parsed once per process per file
// (the parsed document and its texts are shared read-only); each TIODD reads
// its own objects from it, so no model object is shared between trees.
#include <QString>
#include <memory>
#include <stdexcept>

#include <pugixml.hpp>

#include "iolink/iodd_model.h"

// Error of a decode that the caller must see (not well-formed XML, DOCTYPE,
// a malformed number without fallback).
class EIODDError : public std::runtime_error {
public:
    explicit EIODDError(const QString &msg) : std::runtime_error(msg.toStdString()), Message(msg) {}
    QString Message;
};

class TIODD {
public:
    TIODD();
    ~TIODD();
    TIODD(const TIODD &) = delete;
    TIODD &operator=(const TIODD &) = delete;

    pugi::xml_document Xml1;                              // the description file (full decode)
    std::shared_ptr<const pugi::xml_document> Xml2;       // the standard definitions (shared, read-only)

    const QString &IODD_FileName() const { return FIODD_FileName; }
    const QString &StandardDef_Path() const { return FStandardDef_Path; }
    void Set_StandardDef_Path(const QString &p) { FStandardDef_Path = p; }

    TDocumentInfo DocumentInfo;
    TProfileHeader ProfileHeader;
    TProfileBody ProfileBody;
    TExtTextCol ExtTextCol;
    TPhysicalLayer PhysicalLayer;
    TExtTextCol SD_ExtTextCol;
    TDataTypeCollection SD_DataTypeCollection;
    TVariableCollection SD_VariableCollection;
    TEventCollection SD_EventCollection;
    std::unique_ptr<TMenuSet> MenuSRSet;   // only after a decode with Menu_Decode

    bool Decode_IODD(const QString &IODD_FileName, bool Simple_Decode, bool Menu_Decode);

    // ---- look-ups
    // Text of id Text (SD texts when StdDef), else Text itself.
    QString GetDesc_ExtTextCol(bool StdDef, const QString &Text) const;
    // Text of id Text from the description, else the standard definitions, else Text.
    QString GetDesc_ExtTextCol2(const QString &Text) const;
    TEventData *Get_Event_SD(int Code) const;
    int Find_Var_SD(const QString &ID) const;
    static int Find_DataType(const QString &ID_DataType, const TDataTypeCollection &DTC);

    // ---- section readers (public for tests and later users)
    bool Read_DocumentInfo();
    bool Read_ProfileHeader();
    bool Read_ProfileBody(bool Simple_Decode, bool Menu_Decode);
    bool Read_ProfileBody_DeviceIdentity(pugi::xml_node ProBody);
    bool Read_ProfileBody_DeviceFunction_Features(pugi::xml_node DevFun);
    bool Read_ProfileBody_DeviceFunction_DataTypeCollection(pugi::xml_node DevFun);
    bool Read_ProfileBody_DeviceFunction_VariableCollection(pugi::xml_node DevFun);
    bool Read_ProfileBody_DeviceFunction_ProcessDataCollection(pugi::xml_node DevFun);
    bool Read_ProfileBody_DeviceFunction_EventCollection(pugi::xml_node DevFun);
    bool Read_ProfileBody_DeviceFunction_UserInterface(pugi::xml_node DevFun, bool Menu_Decode);
    bool Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(pugi::xml_node UserInt);
    bool Read_Menu(pugi::xml_node XmlMC, TMenu &App_Menu);
    bool Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(pugi::xml_node UserInt);
    void Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar();
    void Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default();
    bool Read_ExternalTextCollection();
    bool Read_SD_ExternalTextCollection();
    void Read_CommNetworkProfile();
    void Read_StandardDef();
    bool Read_SD_DatatypeCollection();
    bool Read_SD_VariableCollection();
    bool Read_SD_EventCollection();

    // ---- item readers
    bool Read_DataType(pugi::xml_node XmlDT, TDataType &App_DT);
    bool Decode_SimpleDataType(pugi::xml_node main_xml, const QString &DataType, TSimpleDataType &app_SDT);
    bool Read_SingleValueRange(pugi::xml_node XmlSVR, TSimpleDataType &app_SDT);
    bool Read_Variable(pugi::xml_node XmlVar, TVariable &App_Var, bool &VarRef);
    bool Read_RecordItemInfo(pugi::xml_node XmlRII, TRecordItemInfo &App_RII);
    bool Read_ProcessData(pugi::xml_node XmlPD, TProcessData &App_PD);
    // App_Event is replaced by nil and StdEvent set to the shared standard
    // event for a resolved StdEventRef (EventRef True).
    bool Read_Event(pugi::xml_node XmlEVE, TEventData &App_Event, TEventData *&StdEvent, bool &EventRef);

    // Parses XML bytes as this reader does (DOCTYPE refused, any declared
    // character set decoded); throws EIODDError. Used by Decode_IODD and tests.
    static void Parse_Document(const QByteArray &bytes, pugi::xml_document &doc, const QString &what);

    // The texts of the primary language, as the simple decode's pass meets
    // them (UTF-8; a missing attribute is "").
    class Text_Sink {
    public:
        virtual ~Text_Sink() = default;
        // At the PrimaryLanguage element, before its texts.
        virtual void Primary_Language(const char *lang) = 0;
        // Each child element of it, in order. `identity_read`: the identity
        // was read before (the texts follow the ProfileBody).
        virtual void Text(const char *id, const char *value, bool identity_read) = 0;
    };
    // The pass of the simple decode over a description's bytes: checks them
    // as Parse_Document does (throwing EIODDError), fills `identity` as the
    // simple decode does and hands the texts to `texts`. False when the
    // document is not a description (no IODevice root with a ProfileBody).
    static bool Scan_Identity(const QByteArray &bytes, const QString &what, TDeviceIdentity &identity,
                              Text_Sink &texts);
    // The bytes of a description file: false when `file` is not a file;
    // throws EIODDError when it cannot be read.
    static bool Read_Description_File(const QString &file, QByteArray &bytes);
    // The character-set step of Parse_Document, for readers that make their
    // own pass over the bytes: for a document that declares a character set
    // other than a UTF, the text as UTF-8 in `utf8` (true); false for the
    // others. Throws EIODDError for a character set that cannot be decoded
    // or bytes that are not valid in it.
    static bool Convert_Character_Set(const QByteArray &bytes, const QString &what, QByteArray &utf8);
    // Forgets the standard-definitions documents parsed so far.
    static void Clear_StandardDef_Cache();

private:
    void Read_Variable_Collection_Into(pugi::xml_node coll, TVariableCollection &target);

    QString FIODD_FileName;
    QString FStandardDef_Path;
};
