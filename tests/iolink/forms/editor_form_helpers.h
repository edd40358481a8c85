#pragma once
// What the channel editor's form tests share: the configuration file they
// start from, a saved file read back, the master edition's parameters, and
// the mouse on a grid's cell, and the windows the editor reaches through
// their globals; the start and end of each test.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

#include "common/forms/rule_grid.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/forms/TFViewDevice.h"

namespace editor_form {

// An IO-Link_SetAccess.xml of the given ports' elements.
inline QByteArray File(const QByteArray &channels)
{
    return "<IO-Link><IO-Link_Channels>" + channels + "</IO-Link_Channels></IO-Link><!--SW_VERSION = 1.018-->";
}

inline QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ParGen.xml elements of the eight-port master with the protocol.
inline QByteArray Master(const QByteArray &protocol)
{
    return "<Select_Device_Select_Device>QB41X8MK</Select_Device_Select_Device>"
           "<Select_Protocol_Select_Protocol>"
           + protocol + "</Select_Protocol_Select_Protocol>";
}

inline QWidget *Focused() { return QApplication::focusWidget(); }

// The middle of a cell (row from 1): where a check column draws its box.
inline QPoint Centre(const TRuleGrid *g, int col, int row)
{
    return g->visualRect(g->model()->index(row - 1, col)).center();
}

inline void Click(TRuleGrid *g, int col, int row)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centre(g, col, row));
}

inline void Double_Click(TRuleGrid *g, int col, int row)
{
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centre(g, col, row));
}

// The View Device window with its pictures in the project's "img", and, when
// asked, the IODD catalog over the project's "cat".
inline void Open_Windows(const QString &project, bool catalog)
{
    const QDir dir(project);
    if (catalog) {
        dir.mkpath(QStringLiteral("cat"));
        IODD_Catalog_Path = dir.filePath(QStringLiteral("cat"));
        FIOLink_IODD_Catalog = new TFIOLink_IODD_Catalog();
    }
    dir.mkpath(QStringLiteral("img"));
    Image_Path = dir.filePath(QStringLiteral("img")) + QLatin1Char('/');
    FViewDevice = new TFViewDevice();
}

inline void Close_Windows()
{
    delete FViewDevice;
    FViewDevice = nullptr;
    delete FIOLink_IODD_Catalog;
    FIOLink_IODD_Catalog = nullptr;
}

// What each test of the editor starts with and leaves behind: a configuration
// of its own with the windows the editor reaches (Start, in init), and the
// editor a test makes in f_; End (in cleanup) closes them all and gives the
// edition back.
class Editor_Test : public QObject {
protected:
    std::unique_ptr<editor_fixture::Project> p_;
    std::unique_ptr<TFIO_Link_Set_Access> f_;
    int edition_ = 0;

    void Start(bool catalog)
    {
        edition_ = Device_Type;
        p_ = std::make_unique<editor_fixture::Project>();
        Open_Windows(p_->path(), catalog);
    }
    void End()
    {
        f_.reset();
        Close_Windows();
        p_.reset();
        Device_Type = edition_;
    }
};

} // namespace editor_form
