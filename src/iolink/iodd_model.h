#pragma once
// Object model of an IO-Link device description (IODD, schema revisions 1.0.1
// and 1.1). One tree per description file; the root is TIODD (iodd_reader.h),
// which owns everything below it. The reader fills the tree once; users then
// only read it (except the role menu set's values, see TMenuSetVar).
//
// Conventions of the model:
// - Owned children and list entries are held in std::unique_ptr / OwnedList;
//   plain pointers (RefList, RealVar, SDT, ...) are references to objects
//   owned elsewhere in the same tree.
// - Where the description names a text by a textId attribute the model keeps
//   the text id; TIODD::GetDesc_ExtTextCol / GetDesc_ExtTextCol2 give the words.
// - Ids are compared exactly (case matters) unless a routine says otherwise.
// - A type given by reference (the DatatypeRef of a variable, a record item,
//   an array element or a process data) is the type it names. One rule
//   follows a reference, here in the model: the id is looked up in the
//   collection the object belongs to first (the standard definitions' types
//   for a standard variable, `VarRef` True; the description's own
//   DatatypeCollection otherwise, and always for process data), then in the
//   other; an id that names nothing in either leaves the type unresolved.
// - The accessors of that rule form one family, and every reader (the port
//   lists, the variables grid, the editor's checks, the file and the image
//   built from them, the role menu set and the live view) takes its types
//   from them, so a type by reference gives exactly what the same type
//   declared in place gives:
//     TVariable::Resolved_DataType, TProcessDataInOut::Resolved_DataType: the
//       definition a variable or a process data has, its own or the one its
//       DatatypeRef names;
//     Record_Of, Element_Array_Of, Complex_Of: that definition as a record, an
//       array with an element type, or any complex type (nil otherwise);
//     TRecordItem::Resolved_Type, TComplexDataType::Resolved_Element,
//       TSimpleDataType::Resolved: the simple type of an item, an element or a
//       reference entry;
//     the text getters (Get_DataType, Get_DataTypeStr, Get_Length,
//       Get_ActualSimpleDataType, Get_SubIndAccSup) name what those give;
//     TVariable::Is_Standard: whether a variable is one of the standard
//       definitions', the `VarRef` its types are resolved with.
//   The raw look-up of an id (TDataTypeCollection::Get_DataType) serves the
//   reader and this rule; nothing else follows a reference by hand.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TIODD;

template <class T> using OwnedList = std::vector<std::unique_ptr<T>>;
template <class T> using RefList = std::vector<T *>;

// Common base of the objects kept in lists of mixed classes (value lists,
// record items / array element, menu entries, role-menu page entries).
// Users tell the classes apart with dynamic_cast.
class TIODDObject {
public:
    virtual ~TIODDObject() = default;
};

enum TProfileRevision { prPR10, prPR11 };
enum TAccessRights { arRO, arRW, arWO };
enum TActualSimpleDataType {
    asdtNONE,
    asdtBooleanT,
    asdtUIntegerT,
    asdtIntegerT,
    asdtFloat32T,
    asdtStringT,
    asdtOctetStringT,
    asdtTimeT,
    asdtTimeSpanT
};
enum TActualComplexDataType { acdtNONE, acdtArrayT, acdtRecordT };
enum TVariableType { vtVariable, vtStdVarRef };

// Length in bits this system gives a TimeT value (IO-Link TimeT: 8 octets).
constexpr int IODD_TimeT_BitLength = 64;

// "Read Only" / "Read Write" / "Write Only".
QString Access_Rights_Str(TAccessRights a);

// Numbers in IODD texts (XML Schema numbers; independent of the locale).
// 64-bit integer: blanks around, sign, decimal or hex after "$" / "0x".
qint64 IODD_To_Int64(const QString &text, bool *ok = nullptr);
// Decimal number with a point ("1.5", "-2E3"); ok False and 0 when it is not one.
double IODD_To_Float(const QString &text, bool *ok = nullptr);

// ---------------------------------------------------------------- header

class TDocumentInfo {
public:
    QString Version, ReleaseDate, Copyright;
};

class TProfileHeader {
public:
    QString ProfileIdentification, ProfileName, ProfileSource, ProfileClassID;
    QString ISO15745Part, ISO15745Edition, ProfileTechnology;
    TProfileRevision ProfileRevision = prPR10; // selects the standard definitions file
};

