#pragma once

#include <QString>

// The per-user folder of the application's own files (database, preferences):
// <AppData>/<company>/<product> on Windows, under the user's data location elsewhere.
QString applicationSupportFolder();
