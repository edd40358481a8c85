/*
 * Finds the network transport once. A copy linked into the program is looked up by its entry
 * symbol first; failing that, the module beside the program is loaded by full path and its entry
 * is called. The transport and any error are cached in a static, so a failed load is never retried
 * and every later call returns the same result.
 */
#include "common/net_transport.h"

#include <QCoreApplication>
#include <QLibrary>

#include <dlfcn.h>

namespace {

using Entry = TNet_Transport *(*)();

} // namespace

QString Net_Module_Path() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libconfigurator_net.so"); }

TNet_Transport *Load_Net_Transport(const QString &path, QString *error)
{
    // Loaded by its full name only, never searched for; kept loaded.
    QLibrary module(path);
    if (!module.load()) {
        if (error)
            *error = QStringLiteral("The network module %1 cannot be loaded: %2").arg(path, module.errorString());
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(module.resolve(CONFIGURATOR_NET_ENTRY));
    // A missing entry symbol and an entry that returns null give the same error text.
    TNet_Transport *transport = entry ? entry() : nullptr;
    if (!transport && error)
        *error = QStringLiteral("The network module %1 has no transport.").arg(path);
    return transport;
}

TNet_Transport *Net_Transport(QString *error)
{
    struct Loaded {
        TNet_Transport *transport = nullptr;
        QString error;
    };
    // The lambda runs only on the first call, and C++ guarantees this initialisation happens once
    // even across threads.
    static const Loaded loaded = [] {
        Loaded l;
        // Linked into the program already (the tests link the module).
        if (const auto entry = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, CONFIGURATOR_NET_ENTRY)))
            l.transport = entry();
        else
            l.transport = Load_Net_Transport(Net_Module_Path(), &l.error);
        return l;
    }();
    if (!loaded.transport && error)
        *error = loaded.error;
    return loaded.transport;
}
