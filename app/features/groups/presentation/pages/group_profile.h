#pragma once

#include <QString>
#include <QWidget>

#include "features/groups/presentation/widgets/group_page_parts.h"

class Button;
class CollapsingHeaderPage;
class CustomCheckbox;
class GalleryGroupTab;
class LoadingSkeletonProfileBox;
class MemberGroupTab;
class NetworkImage;
class NoInternetPage;
class PillTabBar;
class QLabel;
class QStackedWidget;
class InfoList;

// The first tab of a group's profile: its admin and its facts, from the details the group
// details holder holds; nothing unless they are loaded.
class AboutGroupTab : public QWidget {
  Q_OBJECT

 public:
  explicit AboutGroupTab(GroupHolders holders, QWidget* parent = nullptr);

  GroupAdminBlock* adminBlock() const { return admin_; }
  QList<InfoList*> rows() const;

 private:
  void render();

  GroupHolders holders_;
  QWidget* content_ = nullptr;
  GroupAdminBlock* admin_ = nullptr;
};

// A group's profile in a side sheet (or on its own route): back, the header card with the join
// block for a non-member, and the "About", "Members" and "Gallery" tabs pinned under it as the
// column scrolls. It reads the group's details afresh when it opens and after a join of the group.
class GroupProfile : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kShareLabel = QStringLiteral("Share your contact details with admin");

  GroupProfile(QString id, QString slug, GroupHolders holders, QWidget* parent = nullptr);

  enum class Showing { nothing, loading, card, offline, failure };
  Showing showing() const;
  QLabel* title() const { return title_; }
  QLabel* count() const { return count_; }
  QLabel* failure() const { return failure_; }
  Button* joinButton() const { return join_; }
  CustomCheckbox* shareBox() const { return share_; }
  QWidget* joinBlock() const { return joinBlock_; }
  PillTabBar* tabs() const { return tabs_; }
  QStackedWidget* tabViews() const { return tabViews_; }
  CollapsingHeaderPage* column() const { return column_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fetch();
  void renderDetails();
  void renderJoin();
  void showHeader(QWidget* view);
  void onGroupState();
  void join();
  void restyle();

  QString id_;
  QString slug_;
  GroupHolders holders_;

  QWidget* headerBox_;
  QWidget* shownHeader_ = nullptr;
  QWidget* nothing_;
  LoadingSkeletonProfileBox* skeleton_;
  QWidget* card_;
  NetworkImage* picture_;
  QLabel* title_;
  QLabel* count_;
  QLabel* description_;
  QWidget* joinBlock_;
  Button* join_;
  CustomCheckbox* share_;
  NoInternetPage* offline_;
  QLabel* failure_;
  CollapsingHeaderPage* column_;
  PillTabBar* tabs_;
  QStackedWidget* tabViews_;
};
