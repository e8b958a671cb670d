#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/common/dropdown/dropdown.h"

// A study material (a project material or a past-question booklet) sold as a PDF file.
struct Material {
  qint64 id = 0;
  QString title;
  QString introduction;  // HTML
  QString slug;
  QString features;  // HTML
  qint64 price = 0;
  // Id 0 and an empty title when the material names no school.
  Institution institution;

  bool operator==(const Material&) const = default;
};

// One page of a catalogue with the filter lists that come with it; `nextPageUrl` none on the last.
struct MaterialData {
  std::optional<QString> nextPageUrl;
  QList<Material> data;
  std::optional<QList<Institution>> institutions;  // booklets only
  std::optional<QList<Dropdown>> categories;       // project materials only
  std::optional<QList<Dropdown>> faculties;        // project materials only
  std::optional<QList<Dropdown>> courses;          // project materials only

  bool operator==(const MaterialData&) const = default;
};
