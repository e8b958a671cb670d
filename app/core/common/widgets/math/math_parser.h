/*
 * Declares a reader that walks TeX source once from left to right and builds a MathList. The two
 * public static functions are the ways in; the constructor is private, so a parser object exists
 * only inside a parse. The private methods share one cursor, pos_ in text_, and append what they
 * read to the list passed to them. parseList takes a set of Stop bits that may end it and leaves
 * the reason in stop_, while errors leave as a thrown MathSyntaxError.
 */
#pragma once

#include <QHash>
#include <QString>
#include <string>

#include "core/common/widgets/math/math_node.h"

// Why a formula could not be read, in words a reader of the formula understands.
struct MathSyntaxError {
  // Keep this non-empty: typeset copies it into the formula's error text and recognises a failure
  // by that text not being empty.
  QString message;
};

// Reads TeX maths source (HTML entities already decoded) into a list of nodes.
class MathParser {
 public:
  // Throws MathSyntaxError for broken input.
  static MathList parse(const QString& source);
  // Replaces HTML character references (&amp; &lt; &#39; &#x3b1; …) by their characters.
  static QString decodeEntities(const QString& source);

 private:
  // Each value is its own bit so that several can be joined into the `stops` argument; for
  // instance End | Cell | Row is 8 + 16 + 32 = 56.
  enum Stop : unsigned {
    EndOfInput = 1,
    CloseBrace = 2,
    Right = 4,
    End = 8,
    Cell = 16,
    Row = 32,
    CloseBracket = 64,
  };

  explicit MathParser(const QString& source);

  MathList parseList(unsigned stops);
  void parseAtom(MathList& list);
  void parseCommand(MathList& list, const QString& name);
  // One family of commands: reads what follows `command` (`name` with its backslash) into `list`.
  using CommandHandler = void (MathParser::*)(MathList& list, const QString& name, const QString& command);
  // The handlers are member function pointers of one type, so a method for a new family needs
  // exactly this parameter list, even if it ignores some of the arguments.
  static const QHash<QString, CommandHandler>& commandHandlers();
  void parseNamedOperator(MathList& list, const QString& name, const QString& command);
  void parseBigOperator(MathList& list, const QString& name, const QString& command);
  void parseSpace(MathList& list, const QString& name, const QString& command);
  void parseAccent(MathList& list, const QString& name, const QString& command);
  void parseExtensibleArrow(MathList& list, const QString& name, const QString& command);
  void parseFontCommand(MathList& list, const QString& name, const QString& command);
  void parseFontSwitch(MathList& list, const QString& name, const QString& command);
  void parseTextCommand(MathList& list, const QString& name, const QString& command);
  void parseStyle(MathList& list, const QString& name, const QString& command);
  void parseClassCommand(MathList& list, const QString& name, const QString& command);
  void parseFraction(MathList& list, const QString& name, const QString& command);
  void parseRadical(MathList& list, const QString& name, const QString& command);
  void parseLeft(MathList& list, const QString& name, const QString& command);
  void parseMiddle(MathList& list, const QString& name, const QString& command);
  void parseSizedDelimiter(MathList& list, const QString& name, const QString& command);
  void parseBar(MathList& list, const QString& name, const QString& command);
  void parseStack(MathList& list, const QString& name, const QString& command);
  void parseOperatorName(MathList& list, const QString& name, const QString& command);
  void parseBox(MathList& list, const QString& name, const QString& command);
  void parsePhantom(MathList& list, const QString& name, const QString& command);
  void parseNot(MathList& list, const QString& name, const QString& command);
  void parseLimits(MathList& list, const QString& name, const QString& command);
  void parseKern(MathList& list, const QString& name, const QString& command);
  void parseMod(MathList& list, const QString& name, const QString& command);
  void parseSubstack(MathList& list, const QString& name, const QString& command);
  void parseBegin(MathList& list, const QString& name, const QString& command);
  void skipCommand(MathList& list, const QString& name, const QString& command);
  void attachScript(MathList& list, bool superscript);
  void attachPrimes(MathList& list);
  MathList parseArgument(const QString& command);
  MathList parseGroupBody();
  bool parseOptional(MathList& into);
  std::u32string readText(const QString& command);
  QString readRawArgument(const QString& command);
  char32_t readDelimiter(const QString& command);
  qreal readDimension(const QString& command);
  MathNode parseEnvironment();
  QString readCommandName();
  // Being noreturn, this must leave by throwing; callers may rely on no code after it being run.
  [[noreturn]] void fail(unsigned stops, bool atEnd) const;

  void skipSpaces();
  bool atEnd() const { return pos_ >= text_.size(); }
  // Gives 0 beyond the end instead of reading out of range. A zero character in the text looks the
  // same, so use atEnd() where the difference matters.
  char32_t peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : 0; }

  // UTF-32 makes one element one code point, so pos_ cannot land in the middle of a surrogate pair
  // such as the one U+1D538 needs in a QString.
  std::u32string text_;
  size_t pos_ = 0;
  // A nested parseList overwrites it, so read it straight after the call it belongs to.
  unsigned stop_ = 0;  // what ended the last parseList
  int depth_ = 0;
  int leftDepth_ = 0;
  MathVariant variant_ = MathVariant::Normal;
  QString environment_;  // innermost open environment, for messages
};
