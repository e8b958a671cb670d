#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Every value of the personal profile form, already complete: the sign-in holder fills the
// gaps from the member's profile before it sends them.
struct SetPersonalProfileParams {
  QString aboutMe;
  QString dob;
  QString phone;
  QString phoneExt;
  QString gender;
  QString relationshipStatus;
  qint64 relationshipInterestId = 0;
  QString interest;
  QString hobbies;
  QString username;
  QString firstName;
  QString lastName;
  QString email;
  qint64 institutionId = 0;
  QString dept;
  // 0 means none and is not sent.
  qint64 schoolingStatusId = 0;
  // Whether other members may find and message this member through the zarvo feature.
  bool enableZrv = false;
  // The picture file's path; none keeps the current picture.
  std::optional<QString> image;

  bool operator==(const SetPersonalProfileParams&) const = default;
};
