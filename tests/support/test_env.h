#pragma once
// Shared test fixtures: a program folder in a temporary directory, a message
// recorder that answers questions without a window, and the corpus folder.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <functional>

#include "common/messages.h"

// Points Exe_Path and the program folders at a fresh temporary folder (the
// folders themselves are created), and restores nothing on exit: each test
// that needs it makes its own.
class TempProgramDir {
public:
    TempProgramDir();
    QString path() const { return dir_.path(); }
    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

// Opens the configuration "P1" in the program folder as the program does
// (Project_Name, Project_Path and the paths of the configuration's files set)
// and makes its folder with `folders` below it. False when a folder cannot
// be made.
[[nodiscard]] bool Open_Test_Configuration(const QStringList &folders = {});

// Records every message shown while it lives and answers with `answer`
// (Msg_Yes, Msg_No, ...; Msg_Ok is always answered for Ok-only boxes).
class MessageRecorder {
public:
    struct Entry {
        MsgKind kind;
        QString text;
        int buttons;
    };
    explicit MessageRecorder(int answer = Msg_Yes);
    ~MessageRecorder();
    void setAnswer(int a) { answer_ = a; }
    const QVector<Entry> &entries() const { return entries_; }
    QStringList texts() const;
    void clear() { entries_.clear(); }

private:
    int answer_;
    QVector<Entry> entries_;
    MsgHandler previous_;
};

// The shared corpus of reference files, or empty when it is absent.
QString Corpus_Dir();

// Skips the current test when the corpus folder is absent.
#define REQUIRE_CORPUS()                                                                   \
    do {                                                                                   \
        if (Corpus_Dir().isEmpty())                                                        \
            QSKIP("corpus folder ../shared/corpus is absent; corpus tests skipped");       \
    } while (0)

// Folder of the built stand-in programs (tools/).
QString Tools_Bin_Dir();
