#pragma once
// Certificate and key files of a configuration: they live in the
// configuration's "Certificates" folder and the parameters are their bare
// file names.
#include <QString>
#include <functional>
#include <optional>

// <project>/Certificates
QString Certificates_Folder(const QString &project_path);

// Creates the folder (and missing parents); false when it cannot or when it
// is a symbolic link.
bool Ensure_Certificates_Folder(const QString &project_path);

// The name a certificate field should hold for a typed text: a bare name
// stays, a path to a file directly inside the folder becomes its name, an
// empty text stays empty. Anything else (a path elsewhere, "..", ".") gives
// nothing: it cannot be stored.
std::optional<QString> Certificate_Field_Name(const QString &project_path, const QString &text);

struct Certificate_Import_Result {
    enum Kind { Imported, Cancelled, Failed };
    Kind kind = Cancelled;
    QString name;  // Imported: the bare name for the field
    QString error; // Failed: what went wrong
};

// Copies `chosen` into the folder. When a different file of that name is
// there already, `ask_overwrite` is asked (true: replace). A file already in
// the folder is not copied. The copy is written whole or not at all and is
// readable by the owner only (keys are secrets).
Certificate_Import_Result Import_Certificate(const QString &project_path, const QString &chosen,
                                             const std::function<bool()> &ask_overwrite);
