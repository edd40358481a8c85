/*
 * Connects the program's message, file dialog and web-address hooks to Qt's widgets, and sets the
 * window icon and the program's style. show_box and show_file_dialog each run a modal dialog over
 * the active window, turning the request's flags into Qt's and Qt's result back into the program's
 * values.
 */
#include "common/forms/gui_platform.h"
#include "common/forms/program_style.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/ucomon.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>

namespace {

int show_box(MsgKind kind, const QString &text, int buttons)
{
    // With no active window the box has no parent and opens as a window of its own.
    QMessageBox box(QApplication::activeWindow());
    // The program's caption, not the executable's name.
    box.setWindowTitle(Program_Caption());
    switch (kind) {
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    box.setText(text);
    QMessageBox::StandardButtons sb;
    if (buttons & Msg_Ok)
        sb |= QMessageBox::Ok;
    if (buttons & Msg_Yes)
        sb |= QMessageBox::Yes;
    if (buttons & Msg_No)
        sb |= QMessageBox::No;
    if (buttons & Msg_Cancel)
        sb |= QMessageBox::Cancel;
    box.setStandardButtons(sb);
    switch (box.exec()) {
    case QMessageBox::Yes: return Msg_Yes;
    case QMessageBox::No: return Msg_No;
    case QMessageBox::Cancel: return Msg_Cancel;
    // Any other result maps to Msg_Ok when Ok was offered, otherwise to Msg_Cancel.
    default: return (buttons & Msg_Ok) ? Msg_Ok : Msg_Cancel;
    }
}

QString show_file_dialog(const FileDialogRequest &r)
{
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.start_dir, r.filter);
    // The dialog itself never asks whether to replace an existing file.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.default_suffix.isEmpty())
        dlg.setDefaultSuffix(r.default_suffix);
    switch (r.mode) {
    case FileDialogRequest::Open:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::Save:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        break;
    // A directory request keeps the default accept mode and sets only the file mode.
    case FileDialogRequest::Directory: dlg.setFileMode(QFileDialog::Directory); break;
    }
    if (!r.file_name.isEmpty())
        dlg.selectFile(r.file_name);
    // A cancelled dialog, or one with nothing selected, yields an empty string.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

} // namespace

QImage Read_Png_Picture(const QString &path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    // Detection is off, so the reader never probes other formats and reads the file only as PNG.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon Program_Icon()
{
    return QIcon(QPixmap::fromImage(Read_Png_Picture(QStringLiteral(":/images/configurator.png"))));
}

void Install_Gui_Platform()
{
    QApplication::setWindowIcon(Program_Icon());
    Install_Program_Style();
    Set_Message_Handler(show_box);
    Set_File_Dialog_Handler(show_file_dialog);
    Set_Url_Opener([](const QUrl &u) { return QDesktopServices::openUrl(u); });
}
