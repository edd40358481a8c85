/*
 * Configures the shared Modbus master editor for the TCP variant, with ModbusTCPM_SetAccess.xml
 * and a client area 1150 wide, and sets its language texts by text id.
 */
#include "rules_fieldbus/forms/TFModbus_TCP_Master_Set_Access.h"
#include "common/ucomon.h"

TFModbus_TCP_Master_Set_Access *FModbus_TCP_Master_Set_Access = nullptr;

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(QWidget *parent)
    : TModbus_Master_Editor(Modbus_TCP_Master, QStringLiteral("FModbus_TCP_Master_Set_Access"), 1150, parent)
{
    Finish_Create();
}

QString TFModbus_TCP_Master_Set_Access::File_Path() const
{
    return ModbusTCPM_SetAccess_File;
}

void TFModbus_TCP_Master_Set_Access::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 1900;
    f.desc = 1901;
    // "Copy Row" and "Paste Row" have no text id: they stay in every language.
    const int buttons[6] = {1902, 1903, 1904, 1905, 0, 0};
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = buttons[i];
        // The six button hints take ids 1963 to 1968, in button order.
        f.hints[i] = 1963 + i;
    }
    Apply_Frame_Texts(f);
    // Table 0 is the read grid and table 1 the write grid, in the order Create_Tables adds them;
    // each gets one text id and two id lists.
    Apply_Table_Texts(0, 1906,
                      {1908, 1909, 1910, 1911, 1912, 1913, 1914, 1915, 1916, 1917, 1918, 1919, 1920, 2000, 1962, 1921},
                      {1969, 1970, 1971, 1972, 1973, 1974, 1975, 1976, 1977, 1978, 1979, 1980, 2002, 1981, 1982});
    Apply_Table_Texts(
        1, 1907,
        {1922, 1923, 1924, 1925, 1926, 1927, 1928, 1929, 1930, 1931, 1932, 1933, 1934, 1935, 1936, 2001, 1937},
        {1983, 1984, 1985, 1986, 1987, 1988, 1989, 1990, 1991, 1992, 1993, 1994, 1995, 1996, 2003, 1997});
}
