#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// The blog post that a blog notification is about.
struct MBlog {
  qint64 id = 0;
  QString title;
  qint64 commentsCount = 0;

  bool operator==(const MBlog&) const = default;
};

// A notification about activity on a blog post.
struct BlogNotification {
  qint64 id = 0;
  qint64 blogId = 0;
  QString message;
  QString emailSubject;
  // Local time of this machine.
  QDateTime createdAt;
  MBlog blog;

  bool operator==(const BlogNotification&) const = default;
};

// A blog notification read from the service.
struct BlogNotificationModal : BlogNotification {
  static BlogNotificationModal fromJson(const Json& json);
};
