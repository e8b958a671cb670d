/*
 * Builds a fixed-size card from the shared sheet header, a wrapped message and a download button.
 * A click starts a coroutine that opens the download page and, if that fails, shows an error on
 * the window's overlay host. The close callback goes straight to the header, so a download leaves
 * the card open.
 */
#include "core/common/widgets/modal/update_available.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/apis/build_addresses.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/sheet_header.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/app_links.h"
#include "core/utils/text_styles.h"

namespace {
QCoro::Task<> download(QPointer<UpdateAvailable> card) {
  QString page = UpdateAvailable::downloadPage();
  const bool opened = co_await openLink(page);
  // The card can be destroyed while the link opens; the guarded pointer is then null and there is
  // no widget to find a host from.
  if (opened || !card) co_return;
  if (OverlayHost* host = OverlayHost::of(card))
    host->showSnackBar(QStringLiteral("Could not launch ") + QStringLiteral(" ") + page, MessageType::error);
}
}  // namespace

QString UpdateAvailable::messageFor(const QString& version) {
  const QString number =
      version == QStringLiteral("0") ? QString() : QStringLiteral("(") + version + QStringLiteral(")");
  // Version 2.1 gives "(2.1)" in the middle; "0" leaves only the surrounding spaces.
  return QStringLiteral("A new version of the app  ") + number + QStringLiteral(" is now available");
}

QString UpdateAvailable::downloadPage() { return buildAddresses::webSiteHost() + kDownloadPath; }

UpdateAvailable::UpdateAvailable(std::function<void()> onClose, QString version, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UpdateAvailable"));
  setFixedSize(450, 247);
  QVBoxLayout* column = addSheetHeader(this, QStringLiteral("App Update Available "), std::move(onClose), this);
  auto* text = new QLabel(messageFor(version), this);
  text->setObjectName(QStringLiteral("message"));
  text->setWordWrap(true);
  text->setContentsMargins(16, 0, 16, 0);
  column->addWidget(text, 1);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(16, 0, 16, 0);
  row->addStretch(1);
  auto* button = new KitButton(QStringLiteral("Download Software"), KitButton::Kind::primary, 48, this);
  button->setObjectName(QStringLiteral("downloadButton"));
  QPointer<UpdateAvailable> self(this);
  // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
  // handle.
  connect(button, &KitButton::clicked, this, [self] { download(self); });
  row->addWidget(button);
  column->addLayout(row);
}

void UpdateAvailable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).card());
  p.drawRoundedRect(rect(), 12, 12);
}
