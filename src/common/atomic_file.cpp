/*
 * Replaces a file's contents so that the target name holds either the old file or the complete new
 * one. TAtomic_File writes to a hidden temporary file beside the target. Flush syncs and closes
 * it, and Commit renames it over the target and syncs the folder. Cancel, which also runs from the
 * destructor and from every failure, removes the temporary. Calls go Open, then Write any number
 * of times, then Commit; Error holds the system's text for the last failure. Write_File_Atomic
 * runs that sequence for one buffer.
 */
#include "common/atomic_file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString System_Reason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The permissions a new file gets from the process (0666 less the umask).
mode_t Default_Mode()
{
    // umask can only be read by setting it, so it is set to 0 and restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TAtomic_File::TAtomic_File(const QString &path) : path_(path) {}

TAtomic_File::~TAtomic_File()
{
    Cancel();
}

bool TAtomic_File::Fail(int err)
{
    error_ = System_Reason(err);
    Cancel();
    return false;
}

bool TAtomic_File::Open(bool owner_only)
{
    // A second Open discards an unfinished temporary left by the previous one.
    Cancel();
    error_.clear();
    const QFileInfo target(path_);
    const QString folder = target.absolutePath();
    if (target.isDir()) {
        error_ = System_Reason(EISDIR);
        return false;
    }
    // The new file's permissions: the old file's, else the default ones.
    mode_t mode = Default_Mode();
    struct stat st;
    const QByteArray native = QFile::encodeName(target.absoluteFilePath());
    if (::stat(native.constData(), &st) == 0)
        mode = st.st_mode & 07777;
    if (owner_only)
        mode = S_IRUSR | S_IWUSR;

    // The temporary sits in the target's folder, so the later rename stays on one file system and
    // swaps the target in a single step; the leading dot hides it from plain listings.
    QByteArray pattern = QFile::encodeName(folder + QLatin1Char('/') + QLatin1Char('.') + target.fileName())
                         + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = System_Reason(errno);
        return false;
    }
    fd_ = fd;
    temp_ = QFile::decodeName(pattern);
    // fchmod sets the exact mode, overriding the restricted mode mkostemp created the file with.
    if (::fchmod(fd_, mode) != 0)
        return Fail(errno);
    return true;
}

bool TAtomic_File::Write(const QByteArray &data)
{
    return Write(data.constData(), data.size());
}

bool TAtomic_File::Write(const char *data, qint64 size)
{
    if (fd_ < 0) {
        if (error_.isEmpty())
            error_ = System_Reason(EBADF);
        return false;
    }
    while (size > 0) {
        // write may store fewer bytes than asked; the loop moves past what was written and retries
        // after an interrupting signal.
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        if (n == 0)
            return Fail(EIO);
        data += n;
        size -= n;
    }
    return true;
}

bool TAtomic_File::Flush()
{
    // A Flush repeated after success does nothing, so Commit can follow an explicit Flush.
    if (flushed_)
        return true;
    if (fd_ < 0) {
        if (error_.isEmpty())
            error_ = System_Reason(EBADF);
        return false;
    }
    // Space the file system only claims at the flush (and errors of earlier
    // writes it deferred) show here.
    if (::fsync(fd_) != 0 && errno != EINVAL)
        return Fail(errno);
    // fd_ is cleared before close so that Cancel does not close the same descriptor again after a
    // failed close.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return Fail(errno);
    flushed_ = true;
    return true;
}

bool TAtomic_File::Commit()
{
    if (!Flush())
        return false;
    const QByteArray from = QFile::encodeName(temp_);
    const QByteArray to = QFile::encodeName(QFileInfo(path_).absoluteFilePath());
    if (::rename(from.constData(), to.constData()) != 0)
        return Fail(errno);
    // Cleared right after the rename so that the destructor's Cancel cannot unlink the file that
    // now carries the target's name.
    temp_.clear();
    flushed_ = false;
    // The rename itself reaches the disk with the folder's flush; a folder
    // that cannot be flushed (some file systems) leaves the file in place.
    const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void TAtomic_File::Cancel()
{
    flushed_ = false;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(QFile::encodeName(temp_).constData());
        temp_.clear();
    }
}

bool Write_File_Atomic(const QString &path, const QByteArray &data, bool owner_only, QString *error)
{
    TAtomic_File f(path);
    // On failure the destructor's Cancel removes the temporary, and the target keeps its old
    // contents.
    if (f.Open(owner_only) && f.Write(data) && f.Commit())
        return true;
    if (error)
        *error = f.Error();
    return false;
}

void Ignore_File_Size_Signal()
{
    // By default, going past the file-size limit ends the process with SIGXFSZ. With the signal
    // ignored, write fails with EFBIG instead, and Write reports it through Fail.
    std::signal(SIGXFSZ, SIG_IGN);
}
