/*
 * Opens web pages on the shared host for one plug-in and turns the host's signals into reports on
 * that plug-in's events channel. The first host() call subscribes to those signals. Since other
 * plug-ins may use the same host, open() records the ids it got and the listeners ignore all
 * others.
 */
#include "common/open_pages.h"

#include "common/plugin_support.h"

WebPageHost& OpenPages::host() {
  WebPageHost& shared = WebPageHost::shared();
  if (!listening_) {
    listening_ = true;
    // The reports stop with the plug-in (its messenger goes with the engine).
    std::weak_ptr<OpenPages> self = weak_from_this();
    QObject::connect(&shared, &WebPageHost::urlRequested, &shared, [self](int id, const QUrl& url) {
      auto pages = self.lock();
      if (pages && pages->open_.contains(id))
        plugin::report(pages->messenger_, pages->channel_, QStringLiteral("urlRequested"),
                       {{QStringLiteral("id"), id}, {QStringLiteral("url"), url.toString()}});
    });
    QObject::connect(&shared, &WebPageHost::closed, &shared, [self](int id) {
      auto pages = self.lock();
      // The id is forgotten even when closings are not reported, so contains() turns false either
      // way.
      if (pages && pages->open_.remove(id) && pages->reportClosing_)
        plugin::report(pages->messenger_, pages->channel_, QStringLiteral("closed"), {{QStringLiteral("id"), id}});
    });
  }
  return shared;
}

int OpenPages::open(const WebPageHost::Request& request) {
  WebPageHost& shown = host();
  const int opened = shown.open(request);
  // Browser pages get ids too, but no signal would ever take them out of the set.
  if (opened != 0 && shown.kind() == QLatin1String("window")) open_.insert(opened);
  return opened;
}

MethodResult OpenPages::refused() {
  return plugin::fail(QStringLiteral("refused"), QStringLiteral("Only web addresses can be opened"));
}
