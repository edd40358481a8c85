#pragma once
// The lists of a port built from its decoded IODD: the variable entries (one
// per variable plus one per record item or array element), the process-data
// items of the port's process-data variant and the events, each with a
// proposed place in the exchange memory; and the pass that writes the display
// names and type names the configuration file stores.
#include <memory>
#include <vector>

#include "iolink/channel_iolink.h"

class TIODD;
class TVariable;
class TProcessDataInOut;
class TEventData;
class TIODDObject;

// The variant index the port uses: its ProcDataCondition when the IODD has
// that variant, else 0.
int IOLink_PD_Variant(const TChannel_IOLink &port, const TIODD &iodd);

void Create_List_Variables(TChannel_IOLink &port, const TIODD &iodd);
int Create_List_ProcessDataIn(TChannel_IOLink &port, const TIODD &iodd, int add_Data);
int Create_List_ProcessDataOut(TChannel_IOLink &port, const TIODD &iodd, int add_Data);
int Create_List_Event(TChannel_IOLink &port, const TIODD &iodd, int add_Data);

// The entries of one variable; VarRef True for a standard variable (its
// types are resolved in the standard definitions first).
void Insert_Variable(TChannel_IOLink &port, const TVariable &aVar, bool VarRef, const TIODD &iodd);
int Insert_ProcessData(TChannel_IOLink &port, const TProcessDataInOut &aProccData, bool ProcessDataIN,
                       const TIODD &iodd, int add_Data);
void Insert_Event(TChannel_IOLink &port, const TEventData &aEvent, bool EventRef, const TIODD &iodd,
                  int &add_Data, int &Bit);

// Deep copy of an IODD value list (Boolean, integer and float entries; other
// classes are not copied). An empty source leaves `NewList` as it was.
void CopyValueRangeList(QVector<TValueRangeCopy> &NewList,
                        const std::vector<std::unique_ptr<TIODDObject>> &ExistentList);

// The lists of a freshly assigned IODD, in the editor's order: the port's
// lists are emptied, then variables, process data in and out (each from its
// own first free byte) and events (from the input byte after the process
// data in).
void IOLink_Build_Port_Lists(TChannel_IOLink &port, const TIODD &iodd, int in_free, int out_free);

// The add-names pass for one port.
void Add_Name_to_Configuration_Variables(TChannel_IOLink &port, const TIODD &iodd);
void Add_Name_to_Configuration_ProcessData(TChannel_IOLink &port, const TIODD &iodd);
