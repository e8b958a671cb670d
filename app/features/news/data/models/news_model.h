#pragma once

// The service's forms of news posts, pages, details and the filter lists.

#include "core/json/json_reader.h"
#include "features/news/domain/entities/news.h"

struct NewsModel {
  static News fromJson(const Json& json);
};

struct NewsPostModel {
  static Post fromJson(const Json& json);
};

struct NewsFullModel {
  static NewsFull fromJson(const Json& json);
};

struct NewsDetailsModel {
  static NewsDetails fromJson(const Json& json);
};

struct FormDataModel {
  // Reads `categories`, `institutions_full` and `question_cat` of the filter-formdata reply.
  static FormData fromJson(const Json& json);
  // An id-to-title object as categories in the object's key order; a key that is no decimal
  // integer or a title that is no text fails.
  static QList<Category> parseCategories(const Json& object);
};
