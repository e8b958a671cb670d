#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest show texts in failure messages (QStringList prints through it as well).
static inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
