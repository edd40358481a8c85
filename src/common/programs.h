#pragma once
// External programs (the updater, the OPC UA scanner) and the serial ports.
// Programs are started with an argument list, never through a shell: every
// argument reaches the program as it is, blanks, quotes and shell characters
// included.
#include <QString>
#include <QStringList>

#include <functional>

struct TProgram_Result {
    enum Status {
        Not_Started,   // the program could not be started (missing, not executable)
        Finished,      // the program ended; see exit_code and crashed
        Still_Running, // the time limit passed; the program keeps running
    };
    Status status = Not_Started;
    int exit_code = -1; // valid when Finished and not crashed
    bool crashed = false;
    QString error; // why it could not start
};

constexpr int Start_Program_Limit_Ms = 150000;
constexpr int Start_Program_Poll_Ms = 10;

// What a wait for a program does besides waiting.
struct TProgram_Wait {
    // Runs after every check while the program runs (the GUI processes its
    // pending events there, so its windows repaint). Empty: the caller's
    // thread is blocked for the whole wait.
    std::function<void()> pump;
    // Working folder of the program; empty: the caller's.
    QString working_dir;
};

// Starts `program` with `arguments` and waits until it ends, checking every
// `poll_ms`, for at most `limit_ms`; a program still running then is left
// running. `tipo` 0 asks for the program's window to be shown, any other value
// hidden; a program here opens its own windows, so it has no effect.
// Without a pump in `wait` the GUI thread is blocked while waiting.
TProgram_Result Start_Program(const QString &program, const QStringList &arguments, int tipo = 0,
                              int limit_ms = Start_Program_Limit_Ms, int poll_ms = Start_Program_Poll_Ms,
                              const TProgram_Wait &wait = {});

// Starts `program` with `arguments` and returns at once (the program lives on
// its own). `hidden` has no effect here, as for Start_Program. Returns false
// when it could not be started.
bool Shell_Run_No_Wait(const QString &program, const QStringList &arguments, bool hidden = false);

// A program started without waiting for it (the OPC UA scanner), as a child
// whose end can be watched. Destroying the object, or a program that keeps
// running, never kills the program: one still running then lives on its own.
class QProcess;
class TProgram_Run {
public:
    TProgram_Run() = default;
    ~TProgram_Run();
    TProgram_Run(const TProgram_Run &) = delete;
    TProgram_Run &operator=(const TProgram_Run &) = delete;

    // Starts `program` with `arguments` in `working_dir` (empty: the
    // caller's). False, with the reason in Error(), when it could not be
    // started. A run object starts one program only.
    bool Start(const QString &program, const QStringList &arguments, const QString &working_dir = QString());
    // True while the started program runs (checked now, without waiting).
    bool Running() const;
    QString Error() const { return error_; }

private:
    QProcess *process_ = nullptr;
    QString error_;
};

// The serial devices of the machine as device paths ("/dev/ttyUSB0", ...), in
// ascending order, found by name without opening any of them: USB, ACM and
// other UART devices present in `dev_dir`, and the built-in ttyS ports that
// the kernel reports as having a UART (type not 0 in `sys_tty_dir`).
QStringList Get_COM_Port_List(const QString &dev_dir = QStringLiteral("/dev"),
                              const QString &sys_tty_dir = QStringLiteral("/sys/class/tty"));
