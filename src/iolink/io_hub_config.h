#pragma once
// The I/O hub's own channels: its digital and analog inputs with their LED
// behaviour, and the reading of the hub's I/O configuration file. The hub's
// I/O form edits nothing yet; this is the data it is built on.
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QVector>

enum TLedModeAction { lmaOff, lmaOn, lmaBlink };
enum TDigLedModeState { dlmsHigh, dlmsLow };
enum TAnaLedModeState { almsInRange, almsOutRange };
enum TAnaType { atCurrent, atVoltage };

// One digital input.
struct TDigIn {
    TDigLedModeState LedModeState = dlmsHigh;
    TLedModeAction LedModeAction = lmaOff;
    QString Mnemonic;
};

// One analog input.
struct TAnaIn {
    TAnaLedModeState LedModeState = almsInRange;
    TLedModeAction LedModeAction = lmaOff;
    QString Offset = QStringLiteral("0");
    QString LowRange = QStringLiteral("0");
    QString HighRange = QStringLiteral("0");
    TAnaType AnaType = atCurrent;
    QString Mnemonic;
};

// The hub's channel set: eight digital and eight analog inputs, whatever the
// model; no outputs.
class TConfHW {
public:
    explicit TConfHW(const QString &DeviceName);

    QVector<TDigIn> List_DI;
    QVector<TDigIn> List_DO;
    QVector<TAnaIn> List_AI;
    QVector<TAnaIn> List_AO;
};

// The hub's model as ParGen.xml names it ("Select_Device_Select_Device"),
// empty when the file is missing or the element cannot be read.
QString IO_Hub_Device_Name(const QString &pargen_file);

// Reads the hub's I/O configuration file into `doc` when it exists and gives
// its root element in `root` (null when the file is missing). False, with the
// file and the reason in `error` (text 1747), when the file exists but cannot be read.
bool Load_IO_Configuration(const QString &path, QDomDocument &doc, QDomElement &root, QString *error = nullptr);
