#pragma once

#include <QList>

#include "core/common/dropdown/dropdown.h"
#include "core/json/json_reader.h"
#include "features/store/domain/entities/material.h"

// One material object of a reply: "id" (integer) and "title" (text) required; the HTML texts
// empty and the price 0 when missing or null; no "institution" gives the school with id 0.
struct MaterialModel {
  static Material fromJson(const Json& json);
};

// {id, title} of a filter list: an integer id is required, a missing or null title is empty.
struct DropdownModel {
  static Dropdown fromJson(const Json& json);
  static Json toJson(const Dropdown& dropdown);
};

// The service's id-to-title objects ({"12": "Engineering", ...}), in key order; a key that is
// not a decimal integer fails the read.
QList<Dropdown> parseDropdown(const Json& json);
QList<Institution> parseInstitutions(const Json& json);

// One page of project materials ("data" of "/api/materials") and of booklets.
struct MaterialDataModel {
  static MaterialData materialsFromJson(const Json& data);
  static MaterialData bookletsFromJson(const Json& data);
};
