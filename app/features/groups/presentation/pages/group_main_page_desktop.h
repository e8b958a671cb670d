#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "features/comment/domain/entities/comment.h"
#include "features/comment/domain/entities/thread_key.h"
#include "features/groups/presentation/widgets/group_page_parts.h"

class Button;
class CommentBox;
class CommentRateListener;
class NetworkImage;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class StatusListView;

// The page of one group in the groups layout's right pane: the header (picture, title, member
// count, membership button, menu), the group's conversation oldest first with its latest/older
// switch in a band above it, or the private notice of a closed group to a non-member, and the composer for members.
// Everything about the group comes from the group the groups holder holds as current.
class GroupMainPageDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMenuTop = 50;
  static constexpr int kMenuRight = 30;
  // The switch's band above the conversation: its left inset and the gap above the switch.
  static constexpr int kSwitchLeft = 23;
  static constexpr int kSwitchGap = 12;
  // How far the first post sits under the switch's band, and the room below the last one.
  static constexpr int kSwitchRoom = 12;
  static constexpr int kEndRoom = 100;

  GroupMainPageDesktop(QString slug, QString id, GroupHolders holders, QWidget* parent = nullptr);

  NetworkImage* picture() const { return picture_; }
  QLabel* title() const { return title_; }
  QLabel* memberCount() const { return members_; }
  Button* membershipButton() const { return membership_; }
  QToolButton* menuButton() const { return menuButton_; }
  QFrame* menu() const { return menu_; }
  // The menu's entries on show, in order.
  QList<QPushButton*> menuEntries() const;
  QWidget* header() const { return header_; }
  QWidget* privateNotice() const { return notice_; }
  Button* joinGroupButton() const { return joinGroup_; }
  StatusListView* conversation() const { return thread_; }
  QWidget* olderSwitch() const { return switch_; }
  // The band above the conversation that holds the switch; shown with it.
  QWidget* olderSwitchBand() const { return switchBand_; }
  QPushButton* latestButton() const { return latest_; }
  QPushButton* olderButton() const { return older_; }
  CommentBox* composer() const { return box_; }
  QStringList attachedImages() const { return attachedImages_; }
  bool showOlder() const { return showOlder_; }
  // Whether the page shows a group at all (the groups holder holds its list).
  bool showsGroup() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void onGroupState();
  void render(const std::optional<Group>& group);
  void onCommentState();
  void showThread(const comments::CommentData& data, const std::optional<QString>& nextPageError);
  QWidget* buildCard(int index);
  void fetch(bool refetch = false);
  void join();
  void send(const QString& text);
  void confirmLeave();
  void openSheet(QWidget* content);
  void place();
  void restyle();

  QString slug_;
  QString id_;
  std::optional<qint64> threadId_;
  GroupHolders holders_;
  std::optional<Group> group_;
  bool drawn_ = false;
  bool fetched_ = false;
  bool showOlder_ = false;
  bool posting_ = false;
  QStringList attachedImages_;
  std::optional<ThreadKey> requestKey_;
  QList<comments::Comment> rows_;

  QStackedWidget* root_;
  QWidget* page_;
  QWidget* header_;
  NetworkImage* picture_;
  QLabel* title_;
  QLabel* members_;
  Button* membership_;
  QToolButton* menuButton_;
  QFrame* menu_;
  QPushButton* about_;
  QPushButton* membersEntry_;
  QPushButton* gallery_;
  QPushButton* leave_;
  QStackedWidget* body_;
  QWidget* nothing_;
  QWidget* notice_;
  Button* joinGroup_;
  StatusListView* thread_;
  QWidget* switchBand_;
  QWidget* switch_;
  QPushButton* latest_;
  QPushButton* older_;
  CommentBox* box_;
  CommentRateListener* rateListener_;
};
