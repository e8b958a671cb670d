/*
 * Throws a ServerException for whatever status it gets, 200 included, so it must be called only on
 * failure.
 */
#include "core/error/handle_http_error.h"

#include "core/error/server_exception.h"

void handleHttpError(int statusCode, std::optional<QString> message) {
  QString text;
  switch (statusCode) {
    case 400: text = QStringLiteral("Bad request"); break;
    case 401: text = QStringLiteral("Unauthorized"); break;
    case 403: text = QStringLiteral("Forbidden"); break;
    case 404: text = QStringLiteral("Not found"); break;
    case 500: text = QStringLiteral("Internal server error"); break;
    default: text = QStringLiteral("Something went wrong"); break;
  }
  // A given message wins even when empty; without one, 404 yields "Not found".
  throw ServerException(message ? *message : text, statusCode);
}
