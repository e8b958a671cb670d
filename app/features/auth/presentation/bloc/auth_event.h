#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

// Restores the session from the store.
struct AuthLoadInitial {
  bool operator==(const AuthLoadInitial&) const = default;
};
struct AuthSignUp {
  QString firstName;
  QString lastName;
  QString email;
  QString password;
  bool operator==(const AuthSignUp&) const = default;
};
struct AuthLogin {
  QString username;  // a user name or an e-mail address
  QString password;
  bool operator==(const AuthLogin&) const = default;
};
struct AuthSetUsername {
  QString username;
  bool operator==(const AuthSetUsername&) const = default;
};
// From the wizard's profile step (with phone and dialling code) or the profile settings (with
// names, user name, flag and picture); what is none comes from the member's loaded profile.
struct AuthSetPersonalProfile {
  QString aboutMe;
  QString dob;
  std::optional<QString> phone;
  std::optional<QString> phoneExt;
  QString gender;
  QString relationshipStatus;
  qint64 relationshipInterestId = 0;
  QString interest;
  QString hobbies;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<bool> enableZrv;
  std::optional<QString> image;  // the picture file's path
  bool operator==(const AuthSetPersonalProfile&) const = default;
};
// Ends the member's session, here and at the service.
struct AuthLoggedOut {
  bool operator==(const AuthLoggedOut&) const = default;
};
struct AuthSetContent {
  QString phone;
  QString phoneExt;
  bool operator==(const AuthSetContent&) const = default;
};
struct AuthSetSchooling {
  QString dept;
  qint64 institutionId = 0;
  qint64 schoolingStatusId = 0;
  bool operator==(const AuthSetSchooling&) const = default;
};
struct AuthSetProfileImage {
  QString image;  // the picture file's path
  bool operator==(const AuthSetProfileImage&) const = default;
};

// What views ask of AuthBloc.
using AuthEvent = std::variant<AuthLoadInitial, AuthSignUp, AuthLogin, AuthSetUsername, AuthSetPersonalProfile,
                               AuthLoggedOut, AuthSetContent, AuthSetSchooling, AuthSetProfileImage>;
