#pragma once
// Replaceable platform services: file dialogs and the web-address opener.
// The GUI installs the real ones at start-up; tests install their own.
#include <QString>
#include <QUrl>
#include <functional>

struct FileDialogRequest {
    enum Mode { Open, Save, Directory };
    Mode mode = Open;
    QString title;
    QString start_dir;
    QString file_name;      // proposed name (save) or preselected file
    QString filter;         // Qt filter, e.g. "Electronic Data Sheet (*.eds)"
    QString default_suffix; // without the dot
};

// Returns the chosen path, or empty when the user cancelled.
using FileDialogHandler = std::function<QString(const FileDialogRequest &)>;
FileDialogHandler Set_File_Dialog_Handler(FileDialogHandler handler);
QString File_Dialog(const FileDialogRequest &request);

// Opens a web address in the user's browser.
using UrlOpener = std::function<bool(const QUrl &)>;
UrlOpener Set_Url_Opener(UrlOpener opener);
bool Open_Url(const QUrl &url);
