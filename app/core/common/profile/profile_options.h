#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/json/json_reader.h"

// One schooling status that the profile forms offer.
struct SchoolingStatus {
  qint64 id = 0;
  QString name;

  // {"id": the id as text, "name": the name}
  Json toJson() const;
  bool operator==(const SchoolingStatus&) const = default;
};

// One relationship interest that the profile forms offer.
struct RelationshipInterest {
  qint64 id = 0;
  QString name;

  Json toJson() const;
  bool operator==(const RelationshipInterest&) const = default;
};

// One relationship status that the profile forms offer; its id is a text key.
struct RelationshipStatus {
  QString id;
  QString name;

  Json toJson() const;
  bool operator==(const RelationshipStatus&) const = default;
};

// The option objects map ids (keys) to names (texts, else JsonError); one option per entry, in
// the reply's order. The numeric forms fail with JsonError on a key that is not a decimal integer.
QList<SchoolingStatus> parseSchoolingStatuses(const Json& object);
QList<RelationshipStatus> parseRelationshipStatus(const Json& object);
QList<RelationshipInterest> parseRelationshipInterests(const Json& object);
