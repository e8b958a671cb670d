#pragma once

#include <QList>
#include <QString>

#include "core/json/json_reader.h"

// One of the service's bank accounts that a transfer may go to.
struct BankAccount {
  QString acctName;
  QString acctNumber;
  QString bankName;
  QString image;  // the file name of the bank's logo among the app's pictures

  // Each of the four keys must be a text; anything else throws JsonError.
  static BankAccount fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const BankAccount&) const = default;
};

// The accounts of an app-data entry's text (a JSON list of account objects); none when the text
// is no such list, or any of its accounts is malformed, so a broken entry shows no accounts
// rather than some of them.
QList<BankAccount> parseBankAccounts(const QString& text);
