#pragma once

#include <QList>
#include <optional>

#include "core/common/model/app_data_model.h"

// The app-data entry at `position`, or none when the list is too short (or the position
// negative): readers address entries by position, and a short list hides the item.
inline std::optional<AppData> appDataAt(const QList<AppData>& entries, qsizetype position) {
  if (position < 0 || position >= entries.size()) return std::nullopt;
  return entries.at(position);
}

// The positions of the entries that pages read.
namespace app_data_position {
inline constexpr qsizetype bankAccounts = 2;   // JSON list, as text, of bank accounts
inline constexpr qsizetype contactPhones = 5;  // JSON list, as text, of phone numbers
inline constexpr qsizetype supportEmail = 6;
inline constexpr qsizetype bankTransferInstruction = 10;  // with "{{order_code}}" placeholders
inline constexpr qsizetype rechargeCardInstruction = 13;  // with "{{order_code}}" placeholders
}  // namespace app_data_position
