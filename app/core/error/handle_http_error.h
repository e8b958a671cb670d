#pragma once

#include <QString>
#include <optional>

// Raises a ServerException for a failed HTTP status: the service's own message when the
// reply has one, else the text of the status ("Not found", ...). Never returns.
[[noreturn]] void handleHttpError(int statusCode, std::optional<QString> message);
