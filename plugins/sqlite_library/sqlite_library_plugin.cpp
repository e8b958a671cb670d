// The SQLite library: linked into the program, so the database finds it; the channel only
// tells which version it is.

#include "sqlite_library/sqlite_library_plugin.h"

#include <sqlite3.h>

#include "common/plugin_support.h"

void SqliteLibraryPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  plugin::answerOn(registrar, QStringLiteral("kelvora/sqlite_library"), [](const MethodCall& call) -> MethodResult {
    if (call.method == QLatin1String("libraryVersion")) return plugin::ok(QString::fromLatin1(sqlite3_libversion()));
    return methodNotImplemented(QStringLiteral("sqlite_library"), call.method);
  });
}
