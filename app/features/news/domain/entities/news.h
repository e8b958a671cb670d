#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/common/dropdown/dropdown.h"

// One post in a list of news.
struct News {
  qint64 id = 0;
  QString title;
  QString slug;
  // A file name under the service's blog image folder.
  QString image;
  // Prepared for display by the service; shown unchanged.
  QString datePosted;
  QString description;
  std::optional<qint64> commentsCount;
  QList<Category> categories;

  bool operator==(const News&) const = default;
};

// The post block of a details reply, and the latest-news caption of a page.
struct Post {
  // Unix seconds.
  qint64 publishedAt = 0;
  QString image;
  QString slug;
  QString title;
  bool isScholarship = false;
  // The file name of an attachment.
  std::optional<QString> file;
  qint64 id = 0;

  bool operator==(const Post&) const = default;
};

// One page of posts.
struct NewsFull {
  QList<News> posts;
  Post latestNewsCaption;

  bool operator==(const NewsFull&) const = default;
};

// The full text of one post.
struct NewsDetails {
  QString html;
  Post post;
  qint64 commentCount = 0;
  std::optional<qint64> achievedCommentsAt;

  bool operator==(const NewsDetails&) const = default;
};

// The three lists the filter sheets offer, under the names the service's reader gives them.
struct FormData {
  QList<Category> categories;
  QList<Institution> institutions;
  QList<Category> questionCat;

  bool operator==(const FormData&) const = default;
};
