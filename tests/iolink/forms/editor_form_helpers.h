#pragma once
// What the channel editor's form tests share: the configuration file they
// start from, the master edition's parameters, the windows the editor
// reaches through their globals; the start and end of each test, and the
// editor opened in it.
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
#include "support/grid_mouse.h"
#include "support/user_keys.h"

namespace editor_form {

// An IO-Link_SetAccess.xml of the given ports' elements.
inline QByteArray File(const QByteArray &channels)
{
    return "<IO-Link><IO-Link_Channels>" + channels + "</IO-Link_Channels></IO-Link><!--SW_VERSION = 1.018-->";
}

// The ParGen.xml elements of the eight-port master with the protocol.
inline QByteArray Master(const QByteArray &protocol)
{
    return "<Select_Device_Select_Device>QB41X8MK</Select_Device_Select_Device>"
           "<Select_Protocol_Select_Protocol>"
           + protocol + "</Select_Protocol_Select_Protocol>";
}

inline QWidget *Focused() { return QApplication::focusWidget(); }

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

    // The editor for `edition` made on the configuration's files, not yet
    // shown: the ParGen.xml elements `pargen` (when not empty) and the file
    // `file` (when not null) written first.
    TFIO_Link_Set_Access *Make_Editor(int edition, const QByteArray &pargen = QByteArray(),
                                      const QByteArray &file = QByteArray())
    {
        Device_Type = edition;
        if (!pargen.isEmpty())
            p_->Write_ParGen(pargen);
        if (!file.isNull())
            p_->Write_SetAccess(file);
        f_ = std::make_unique<TFIO_Link_Set_Access>();
        return f_.get();
    }
    // The editor made so and shown as the active window; null when it did
    // not become active.
    [[nodiscard]] TFIO_Link_Set_Access *Open(int edition, const QByteArray &pargen = QByteArray(),
                                             const QByteArray &file = QByteArray())
    {
        return Show_Active(Make_Editor(edition, pargen, file)) ? f_.get() : nullptr;
    }
};

} // namespace editor_form
