#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "features/groups/presentation/widgets/group_page_parts.h"

class QLabel;

// A group's members in a side sheet (or filling the window on its route): back, "Members", and
// every member, read afresh from the first page when it opens, the next page when the list is
// scrolled to its end.
class GroupMembersPage : public GroupDetailsSheet {
  Q_OBJECT

 public:
  GroupMembersPage(QString slug, GroupHolders holders, QWidget* parent = nullptr);

  QList<GroupMemberRow*> rows() const;
  // "No group members", or null.
  QLabel* noneLabel() const;

 protected:
  QWidget* buildLoaded(const GroupDetailsLoaded& loaded) override;
  void dropped() override { list_ = nullptr; }
  void more() override;

 private:
  // Adds the members of the pages that came since the list was built.
  void showMore();

  QWidget* list_ = nullptr;
  QString slug_;
  int shown_ = 0;
};

// The profile's members tab: the admin block, "Members", the member rows of the first page (or "No
// group members") and "View all", which opens the whole list, when the service has more; nothing
// unless the details are loaded.
class MemberGroupTab : public QWidget {
  Q_OBJECT

 public:
  explicit MemberGroupTab(GroupHolders holders, QWidget* parent = nullptr);

  GroupAdminBlock* adminBlock() const { return admin_; }
  QList<GroupMemberRow*> rows() const;
  QWidget* viewAll() const { return viewAll_; }

 private:
  void render();

  GroupHolders holders_;
  QWidget* content_ = nullptr;
  GroupAdminBlock* admin_ = nullptr;
  QWidget* viewAll_ = nullptr;
};

// The member rows of a page in reply order, or the centred "No group members".
QWidget* groupMemberList(const QList<GroupMember>& members, QWidget* parent);
