#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "core/common/entities/menu_item.h"
#include "features/my_account/presentation/widgets/menu_page_frame.h"

class AccountMenuRow;
class AppCustomizationCubit;
class AuthBloc;

// The settings menu ("account-settings"): a back button, "App Settings" and one row per entry of
// the settings menu table that the service has not switched off and that the member may see (an
// entry for members only waits for a sign-in). Rows open their route; "Rate App" opens the rating
// sheet.
class SettingsPage : public MenuPageFrame {
  Q_OBJECT
 public:
  explicit SettingsPage(QWidget* parent = nullptr);

  // Titles of the rows shown now, in order.
  QStringList shownRows() const;
  // The row titled `title`, or null.
  AccountMenuRow* row(const QString& title) const;
  // What a tap on the row does.
  void activate(const MenuItem& item);

 private:
  void refresh();
  void openRating();

  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<AppCustomizationCubit> customization_;
  std::vector<AccountMenuRow*> rows_;
};
