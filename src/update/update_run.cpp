#include "update/update_run.h"

#include "common/ucomon.h"

int Boot_Update_Option = 0;

int Update_Run_Message_Id(const TUpdate_Run_Result &r)
{
    switch (r.status) {
    case TUpdate_Run_Result::Done: return 0;
    case TUpdate_Run_Result::Job_Not_Written: return Txt_Job_Not_Written;
    case TUpdate_Run_Result::Not_Started: return Txt_Updater_Not_Started;
    case TUpdate_Run_Result::Failed: return Txt_Updater_Failed;
    case TUpdate_Run_Result::Still_Running: return Txt_Updater_Still_Running;
    }
    return 0;
}

TUpdate_Run_Result Write_Job_And_Run_Updater(const TUpdate_Job_Input &in, int limit_ms)
{
    TUpdate_Run_Result r;
    QString why;
    if (!Write_Update_Job(Update_Job_Path(), in, &why)) {
        r.status = TUpdate_Run_Result::Job_Not_Written;
        r.detail = why;
        return r;
    }
    const QString program = Updater_Program(in.device_type);
    const TProgram_Result p = Start_Program(program, {}, 0, limit_ms);
    switch (p.status) {
    case TProgram_Result::Not_Started:
        r.status = TUpdate_Run_Result::Not_Started;
        r.detail = program + QStringLiteral(": ") + p.error;
        break;
    case TProgram_Result::Still_Running:
        r.status = TUpdate_Run_Result::Still_Running;
        break;
    case TProgram_Result::Finished:
        r.exit_code = p.exit_code;
        r.status = (!p.crashed && p.exit_code == 0) ? TUpdate_Run_Result::Done : TUpdate_Run_Result::Failed;
        break;
    }
    return r;
}
