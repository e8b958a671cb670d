/*
 * Reads bank accounts from JSON, singly or as a list held in text, and writes one back. The single
 * reader reports bad input by throwing, while the list reader turns it into an empty list.
 */
#include "core/common/model/bank_account.h"

BankAccount BankAccount::fromJson(const Json& json) {
  if (!json.is_object()) throw JsonError("a bank account is no object");
  BankAccount account;
  account.acctName = json::required<QString>(json, "acct_name");
  account.acctNumber = json::required<QString>(json, "acct_number");
  account.bankName = json::required<QString>(json, "bank_name");
  account.image = json::required<QString>(json, "image");
  return account;
}

Json BankAccount::toJson() const {
  Json json = Json::object();
  json["acct_name"] = acctName.toStdString();
  json["acct_number"] = acctNumber.toStdString();
  json["bank_name"] = bankName.toStdString();
  json["image"] = image.toStdString();
  return json;
}

QList<BankAccount> parseBankAccounts(const QString& text) {
  // The false makes parse return a discarded value on bad text instead of throwing; that value is
  // no array, so the next line handles it too.
  const Json list = Json::parse(text.toStdString(), nullptr, false);
  if (!list.is_array()) return {};
  QList<BankAccount> accounts;
  try {
    for (const Json& row : list) accounts.push_back(BankAccount::fromJson(row));
  } catch (const JsonError&) {
    return {};
  }
  return accounts;
}
