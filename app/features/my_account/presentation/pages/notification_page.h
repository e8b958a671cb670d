#pragma once

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/common/model/blog_notification_modal.h"
#include "core/common/model/comments_notifications.h"
#include "core/common/model/friend_request.h"

class ActionCubit;
class AppCustomizationCubit;
class AppRouter;
class NotificationsCubit;
class PillTabBar;
class QStackedWidget;
class StatusListView;

// What the notification centre reads: the badge counts, the promotion switch and the follow
// holder the request rows listen to. Any of them may be missing (a view built outside the app).
struct NotificationDeps {
  std::shared_ptr<NotificationsCubit> notifications;
  std::shared_ptr<AppCustomizationCubit> customization;
  std::shared_ptr<ActionCubit> action;

  // The holders provided above `context`, else the registered ones.
  static NotificationDeps from(QWidget* context);
};

// One tab of the notification centre: its list loads once when the tab is built, again on
// pull-to-refresh and from the offline page's "Try Again". It shows a spinner while loading, the
// offline page or the tab's refusal text after a failure, "No notifications" for nothing, else the
// promotion slider (unless it is switched off) followed by the rows in the service's order. A
// reply that comes after the page closed is dropped.
class NotificationTabView : public QWidget {
  Q_OBJECT

 public:
  bool isLoading() const { return loading_; }
  QString errorText() const { return error_; }
  StatusListView* listView() const { return list_; }
  // The entries of the list on show: the slider (when on) and the rows; 0 when no list shows.
  int entryCount() const;
  // Whether the first entry is the promotion slider.
  bool showsSlider() const;
  // Loads the tab's list (the tab's own _getNotifications).
  void load();

 signals:
  // A load ended, with the list or a failure.
  void loaded();

 protected:
  NotificationTabView(const NotificationDeps& deps, QWidget* parent);

  // The tab's service call; what it completes with stores the list (run only while the tab lives).
  virtual QCoro::Task<std::function<void()>> fetchList() = 0;
  // Whether a load keeps the list on show instead of the spinner.
  virtual bool keepsListWhileLoading() const { return false; }
  virtual int itemCount() const = 0;
  virtual QWidget* buildRow(int item) = 0;
  // The text of a failure that is not a lost connection.
  virtual QString refusalText() const = 0;
  void render();

  bool loading_ = false;
  QString error_;
  NotificationDeps deps_;

 private:
  QCoro::Task<> getNotifications();
  bool promosOn() const;

  StatusListView* list_;
};

// The news notifications; a tap on one opens its post.
class NotificationTab : public NotificationTabView {
  Q_OBJECT

 public:
  explicit NotificationTab(const NotificationDeps& deps, QWidget* parent = nullptr);
  const QList<BlogNotificationModal>& notifications() const { return notifications_; }

 protected:
  QCoro::Task<std::function<void()>> fetchList() override;
  int itemCount() const override { return int(notifications_.size()); }
  QWidget* buildRow(int item) override;
  QString refusalText() const override { return error_; }

 private:
  QList<BlogNotificationModal> notifications_;
};

// The comment notifications; a tap opens the comment's thread in the side sheet, the bin deletes
// the notification.
class CommentNotificationTab : public NotificationTabView {
  Q_OBJECT

 public:
  static inline const QString kRefusal = QStringLiteral("Login to view comment notifications");
  static inline const QString kDeleted = QStringLiteral("Notification was successfully deleted");

  explicit CommentNotificationTab(const NotificationDeps& deps, QWidget* parent = nullptr);
  const std::optional<comments_notifications::CommentResponse>& page() const { return page_; }
  bool isDeleting() const { return deleting_; }
  qint64 deletingId() const { return deletingId_; }
  // Deletes the notification with this id.
  void handleDelete(qint64 id);

 signals:
  void deleteEnded(qint64 id, bool deleted);

 protected:
  QCoro::Task<std::function<void()>> fetchList() override;
  int itemCount() const override { return page_ ? int(page_->data.size()) : 0; }
  QWidget* buildRow(int item) override;
  QString refusalText() const override { return kRefusal; }

 private:
  QCoro::Task<> remove(qint64 id);
  void showCommentModal(const comments_notifications::CommentData& data);

  bool deleting_ = false;
  qint64 deletingId_ = 0;
  std::optional<comments_notifications::CommentResponse> page_;
};

// The pending friend requests, each confirmed or ignored in place.
class FriendsNotificationTab : public NotificationTabView {
  Q_OBJECT

 public:
  static inline const QString kRefusal = QStringLiteral("Login to view friends requests");

  explicit FriendsNotificationTab(const NotificationDeps& deps, QWidget* parent = nullptr);
  const QList<FriendRequest>& requests() const { return requests_; }
  bool isActing() const { return acting_; }
  std::optional<qint64> answering() const { return answering_; }
  // Answers the request of member `id` with "confirm" or "ignore".
  void handleAction(QString answer, qint64 id);

 signals:
  void actionEnded(qint64 id, bool done);

 protected:
  QCoro::Task<std::function<void()>> fetchList() override;
  int itemCount() const override { return int(requests_.size()); }
  QWidget* buildRow(int item) override;
  QString refusalText() const override { return kRefusal; }
  bool keepsListWhileLoading() const override { return acting_; }

 private:
  QCoro::Task<> answer(QString word, qint64 id);

  bool acting_ = false;
  std::optional<qint64> answering_;
  QList<FriendRequest> requests_;
};

// The notification centre ("notifications", and the home bar's bell in the side sheet): the
// close button and title, the pinned tab band with the comment and friend-request badges, and
// the three tabs, changed by a tap or a swipe.
class NotificationPage : public QWidget {
  Q_OBJECT

 public:
  explicit NotificationPage(const NotificationDeps& deps, QWidget* parent = nullptr);

  PillTabBar* tabBar() const { return tabs_; }
  NotificationTab* newsTab() const { return news_; }
  CommentNotificationTab* commentsTab() const { return comments_; }
  FriendsNotificationTab* friendsTab() const { return friends_; }
  // Shows the tab, building it (and starting its load) the first time.
  void showTab(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showBadges();

  NotificationDeps deps_;
  PillTabBar* tabs_ = nullptr;
  QStackedWidget* views_ = nullptr;
  NotificationTab* news_ = nullptr;
  CommentNotificationTab* comments_ = nullptr;
  FriendsNotificationTab* friends_ = nullptr;
  std::optional<QPointF> swipeFrom_;
};

// Registers the notification centre with the router and the home bar's bell.
void registerNotificationPage(AppRouter& router);
