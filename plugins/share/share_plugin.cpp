// Sharing: the desktop has no share sheet, so the text goes to the clipboard and, when asked,
// into a new e-mail.

#include "share/share_plugin.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <QUrlQuery>

#include "common/plugin_support.h"

void SharePluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  plugin::answerOn(registrar, QStringLiteral("kelvora/share"), [](const MethodCall& call) -> MethodResult {
    if (call.method != QLatin1String("share")) return methodNotImplemented(QStringLiteral("share"), call.method);
    const QVariantMap a = plugin::args(call);
    const QString text = a.value(QStringLiteral("text")).toString();
    QGuiApplication::clipboard()->setText(text);
    if (a.value(QStringLiteral("byMail")).toBool()) {
      QUrl mail(QStringLiteral("mailto:"));
      QUrlQuery query;
      query.addQueryItem(QStringLiteral("subject"), a.value(QStringLiteral("subject")).toString());
      query.addQueryItem(QStringLiteral("body"), text);
      mail.setQuery(query);
      QDesktopServices::openUrl(mail);
    }
    return plugin::ok(QStringLiteral("copied"));
  });
}
