// Permissions: a desktop program holds every permission the application asks about.

#include "permission_handler/permission_handler_plugin.h"

#include "common/plugin_support.h"

// Answers a status check and a request alike with the fixed string "granted", reading no arguments
// and showing no prompt, so the two cannot disagree; another method name gets the not-implemented
// answer.
void PermissionHandlerPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  plugin::answerOn(registrar, QStringLiteral("kelvora/permission_handler"), [](const MethodCall& call) -> MethodResult {
    if (call.method == QLatin1String("checkPermissionStatus") || call.method == QLatin1String("requestPermission")) {
      return plugin::ok(QStringLiteral("granted"));
    }
    return methodNotImplemented(QStringLiteral("permission_handler"), call.method);
  });
}