class TDeviceVariant {
public:
    QString ProductId, DeviceSymbol, DeviceIcon; // attribute texts
    QString Name, Description;                   // text ids
};

class TDeviceIdentity {
public:
    QString VendorId, VendorName, DeviceId;                  // attribute texts as written
    QString VendorText, VendorUrl, DeviceName, DeviceFamily; // text ids
    QString VendorLogo;                                      // logo file name
    OwnedList<TDeviceVariant> DeviceVariant_List;
};

class TFeatures {
public:
    bool BlockParameter = false, DataStorage = false;
    bool SAL_LocalUserInterface = false, SAL_DataStorage = false;
    bool SAL_Parameter = false, SAL_LocalParameterization = false;
};

// ---------------------------------------------------------------- data types

// Entries of TSimpleDataType::SingleValueRange.
class TBooleanValueT : public TIODDObject {
public:
    bool Value = false;
    QString Name; // text id
};
class TIntegerValueRangeT : public TIODDObject {
public:
    bool ValueType = false; // True: single value (Value); False: range (LowerValue..UpperValue)
    qint64 Value = 0, LowerValue = 0, UpperValue = 0;
    QString Name;
};
class TFloat32ValueRangeT : public TIODDObject {
public:
    bool ValueType = false;
    float Value = 0, LowerValue = 0, UpperValue = 0;
    QString Name;
};

class TSimpleDataType : public TIODDObject {
public:
    bool IsSimpleDataRef = false; // a record item or array element given by DatatypeRef: only DataTypeId counts
    QString DataTypeId;
    TActualSimpleDataType ActualSimpleDataType = asdtNONE;
    QString Id;
    int BitLength = 0;                       // UIntegerT / IntegerT
    int FixedLength = 0;                     // StringT / OctetStringT, in BITS (octets * 8)
    QString Encodig;                         // StringT encoding
    OwnedList<TIODDObject> SingleValueRange; // TBooleanValueT / TIntegerValueRangeT / TFloat32ValueRangeT

    // Type name ("UIntegerT", ...) of the type as resolved; an unresolved or
    // non-simple reference gives "".
    QString Get_ActualSimpleDataType(const TIODD *aIODD, bool VarRef) const;
    // Length text ("1", bit length, "32", fixed length in bits, "64") of the
    // type as resolved; "" for none.
    QString Get_Length(const TIODD *aIODD, bool VarRef) const;
    // Length in bits of the own type (a reference is not followed).
    int GetLengthData() const;
    // The simple type this one stands for: itself, or for a reference entry
    // the simple type its DataTypeId names (VarRef: the standard
    // definitions' collection first); nil when that is no simple type or
    // not there.
    const TSimpleDataType *Resolved(const TIODD *aIODD, bool VarRef) const;
};

class TRecordItem : public TIODDObject {
public:
    int SubIndex = 0;
    int BitOffset = 0;
    TAccessRights AccessRightRestriction = arRO; // never read from the file
    bool AccessRightResPresent = false;
    QString Name, Description;                 // text ids
    std::unique_ptr<TSimpleDataType> SimpleTD; // inline type or reference entry
    QString GetAccessRightRestrictionStr() const;
    // The item's simple type, a reference resolved; nil when there is none.
    const TSimpleDataType *Resolved_Type(const TIODD *aIODD, bool VarRef) const;
    // Type name and length text of that type ("" when there is none).
    QString Get_ActualSimpleDataType(const TIODD *aIODD, bool VarRef) const;
    QString Get_Length(const TIODD *aIODD, bool VarRef) const;
};

class TComplexDataType {
public:
    TActualComplexDataType ActualComplexDataType = acdtNONE;
    QString Id;
    bool SubIndexAccessSupPresent = false;
    bool SubIndexAccessSup = false;
    int Count = 0;     // ArrayT
    int BitLength = 0; // RecordT
    // RecordT: TRecordItem entries; ArrayT: at most one TSimpleDataType (the
    // element type, in place or a reference entry).
    OwnedList<TIODDObject> Arr_RecItem;

