#pragma once
// The last step of an update: write the job file and run the updater, and
// tell how it went.
#include "update/update_job.h"

#include "common/programs.h"

struct TUpdate_Run_Result {
    enum Status {
        Done,            // the updater ended with exit code 0
        Job_Not_Written, // the job file could not be saved; nothing started
        Not_Started,     // the updater could not be started
        Failed,          // the updater ended with an error code or crashed
        Still_Running,   // the updater was still running at the time limit
    };
    Status status = Job_Not_Written;
    int exit_code = -1;
    QString detail;
};

// Text id of the message for a result that is not Done (0 for Done).
int Update_Run_Message_Id(const TUpdate_Run_Result &r);

// Writes the job to Update_Job_Path() and starts Updater_Program() with no
// arguments, waiting for it at most limit_ms.
TUpdate_Run_Result Write_Job_And_Run_Updater(const TUpdate_Job_Input &in, int limit_ms = Start_Program_Limit_Ms);

// Message ids of the update command.
enum Update_Text_Id {
    Txt_Device_Not_Found = 1436,
    Txt_Check_Ip_Address = 1437,
    Txt_Job_Not_Written = 1438,
    Txt_Updater_Not_Started = 1439,
    Txt_Updater_Failed = 1440,
    Txt_Updater_Still_Running = 1441,
    Txt_No_Image_Builder = 1442,
    Txt_Bank_Not_Written = 1443,
    Txt_Image_Not_Built = 1444,
};

// The last option index of the update dialog (0 at start, not kept in the
// settings file).
extern int Boot_Update_Option;
