#pragma once
// Shared by the tests of the updater's job files: a job input for an
// edition, and a reader of the written job's operations.
#include "support/xml_tree.h"
#include "update/update_job.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QStringList>

namespace {

TUpdate_Job_Input input(int dt, int option, bool read_back = true)
{
    TUpdate_Job_Input in;
    in.device_type = dt;
    in.ip = {QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("2"), QStringLiteral("205")};
    in.option = option;
    in.read_back = read_back;
    in.firmware_path = QStringLiteral("/opt/cfg/MASTER");
    in.project_path = QStringLiteral("/opt/cfg/PROJECTS/P1");
    return in;
}

// "file name|start|GoToApp_After" of every operation of an Operations list.
QStringList ops_of(const QDomElement &parent)
{
    QStringList out;
    const QDomElement ops = parent.firstChildElement(QStringLiteral("Operations"));
    for (QDomElement o = ops.firstChildElement(); !o.isNull(); o = o.nextSiblingElement())
        out << QFileInfo(o.firstChildElement(QStringLiteral("Ope_FileName")).text()).fileName() + QLatin1Char('|')
                   + o.firstChildElement(QStringLiteral("Ope_Start_Address")).text() + QLatin1Char('|')
                   + o.firstChildElement(QStringLiteral("Ope_GoToApp_After")).text();
    return out;
}

} // namespace