    QString Get_ActualComplexDataType() const;
    bool Is_Record() const { return ActualComplexDataType == acdtRecordT; }
    // An array whose element-type list holds exactly one element type: the
    // array whose elements have entries (and rows) of their own.
    bool Is_Element_Array() const;
    // Typed views of Arr_RecItem.
    TSimpleDataType *ArrayElement() const; // nil unless an ArrayT with an element type
    RefList<TRecordItem> RecordItems() const;
    // The element type of an array, a reference resolved; nil when there is none.
    const TSimpleDataType *Resolved_Element(const TIODD *aIODD, bool VarRef) const;
};

class TDataType {
public:
    bool IsSimpleDataType = true;
    bool IsDataTypeRef = false; // a DatatypeRef: only Ref_DataTypeId counts
    QString Ref_DataTypeId;
    std::unique_ptr<TSimpleDataType> SimpleDataType;
    std::unique_ptr<TComplexDataType> ComplexDataType;

    QString Id() const;        // id of the definition ("" when it has no type object)
    int GetLengthData() const; // 0 unless a simple type
};

// What a definition (a resolved type) is. Complex_Of: its complex type, or
// nil for a simple type or none; Record_Of: that, when it is a record;
// Element_Array_Of: that, when it is an array with an element type (whose
// elements have entries and rows of their own).
const TComplexDataType *Complex_Of(const TDataType *dt);
const TComplexDataType *Record_Of(const TDataType *dt);
const TComplexDataType *Element_Array_Of(const TDataType *dt);

class TDataTypeCollection {
public:
    OwnedList<TDataType> ListDataType;
    int GetDTIndex(const QString &id) const; // first exact match, or -1
    TDataType *Get_DataType(const QString &id) const;
};

// ---------------------------------------------------------------- variables

class TRecordItemInfo {
public:
    int Subindex = 0;
    QString DefaultValue;
    bool ModifiesOtherVariables = false, ExcludedFromDataStorage = false;
};

class TStdRecordItemInfo {
public:
    int Subindex = 0;
    QString DefaultValue;
    OwnedList<TIODDObject> SingleValueList; // never filled
};

class TVariable {
public:
    TVariableType VarType = vtVariable;
    QString Id;
    TAccessRights AccessRights = arRW;
    bool Dynamic_V = false;
    bool ModifiesOtherVariables = false;
    bool ExcludedFromDataStorage = false;
    int Index = 1;
    QString DefaultValue;
    std::unique_ptr<TDataType> DataType; // nil for a reference entry
    OwnedList<TRecordItemInfo> RecordItemInfoList;
    QString Name, Description;                   // text ids
    int FixedLengthRestriction = -1;             // reference: restriction or 0; plain variable: -1
    OwnedList<TIODDObject> SingleValueRangeList; // never filled
    OwnedList<TStdRecordItemInfo> StdRecordItemRefList;

    // The standard variable behind a vtStdVarRef entry, or nil.
    TVariable *Get_Index_Var_Ref(const TIODD *aIODD) const;
    // A variable of the standard definitions (their Var_List): its types are
    // resolved with VarRef True.
    bool Is_Standard(const TIODD *aIODD) const;
    // The definition the DatatypeRef's id names (VarRef: the standard
    // definitions' collection first), or nil.
    TDataType *GetDataTypeRef(const TIODD *aIODD, bool VarRef) const;
    // The variable's type: its own definition, or the one its DatatypeRef
    // names (as GetDataTypeRef finds it); nil when there is none.
    const TDataType *Resolved_DataType(const TIODD *aIODD, bool VarRef) const;
    QString Get_DataType(const TIODD *aIODD, bool VarRef) const;
    QString Get_Length(const TIODD *aIODD, bool VarRef) const;
    QString Get_AccessRights() const;
    QString Get_SubIndAccSup(const TIODD *aIODD, bool VarRef) const; // "True" / "False"
};

class TVariableCollection {
public:
    OwnedList<TVariable> Var_List;    // Variable elements
    OwnedList<TVariable> StdVar_List; // StdVariableRef elements

    // By IO-Link index (SubIndex is not consulted): a reference whose standard
    // variable has that index first, else the first own variable with it.
    TVariable *Get_Variables(const QString &Index, const QString &SubIndex, const TIODD *IODD) const;
    TVariable *Get_Variables_IDs(const QString &VarIDs) const;
};

