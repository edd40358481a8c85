/*
 * Runs the last step of an update and turns its outcome into a dialog message.
 * Write_Job_And_Run_Updater writes the edition's job, checks it for missing images, asks for
 * confirmation and starts the updater. The serial path instead builds the serial updater's
 * argument list. Both paths go through run_program, which maps the launcher's result onto
 * TUpdate_Run_Result. Update_Run_Message then turns that result into a localized text and kind.
 */
#include "update/update_run.h"
#include "update/update_job_41x.h"

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"

#include <QDir>

int Boot_Update_Option = 0;

int Update_Run_Message_Id(const TUpdate_Run_Result &r)
{
    // Done and Cancelled both map to 0, so neither yields a message; the return after the switch
    // covers a value outside the enum.
    switch (r.status) {
    case TUpdate_Run_Result::Done: return 0;
    case TUpdate_Run_Result::Cancelled: return 0;
    case TUpdate_Run_Result::Job_Not_Written: return Txt_Job_Not_Written;
    case TUpdate_Run_Result::Not_Started: return Txt_Updater_Not_Started;
    case TUpdate_Run_Result::Failed: return r.crashed ? Txt_Updater_Crashed : Txt_Updater_Exit_Status;
    case TUpdate_Run_Result::Still_Running: return Txt_Updater_Still_Running;
    }
    return 0;
}

TUpdate_Run_Message Update_Run_Message(const TUpdate_Run_Result &r)
{
    TUpdate_Run_Message m;
    const int id = Update_Run_Message_Id(r);
    if (id == 0)
        return m;
    m.text = LT(id);
    // Only the failed-run texts take arguments. A crash fills one with the program path in native
    // separators; an exit fills two, adding the exit code as a decimal number.
    if (r.status == TUpdate_Run_Result::Failed) {
        const QString program = QDir::toNativeSeparators(r.program);
        m.text = r.crashed ? m.text.arg(program) : m.text.arg(program, QString::number(r.exit_code));
    }
    if (!r.detail.isEmpty())
        m.text += QStringLiteral("\n") + r.detail;
    // Only a still-running updater is a warning; every other message is an error.
    m.kind = r.status == TUpdate_Run_Result::Still_Running ? MsgKind::Warning : MsgKind::Error;
    return m;
}

namespace {

TUpdate_Run_Result run_program(const QString &program, const QStringList &args, int limit_ms,
                               const std::function<void()> &pump)
{
    // exit_code and crashed are set only for a finished run; any other status keeps -1 and false.
    TUpdate_Run_Result r;
    r.program = program;
    TProgram_Wait wait;
    wait.pump = pump;
    wait.working_dir = Exe_Path;
    const TProgram_Result p = Start_Program(program, args, 0, limit_ms, Start_Program_Poll_Ms, wait);
    switch (p.status) {
    case TProgram_Result::Not_Started:
        r.status = TUpdate_Run_Result::Not_Started;
        // The launcher's error is prefixed with the program so the message detail names what
        // failed to start.
        r.detail = program + QStringLiteral(": ") + p.error;
        break;
    case TProgram_Result::Still_Running:
        r.status = TUpdate_Run_Result::Still_Running;
        break;
    case TProgram_Result::Finished:
        r.exit_code = p.exit_code;
        r.crashed = p.crashed;
        // A finished run counts as Done only when it did not crash and returned 0.
        r.status = (!p.crashed && p.exit_code == 0) ? TUpdate_Run_Result::Done : TUpdate_Run_Result::Failed;
        break;
    }
    return r;
}

} // namespace

QString Serial_Updater_Program()
{
    // A program file: it comes with the program, beside it.
    return Path_Join(Program_Folder(), QStringLiteral("Ser_41575_Update.exe"));
}

QStringList Serial_Update_Parts(int option, bool read_back)
{
    const QString no = QStringLiteral("NO");
    const QString fr = read_back ? QStringLiteral("FR") : no;
    const QString pr = read_back ? QStringLiteral("PR") : no;
    // Example: Update_Firmware without read back gives FW, NO, NO, NO, and with read back FW, FR,
    // NO, NO. An unknown option gives an empty list, so the updater then receives no parts.
    switch (option) {
    case Update_Firmware_And_Configuration: return {QStringLiteral("FW"), fr, QStringLiteral("PW"), pr};
    case Update_Firmware: return {QStringLiteral("FW"), fr, no, no};
    case Update_Configuration: return {no, no, QStringLiteral("PW"), pr};
    default: return {};
    }
}

QStringList Serial_Updater_Arguments(const QString &com_port, int option, bool read_back)
{
    QStringList args;
    // The order is port, the four parts, the firmware image, then the project's bin folder. The
    // paths come from the global Firmware_Path and Project_Path, not from a job input.
    args << com_port << Serial_Update_Parts(option, read_back);
    args << Path_Join(Firmware_Path, QStringLiteral("sim41575.sim"));
    args << Path_Join(Project_Path, QStringLiteral("bin/"));
    return args;
}

TUpdate_Run_Result Run_Serial_Updater(const QString &com_port, int option, bool read_back, int limit_ms,
                                      const std::function<void()> &pump)
{
    return run_program(Serial_Updater_Program(), Serial_Updater_Arguments(com_port, option, read_back), limit_ms, pump);
}

TUpdate_Run_Result Write_Job_And_Run_Updater(const TUpdate_Job_Input &in, int limit_ms,
                                             const std::function<void()> &pump,
                                             const TConfirm_Missing_Images &confirm)
{
    TUpdate_Run_Result r;
    QString why;
    const bool written = Is_Master_Family(in.device_type) ? Write_Update_Job_41X(Update_Job_Path(), in, &why)
                                                          : Write_Update_Job(Update_Job_Path(), in, &why);
    if (!written) {
        r.status = TUpdate_Run_Result::Job_Not_Written;
        r.detail = why;
        return r;
    }
    // The check reads the file just written at Update_Job_Path(), not the input.
    const QStringList missing = Job_Missing_Images(Update_Job_Path());
    // With no missing images the question is skipped; otherwise the run goes on only with a
    // confirm that answers true.
    if (!missing.isEmpty() && !(confirm && confirm(missing))) {
        r.status = TUpdate_Run_Result::Cancelled;
        return r;
    }
    // The updater is chosen by edition and gets no arguments.
    return run_program(Updater_Program(in.device_type), {}, limit_ms, pump);
}

QString Missing_Images_Question(const QStringList &missing)
{
    QStringList shown;
    for (const QString &f : missing)
        shown << QDir::toNativeSeparators(f);
    // Each path is shown with native separators, one per line, as the text's single argument.
    return LT(Txt_Firmware_Missing).arg(shown.join(QLatin1Char('\n')));
}
