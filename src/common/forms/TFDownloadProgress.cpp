/*
 * Downloads the PLC setup archive to a file the user picks, with a modal progress window fed by
 * the download's progress callback. Download_PLC_Setup asks for confirmation, a target and, for an
 * existing name, overwrite approval. It then uses the global FDownloadProgress window, or a window
 * of its own that lives for this one call. The file-scope downloading flag stops a second start
 * and keeps the window from closing while Download_File runs. The result is reported afterwards,
 * with a message of its own placed before the error text when a download limit stopped it.
 */
#include "common/forms/TFDownloadProgress.h"
#include "common/lang_texts.h"
#include "common/maker_server.h"
#include "common/messages.h"
#include "common/platform.h"

#include <QCloseEvent>
#include <algorithm>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>

TFDownloadProgress *FDownloadProgress = nullptr;

namespace {
// Set only around the Download_File call; processEvents in HttpWork can let the user start a
// download again, and this flag makes that call return at once.
bool downloading = false;
}

TFDownloadProgress::TFDownloadProgress(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FDownloadProgress"));
    setWindowTitle(QStringLiteral("Download Progress"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(8, 12, 284, 22);
    setFixedSize(300, 47);
    Set_Lang();
}

void TFDownloadProgress::Set_Lang()
{
    // The progress window's title is the same in every language.
}

void TFDownloadProgress::HttpWork(const THttp_Headers &ASender, qint64 AWorkCount)
{
    const int percent = Http_Work_Percent(ASender, AWorkCount);
    if (percent < 0)
        return;
    // A negative percent is skipped; std::clamp holds values in the bar's 0..100 range.
    // processEvents keeps the window painted during the blocking download.
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
    QCoreApplication::processEvents();
}

void TFDownloadProgress::closeEvent(QCloseEvent *event)
{
    // The window closes by itself when the download ends.
    if (downloading)
        event->ignore();
    else
        TBaseForm::closeEvent(event);
}

void Download_PLC_Setup()
{
    if (downloading)
        return;
    if (Message_Id(1506, MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel) != Msg_Yes)
        return;

    FileDialogRequest req;
    req.mode = FileDialogRequest::Save;
    req.start_dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (req.start_dir.isEmpty())
        req.start_dir = QDir::homePath();
    req.file_name = PLC_Setup_File_Name();
    req.filter = QStringLiteral("ZIP (*.zip);;All files (*)");
    const QString target = File_Dialog(req);
    if (target.isEmpty())
        return;

    // exists() follows links and is false for a link that points nowhere, so isSymLink catches
    // such a name too.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (Message_Id(1507, MsgKind::Confirmation, Msg_Yes | Msg_No | Msg_Cancel) != Msg_Yes)
            return;
        // The old file is replaced only when the new one has fully arrived.
        if (!Can_Replace_Download_Target(target)) {
            Show_Error(1508);
            return;
        }
    }

    TFDownloadProgress *win = FDownloadProgress;
    // Owns the window only when it was created here; it is deleted when the function returns,
    // while the global window is kept.
    std::unique_ptr<TFDownloadProgress> own;
    if (!win) {
        own = std::make_unique<TFDownloadProgress>();
        win = own.get();
    }
    win->ProgressBar1->setValue(0);
    win->setWindowModality(Qt::ApplicationModal);
    win->show();

    downloading = true;
    QString error;
    Download_Failure failure = Download_Failure::None;
    const bool ok = Download_File(
            PLC_Setup_Url(), target,
            [win](const THttp_Headers &headers, qint64 count) { win->HttpWork(headers, count); }, &error,
            PLC_Setup_Download_Limits, &failure);
    // Cleared before close(), otherwise closeEvent would ignore the close.
    downloading = false;
    win->close();

    if (ok) {
        Message_Id(1509, MsgKind::Information, Msg_Ok);
        return;
    }
    // Each limit that stopped the download has its own message.
    int id = 0;
    switch (failure) {
    case Download_Failure::Idle_Timeout: id = 1510; break;
    case Download_Failure::Deadline: id = 1511; break;
    case Download_Failure::Too_Large: id = 1512; break;
    case Download_Failure::None:
    case Download_Failure::Http_Status:
    case Download_Failure::Other: break;
    }
    // With no limit message (id 0) only the error text is shown; otherwise the message, a blank
    // line, then the error.
    Show_Error_Text(id ? LT(id) + QStringLiteral("\n\n") + error : error);
}
