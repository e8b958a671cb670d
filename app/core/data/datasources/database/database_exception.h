#pragma once

#include <QString>
#include <stdexcept>

// An error of the local database: a failed open or migration, a refused statement or a bad read.
class DatabaseException : public std::runtime_error {
 public:
  explicit DatabaseException(const QString& message) : std::runtime_error(message.toStdString()), message(message) {}

  QString message;
};

// An insert or update record that did not pass validation; nothing was written.
class InvalidDataException : public DatabaseException {
 public:
  using DatabaseException::DatabaseException;
};
