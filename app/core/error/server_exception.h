#pragma once

#include <QString>
#include <exception>
#include <string>

// The one exception that leaves a data source: a user-visible message and a status code.
class ServerException : public std::exception {
 public:
  ServerException(QString message, qint64 statusCode)
      : message(std::move(message)), statusCode(statusCode), what_(this->message.toStdString()) {}

  const char* what() const noexcept override { return what_.c_str(); }

  QString message;
  qint64 statusCode;

 private:
  std::string what_;
};
