#include "core/common/widgets/furniture/html_data.h"

#include <QPointer>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/app_links.h"

namespace {
QCoro::Task<> launch(QPointer<HtmlData> view, QString link) {
  QString address = link;
  const bool opened = co_await openLink(std::move(address));
  if (opened || !view) co_return;
  if (OverlayHost* host = OverlayHost::of(view))
    host->showSnackBar(QStringLiteral("Could not launch ") + link, MessageType::error);
}
}  // namespace

HtmlData::HtmlData(std::optional<QString> html, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HtmlData"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  document()->setDefaultStyleSheet(
      QStringLiteral("h1 { color: %1; font-size: 18px; }").arg(kitTheme(this).roles.ink.name()));
  if (html)
    setHtml(*html);
  else
    setPlainText(QStringLiteral("--"));
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlData::activate);
}

void HtmlData::activate(const QUrl& link) { launch(QPointer<HtmlData>(this), link.toString()); }
