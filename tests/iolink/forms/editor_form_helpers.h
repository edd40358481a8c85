#pragma once
// What the channel editor's form tests share: the configuration file they
// start from, the master edition's parameters, the windows the editor
// reaches through their globals; the start and end of each test, and the
// editor opened in it.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>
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

// Commits a cell's open editor by moving to another cell.
inline void Leave(TRuleGrid *g, int col, int row)
{
    g->Set_Current(col == 0 ? 1 : 0, row);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
}

// Chooses `text` in a cell's drop-down list as the user does; false when the
// list does not open, lacks the item, or the cell does not take it.
[[nodiscard]] inline bool Choose(TRuleGrid *g, int col, int row, const QString &text)
{
    g->Set_Current(col, row);
    g->edit(g->currentIndex());
    auto *box = g->findChild<QComboBox *>();
    const int i = box ? box->findText(text) : -1;
    if (i < 0)
        return false;
    box->setCurrentIndex(i);
    Leave(g, col, row);
    return QTest::qWaitFor([&] { return g->Cells(col, row) == text; });
}

// Opens the IODD catalog through `open` (a press in the editor) and answers
// it once it shows with `file` selected: `shown` runs, then OK (or Cancel
// when not `ok`) is clicked. False when it did not show with `file`
// selected; it is cancelled then, so no test waits on it.
[[nodiscard]] inline bool Answer_Catalog(const std::function<void()> &open, const QString &file, bool ok = true,
                                         const std::function<void(TFIOLink_IODD_Catalog *)> &shown = {})
{
    bool as_asked = false;
    QTimer answer; // ends with this call: no answer is left waiting
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        TFIOLink_IODD_Catalog *c = FIOLink_IODD_Catalog;
        if (!QTest::qWaitFor([c] { return c->isVisible(); }))
            return;
        as_asked = c->Selected_File_Name() == file;
        if (as_asked && shown)
            shown(c);
        QTest::mouseClick(as_asked && ok ? c->Btn_OK : c->Btn_Cancel, Qt::LeftButton);
    });
    answer.start(0);
    open();
    return as_asked;
}
// The same, the catalog opened by a click on `button`.
[[nodiscard]] inline bool Answer_Catalog(QWidget *button, const QString &file, bool ok = true,
                                         const std::function<void(TFIOLink_IODD_Catalog *)> &shown = {})
{
    return Answer_Catalog([button] { QTest::mouseClick(button, Qt::LeftButton); }, file, ok, shown);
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
