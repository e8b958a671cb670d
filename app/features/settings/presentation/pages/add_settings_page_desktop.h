#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class PillTabBar;
class QStackedWidget;

// The desktop settings frame ("app-settings"): "Settings" over a tab bar of five settings pages,
// whatever the customisation and the sign-in. A tab's page is built the first time it is chosen,
// so the frame asks the service only for what the student looks at.
class AddSettingsPageDesktop : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTopBarHeight = 67;
  static inline const QStringList kTabs{"Appearance", "Updates", "Contact Us", "About App", "Notifications"};

  explicit AddSettingsPageDesktop(QWidget* parent = nullptr);

  PillTabBar* tabBar() const { return tabs_; }
  // The page of tab `index`, built on demand.
  QWidget* page(int index);

 private:
  QWidget* build(int index);

  PillTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::vector<QWidget*> pages_;
};
