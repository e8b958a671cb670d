#include "features/settings/presentation/pages/settings_page.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/utils/all_images.h"
#include "core/utils/app_tables.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/my_account/presentation/pages/account_page.h"

SettingsPage::SettingsPage(QWidget* parent)
    : QWidget(parent), auth_(read<AuthBloc>(parent)), customization_(read<AppCustomizationCubit>(parent)) {
  setObjectName(QStringLiteral("SettingsPage"));
  background_ = QPixmap(QStringLiteral(":/") + AllImages::instance().screenBg);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(16);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back->setObjectName(QStringLiteral("settingsBack"));
  column->addWidget(back, 0, Qt::AlignLeft);
  auto* title = new QLabel(QStringLiteral("App Settings"), this);
  title->setObjectName(QStringLiteral("settingsTitle"));
  QFont font = title->font();
  font.setPixelSize(28);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);
  column->addWidget(title);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget(scroll);
  list->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 24);
  rows->setSpacing(10);
  for (const MenuItem& item : settingsMenuItems()) {
    auto* row = new AccountMenuRow(item, list);
    row->setObjectName(QStringLiteral("settingsMenuRow"));
    connect(row, &AccountMenuRow::tapped, this, [this, item] { activate(item); });
    rows->addWidget(row);
    rows_.push_back(row);
  }
  rows->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  kitFollowLook(this, [this, title] {
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, kitTheme(this).roles.titleInk);
    title->setPalette(palette);
  });
  // Both a sign-in and a new customisation change which rows show, without reopening the page.
  connect(auth_.get(), &StateNotifier::changed, this, &SettingsPage::refresh);
  connect(customization_.get(), &StateNotifier::changed, this, &SettingsPage::refresh);
  refresh();
}

void SettingsPage::refresh() {
  const std::optional<QList<int>> disabled = disabledFeatures(customization_->state());
  const bool signedIn = auth_->isSignedIn();
  for (AccountMenuRow* row : rows_) {
    const MenuItem& item = row->item();
    row->setVisible(!isFeatureDisabled(disabled, item.feature) && (!item.requiresAuth || signedIn));
  }
}

void SettingsPage::activate(const MenuItem& item) {
  if (item.route.isEmpty()) {
    openRating();
    return;
  }
  AppRouter::of(this).pushNamed(item.route);
}

void SettingsPage::openRating() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  QPointer<OverlayHost> guard(host);
  auto shown = std::make_shared<QPointer<QWidget>>();
  auto* modal = new RatingModal([guard, shown] {
    if (guard && *shown) guard->close(*shown);
  });
  *shown = modal;
  host->showBottomSheet(modal);
}

QStringList SettingsPage::shownRows() const {
  QStringList titles;
  for (AccountMenuRow* row : rows_)
    if (!row->isHidden()) titles << row->item().label;
  return titles;
}

AccountMenuRow* SettingsPage::row(const QString& title) const {
  for (AccountMenuRow* row : rows_)
    if (row->item().label == title) return row;
  return nullptr;
}

void SettingsPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), surfaceColor(this));
  if (!background_.isNull())
    painter.drawPixmap(rect(), background_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}
