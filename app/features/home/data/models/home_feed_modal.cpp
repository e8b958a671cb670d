/*
 * Builds a HomeFeed from the reply's data object, one list after another, handing each array
 * element to the reader of its model. Materials and past questions share a reader, as both lists
 * hold Material.
 */
#include "features/home/data/models/home_feed_modal.h"

#include "features/groups/data/models/group_model.h"
#include "features/store/data/models/material_model.h"
#include "features/store/data/models/shop_item_model.h"

namespace {

template <class Element, class Read>
QList<Element> readList(const Json& data, const char* key, Read read) {
  QList<Element> out;
  // Elements are appended in array order. An exception from the element reader leaves through
  // here, so a partly filled list is not returned.
  json::forEachRecord(json::required<json::Array>(data, key), key,
                      [&](const Json& element) { out.append(read(element)); });
  return out;
}

}  // namespace

HomeFeed HomeFeedModal::fromJson(const Json& data) {
  HomeFeed feed;
  feed.materials = readList<Material>(data, "materials", &MaterialModel::fromJson);
  feed.groups = readList<Group>(data, "groups", &GroupModel::fromJson);
  feed.pastQuestions = readList<Material>(data, "past_questions", &MaterialModel::fromJson);
  feed.videoLessons = readList<ShopItem>(data, "video_lessons", &ShopItemModel::fromJson);
  return feed;
}
