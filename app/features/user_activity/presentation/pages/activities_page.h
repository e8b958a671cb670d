#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "features/user_activity/presentation/widgets/activity_list_tab.h"

class AppDataCubit;
class CollapsingHeaderPage;
class PillTabBar;
class QVBoxLayout;
class UserActivityBloc;

// What one member has done in the community, one kind per tab: comments, news posts, questions,
// completed exams and adverts, each tab with the member's counter. Full window, from the counter
// tiles of the member profile.
class ActivitiesPage : public QWidget {
  Q_OBJECT

 public:
  // `tab` chooses the first tab (0 to 4; anything else opens the first); `id` is the member's id;
  // `type` is the tile's type word, which the tab already decides.
  ActivitiesPage(QString tab, QString id, QString type, std::shared_ptr<UserActivityBloc> activity,
                 std::shared_ptr<AppDataCubit> appData, QWidget* parent = nullptr);

  // The tab index a route's `tab` text names.
  static int tabIndexOf(const QString& tab);

  qint64 memberId() const { return memberId_; }
  PillTabBar* tabs() const { return tabs_; }
  ActivityListTab* currentTab() const { return tab_; }
  CollapsingHeaderPage* scrollPage() const { return view_; }

 private:
  void showTab(int index);
  void renderCounts();

  qint64 memberId_;
  std::shared_ptr<UserActivityBloc> activity_;
  std::shared_ptr<AppDataCubit> appData_;
  CollapsingHeaderPage* view_;
  PillTabBar* tabs_;
  QWidget* tabHost_;
  QVBoxLayout* tabColumn_;
  QPointer<ActivityListTab> tab_;
};
