/*
 * Reads one contact: the id and username are required, while null names or a null picture do not
 * fail the entry.
 */
#include "features/chat/data/models/user_contact_model.h"

UserContactModel UserContactModel::fromJson(const Json& json) {
  UserContactModel model;
  model.id = json::required<qint64>(json, "id");
  model.username = json::required<QString>(json, "username");
  model.lastName = json::orDefault<QString>(json, "last_name", QString());
  model.firstName = json::orDefault<QString>(json, "first_name", QString());
  (void)json::orDefault<QString>(json, "display_name", QString());
  model.image = json::orDefault<QString>(json, "image", QString());
  return model;
}
