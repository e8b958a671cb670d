/*
 * Reads the service's JSON into the news entities. The page and details readers build on the
 * readers for single posts, and the filter reader uses parseCategories for two of its three lists.
 * Fields read with `required` must be present, those with `orDefault` fall back to an empty text
 * or 0, and those with `nullable` stay unset, so a caller can tell a missing value from a real 0.
 */
#include "features/news/data/models/news_model.h"

#include <string>

#include "core/common/dropdown/filter_models.h"

News NewsModel::fromJson(const Json& json) {
  News news;
  news.id = json::required<qint64>(json, "id");
  news.title = json::orDefault<QString>(json, "title", QString());
  news.slug = json::orDefault<QString>(json, "slug", QString());
  news.datePosted = json::orDefault<QString>(json, "date_posted", QString());
  news.image = json::orDefault<QString>(json, "image", QString());
  news.description = json::orDefault<QString>(json, "description", QString());
  // Required, though the list has no use for it.
  json::required<qint64>(json, "published_at");
  news.commentsCount = json::nullable<qint64>(json, "comments_count");
  // Without categories the list simply stays empty and the post is still read.
  if (auto categories = json::nullable<json::Array>(json, "categories")) {
    json::forEachRecord(*categories, "news categories",
                        [&](const Json& category) { news.categories.push_back(CategoryModel::fromJson(category)); });
  }
  return news;
}

Post NewsPostModel::fromJson(const Json& json) {
  Post post;
  post.image = json::orDefault<QString>(json, "image", QString());
  post.title = json::orDefault<QString>(json, "title", QString());
  post.slug = json::orDefault<QString>(json, "slug", QString());
  post.file = json::nullable<QString>(json, "file");
  post.publishedAt = json::required<qint64>(json, "published_at");
  post.id = json::required<qint64>(json, "id");
  // Only the number 1 marks a scholarship; "1", true and 1.0 do not.
  const Json* flag = json::find(json, "is_scholarship");
  // The pointer test comes first because the key may be missing, and the integer test comes before
  // get, so a text or other type gives false instead of a conversion error.
  post.isScholarship = flag && flag->is_number_integer() && flag->get<qint64>() == 1;
  return post;
}

NewsFull NewsFullModel::fromJson(const Json& json) {
  NewsFull page;
  json::forEachRecord(json::required<json::Array>(json, "posts"), "news",
                      [&](const Json& post) { page.posts.push_back(NewsModel::fromJson(post)); });
  // The caption is required even when the page holds no posts, so a reply without it fails as a
  // whole.
  page.latestNewsCaption = NewsPostModel::fromJson(json::required<json::Object>(json, "latest_news_caption"));
  return page;
}

NewsDetails NewsDetailsModel::fromJson(const Json& json) {
  NewsDetails details;
  details.html = json::orDefault<QString>(json, "html", QString());
  // The reply has two levels: html and comment_count stand beside the post block, while
  // achieved_comments_at is read from inside it.
  const Json& post = json::required<json::Object>(json, "post");
  details.post = NewsPostModel::fromJson(post);
  details.commentCount = json::orDefault<qint64>(json, "comment_count", qint64{0});
  details.achievedCommentsAt = json::nullable<qint64>(post, "achieved_comments_at");
  return details;
}

QList<Category> FormDataModel::parseCategories(const Json& object) {
  QList<Category> categories;
  for (const auto& [key, title] : object.items()) {
    bool decimal = false;
    // JSON keys are texts, so the id has to be converted: "12" gives 12, while "12a", an empty key
    // or a number too large for qint64 leaves `decimal` false and throws below.
    const qint64 id = QString::fromStdString(key).toLongLong(&decimal, 10);
    if (!decimal) throw JsonError("category id \"" + key + "\" is not a whole number");
    if (!title.is_string()) json::fail(key, "text", &title);
    // The length is checked before the title is copied into a QString, and only after it is known
    // to be text.
    json::checkLength(key, title);
    Category category;
    category.id = id;
    category.title = QString::fromStdString(title.get<std::string>());
    categories.push_back(std::move(category));
  }
  return categories;
}

FormData FormDataModel::fromJson(const Json& json) {
  FormData data;
  // Both category objects share one reader, so a bad key or title in either fails the whole form
  // data.
  data.categories = parseCategories(json::required<json::Object>(json, "categories"));
  json::forEachRecord(json::required<json::Array>(json, "institutions_full"), "institutions",
                      [&](const Json& row) { data.institutions.push_back(InstitutionModel::fromJson(row)); });
  data.questionCat = parseCategories(json::required<json::Object>(json, "question_cat"));
  return data;
}
