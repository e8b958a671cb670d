/*
 * Converts a comment's author from and to JSON. Both directions use the same six keys, so what
 * toJson writes can be read back by fromJson.
 */
#include "features/comment/domain/entities/comment.h"

namespace comments {

PostedBy PostedBy::fromJson(const Json& json) {
  PostedBy author;
  author.id = json::required<qint64>(json, "id");
  author.displayName = json::required<QString>(json, "display_name");
  author.image = json::nullable<QString>(json, "image");
  author.slug = json::required<QString>(json, "slug");
  author.imageUrl = json::required<QString>(json, "image_url");
  author.profileUrl = json::required<QString>(json, "profile_url");
  return author;
}

Json PostedBy::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["display_name"] = displayName.toStdString();
  // A missing picture is written as an explicit null, which keeps the key present and reads back
  // as no value.
  json["image"] = image ? Json(image->toStdString()) : Json(nullptr);
  json["slug"] = slug.toStdString();
  json["image_url"] = imageUrl.toStdString();
  json["profile_url"] = profileUrl.toStdString();
  return json;
}

}  // namespace comments
