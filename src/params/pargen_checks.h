#pragma once
// Checks of the parameters form, one function per panel. Each takes the
// panel's values keyed by element name (the texts the controls hold, check
// boxes as "1"/"0") and returns the first failure: a text id and, for the
// messages that end in a bound, the text that follows it.
#include <QHash>
#include <QString>
#include <QStringList>
#include "params/pargen_names.h"

struct ParGen_Failure {
    int id = 0;
    QString suffix;
    bool failed() const { return id != 0; }
};

using ParGen_Values = QHash<QString, QString>;

// A check's number: the text read by the shared integer parser, -1 when it is
// not a number.
int ParGen_Number(const QString &text);
bool ParGen_In_Range(const QString &text, int lo, int hi);

// The first of `names` outside 0..255 fails with first_id + its position.
ParGen_Failure ParGen_Check_Octets(const ParGen_Values &v, const QStringList &names, int first_id);

// Element names of an address: stem + "1".."4" (e.g. PG::PROFINET_IP).
QStringList ParGen_Octet_Names(const QString &stem);

ParGen_Failure Check_Ethernet_Connection(const ParGen_Values &v);
ParGen_Failure Check_Ethernet(const ParGen_Values &v);
// The hidden byte counts travel as "PROFINET_NB_IN" and "PROFINET_NB_OUT".
ParGen_Failure Check_PROFINET(const ParGen_Values &v, int edition);
bool ParGen_Tunnel_Port_Valid(const QString &text);
ParGen_Failure Check_EtherNetIP(const ParGen_Values &v);
