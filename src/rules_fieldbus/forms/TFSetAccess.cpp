/*
 * Configures the shared Modbus master editor for the RTU variant, with ModbusM_SetAccess.xml and a
 * client area 956 wide, and sets its language texts.
 */
#include "rules_fieldbus/forms/TFSetAccess.h"
#include "common/ucomon.h"

TFSetAccess *FSetAccess = nullptr;

TFSetAccess::TFSetAccess(QWidget *parent)
    : TModbus_Master_Editor(Modbus_RTU_Master, QStringLiteral("FSetAccess"), 956, parent)
{
    Finish_Create();
}

QString TFSetAccess::File_Path() const
{
    return ModbusM_SetAccess_File;
}

void TFSetAccess::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 1600;
    f.desc = 1601;
    // The buttons take ids 1602 to 1607 and their hints 1608 to 1613, in the same order.
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 1602 + i;
        f.hints[i] = 1608 + i;
    }
    Apply_Frame_Texts(f);
    Apply_Table_Texts(0, 1614, {1616, 1617, 1618, 1619, 1620, 1621, 1622, 1623, 1624, 1625, 1626, 1690, 1642, 1627},
                      {1643, 1644, 1645, 1646, 1647, 1648, 1649, 1650, 1651, 1652, 1692, 1653, 1654});
    Apply_Table_Texts(1, 1615,
                      {1628, 1629, 1630, 1631, 1632, 1633, 1634, 1635, 1636, 1637, 1638, 1639, 1640, 1691, 1641},
                      {1655, 1656, 1657, 1658, 1659, 1660, 1661, 1662, 1663, 1664, 1665, 1666, 1693, 1667});
}
