#pragma once

#include <QString>
#include <QtGlobal>

// A member the signed-in member may write to.
struct UserContact {
  qint64 id = 0;
  QString username;
  QString lastName;
  QString firstName;
  // File name under "/storage/members/"; empty when there is none.
  QString image;

  bool operator==(const UserContact&) const = default;
};
