#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class AppDataCubit;
class AuthBloc;
class AuthField;
class Button;
class CustomCheckbox;
class DateField;
class DialCodeBox;
class FilterdataCubit;
class NetworkImage;
class OverlaySheet;
class PillTabBar;
struct Profile;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SearchableChoiceDropdown;
class TextAreaField;

// The app-wide holders the editing page works with; pages in the side sheet sit outside the
// provider scope, so whoever opens one hands them over.
struct ProfileEditHolders {
  std::shared_ptr<AuthBloc> auth;
  std::shared_ptr<AppDataCubit> appData;
  std::shared_ptr<FilterdataCubit> filter;

  // The holders the providers above `context` give.
  static ProfileEditHolders of(const QWidget* context);
};

// A choice under a caption, with its check's message under it.
class ProfileChoiceField : public QWidget {
  Q_OBJECT
 public:
  ProfileChoiceField(const QString& caption, const QString& placeholder, QWidget* parent = nullptr);
  SearchableChoiceDropdown* dropdown() const { return dropdown_; }
  // Shows `message` when `ok` is false, else clears it; returns `ok`.
  bool check(bool ok, const QString& message);
  QString shownError() const;

 private:
  SearchableChoiceDropdown* dropdown_ = nullptr;
  QLabel* error_ = nullptr;
};

// What the three tabs share: the holders, the member's own profile, the filling of the values
// from it once, and the answer to the tab's own save (only the tab whose save runs reacts).
class ProfileSettingsTab : public QWidget {
  Q_OBJECT
 public:
  ProfileSettingsTab(ProfileEditHolders holders, QWidget* parent);

  // The save button; shown only while the member's own profile is loaded.
  Button* saveButton() const { return save_; }
  // Whether the values were filled from the member's profile.
  bool filled() const { return filled_; }

 protected:
  // The signed-in member's own profile while the holder has it, else null.
  const Profile* ownProfile() const;
  std::optional<qint64> memberId() const;
  // Builds the tab's button at the end of `column`.
  void addSaveButton(QVBoxLayout* column, const QString& label);
  // Adds the event of the tab's save; the tab then reacts to the answer.
  template <class Event>
  void send(Event event);
  // Fills the values from the member's own profile (once).
  virtual void fill(const Profile& profile) = 0;
  // Called whenever the profile holder changes.
  virtual void onProfileState() {}
  virtual QString successText() const = 0;
  virtual void save() = 0;
  // Reads the holders' states now; the subclass calls it at the end of its constructor.
  void start();

  ProfileEditHolders holders_;

 private:
  void onAuthState();
  void onAppData();

  Button* save_ = nullptr;
  bool filled_ = false;
  bool saving_ = false;
};

// Personal information: picture, names, user name, about me, date of birth, gender, the
// relationship choices, interest, hobbies and the networking flag.
class PersonalSettings : public ProfileSettingsTab {
  Q_OBJECT
 public:
  explicit PersonalSettings(ProfileEditHolders holders, QWidget* parent = nullptr);

  AuthField* firstNameField() const { return firstName_; }
  AuthField* lastNameField() const { return lastName_; }
  AuthField* usernameField() const { return username_; }
  TextAreaField* aboutMeField() const { return aboutMe_; }
  DateField* dateOfBirthField() const { return dob_; }
  ProfileChoiceField* genderField() const { return gender_; }
  ProfileChoiceField* relationshipField() const { return status_; }
  ProfileChoiceField* interestedInField() const { return interestId_; }
  AuthField* interestField() const { return interest_; }
  AuthField* hobbiesField() const { return hobbies_; }
  CustomCheckbox* networkingBox() const { return networking_; }
  QWidget* photoBox() const { return photoBox_; }
  // The member's current picture in the box, shown while no other is chosen.
  NetworkImage* currentPhoto() const;
  std::optional<QString> photo() const { return photo_; }
  void setPhoto(std::optional<QString> path);
  // Opens PhotoModal in a bottom sheet, as a tap on the picture does.
  void openPhotoSheet();
  void save() override;

 protected:
  void fill(const Profile& profile) override;
  void onProfileState() override;
  QString successText() const override;

 private:
  void placeDateField(const QDateTime& start);

  QVBoxLayout* column_ = nullptr;
  QWidget* photoBox_ = nullptr;
  AuthField* firstName_ = nullptr;
  AuthField* lastName_ = nullptr;
  AuthField* username_ = nullptr;
  TextAreaField* aboutMe_ = nullptr;
  DateField* dob_ = nullptr;
  ProfileChoiceField* gender_ = nullptr;
  ProfileChoiceField* status_ = nullptr;
  ProfileChoiceField* interestId_ = nullptr;
  AuthField* interest_ = nullptr;
  AuthField* hobbies_ = nullptr;
  CustomCheckbox* networking_ = nullptr;
  std::optional<QString> photo_;
  OverlaySheet* photoSheet_ = nullptr;
};

// Contact information: e-mail and the phone with its dialling code.
class ContactSettings : public ProfileSettingsTab {
  Q_OBJECT
 public:
  explicit ContactSettings(ProfileEditHolders holders, QWidget* parent = nullptr);

  AuthField* emailField() const { return email_; }
  AuthField* phoneField() const { return phone_; }
  DialCodeBox* dialCodeBox() const { return dialBox_; }
  void save() override;

 protected:
  void fill(const Profile& profile) override;
  QString successText() const override;

 private:
  AuthField* email_ = nullptr;
  AuthField* phone_ = nullptr;
  DialCodeBox* dialBox_ = nullptr;
};

// Schooling information: school, level and department.
class SchoolSettings : public ProfileSettingsTab {
  Q_OBJECT
 public:
  explicit SchoolSettings(ProfileEditHolders holders, QWidget* parent = nullptr);

  ProfileChoiceField* schoolField() const { return school_; }
  ProfileChoiceField* levelField() const { return level_; }
  AuthField* departmentField() const { return department_; }
  void save() override;

 protected:
  void fill(const Profile& profile) override;
  void onProfileState() override;
  QString successText() const override;
  void showEvent(QShowEvent* event) override;

 private:
  void onFormData();

  ProfileChoiceField* school_ = nullptr;
  ProfileChoiceField* level_ = nullptr;
  AuthField* department_ = nullptr;
  qint64 schoolId_ = 0;
  qint64 levelId_ = 0;
  bool asked_ = false;
};

// The profile editing page ("profile-edit", and in the side sheet of the profile page): a back
// button, "Profile Edit ", the three tabs and their forms. Without the member's own profile it
// asks for it; each tab fills its values when it first arrives.
class ProfileEditPage : public QWidget {
  Q_OBJECT
 public:
  ProfileEditPage(std::optional<QString> tab, QWidget* parent = nullptr, ProfileEditHolders holders = {});

  // The tab a text names: 0, 1 or 2; none, a text that is not a number, or a number outside
  // 0 to 2 give 0.
  static int tabIndex(const std::optional<QString>& tab);
  // Opens the page on `tab` in the side sheet over the window of `context`.
  static ProfileEditPage* open(QWidget* context, const QString& tab);

  PillTabBar* tabBar() const { return tabBar_; }
  int currentTab() const;
  PersonalSettings* personal() const { return personal_; }
  ContactSettings* contact() const { return contact_; }
  SchoolSettings* school() const { return school_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ProfileEditHolders holders_;
  PillTabBar* tabBar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  PersonalSettings* personal_ = nullptr;
  ContactSettings* contact_ = nullptr;
  SchoolSettings* school_ = nullptr;
};
