/*
 * Reads every row element of a rule file's tables, then copies the leading rows into an editor's
 * grid. Read_Rule_File_Rows builds the full tables, and Fill_Grid_Rows trims them to the grid and
 * reports what did not fit.
 */
#include "rules_iiot/rule_file_rows.h"

#include "common/project_xml.h"

#include <QDomDocument>
#include <QFileInfo>

TRule_File_Read Read_Rule_File_Rows(const QString &path, const QVector<TRule_Table_Layout> &layouts,
                                    const QVector<int> &columns, QVector<TRule_Rows> &tables,
                                    const std::function<void(int, int, const QDomElement &)> &row_read)
{
    TRule_File_Read r;
    // Tables and surplus are sized before any early return, so a missing or unreadable file still
    // yields one empty table per layout.
    tables = QVector<TRule_Rows>(layouts.size());
    r.surplus = QVector<int>(layouts.size(), 0);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return r;
    r.exists = true;
    QDomDocument doc;
    if (!Load_Xml_File(path, doc, &r.error))
        return r;
    r.read = true;
    const QDomElement root = doc.documentElement();
    for (int t = 0; t < layouts.size(); ++t) {
        int count = 0;
        for (QDomElement e = Xml_Child(root, layouts.at(t).section).firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            ++count;
        // Rows are sized to the count of child elements, whatever their names. columns.value gives
        // 0 columns when columns is shorter than layouts.
        tables[t] = TRule_Rows(count, QStringList(columns.value(t)));
        TRule_Row_Read_Fn fn;
        if (row_read)
            fn = [&row_read, t](int i, const QDomElement &e, QStringList &) { row_read(t, i, e); };
        Read_Rule_Table(root, layouts.at(t), tables[t], {}, nullptr, fn);
    }
    return r;
}

TRule_File_Read Fill_Grid_Rows(const TRule_File_Read &loaded, const QVector<const TRule_Rows *> &file,
                               QVector<TRule_Rows> &grid, const QVector<int> &stop)
{
    TRule_File_Read r = loaded;
    r.surplus = QVector<int>(grid.size(), 0);
    for (int t = 0; t < file.size() && t < grid.size(); ++t) {
        const TRule_Rows &rows = *file.at(t);
        TRule_Rows &g = grid[t];
        qsizetype n = qMin(rows.size(), g.size());
        if (stop.value(t, -1) >= 0)
            n = qMin(n, qsizetype(stop.at(t)));
        for (qsizetype i = 0; i < n; ++i)
            for (int c = 1; c < rows.at(i).size(); ++c) {
                while (g[i].size() <= c)
                    g[i] << QString();
                g[i][c] = rows.at(i).at(c);
            }
        // Surplus is measured against the grid size, not against stop: 300 file rows into a
        // 250-row grid give 50, even when stop is 10.
        r.surplus[t] = qMax(0, int(rows.size() - g.size()));
    }
    return r;
}
