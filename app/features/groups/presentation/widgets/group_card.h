#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "features/groups/domain/entities/group.h"

class GroupBloc;
class NetworkImage;
class QLabel;
class RoundedButton;

// What a group card shows; the caller fills it from the group (the home page's strip passes the
// membership flag as false).
struct GroupCardData {
  QString title;
  qint64 membersCount = 0;
  QString image;
  bool isMember = false;
  QString slug;
  Group group;

  static GroupCardData of(const Group& group, bool showMembership = true);
};

// The behaviour both group cards share: the round picture from the groups storage, a tap that
// opens the group (after making it the current one of the group holder), and "Join", busy while
// any group action runs, whose own outcome is told in the snack bar.
class GroupCardBase : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureSide = 48;
  static constexpr int kButtonHeight = 34;
  static constexpr int kJoinWidth = 53;
  static constexpr int kJoinedWidth = 70;

  const GroupCardData& data() const { return data_; }
  // "Join" or "Joined"; null on neither.
  RoundedButton* button() const { return button_; }
  NetworkImage* picture() const { return picture_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* membersLabel() const { return members_; }

 protected:
  // Null `bloc`: the one the view tree provides.
  GroupCardBase(GroupCardData data, std::shared_ptr<GroupBloc> bloc, QWidget* parent);
  // Builds the picture, the two texts and the button; the subclass lays them out.
  void build(bool showMembership);

  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void open();
  void join();
  void render();

  GroupCardData data_;
  std::shared_ptr<GroupBloc> bloc_;
  NetworkImage* picture_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* members_ = nullptr;
  RoundedButton* button_ = nullptr;
  bool joinable_ = false;
  // Set while this card's own join is on its way: only its outcome is told here.
  bool joining_ = false;
};

// A group as a row: the picture, the title on at most two lines over the member count, and
// "Joined" (inert) or "Join" at the right. The directory and the groups tab use it.
class GroupCard : public GroupCardBase {
  Q_OBJECT

 public:
  explicit GroupCard(GroupCardData data, std::shared_ptr<GroupBloc> bloc = nullptr, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// A group as a narrow upright card, 160 wide: the picture, the title centred on one line, the
// member count and always "Join". The home page's group strip uses it.
class GroupCardDesktop : public GroupCardBase {
  Q_OBJECT

 public:
  static constexpr int kWidth = 160;

  explicit GroupCardDesktop(GroupCardData data, std::shared_ptr<GroupBloc> bloc = nullptr, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
