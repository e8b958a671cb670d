#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/common/entities/quick_card_model.h"
#include "core/router/back_requests.h"
#include "features/home/presentation/widgets/home_page_parts.h"

class AppBarActions;
class AppCustomizationCubit;
class AppDataCubit;
class AppUserCubit;
class AuthBloc;
class EventBloc;
class HomePageFeedBloc;
class NewsBloc;
class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QuickLinkCubit;

// The home page of a narrow window without the desktop frame: its own top bar with the greeting
// and the top-bar actions, the sign-in card or promotions, the simulator shortcuts, the quick
// links, the upcoming events and the latest news. A back request with nothing to go back to asks
// whether to leave the program. Its loads and the update check run once per opening of the page
// (RouteMatch::opening): the router building the same opening again does not run them again.
class HomePage : public HomePageBase {
  Q_OBJECT

 public:
  static constexpr int kTopBarHeight = 86;
  static constexpr int kTopSpace = 30;
  static inline const QString kExitMessage = QStringLiteral("Do you want to exit the app?");

  explicit HomePage(QWidget* parent, quint64 opening = 0);
  ~HomePage() override;

  QLabel* greeting() const { return greeting_; }
  QFrame* topBar() const { return bar_; }
  AppBarActions* actions() const { return actions_; }
  bool isScrolled() const { return isScrolled_; }
  // Whether the top bar shows its bottom border.
  bool showsDivider() const;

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

  QFrame* bar_ = nullptr;
  QLabel* greeting_ = nullptr;
  AppBarActions* actions_ = nullptr;
  bool isScrolled_ = false;
  std::function<void()> quit_;
  BackInterception interception_;
  // Holds which openings have started: the page's view does not last as long as its opening.
  std::shared_ptr<HomePageFeedBloc> starts_;
  quint64 opening_ = 0;
};
