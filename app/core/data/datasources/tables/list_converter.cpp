/*
 * Writes id lists as compact JSON text and parses them back, refusing the whole text when one
 * element is wrong.
 */
#include "core/data/datasources/tables/list_converter.h"

#include <nlohmann/json.hpp>

#include "core/data/datasources/database/database_exception.h"

QString ListConverter::toSql(const std::vector<qint64>& ids) {
  QString text = QStringLiteral("[");
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += QLatin1Char(',');
    text += QString::number(ids[i]);
  }
  return text + QLatin1Char(']');
}

std::vector<qint64> ListConverter::fromSql(const QString& text) {
  // Empty text isn't valid JSON and would otherwise throw below.
  if (text.isEmpty()) return {};
  // With exceptions off, malformed text yields a discarded value, which fails the array test.
  const nlohmann::json decoded = nlohmann::json::parse(text.toStdString(), nullptr, false);
  if (!decoded.is_array()) throw DatabaseException(QStringLiteral("Not a list of ids: ") + text);
  std::vector<qint64> ids;
  ids.reserve(decoded.size());
  for (const auto& item : decoded) {
    // Rejects elements such as 1.5 or "7" instead of converting them.
    if (!item.is_number_integer()) throw DatabaseException(QStringLiteral("Not a list of ids: ") + text);
    ids.push_back(item.get<qint64>());
  }
  return ids;
}
