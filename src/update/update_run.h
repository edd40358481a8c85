#pragma once
// The last step of an update: write the job file and run the updater, and
// tell how it went.
#include "update/update_job.h"

#include "common/messages.h"
#include "common/programs.h"

#include <QStringList>

#include <functional>

struct TUpdate_Run_Result {
    enum Status {
        Done,            // the updater ended with exit code 0
        Job_Not_Written, // the job file could not be saved; nothing started
        Not_Started,     // the updater could not be started
        Failed,          // the updater ended with an error code or crashed
        Still_Running,   // the updater was still running at the time limit
        Cancelled,       // the user chose not to start it
    };
    Status status = Job_Not_Written;
    int exit_code = -1;   // of a Failed run that was not a crash
    bool crashed = false; // a Failed run that ended by a crash
    QString program;      // the program that was run (or could not start)
    QString detail;
};

// Text id of the message for a result that is not Done (0 for Done).
int Update_Run_Message_Id(const TUpdate_Run_Result &r);

// The message the update dialog shows for a result: its text (the id's text,
// which for a failed run names the program and its exit status or crash; the
// detail) and kind. Empty text for Done.
struct TUpdate_Run_Message {
    QString text;
    MsgKind kind = MsgKind::Error;
};
TUpdate_Run_Message Update_Run_Message(const TUpdate_Run_Result &r);

// The serial updater of the Modbus RTU slave converter: its program, the
// update parts it is told to write and read back ("FW"/"FR" firmware,
// "PW"/"PR" parameters, "NO" for a part left out) and its arguments.
QString Serial_Updater_Program();
QStringList Serial_Update_Parts(int option, bool read_back);
QStringList Serial_Updater_Arguments(const QString &com_port, int option, bool read_back);
// Runs the serial updater, waiting for it at most limit_ms; `pump` runs
// while it waits (see TProgram_Wait).
TUpdate_Run_Result Run_Serial_Updater(const QString &com_port, int option, bool read_back,
                                      int limit_ms = Start_Program_Limit_Ms, const std::function<void()> &pump = {});

// Asked before the updater starts with a job that names program images
// (firmware, web pages) missing from the MASTER folder: true goes on.
using TConfirm_Missing_Images = std::function<bool(const QStringList &missing)>;

// Writes the edition's job to Update_Job_Path() (the IO-Link master family's
// own job for editions 10000 and 11000, read from its ParGen.xml) and starts
// Updater_Program() with no arguments in the data folder (Exe_Path), where
// the job lies, waiting for it at most limit_ms; `pump` runs while it waits
// (see TProgram_Wait). When the job names program images that are missing,
// `confirm` is asked first; without one, or when it answers false, nothing
// is started (status Cancelled).
TUpdate_Run_Result Write_Job_And_Run_Updater(const TUpdate_Job_Input &in, int limit_ms = Start_Program_Limit_Ms,
                                             const std::function<void()> &pump = {},
                                             const TConfirm_Missing_Images &confirm = {});

// The question for missing images (text 1449 naming them).
QString Missing_Images_Question(const QStringList &missing);

// Message ids of the update command.
enum Update_Text_Id {
    Txt_Device_Not_Found = 1436,
    Txt_Check_Ip_Address = 1437,
    Txt_Job_Not_Written = 1438,
    Txt_Updater_Not_Started = 1439,
    Txt_Updater_Exit_Status = 1447, // "%1": the program, "%2": its exit status
    Txt_Updater_Crashed = 1448,     // "%1": the program
    Txt_Firmware_Missing = 1449,    // "%1": the firmware file
    Txt_Updater_Still_Running = 1441,
    Txt_No_Image_Builder = 1442,
    Txt_Bank_Not_Written = 1443,
    Txt_Image_Not_Built = 1444,
    Txt_Ping_Unavailable = 1460,
    Txt_Update_Running = 1461,
};

// The last option index of the update dialog (0 at start, not kept in the
// settings file).
extern int Boot_Update_Option;
