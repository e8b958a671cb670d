#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/common/entities/quick_card_model.h"
#include "core/router/back_requests.h"

class AppBarActions;
class AppCustomizationCubit;
class AppDataCubit;
class AppUserCubit;
class AuthBloc;
class EventBloc;
class NewsBloc;
class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QuickLinkCubit;

// The home page of a narrow window without the desktop frame: its own top bar with the greeting
// and the top-bar actions, the sign-in card or promotions, the simulator shortcuts, the quick
// links, the upcoming events and the latest news. A back request with nothing to go back to asks
// whether to leave the program.
class HomePage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTopBarHeight = 86;
  static constexpr int kTopSpace = 30;
  static inline const QString kExitMessage = QStringLiteral("Do you want to exit the app?");

  explicit HomePage(QWidget* parent);
  ~HomePage() override;

  QLabel* greeting() const { return greeting_; }
  QFrame* topBar() const { return bar_; }
  AppBarActions* actions() const { return actions_; }
  QScrollArea* scrollArea() const { return scroll_; }
  bool isScrolled() const { return isScrolled_; }
  // Whether the top bar shows its bottom border.
  bool showsDivider() const;
  QString latestVersion() const { return latestVersion_; }

  // What "Yes, leave" does; by default the program ends with exit code 0.
  void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }
  // What the quick-link tiles do.
  void openQuickLink(const QuickCardModel& card);
  // The exit question in a bottom sheet.
  void showConfirmModal();

 private:
  void start();
  bool myInterceptor();
  QCoro::Task<> checkForUpdate();
  void rebuild();
  void renderPromo();
  void updateGreeting();
  void onAuthChanged();
  void scrollListener(int offset);
  void restyleBar();

  std::shared_ptr<AuthBloc> auth_;
  std::shared_ptr<AppUserCubit> appUser_;
  std::shared_ptr<AppCustomizationCubit> customization_;
  std::shared_ptr<QuickLinkCubit> quickLinks_;
  std::shared_ptr<NewsBloc> news_;
  std::shared_ptr<EventBloc> events_;
  std::shared_ptr<AppDataCubit> appData_;

  QFrame* bar_ = nullptr;
  QLabel* greeting_ = nullptr;
  AppBarActions* actions_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> content_;
  QVBoxLayout* promo_ = nullptr;
  bool isScrolled_ = false;
  QString latestVersion_;
  std::function<void()> quit_;
  BackInterception interception_;
};
