#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/groups/domain/entities/group.h"

class AppRouter;
class Button;
class GroupBloc;
class MemberAccountCubit;
class NoInternetPage;
class QStackedWidget;
class StatusListView;

// The groups the member created ("account-groups"), with their review status, page by page from
// the member-account holder; "Create Group" opens the create-group sheet, a card opens its group,
// and a group the moderators disapproved can be deleted from here.
class GroupsPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kDeletedMessage = QStringLiteral("Group was successfully deleted!");

  // Null holders: those the view tree provides.
  explicit GroupsPage(QWidget* parent = nullptr, std::shared_ptr<MemberAccountCubit> account = nullptr,
                      std::shared_ptr<GroupBloc> bloc = nullptr);

  StatusListView* listView() const { return list_; }
  // The offline view shown for any failure.
  NoInternetPage* offlineView() const { return offline_; }
  bool showsOffline() const;
  Button* createButton() const { return create_; }
  const QList<Group>& groups() const { return groups_; }
  bool isDeleting() const { return deleting_; }
  std::optional<qint64> deletingId() const { return deletingId_; }

  // The first page again.
  void refetch();
  // Deletes the group on the service, then reads the list again.
  void deleteGroup(qint64 id);
  // Makes the group the current one of the group holder and opens its page.
  void openGroup(const Group& group);

 private:
  void render();
  void nextPage();
  // Asks the next page when the end entry has come into view without a scroll.
  void askWhenEndShown();
  void deleted(qint64 id, bool ok, const QString& message);

  std::shared_ptr<MemberAccountCubit> account_;
  std::shared_ptr<GroupBloc> bloc_;
  Button* create_ = nullptr;
  StatusListView* list_ = nullptr;
  QStackedWidget* area_ = nullptr;
  NoInternetPage* offline_ = nullptr;
  QList<Group> groups_;
  bool deleting_ = false;
  std::optional<qint64> deletingId_;
};

// Registers the member's groups page with the router.
void registerGroupsPage(AppRouter& router);
