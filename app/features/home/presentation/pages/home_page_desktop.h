#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/entities/quick_card_model.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/utils/mobile_app_featured.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/widgets/home_page_parts.h"

class AppCustomizationCubit;
class AppDataCubit;
class AppUserCubit;
class AuthBloc;
class EventBloc;
class GroupBloc;
class HomePageFeedBloc;
class MaterialFeeds;
class NewsBloc;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QuickLinkCubit;
class StoreDataBloc;
class StagedBuild;
class SystemUserCubit;

// The start page inside the desktop frame: the greeting, the sign-in card or the promotions, the
// simulator shortcuts and quick links, the store's promotion and material strips, the suggested
// groups, and beside them the latest news and upcoming events. With the home feature switched off
// it shows only the greeting and the quick links. Every opening refreshes what the sections show
// and checks for a newer version of the program; the router building an opening again does not.
class HomePageDesktop : public HomePageBase {
  Q_OBJECT

 public:
  static constexpr int kSideColumnWidth = 359;
  static constexpr int kNarrowColumnWidth = 700;
  static constexpr qint64 kStoreBoxItem = 5177;

  // Reads the app-wide holders the scope above `parent` provides and runs the start sequence,
  // unless it already ran for this opening (RouteMatch::opening) before the router rebuilt it.
  explicit HomePageDesktop(QWidget* parent, quint64 opening = 0);

  // True while the home feature is switched off (the greeting and the quick links only).
  bool isPlainLayout() const { return plain_; }
  QLabel* greeting() const { return greeting_; }
  // The side column; null in the plain layout and on tablet-sized windows.
  QWidget* sideColumn() const { return side_; }

  // What the quick-link tiles do.
  void openQuickLink(const QuickCardModel& card);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void start();
  void getFeeds();
  QCoro::Task<> checkForUpdate();
  void showUpdate(const QString& version);
  void rebuild();
  // Fills the page's content with the plain layout.
  void buildPlain(QWidget* outer);
  QWidget* buildMain(QWidget* parent);
  // The main column's parts below the fold: the store's promotion and strips, the suggested groups.
  void buildStore(QVBoxLayout* box, QWidget* main);
  void buildGroups(QVBoxLayout* box, QWidget* main);
  QWidget* buildSide(QWidget* parent);
  void renderPromo();
  void renderFeed();
  void renderGroups();
  void updateGreeting();
  void onAuthChanged();
  void openStoreBox();
  bool isSwitchedOff(MobileAppFeatured feature) const;

  std::shared_ptr<SystemUserCubit> systemUser_;
  std::shared_ptr<HomePageFeedBloc> feed_;
  std::shared_ptr<StoreDataBloc> store_;
  std::shared_ptr<GroupBloc> groupBloc_;
  quint64 opening_ = 0;
  // What lies below the fold, built on the turns after the top.
  StagedBuild* staged_ = nullptr;

  ClampedLabel* greeting_ = nullptr;
  QWidget* side_ = nullptr;
  QVBoxLayout* groups_ = nullptr;
  // The feed the group strip shows.
  std::optional<HomePageFeedState> groupsShown_;
  QList<QPointer<MaterialFeeds>> strips_;
  bool plain_ = false;
  bool tablet_ = false;
};
