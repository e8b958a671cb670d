#pragma once

#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// A static page of the service (its body is HTML). Deliberately without operator==: two pages
// are the same only when they are the same object.
struct PageModel {
  qint64 id = 0;
  QString title;
  QString slug;
  QString body;

  static PageModel fromJson(const Json& json);
};
