#pragma once
// Reading a rule file whole for a file's document: every row element of
// each table, not only the rows an editor's grid can hold, and handing the
// first of them to the editor's grid. The documents of SNMP_Trap.xml,
// MQTT_Set_Topic.xml and NMEA_0183_Set_Access.xml read through these.
#include "common/rule_file.h"

#include <QDomElement>
#include <QVector>

#include <functional>

// Reads the file at `path` into tables[t]: one row of columns[t] texts per
// row element of the section of layouts[t] (cells as Read_Rule_Table gives
// them, column 0 empty); `row_read` sees each element. A missing file gives
// no rows (exists false); a file that is not well-formed gives read false
// and the reason; a missing section gives no rows of that table.
TRule_File_Read
Read_Rule_File_Rows(const QString &path, const QVector<TRule_Table_Layout> &layouts, const QVector<int> &columns,
                    QVector<TRule_Rows> &tables,
                    const std::function<void(int table, int row_index, const QDomElement &element)> &row_read = {});

// The editor's grid rows (already reset) take the cells 1.. of the file's
// rows: grid[t] the first rows of file[t], up to the grid's size or to
// stop[t] when that is not -1. Returns `loaded` with, per table, the rows of
// the file that did not fit.
TRule_File_Read Fill_Grid_Rows(const TRule_File_Read &loaded, const QVector<const TRule_Rows *> &file,
                               QVector<TRule_Rows> &grid, const QVector<int> &stop = {});