// ---------------------------------------------------------------- texts

class TExtTextCol {
public:
    QString Lang_Code_Primary;
    QStringList List_Ids;
    QStringList PriLang_Values;       // parallel to List_Ids
    OwnedList<TIODDObject> OtherLang; // never filled

    void Erase_All();
    // Takes the texts of `other` (the lists are shared until one changes).
    void Share(const TExtTextCol &other);
    // Room for n texts in all.
    void Reserve(qsizetype n);
    // Appends one text; keeps the lookup index of Find_ID up to date.
    void Add(const QString &ID, const QString &Value);
    int Find_ID(const QString &ID) const; // case-insensitive, first match
    bool Get_Value_From_ID(const QString &ID, QString &Value) const;

private:
    // Case-folded id -> first index + 1, over the first Indexed entries
    // (those added through Add); a list filled otherwise is searched in order.
    QHash<QString, int> Index;
    qsizetype Indexed = 0;
};

// ---------------------------------------------------------------- menus

class TMenuButton {
public:
    QString buttonValue;
    QString Description, ActionStartMessage; // text ids
    qint64 GetBtnValue() const;
};

class TMenuVariableRef : public TIODDObject {
public:
    QString VariableId, Gradient, Offset, UnitCode, AccessRightRestriction, DisplayFormat;
    std::unique_ptr<TMenuButton> Button;
    QString Get_AccessRights() const;
};

class TMenuRecordItemRef : public TIODDObject {
public:
    QString VariableId, SubIndex, Gradient, Offset, UnitCode, AccessRightRestriction, DisplayFormat;
    std::unique_ptr<TMenuButton> Button;
    QString Get_AccessRights() const;
};

class TMenuref : public TIODDObject {
public:
    QString MenuId;
    bool ConditionPresent = false;
    QString CondVarId, CondSubInd, CondValue;
};

class TMenu {
public:
    QString Id;
    QString Name;                                // text id
    OwnedList<TIODDObject> MenuVariableRef_List; // TMenuVariableRef / TMenuRecordItemRef / TMenuref
};

class TMenuSetVar;

class TMenuCollection {
public:
    OwnedList<TMenu> Menu_List;

    TMenu *Find_Menu(const QString &Id) const; // first menu with that id, or nil

    // Flattens menu MenuName (and the menus it refers to) into Set.ListVar /
    // Set.ListBtn / ListObj; see TIODD's role menu set. Each menu is entered
    // at most once per call (a shared menu adds its entries once per page;
    // reference cycles end), without recursion.
    void RecorsiveMenuCollectionVar(const QString &MenuName, class TMenuSet &Set, std::vector<TIODDObject *> &ListObj,
                                    bool ReadVar, TVariableCollection *VarCol, TVariableCollection *SDVarCol, TIODD *a,
                                    bool ObservePD) const;
    // Standard reference of VarCol (its overrides copied into the standard
    // variable of SDVarCol), else VarCol's own variable; nil when none.
    static TVariable *GetVariable(const QString &VariableID, TVariableCollection *VarCol,
                                  TVariableCollection *SDVarCol);
    // The type of V (a standard variable's references resolved with VarRef
    // True) and the simple type of its item or element SubIndex (an array's
    // element whatever the index, a record's item of that sub-index).
    static const TDataType *GetDataType(const TVariable *V, const TIODD *a);
    static const TSimpleDataType *GetSimpleDataType(const TVariable *V, int SubIndex, const TIODD *a);
    static int GetIndexVar(const TMenuSetVar *AVar, const std::vector<std::unique_ptr<TMenuSetVar>> &ListVar);

private:
    void Walk(const QString &MenuName, class TMenuSet &Set, std::vector<TIODDObject *> &ListObj, bool ReadVar,
              TVariableCollection *VarCol, TVariableCollection *SDVarCol, TIODD *a, bool ObservePD) const;
    friend class TIODD;
};

class TUserInterface {
public:
    TMenuCollection MenuCollection;
};

// ---------------------------------------------------------------- role menu set

