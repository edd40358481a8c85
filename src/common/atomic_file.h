#pragma once
// The one way the program writes a file whole: into a temporary file beside
// the target, then renamed over it. Every step is checked (making the
// temporary file, each write, the flush to the disk, the close, the rename);
// after any failure the target keeps its old bytes, the temporary file is
// removed and Error() gives the system's reason ("No space left on device",
// "File too large", "Permission denied", ...).
//
// The new file takes the old file's permissions (the process's default ones
// when there was none), or owner read and write only when asked.
//
// A file-size limit must not end the program: Ignore_File_Size_Signal, called
// at start, turns it into a failed write ("File too large").
#include <QByteArray>
#include <QString>

class TAtomic_File {
public:
    explicit TAtomic_File(const QString &path);
    ~TAtomic_File(); // a file neither committed nor cancelled is cancelled
    TAtomic_File(const TAtomic_File &) = delete;
    TAtomic_File &operator=(const TAtomic_File &) = delete;

    // Makes the temporary file. With owner_only the new file can be read and
    // written by its owner only.
    bool Open(bool owner_only = false);
    // Writes all of `data`; false at the first failure (the file is then
    // cancelled).
    bool Write(const QByteArray &data);
    bool Write(const char *data, qint64 size);
    // Flushes the data to the disk and closes the temporary file, which
    // waits for Commit (or Cancel). For a set of files that must all be
    // written before any of them replaces its target.
    bool Flush();
    // Flushes (when not done yet) and renames the file over the target.
    // False when any step fails (the target is then as it was).
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Cancel();

    const QString &Path() const { return path_; }
    // Why the last step failed: the system's text.
    const QString &Error() const { return error_; }

private:
    bool Fail(int err);

    QString path_;
    QString temp_;
    QString error_;
    int fd_ = -1;
    bool flushed_ = false;
};

// Writes `data` as the whole content of `path` through TAtomic_File.
// False with the reason in `error`.
bool Write_File_Atomic(const QString &path, const QByteArray &data, bool owner_only = false,
                       QString *error = nullptr);

// Makes a file-size limit (RLIMIT_FSIZE) a failed write instead of the end
// of the program: ignores the signal the system sends on such a write.
void Ignore_File_Size_Signal();
