#pragma once
// Row helpers of the rule-editor tests (forms tests only: they link the
// widgets).
#include "common/forms/rule_grid.h"

// Empties the cells of a data row, its check boxes aside: what the user does
// to a row he no longer wants.
inline void Clear_Grid_Row(TRuleGrid *g, int row)
{
    for (int c = 1; c < g->columnCount(); ++c)
        if (!g->Is_Check_Column(c))
            g->Set_Cells(c, row, QString());
}
