#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/json/json_reader.h"

// One entry of a member's public activity; the concrete kinds below derive from it.
class ActivityItem {
 public:
  virtual ~ActivityItem() = default;
};

// Entries are shared, never changed; a list compares its entries by identity.
using ActivityItemPtr = std::shared_ptr<const ActivityItem>;
using ActivityList = QList<ActivityItemPtr>;

// A completed CBT exam.
class ExamActivity : public ActivityItem {
 public:
  qint64 id = 0;
  QList<qint64> subjects;
  qint64 total_questions = 0;
  qint64 num_correct = 0;
  // Kept as the service sent it (a number is expected; the card rounds it).
  Json jamb_score;
  qint64 exam_date = 0;
  QString title;

  static ExamActivity fromJson(const Json& json);
};

// A comment the member wrote.
class CommentActivity : public ActivityItem {
 public:
  // The item a comment belongs to (the news feature has a Post of its own).
  struct Post {
    qint64 id = 0;
    std::optional<QString> title;
    std::optional<QString> slug;
    std::optional<QString> question;
    std::optional<QString> image;

    static Post fromJson(const Json& json);
    bool operator==(const Post&) const = default;
  };

  qint64 id = 0;
  QString commentable_type;
  std::optional<QString> comment;
  Post post;
  qint64 created_at = 0;
  QString title;

  static CommentActivity fromJson(const Json& json);
};

// A news post the member published.
class NewsActivity : public ActivityItem {
 public:
  qint64 id = 0;
  QString title;
  QString slug;
  qint64 published_at = 0;
  QString image;

  static NewsActivity fromJson(const Json& json);
};

// A community question the member asked.
class QuestionActivity : public ActivityItem {
 public:
  qint64 id = 0;
  QString question;
  std::optional<QString> image;
  qint64 created_at = 0;
  QString title;

  static QuestionActivity fromJson(const Json& json);
  // Exactly "id", "question", "image", "created_at", "title", in this order.
  std::string toJson() const;
};

// A classified advert the member posted.
class ClassifiedAd : public ActivityItem {
 public:
  qint64 id = 0;
  QString title;
  QString slug;
  qint64 price = 0;
  QString location;
  qint64 created_at = 0;

  static ClassifiedAd fromJson(const Json& json);
};

// The member's counters; all 0 before any have arrived.
struct ActivityStat {
  qint64 total_news = 0;
  qint64 total_faq = 0;
  qint64 total_faq_answer = 0;
  qint64 total_exams = 0;
  qint64 total_ads = 0;
  qint64 total_news_comments = 0;

  static ActivityStat fromJson(const Json& json);
  bool operator==(const ActivityStat&) const = default;
};

// Reads one entry, its kind decided by which keys it holds; throws on an object of no known kind.
ActivityItemPtr parseActivity(const Json& json);
