/*
 * Points the program's global folder paths at a fresh temporary folder and creates them, then
 * opens configuration P1 below it. MessageRecorder swaps in a handler that records messages while
 * it lives. The corpus and tool folders come from values fixed at build time.
 */
#include "support/test_env.h"
#include "app/configurations.h"
#include "common/ucomon.h"

#include <QDir>
#include <QFileInfo>

TempProgramDir::TempProgramDir()
{
    Exe_Path = dir_.path();
    // Every path is built from Exe_Path, and FW_Download_Path from Firmware_Path, so those two
    // must be set first.
    Firmware_Path = Exe_Path + QStringLiteral("/MASTER");
    Projects_Path = Exe_Path + QStringLiteral("/PROJECTS");
    Language_Path = Exe_Path + QStringLiteral("/LANGUAGE");
    IODD_Catalog_Path = Exe_Path + QStringLiteral("/IODD_Catalog");
    IOLink_StaDef_Path = Exe_Path + QStringLiteral("/IOLink_StaDef/");
    Image_Path = Exe_Path + QStringLiteral("/Image/");
    FW_Download_Path = Firmware_Path + QStringLiteral("/Firmware/Hub/");
    QDir d;
    for (const QString &p : {Firmware_Path, Projects_Path, Language_Path, IODD_Catalog_Path,
                             IOLink_StaDef_Path, Image_Path, FW_Download_Path})
        d.mkpath(p);
}

bool Open_Test_Configuration(const QStringList &folders)
{
    Project_Name = QStringLiteral("P1");
    Project_Path = Projects_Path + QStringLiteral("/P1");
    Set_Files();
    if (!QDir().mkpath(Project_Path))
        return false;
    for (const QString &folder : folders)
        if (!QDir().mkpath(Project_Path + QLatin1Char('/') + folder))
            return false;
    return true;
}

MessageRecorder::MessageRecorder(int answer) : answer_(answer)
{
    previous_ = Set_Message_Handler([this](MsgKind kind, const QString &text, int buttons) {
        entries_.push_back({kind, text, buttons});
        // Ok-only boxes get Msg_Ok whatever answer was chosen; every other box gets answer_, which
        // setAnswer can change between messages.
        if (buttons == Msg_Ok)
            return int(Msg_Ok);
        return answer_;
    });
}

MessageRecorder::~MessageRecorder()
{
    // Puts back the earlier handler, so the lambda that captures this is not called after the
    // recorder is gone.
    Set_Message_Handler(previous_);
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &e : entries_)
        out << e.text;
    return out;
}

QString Corpus_Dir()
{
    // CONFIGURATOR_CORPUS_DIR overrides the default (for worktrees elsewhere).
    const QString env = qEnvironmentVariable("CONFIGURATOR_CORPUS_DIR");
    // An unset or empty variable falls back to CORPUS_DIR; a path that is not a folder gives an
    // empty string, and REQUIRE_CORPUS skips on that.
    const QString d = env.isEmpty() ? QStringLiteral(CORPUS_DIR) : env;
    if (QFileInfo(d).isDir())
        return QDir(d).canonicalPath();
    return QString();
}

QString Tools_Bin_Dir()
{
    return QStringLiteral(TOOLS_BIN_DIR);
}
