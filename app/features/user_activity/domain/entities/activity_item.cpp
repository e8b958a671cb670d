/*
 * Turns the service's JSON into typed activity entries, choosing the type by which telltale key an
 * entry has. Each reader checks the fields it expects and stores only those the entity keeps.
 * Reads cast to void are checks alone: their value is dropped, but a required field that is
 * missing or of the wrong type still rejects the entry. Removing such a line therefore widens what
 * is accepted.
 */
#include "features/user_activity/domain/entities/activity_item.h"

#include <stdexcept>

namespace {

// A text that must hold a JSON list of integers.
QList<qint64> integerListInText(const Json& json, std::string_view key) {
  // The value is a string that itself contains JSON: "[3,7]" in quotes gives 3 and 7, and "[]"
  // gives an empty list. A bare JSON array fails at this first step.
  const QString text = json::required<QString>(json, key);
  // The last argument turns off parse exceptions. Malformed text comes back as a discarded value,
  // so it is reported below under the field's key like any other wrong content.
  const Json list = Json::parse(text.toStdString(), nullptr, false);
  if (list.is_discarded() || !list.is_array()) json::fail(key, "text holding a list of integers", nullptr);
  QList<qint64> values;
  for (const Json& value : list) {
    // Fractions, quoted numbers and booleans all fail, so "[1,2.0]" is refused whole and does not
    // yield a partial list.
    if (!value.is_number_integer()) json::fail(key, "text holding a list of integers", nullptr);
    values.push_back(value.get<qint64>());
  }
  return values;
}

}  // namespace

CommentActivity::Post CommentActivity::Post::fromJson(const Json& json) {
  Post post;
  post.id = json::required<qint64>(json, "id");
  // The four texts may be absent, since posts of different kinds fill different ones; id and
  // created_at may not.
  post.title = json::nullable<QString>(json, "title");
  post.slug = json::nullable<QString>(json, "slug");
  post.question = json::nullable<QString>(json, "question");
  post.image = json::nullable<QString>(json, "image");
  (void)json::required<qint64>(json, "created_at");
  return post;
}

ExamActivity ExamActivity::fromJson(const Json& json) {
  ExamActivity exam;
  exam.id = json::required<qint64>(json, "id");
  (void)json::required<qint64>(json, "exam_id");
  (void)json::required<qint64>(json, "user_id");
  (void)json::required<QString>(json, "exam_week");
  (void)json::required<QString>(json, "mode");
  // Subjects are kept, while questions and answers go through the same parsing only as a check, so
  // a malformed answers text rejects the exam.
  exam.subjects = integerListInText(json, "subjects");
  (void)integerListInText(json, "questions");
  (void)integerListInText(json, "answers");
  exam.total_questions = json::required<qint64>(json, "total_questions");
  (void)json::required<qint64>(json, "num_attempted");
  exam.num_correct = json::required<qint64>(json, "num_correct");
  // The score is copied as raw JSON with no type check, so whoever reads it has to test its type.
  // Without the key the member keeps its default.
  if (const Json* jamb = json::find(json, "jamb_score")) exam.jamb_score = *jamb;
  (void)json::required<qint64>(json, "total_duration");
  (void)json::required<qint64>(json, "time_spent");
  (void)json::required<qint64>(json, "time_adv");
  exam.exam_date = json::required<qint64>(json, "exam_date");
  (void)json::required<QString>(json, "source");
  exam.title = json::required<QString>(json, "title");
  return exam;
}

CommentActivity CommentActivity::fromJson(const Json& json) {
  CommentActivity comment;
  comment.id = json::required<qint64>(json, "id");
  comment.commentable_type = json::required<QString>(json, "commentable_type");
  (void)json::required<qint64>(json, "commentable_id");
  comment.comment = json::nullable<QString>(json, "comment");
  // The post has to be an object that passes its own reader, so a fault inside it rejects the
  // whole comment. Its created_at is a different field from the comment's own, read below.
  comment.post = Post::fromJson(json::required<json::Object>(json, "post"));
  (void)json::required<qint64>(json, "user_id");
  (void)json::nullable<qint64>(json, "parent_id");
  (void)json::nullable<qint64>(json, "quote_id");
  (void)json::required<qint64>(json, "is_flagged");
  (void)json::required<qint64>(json, "notification_sent");
  (void)json::required<QString>(json, "review_status");
  (void)json::required<qint64>(json, "reward_amount");
  (void)json::required<qint64>(json, "ranking");
  comment.created_at = json::required<qint64>(json, "created_at");
  comment.title = json::required<QString>(json, "title");
  return comment;
}

