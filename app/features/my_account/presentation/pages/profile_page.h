#pragma once

#include <QWidget>
#include <memory>
#include <optional>

class AppDataCubit;
class AuthBloc;
class InfoList;
class QLabel;
class QStackedLayout;
struct Profile;

// The signed-in member's own profile ("profile", in the More frame): a header card with the
// picture, names, user name, about text, the follower and following counts and "Edit Profile",
// then the personal, contact and schooling sections, each with an "Edit" that opens the editing
// page on its tab in the side sheet. It asks for the profile each time it is shown and from the
// offline view's retry; while the holder has no profile of this member (another member's from a
// member's page, or none) it shows the loading skeleton and asks for the own one.
class ProfilePage : public QWidget {
  Q_OBJECT

 public:
  explicit ProfilePage(QWidget* parent = nullptr);

  // What the page shows now.
  enum class Shows { nothing, skeleton, offline, message, profile };
  Shows shows() const { return shows_; }
  // The message shown for a failure that is not a network error.
  QString message() const;
  // The shown profile's texts, for readers and tests: the row of that label, or null.
  InfoList* row(const QString& label) const;
  // The label of the schooling row (its label is made of the profile's values).
  InfoList* schoolingRow() const { return schooling_; }
  QString names() const;
  QString username() const;
  QString about() const;
  QString followers() const;
  QString following() const;
  QWidget* editProfileButton() const { return editProfile_; }

  // Asks for the signed-in member's profile; nothing for a guest.
  void requestProfile();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void render();
  void showProfile(const Profile& profile);
  QWidget* buildProfile(const Profile& profile);
  void clearProfile();

  std::shared_ptr<AuthBloc> authBloc_;
  std::shared_ptr<AppDataCubit> appData_;
  QStackedLayout* stack_ = nullptr;
  QWidget* nothing_ = nullptr;
  QWidget* skeleton_ = nullptr;
  QWidget* offline_ = nullptr;
  QLabel* message_ = nullptr;
  QWidget* profileHolder_ = nullptr;
  QWidget* profileView_ = nullptr;
  QWidget* editProfile_ = nullptr;
  InfoList* schooling_ = nullptr;
  QLabel* names_ = nullptr;
  QLabel* username_ = nullptr;
  QLabel* about_ = nullptr;
  QLabel* followers_ = nullptr;
  QLabel* following_ = nullptr;
  Shows shows_ = Shows::nothing;
  // The own profile was asked for since the holder last showed another member's.
  bool askedForOwn_ = false;
};