// One value the live view reads from / writes to the device.
class TMenuSetVar : public TIODDObject {
public:
    QString VariableID;
    QString SubIndex;             // "" for a whole variable
    bool Condition = false;       // a menu condition tests this value
    TVariable *RealVar = nullptr; // resolved variable (description or standard), not owned
    const TSimpleDataType *SDT = nullptr; // the value's simple type, resolved; not owned
    // The description's default, later the device's value. Written by the
    // live view's worker while the GUI thread waits; read by the GUI thread
    // only after the request has ended.
    QVariant Value;
    int BitLenght = 0;
    bool SubIndexAccessSup = true;
    int SubIndexAccessSupLen = 0;    // octets of the whole record / array
    int SubIndexAccSupBitOffset = 0; // bit offset of this item inside it
    bool WriteVar = false;
    QVariant WriteValue;
};

class TMenuBtnVar : public TIODDObject {
public:
    int IndexVar = -1; // position in ListVar of the value the button writes
    qint64 btnValue = 0;
};

class TMenuSet {
public:
    QString Ident_MenuId, Param_MenuId, Obser_MenuId, Diagn_MenuId;
    std::vector<std::unique_ptr<TMenuSetVar>> ListVar; // one per (VariableID, SubIndex)
    std::vector<std::unique_ptr<TMenuBtnVar>> ListBtn;
    // Page entries in display order: TMenuSetVar or TMenuBtnVar of the lists above.
    std::vector<TIODDObject *> ListObjIdent, ListObjParam, ListObjObser, ListObjDiagn;

    // First ListVar entry with that variable id and sub-index text, or nil.
    TMenuSetVar *Find_Var(const QString &VariableID, const QString &SubIndex) const;
};

// ---------------------------------------------------------------- process data, events

class TCondition {
public:
    QString VariableId, SubIndex;
    int Value = 0;
};

class TProcessDataInOut {
public:
    QString Id;
    int BitLength = 0;
    QString Name; // text id
    std::unique_ptr<TDataType> DataType = std::make_unique<TDataType>();

    // Type name of the type as resolved; "" when it does not resolve.
    QString Get_DataTypeStr(const TIODD *aIODD) const;
    // Its own definition, or the one its DatatypeRef names (the
    // description's collection first, then the standard definitions'); nil
    // when there is none.
    const TDataType *Resolved_DataType(const TIODD *aIODD) const;
    // Scaling of a process-data item found in the menus: the last match wins,
    // and a match without the attribute gives its default ("1", "0", empty).
    QString Get_Gradient(const TIODD *aIODD, bool SimpleDataType, bool ProcessDataIn, const QString &SubIndex) const;
    QString Get_Offset(const TIODD *aIODD, bool SimpleDataType, bool ProcessDataIn, const QString &SubIndex) const;
    QString Get_UnitCode(const TIODD *aIODD, bool SimpleDataType, bool ProcessDataIn, const QString &SubIndex) const;
};

class TProcessData {
public:
    QString Id;
    std::unique_ptr<TCondition> Condition;
    std::unique_ptr<TProcessDataInOut> ProcessDataIn;
    std::unique_ptr<TProcessDataInOut> ProcessDataOut;
};

class TProcessDataCollection {
public:
    OwnedList<TProcessData> ProcessData_List;
};

class TEventData {
public:
    int Code = -1;
    QString EventType;
    QString Name, Description; // text ids
};

class TEventCollection {
public:
    RefList<TEventData> StdEventRef_List; // objects of TIODD::SD_EventCollection, not owned
    OwnedList<TEventData> Event_List;
};

class TPhysicalLayer {
public:
    QString BitRate; // e.g. "COM2"
    QString MinCycleTime;
    bool SIOSupported = false;
    QString MSequenceCapability;
    int Get_BitRate() const;      // COMn -> n, else 0
    int Get_MinCycleTime() const; // integer text, else 0
};

// ---------------------------------------------------------------- body

class TDeviceFunction {
public:
    TFeatures Features;
    TDataTypeCollection DataTypeCollection;
    TVariableCollection VariableCollection;
    TProcessDataCollection ProcessDataCollection;
    TEventCollection EventCollection;
    TUserInterface UserInterface;
};

class TProfileBody {
public:
    TDeviceIdentity DeviceIdentity;
    TDeviceFunction DeviceFunction;
};
