#pragma once

#include <QStringView>

#include "core/common/widgets/math/math_node.h"

// A command that stands for one character of a given spacing class.
struct MathSymbol {
  char32_t code;
  MathAtomClass cls;
};

// Lookups for the symbol commands and characters the formula parser knows.
class MathSymbols {
 public:
  // The symbol a command names (without its backslash), or null.
  static const MathSymbol* command(QStringView name);
  // The spacing class of a character typed directly into a formula.
  static MathAtomClass classOf(char32_t code);
  // A delimiter given to \left, \right, \big… as a command name (without its backslash); 0 if none.
  static char32_t delimiter(QStringView name);
  // The character drawn for `code` in `variant`; `bold` when the surrounding text is bold.
  static char32_t styled(char32_t code, MathVariant variant, bool bold);
  // The negated form of a relation (for \not), or 0.
  static char32_t negated(char32_t code);
};
