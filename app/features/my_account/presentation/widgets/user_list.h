#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class ActionCubit;
class NetworkImage;
class QLabel;
class RoundedButton;

// What one row of the friends lists shows.
struct UserListData {
  QString name;
  QString image;
  qint64 id = 0;
  bool isFollowing = false;

  bool operator==(const UserListData&) const = default;
};

// One member in the followers or following list: round picture, name, and "Unfollow" or
// "Follow", which go through the app-wide follow holder. Every row's button rests while any
// follow or unfollow runs; a tap elsewhere on the row opens the member's profile.
class UserList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureSide = 40;
  static constexpr int kButtonHeight = 34;
  static constexpr int kUnfollowWidth = 89;
  static constexpr int kFollowWidth = 68;

  // Null `action`: the one the view tree provides.
  explicit UserList(UserListData data, std::shared_ptr<ActionCubit> action = nullptr, QWidget* parent = nullptr);

  const UserListData& data() const { return data_; }
  RoundedButton* button() const { return button_; }
  NetworkImage* picture() const { return picture_; }
  QLabel* nameLabel() const { return name_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void render();
  void toggle();

  UserListData data_;
  std::shared_ptr<ActionCubit> action_;
  NetworkImage* picture_ = nullptr;
  QLabel* name_ = nullptr;
  RoundedButton* button_ = nullptr;
};
