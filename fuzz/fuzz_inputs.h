#pragma once
// One input of each fuzz target, handed to the reader the target tries.
// Shared by the libFuzzer programs of this folder and by the regression test
// that reads every input ever kept under tests/fuzz/regressions/<target>/.
//
// An input may make a reader refuse the file (its documented error); it
// must never crash it, hang it or make it allocate without bound.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Names of the targets: "iodd_full", "iodd_menu", "pargen_document",
// "pargen_record", "setaccess_ports", "setaccess_section", "settings",
// "language", "livedata_replies" (a program of its own besides),
// "hub_versions" (the firmware server's version list), "update_job" (the
// updater's job file read back), and the rule files of rule_files.h.
QStringList Fuzz_Targets();

// Runs one input through a target's reader; false for an unknown target.
// The first call prepares a scratch program folder with one configuration
// (and links to the standard definitions of the corpus, when it is there).
bool Fuzz_Run(const QString &target, const QByteArray &data);
