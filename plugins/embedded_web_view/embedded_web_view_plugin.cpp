// A web page inside the application's window (embedded web view). "open" {url, player} answers
// {id, shownIn, widget}: the widget that shows the page, for the caller to place and own; deleting
// it closes the page. Top-level addresses the page asks for, and the page's closing, are reported
// on "kelvora/embedded_web_view/events" ("urlRequested" {id, url}, "closed" {id}): a page shown in
// a window of its own can be closed by the member.

#include "embedded_web_view/embedded_web_view_plugin.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "common/open_pages.h"
#include "common/plugin_support.h"
#include "common/web_page_host.h"

namespace {

const QString kChannel = QStringLiteral("kelvora/embedded_web_view");

// Only window systems that can adopt another process's window get the page inside ours; on the
// others (the offscreen one of the tests, Wayland) the page shows in a window of its own.
bool canAdoptForeignWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("windows");
}

// The place of one page in the application's window.
class EmbeddedPage : public QWidget {
 public:
  EmbeddedPage(WebPageHost& host, int id, bool adopts) : host_(&host), id_(id) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!adopts) {
      auto* note = new QLabel(QStringLiteral("The page opened in a window of its own."), this);
      note->setAlignment(Qt::AlignCenter);
      note->setWordWrap(true);
      layout->addWidget(note);
      return;
    }
    QObject::connect(&host, &WebPageHost::embeddable, this, [this](int id, quintptr nativeWindow) {
      if (id != id_ || container_) return;
      QWindow* page = QWindow::fromWinId(WId(nativeWindow));
      if (!page) return;
      container_ = QWidget::createWindowContainer(page, this);
      this->layout()->addWidget(container_);
    });
  }
  ~EmbeddedPage() override {
    if (host_) host_->close(id_);
  }
  int id() const { return id_; }

 private:
  QPointer<WebPageHost> host_;
  int id_;
  QWidget* container_ = nullptr;
};

}  // namespace

void EmbeddedWebViewPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  auto pages = std::make_shared<OpenPages>(registrar->messenger(), kChannel, true);
  plugin::answerOn(registrar, kChannel, [pages](const MethodCall& call) -> MethodResult {
    if (call.method != QLatin1String("open"))
      return methodNotImplemented(QStringLiteral("embedded_web_view"), call.method);
    const QVariantMap a = plugin::args(call);
    WebPageHost::Request request;
    request.url = QUrl(a.value(QStringLiteral("url")).toString());
    request.title = a.value(QStringLiteral("title")).toString();
    request.player = a.value(QStringLiteral("player")).toBool();
    if (!WebPageHost::isWebAddress(request.url)) return OpenPages::refused();
    WebPageHost& host = pages->host();
    const bool inWindow = host.kind() == QLatin1String("window");
    request.embedded = inWindow && canAdoptForeignWindows();
    const int opened = pages->open(request);
    if (opened == 0) return OpenPages::refused();
    QVariantMap answer{{QStringLiteral("id"), opened}, {QStringLiteral("shownIn"), host.kind()}};
    if (inWindow) {
      answer.insert(QStringLiteral("widget"),
                    QVariant::fromValue<QObject*>(new EmbeddedPage(host, opened, request.embedded)));
    }
    return plugin::ok(answer);
  });
}
