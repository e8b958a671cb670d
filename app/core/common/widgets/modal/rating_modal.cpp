/*
 * Shows the rating card and carries out its two actions. Rating is a coroutine that asks the
 * platform whether the store page can be opened, stores the rated flag, and only then launches the
 * page. Complaining shows a page made by a factory that another part of the program installs, so
 * this card needs no knowledge of that page's class. The factory is shared by all cards, while the
 * store for the flag belongs to each card.
 */
#include "core/common/widgets/modal/rating_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <kelvora/build_settings.h>
#include "core/apis/quick_api.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/sheet_header.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/snack_bar.h"
#include "core/error/server_exception.h"
#include "core/platform/platform_channels.h"

namespace {

// Holding the factory in a function-local static means it is built on first use, so it can be
// installed at any point of start-up, whatever the order in which other statics are initialised.
std::function<QWidget*()>& installedContactPage() {
  static std::function<QWidget*()> factory;
  return factory;
}

// The URL launcher's answer as a flag; a failed call counts as "no".
QCoro::Task<bool> launcher(QString method, QString url) {
  QVariant arguments = QVariantMap{{QStringLiteral("url"), std::move(url)}};
  QString channel = channels::urlLauncher;
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
  // True needs both a successful call and an answer that converts to true; an error or an empty
  // answer gives false.
  co_return result.has_value() && result->toBool();
}

}  // namespace

QString RatingModal::storePage() {
  // The desktop app is distributed from the web site's download page: that is its store page.
  return UpdateAvailable::downloadPage();
}

// Replaces any factory installed before; an empty function takes it away again, and the button
// then does nothing.
void RatingModal::setContactPageFactory(std::function<QWidget*()> factory) {
  installedContactPage() = std::move(factory);
}

RatingModal::RatingModal(std::function<void()> onClose, std::shared_ptr<AppDataLocalDataSource> appData,
                         QWidget* parent)
    : QWidget(parent), appData_(std::move(appData)) {
  setObjectName(QStringLiteral("RatingModal"));
  setFixedSize(450, 330);
  QVBoxLayout* column = addSheetHeader(this, QStringLiteral("Rate Kelvora "), std::move(onClose), parent);
  auto* body = new QLabel(kBody, this);
  body->setObjectName(QStringLiteral("message"));
  body->setWordWrap(true);
  body->setContentsMargins(16, 0, 16, 0);
  column->addWidget(body, 1);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(12);
  row->addStretch(1);
  auto* complain = new KitButton(QStringLiteral("Complain"), KitButton::Kind::secondarySurface, 48, this);
  complain->setObjectName(QStringLiteral("complainButton"));
  auto* rateButton = new KitButton(QStringLiteral("Rate 5 Star"), KitButton::Kind::primary, 48, this);
  rateButton->setObjectName(QStringLiteral("rateButton"));
  connect(complain, &KitButton::clicked, this, &RatingModal::showContactModal);
  // The task returned by rate() is not kept, so the click handler returns while the coroutine is
  // still waiting on its calls.
  connect(rateButton, &KitButton::clicked, this, [this] { rate(); });
  row->addWidget(complain);
  row->addWidget(rateButton);
  column->addLayout(row);
}

QCoro::Task<> RatingModal::rate() {
  // The card can be destroyed during any of the waits below. Each one that is followed by use of
  // the card is therefore followed by a test of this guard before members or the snack bar are
  // touched.
  QPointer<RatingModal> self(this);
  QString page = storePage();
  QString canMethod = QStringLiteral("canLaunch");
  // Asked before the flag is stored, so a page that cannot be launched does not leave the app
  // marked as rated. The address is copied here because the error text and the later launch still
  // need it.
  const bool can = co_await launcher(std::move(canMethod), page);
  if (!self) co_return;
  if (!can) {
    showSnackBar(self, QStringLiteral("Could not launch ") + page, MessageType::error);
    co_return;
  }
  QString failure;
  try {
    // The api object is a local of the coroutine, so it lives in its frame until the request has
    // finished.
    QuickApi api(appData_);
    co_await api.setRated();
  } catch (const ServerException& e) {
    // The message is carried out of the handler so that the one test of the guard below covers
    // success and failure alike before anything is shown.
    failure = e.message;
  }
  if (!self) co_return;
  // Without the flag stored the member would be asked again, so the page stays closed.
  if (!failure.isEmpty()) {
    showSnackBar(self, failure, MessageType::error);
    co_return;
  }
  QString launchMethod = QStringLiteral("launch");
  const bool opened = co_await launcher(std::move(launchMethod), std::move(page));
  Q_UNUSED(opened);
}

std::function<QWidget*()> RatingModal::contactPageFactory() { return installedContactPage(); }

void RatingModal::showContactModal() {
  const auto& factory = installedContactPage();
  if (!factory) return;
  // The factory is called on each click, and a null page from it is tolerated: no sheet opens.
  QWidget* page = factory();
  if (!page) return;
  QColor surface = kitTheme(this).surface();
  showSideSheet(this, page, surface);
}

void RatingModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).card());
  p.drawRoundedRect(rect(), 12, 12);
}