NewsActivity NewsActivity::fromJson(const Json& json) {
  NewsActivity news;
  news.id = json::required<qint64>(json, "id");
  // News is read leniently: apart from id and published_at, a missing field becomes an empty
  // string and does not reject the entry.
  news.title = json::orDefault<QString>(json, "title", QString());
  news.slug = json::orDefault<QString>(json, "slug", QString());
  news.published_at = json::required<qint64>(json, "published_at");
  (void)json::orDefault<QString>(json, "date_posted", QString());
  news.image = json::orDefault<QString>(json, "image", QString());
  (void)json::orDefault<QString>(json, "description", QString());
  return news;
}

QuestionActivity QuestionActivity::fromJson(const Json& json) {
  QuestionActivity question;
  // The cat_item_id key that leads parseActivity to this reader is not read here, so the reader
  // also accepts an object without it.
  question.id = json::required<qint64>(json, "id");
  question.question = json::required<QString>(json, "question");
  question.image = json::nullable<QString>(json, "image");
  question.created_at = json::required<qint64>(json, "created_at");
  question.title = json::required<QString>(json, "title");
  return question;
}

std::string QuestionActivity::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["question"] = question.toStdString();
  // A missing image is written as an explicit null, which the nullable read in fromJson turns back
  // into no value.
  json["image"] = image ? Json(image->toStdString()) : Json(nullptr);
  json["created_at"] = created_at;
  json["title"] = title.toStdString();
  return json.dump();
}

ClassifiedAd ClassifiedAd::fromJson(const Json& json) {
  ClassifiedAd ad;
  ad.id = json::required<qint64>(json, "id");
  ad.title = json::required<QString>(json, "title");
  ad.slug = json::required<QString>(json, "slug");
  (void)json::required<qint64>(json, "category_id");
  // The price must be an integer; a fractional or quoted one rejects the ad.
  ad.price = json::required<qint64>(json, "price");
  (void)json::required<QString>(json, "description");
  (void)json::required<QString>(json, "item_condition");
  (void)json::required<qint64>(json, "institution_id");
  ad.location = json::required<QString>(json, "location");
  (void)json::required<qint64>(json, "posted_by");
  (void)json::required<QString>(json, "review_status");
  (void)json::required<qint64>(json, "views");
  (void)json::required<QString>(json, "status");
  ad.created_at = json::required<qint64>(json, "created_at");
  (void)json::nullable<qint64>(json, "updated_at");
  return ad;
}

ActivityStat ActivityStat::fromJson(const Json& json) {
  ActivityStat stat;
  // Counters left out by the service count as 0: an object holding only total_exams 4 gives 4
  // there and 0 in the others.
  stat.total_news = json::orDefault<qint64>(json, "total_news", 0);
  stat.total_faq = json::orDefault<qint64>(json, "total_faq", 0);
  stat.total_faq_answer = json::orDefault<qint64>(json, "total_faq_answer", 0);
  stat.total_exams = json::orDefault<qint64>(json, "total_exams", 0);
  stat.total_ads = json::orDefault<qint64>(json, "total_ads", 0);
  stat.total_news_comments = json::orDefault<qint64>(json, "total_news_comments", 0);
  return stat;
}

ActivityItemPtr parseActivity(const Json& json) {
  // Only a key's presence decides, in this order; the reader then applies its own rules.
  if (json::find(json, "exam_id")) return std::make_shared<const ExamActivity>(ExamActivity::fromJson(json));
  // An entry with both exam_id and commentable_type has already been taken as an exam. If the
  // chosen reader fails, its error leaves this function and no later type is tried.
  if (json::find(json, "commentable_type")) {
    return std::make_shared<const CommentActivity>(CommentActivity::fromJson(json));
  }
  if (json::find(json, "published_at")) return std::make_shared<const NewsActivity>(NewsActivity::fromJson(json));
  if (json::find(json, "price")) return std::make_shared<const ClassifiedAd>(ClassifiedAd::fromJson(json));
  if (json::find(json, "cat_item_id")) {
    return std::make_shared<const QuestionActivity>(QuestionActivity::fromJson(json));
  }
  // Reached when none of the five keys is present. The data source's list parser does not catch
  // it, so one unknown entry ends the reading of the whole list.
  throw std::runtime_error("Exception: Unknown activity structure");
}
