#pragma once

// Text forms of the app's enumerations. Values travel as text by their exact names
// ("topic_video", "google_pay"), so each enumeration keeps its names beside its values:
// KELVORA_ENUM(Simulator, custom, jamb) declares `enum class Simulator` and its traits.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Names of one enumeration, in declaration order (the order of its ordinals).
template <class E>
struct EnumTraits;

namespace enum_detail {
// "a, b, c" (a stringified value list) as {"a", "b", "c"}.
QStringList splitNames(const char* list);
}  // namespace enum_detail

#define KELVORA_ENUM(Name, ...)                                              \
  enum class Name { __VA_ARGS__ };                                           \
  template <>                                                                \
  struct EnumTraits<Name> {                                                  \
    static QString typeName() { return QStringLiteral(#Name); }              \
    static const QStringList& names() {                                      \
      static const QStringList list = enum_detail::splitNames(#__VA_ARGS__); \
      return list;                                                           \
    }                                                                        \
  };

// The value's text form: its name exactly as declared ("google_pay").
template <class E>
QString enumName(E value) {
  return EnumTraits<E>::names().value(static_cast<int>(value));
}

// The debug text: the enumeration's name, a full stop and the value's name ("Simulator.jamb").
template <class E>
QString enumDebugName(E value) {
  return EnumTraits<E>::typeName() + QLatin1Char('.') + enumName(value);
}

// Every value in declaration order: the order option menus list them.
template <class E>
std::vector<E> enumValues() {
  std::vector<E> values;
  const auto count = EnumTraits<E>::names().size();
  for (qsizetype i = 0; i < count; ++i) values.push_back(static_cast<E>(i));
  return values;
}

// The value whose text form is exactly `name`, or none.
template <class E>
std::optional<E> enumFromName(const QString& name) {
  const qsizetype index = EnumTraits<E>::names().indexOf(name);
  if (index < 0) return std::nullopt;
  return static_cast<E>(index);
}
