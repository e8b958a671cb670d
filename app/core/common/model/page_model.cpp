/*
 * Reads a static page; missing keys fall back to 0 or empty texts, so an empty object still gives
 * a page.
 */
#include "core/common/model/page_model.h"

PageModel PageModel::fromJson(const Json& json) {
  PageModel page;
  page.id = json::orDefault<qint64>(json, "id", 0);
  page.title = json::orDefault<QString>(json, "title", QString());
  page.slug = json::orDefault<QString>(json, "slug", QString());
  page.body = json::orDefault<QString>(json, "body", QString());
  return page;
}
