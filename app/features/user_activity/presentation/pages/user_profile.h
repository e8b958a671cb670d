#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include "core/common/widgets/furniture/clamped_label.h"

class AboutTab;
class ActionCubit;
class ActivitiesTab;
class AppDataCubit;
class AuthBloc;
class CollapsingHeaderPage;
class NetworkImage;
class PillTabBar;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class RoundIconButton;
class RoundedButton;
class UserActivityBloc;
struct Profile;

// The app-wide holders the member profile reads and drives.
struct UserProfileHolders {
  std::shared_ptr<AppDataCubit> appData;
  std::shared_ptr<ActionCubit> action;
  std::shared_ptr<UserActivityBloc> activity;
  std::shared_ptr<AuthBloc> auth;

  // From the providers above `context`, or from the service locator for a view shown outside
  // them (a side sheet).
  static UserProfileHolders of(const QWidget* context);
};

// Another member as the community sees them: photo, names, handle, about text, follower figures,
// follow and message controls, and the About and Activities tabs. The profile lives in the
// app-wide AppDataCubit, which every profile page shares, so the page shows a profile only when
// it is the one of the member its route names.
class UserProfile : public QWidget {
  Q_OBJECT

 public:
  UserProfile(QString id, UserProfileHolders holders, QWidget* parent = nullptr);
  ~UserProfile() override;

  // Shows the member's profile in the window's side sheet.
  static void openInSideSheet(QWidget* context, const QString& id);

  // The member the route names; none when its id is not a decimal number.
  std::optional<qint64> memberId() const { return memberId_; }

  // What the page shows now, for tests.
  enum class Showing { nothing, skeleton, failure, profile };
  Showing showing() const;
  QLabel* failureLabel() const { return failure_; }
  NetworkImage* photo() const { return photo_; }
  ClampedLabel* nameLabel() const { return name_; }
  QLabel* handleLabel() const { return handle_; }
  QLabel* aboutLabel() const { return about_; }
  QLabel* followerCount() const { return followers_; }
  QLabel* followingCount() const { return following_; }
  RoundedButton* followButton() const { return follow_; }
  RoundIconButton* messageButton() const { return message_; }
  PillTabBar* tabs() const { return tabs_; }
  // The tab shown now: an AboutTab or an ActivitiesTab.
  QWidget* currentTab() const { return tab_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildProfileView();
  void loadProfile(bool refresh);
  void render();
  void renderProfile(const Profile& profile);
  void renderAction();
  void onActionChanged();
  void showTab(int index);
  void toggleFollow();
  void openMessages();
  void restyle();
  // The shown profile when it is this page's member's, else null.
  const Profile* ownProfile() const;

  UserProfileHolders holders_;
  QString id_;
  std::optional<qint64> memberId_;
  bool relationship_ = false;
  // Set while the page is hidden and the shared profile may have moved on: asked again on show.
  bool reloadOnShow_ = false;
  // Set from this page's request until its member's profile or a failure shows: a request the
  // shared holder dropped for a later one of another member's is asked again, a bounded number
  // of times, rather than leaving the page on its skeleton.
  bool awaiting_ = false;
  int askedAgain_ = 0;

  QStackedWidget* body_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* skeleton_ = nullptr;
  QLabel* failure_ = nullptr;
  CollapsingHeaderPage* profileView_ = nullptr;
  QWidget* card_ = nullptr;
  NetworkImage* photo_ = nullptr;
  ClampedLabel* name_ = nullptr;
  ClampedLabel* handle_ = nullptr;
  QLabel* about_ = nullptr;
  QLabel* followers_ = nullptr;
  QLabel* followerWord_ = nullptr;
  QLabel* following_ = nullptr;
  QLabel* followingWord_ = nullptr;
  QWidget* dot_ = nullptr;
  RoundedButton* follow_ = nullptr;
  RoundIconButton* message_ = nullptr;
  PillTabBar* tabs_ = nullptr;
  QVBoxLayout* tabColumn_ = nullptr;
  QWidget* tabHost_ = nullptr;
  QPointer<QWidget> tab_;
};
