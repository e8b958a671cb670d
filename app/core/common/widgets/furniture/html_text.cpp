/*
 * Shows HTML whose links open only when they are https and on the service's host. A click goes
 * through activate, which checks the link with mayOpen and starts launchLink; linkOpened follows
 * once opening has succeeded. Pictures are answered with a blank.
 */
#include "core/common/widgets/furniture/html_text.h"

#include <QImage>
#include <QPointer>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/app_links.h"

namespace {
// The view may be destroyed while openLink is awaited, so the guarded pointer is tested again
// before the signal.
QCoro::Task<> launchLink(QPointer<HtmlText> view, QUrl link) {
  QString address = link.toString();
  const bool opened = co_await openLink(std::move(address));
  if (opened && view) emit view->linkOpened(link);
}
}  // namespace

HtmlText::HtmlText(QString html, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HtmlText"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Set before setHtml, because a default style sheet affects only HTML inserted after it.
  document()->setDefaultStyleSheet(QStringLiteral("* { font-size: 14px; } p { font-size: 14px; }"
                                                  " a { color: %1; font-size: 14px; }")
                                       .arg(kitTheme(this).roles.alertRed.name()));
  // Scripts and remote resources are never run or fetched: QTextDocument knows neither, and
  // loadResource refuses local ones.
  setHtml(html);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { activate(link); });
}

// A relative link has no scheme and is refused.
bool HtmlText::mayOpen(const QUrl& link) {
  const QUrl service(ServiceAddress::host());
  return link.isValid() && link.scheme() == QStringLiteral("https") && !link.host().isEmpty() &&
         link.host().compare(service.host(), Qt::CaseInsensitive) == 0;
}

// True means the launch was started, not that the link opened.
bool HtmlText::activate(const QUrl& link) {
  if (!mayOpen(link)) return false;
  launchLink(QPointer<HtmlText>(this), link);
  return true;
}

QVariant HtmlText::loadResource(int type, const QUrl& name) {
  Q_UNUSED(name);
  // An empty answer would let the document read the file itself: answer with a blank instead.
  if (type != QTextDocument::ImageResource) return QString();
  QImage blank(1, 1, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  return blank;
}
