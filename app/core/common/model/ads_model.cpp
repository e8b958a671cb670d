/*
 * Converts an advert between JSON and its five fields; reading is lenient, so a missing key leaves
 * 0 or an empty text.
 */
#include "core/common/model/ads_model.h"

AdsModel AdsModel::fromJson(const Json& json) {
  AdsModel ad;
  ad.id = json::orDefault<qint64>(json, "id", 0);
  ad.title = json::orDefault<QString>(json, "title", QString());
  ad.slug = json::orDefault<QString>(json, "slug", QString());
  ad.filename = json::orDefault<QString>(json, "filename", QString());
  ad.link = json::orDefault<QString>(json, "link", QString());
  return ad;
}

// The keys must match those in fromJson: one renamed here alone would silently read back as its
// default.
Json AdsModel::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["title"] = title.toStdString();
  json["link"] = link.toStdString();
  json["filename"] = filename.toStdString();
  json["slug"] = slug.toStdString();
  return json;
}
