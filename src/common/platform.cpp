/*
 * Holds one file-dialog handler and one web-address opener in function-local statics. Each setter
 * installs its new value and returns the previous one so that a caller can put it back. With
 * nothing installed, File_Dialog returns an empty path, the same as a cancel, and Open_Url returns
 * false.
 */
#include "common/platform.h"

namespace {
FileDialogHandler &dialog_handler()
{
    static FileDialogHandler h;
    return h;
}
UrlOpener &url_opener()
{
    static UrlOpener o;
    return o;
}
} // namespace

FileDialogHandler Set_File_Dialog_Handler(FileDialogHandler handler)
{
    FileDialogHandler old = dialog_handler();
    dialog_handler() = std::move(handler);
    return old;
}

QString File_Dialog(const FileDialogRequest &request)
{
    if (!dialog_handler())
        return QString();
    return dialog_handler()(request);
}

UrlOpener Set_Url_Opener(UrlOpener opener)
{
    UrlOpener old = url_opener();
    url_opener() = std::move(opener);
    return old;
}

bool Open_Url(const QUrl &url)
{
    if (!url_opener())
        return false;
    return url_opener()(url);
}
