#pragma once
// The description files the system generates for the engineering tools of
// the other side (PROFINET GSDML, BACnet EDE, CANopen EDS, SNMP MIB,
// EtherCAT ESI) follow one interface. The main window has one handler for
// their buttons: it asks for the file name as the writer's spec says (a name
// Description_Target_Allowed refuses is refused there, and the name asked
// again, before any question about it), asks the writer's own overwrite
// question, runs the writer and reports a failure with the file and the
// reason.
#include <QString>

struct TDescription_File_Spec {
    QString filter;          // save dialog filter, "Electronic Data Sheet (*.eds)"
    QString default_suffix;  // given to the save dialog ("eds"); empty: none
    QString forced_suffix;   // appended when the chosen name lacks it (".csv",
                             // compared without regard to case); empty: none
    int overwrite_question = 0;   // text id asked before an existing file is
                                  // replaced; 0: no question
    bool question_has_cancel = false; // the question offers Yes, No and Cancel
    bool composed_name = false;   // the file name is composed by the PROFINET
                                  // file-name dialog; the save dialog only
                                  // picks the folder
};

class TDescription_File_Writer {
public:
    virtual ~TDescription_File_Writer() = default;
    virtual TDescription_File_Spec Spec() const = 0;
    // Writes the file of the open configuration to `path` (a full path),
    // whole or not at all: an older file of that name stays as it was when
    // the write fails. False with the reason in `error`. A path that
    // Description_Target_Allowed refuses is never written.
    virtual bool Write(const QString &path, QString *error) const = 0;
};

// Whether a description file may be written to `path`: not when the path is
// one of the open configuration's own files (its XML files of
// Configuration_Files, anything in its bin, IODD and Certificates folders),
// as the file system resolves it: its folder with every link and ".." in it,
// a symbolic link at its end followed to where it points, the same file or
// folder reached by another way (a bind mount, a folder that ignores letter
// case) found by its identity. False, with the message naming the file and
// saying it holds the configuration, when it is one of them; nothing is
// touched either way.
bool Description_Target_Allowed(const QString &path, QString *error);
