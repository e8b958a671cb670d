#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "core/common/model/friend_stat.h"
#include "features/my_account/presentation/widgets/user_list.h"

class ActionCubit;
class AppRouter;
class ConnectionCubit;
class PillTabBar;
class QStackedWidget;
class StatusListView;
struct ConnectionInitial;

// One tab of the friends page: the rows of one list of the connection holder, five skeleton
// rows during a first-page load, and "No more Data" or a spinner at the end. Reaching the end of
// the list asks the holder for its next page.
class FriendsTabView : public QWidget {
  Q_OBJECT

 public:
  StatusListView* listView() const { return list_; }
  // The rows on show, in order.
  const QList<UserListData>& rows() const { return rows_; }

 protected:
  FriendsTabView(std::shared_ptr<ConnectionCubit> connections, std::shared_ptr<ActionCubit> action, QWidget* parent);

  // This tab's rows and whether its list has a next page, from the holder's state.
  virtual QList<UserListData> rowsOf(const ConnectionInitial& state) const = 0;
  virtual bool hasNextPage(const ConnectionInitial& state) const = 0;
  virtual void loadMore() = 0;

  void render();

  std::shared_ptr<ConnectionCubit> connections_;

 private:
  std::shared_ptr<ActionCubit> action_;
  StatusListView* list_ = nullptr;
  QList<UserListData> rows_;
};

// The members who follow the signed-in member; one is marked followed when a following row
// loaded so far targets them.
class Followers : public FriendsTabView {
  Q_OBJECT

 public:
  explicit Followers(std::shared_ptr<ConnectionCubit> connections = nullptr,
                     std::shared_ptr<ActionCubit> action = nullptr, QWidget* parent = nullptr);

 protected:
  QList<UserListData> rowsOf(const ConnectionInitial& state) const override;
  bool hasNextPage(const ConnectionInitial& state) const override;
  void loadMore() override;
};

// The members the signed-in member follows.
class Following : public FriendsTabView {
  Q_OBJECT

 public:
  explicit Following(std::shared_ptr<ConnectionCubit> connections = nullptr,
                     std::shared_ptr<ActionCubit> action = nullptr, QWidget* parent = nullptr);

 protected:
  QList<UserListData> rowsOf(const ConnectionInitial& state) const override;
  bool hasNextPage(const ConnectionInitial& state) const override;
  void loadMore() override;
};

// The member's followers and following ("account-friends"), in two tabs whose count pills show
// the service's totals. Opening it loads both first pages and the totals; every successful follow
// or unfollow, from here or elsewhere while it is open, is told in a snack bar and loads all three
// again.
class FriendsPage : public QWidget {
  Q_OBJECT

 public:
  explicit FriendsPage(QWidget* parent = nullptr);

  PillTabBar* tabBar() const { return tabs_; }
  Followers* followers() const { return followers_; }
  Following* following() const { return following_; }
  const FriendStat& stat() const { return stat_; }

 private:
  void getConnections();
  void getStat();
  void showStat();
  void onAction();

  std::shared_ptr<ConnectionCubit> connections_;
  std::shared_ptr<ActionCubit> action_;
  FriendStat stat_;
  PillTabBar* tabs_ = nullptr;
  QStackedWidget* views_ = nullptr;
  Followers* followers_ = nullptr;
  Following* following_ = nullptr;
};

// Registers the friends page with the router.
void registerFriendsPage(AppRouter& router);
