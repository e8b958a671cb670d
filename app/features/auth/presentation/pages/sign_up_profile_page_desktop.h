#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class AppDataCubit;
class AuthBloc;
class AuthField;
class Button;
class DateField;
class DialCodeBox;
class QLabel;
class SearchableChoiceDropdown;
class SearchableChoiceSheet;
class TextAreaField;

// Step 2 of the account set-up: about me, phone with dialling code, date of birth, gender, the
// relationship choices offered by the member's profile bundle, hobbies and interest.
class SignUpProfilePageDesktop : public QWidget {
  Q_OBJECT

 public:
  // Null holders mean the app-wide ones.
  explicit SignUpProfilePageDesktop(QWidget* parent = nullptr, std::shared_ptr<AuthBloc> bloc = nullptr,
                                    std::shared_ptr<AppDataCubit> appData = nullptr);

  TextAreaField* aboutMeField() const { return aboutMe_; }
  DialCodeBox* dialCodeBox() const { return dialBox_; }
  AuthField* phoneField() const { return phone_; }
  DateField* dateOfBirthField() const { return dob_; }
  SearchableChoiceDropdown* genderDropdown() const { return gender_; }
  // Shown only while the profile bundle is loaded.
  QWidget* relationshipStatusRow() const { return statusRow_; }
  QWidget* relationshipInterestRow() const { return interestRow_; }
  SearchableChoiceDropdown* relationshipStatusDropdown() const { return status_; }
  SearchableChoiceDropdown* relationshipInterestDropdown() const { return interestId_; }
  AuthField* hobbiesField() const { return hobbies_; }
  AuthField* interestField() const { return interest_; }
  Button* proceedButton() const { return proceed_; }

  // The dialling code (digits) and the flag emoji ("" until a country is chosen).
  QString dialCode() const;
  QString flag() const;
  // What the dialling-code box reads after its flag: "+ 234".
  QString dialCodeText() const;
  // Opens the country sheet, as a tap on the dialling-code box does.
  SearchableChoiceSheet* openCountries();
  // Takes a country by its two-letter code, as a choice in the sheet does.
  void chooseCountry(const QString& code);

  // Validates and, when every answer needed is there, sends the profile.
  void submit();

 private:
  void onAuthState();
  void onAppData();

  std::shared_ptr<AuthBloc> bloc_;
  std::shared_ptr<AppDataCubit> appData_;
  TextAreaField* aboutMe_ = nullptr;
  DialCodeBox* dialBox_ = nullptr;
  AuthField* phone_ = nullptr;
  DateField* dob_ = nullptr;
  SearchableChoiceDropdown* gender_ = nullptr;
  QWidget* statusRow_ = nullptr;
  QWidget* interestRow_ = nullptr;
  SearchableChoiceDropdown* status_ = nullptr;
  SearchableChoiceDropdown* interestId_ = nullptr;
  AuthField* hobbies_ = nullptr;
  AuthField* interest_ = nullptr;
  Button* proceed_ = nullptr;

  QString relationshipStatus_;
  std::optional<qint64> relationshipInterestId_;
  std::optional<QString> genderValue_;
};
