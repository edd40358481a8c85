#pragma once
// BACnet engineering units: the names of the BACnetEngineeringUnits codes 0
// to 236 as the object editor shows them, and the 23 categories of the unit
// picker with their member codes in list order. Every code 0..236 belongs
// to exactly one category. Category names are fixed English texts.
#include <QString>
#include <QVector>

constexpr int BACnet_Unit_Last = 236; // highest code with a name
constexpr int BACnet_Unit_Category_Count = 23;

// The name of a unit code; "unknown" outside 0..236.
QString Desc_Unit(int Num_Unit);

// Category `index` (0..22): its name and its member codes in list order;
// an empty name and no codes outside.
QString BACnet_Unit_Category_Name(int index);
QVector<int> BACnet_Unit_Category_Codes(int index);
