/*
 * Copies text unit by unit in both directions, so surrogate pairs, even broken ones, pass through
 * unchanged.
 */
#pragma once

// Text between the stand-in's wchar_t strings (one UTF-16 unit per wchar_t) and Qt.

#include <QString>

#include <string>

// Null gives an empty string; a negative length means the text is zero-terminated and is measured
// first.
inline QString StandinToQString(const wchar_t* text, qsizetype length = -1) {
  if (text == nullptr) return {};
  if (length < 0) length = static_cast<qsizetype>(std::char_traits<wchar_t>::length(text));
  QString result(length, Qt::Uninitialized);
  for (qsizetype i = 0; i < length; ++i) result[i] = QChar(static_cast<char16_t>(text[i]));
  return result;
}

inline std::wstring StandinFromQString(const QString& text) {
  std::wstring result(static_cast<std::size_t>(text.size()), L'\0');
  for (qsizetype i = 0; i < text.size(); ++i)
    result[static_cast<std::size_t>(i)] = static_cast<wchar_t>(text[i].unicode());
  return result;
}
