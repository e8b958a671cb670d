/*
 * Makes one row for each entry of the settings menu table and afterwards only shows or hides them.
 * refresh() decides that from the customisation and the sign-in, and runs once at the start and
 * again when either changes. A tap goes to activate(), which opens the entry's route or, for an
 * entry without one, the rating sheet.
 */
#include "features/settings/presentation/pages/settings_page.h"

#include <QPointer>

#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/utils/app_tables.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/my_account/presentation/pages/account_page.h"

SettingsPage::SettingsPage(QWidget* parent)
    : MenuPageFrame(QStringLiteral("settings"), QStringLiteral("App Settings"), 28, parent),
      auth_(read<AuthBloc>(parent)),
      customization_(read<AppCustomizationCubit>(parent)) {
  setObjectName(QStringLiteral("SettingsPage"));
  for (const MenuItem& item : settingsMenuItems()) {
    auto* row = new AccountMenuRow(item, rowList());
    row->setObjectName(QStringLiteral("settingsMenuRow"));
    // The item is captured by value, since the loop's reference is gone by the time a row is
    // tapped.
    connect(row, &AccountMenuRow::tapped, this, [this, item] { activate(item); });
    addRow(row);
    rows_.push_back(row);
  }

  // Both a sign-in and a new customisation change which rows show, without reopening the page.
  connect(auth_.get(), &StateNotifier::changed, this, &SettingsPage::refresh);
  connect(customization_.get(), &StateNotifier::changed, this, &SettingsPage::refresh);
  // Neither signal reports the state that already holds, so the first choice of rows is made here.
  refresh();
}

void SettingsPage::refresh() {
  const std::optional<QList<int>> disabled = disabledFeatures(customization_->state());
  const bool signedIn = auth_->isSignedIn();
  for (AccountMenuRow* row : rows_) {
    const MenuItem& item = row->item();
    // A members-only entry whose feature is on gives true && (false || false) while signed out, so
    // it is hidden; a sign-in turns the last part true.
    row->setVisible(!isFeatureDisabled(disabled, item.feature) && (!item.requiresAuth || signedIn));
  }
}

void SettingsPage::activate(const MenuItem& item) {
  if (item.route.isEmpty()) {
    openRating();
    return;
  }
  navigationOf(this).pushNamed(item.route);
}

void SettingsPage::openRating() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  QPointer<OverlayHost> guard(host);
  auto shown = std::make_shared<QPointer<QWidget>>();
  // The close action is written before the modal exists, so it reaches it through a shared holder
  // filled right after.
  auto* modal = new RatingModal([guard, shown] {
    if (guard && *shown) guard->close(*shown);
  });
  *shown = modal;
  host->showBottomSheet(modal);
}

QStringList SettingsPage::shownRows() const {
  QStringList titles;
  // Asks whether a row was hidden itself, not whether it is on screen, so the answer holds even
  // before the page is shown.
  for (AccountMenuRow* row : rows_)
    if (!row->isHidden()) titles << row->item().label;
  return titles;
}

AccountMenuRow* SettingsPage::row(const QString& title) const {
  // Hidden rows are found too, and the first match wins if a title occurs twice.
  for (AccountMenuRow* row : rows_)
    if (row->item().label == title) return row;
  return nullptr;
}
