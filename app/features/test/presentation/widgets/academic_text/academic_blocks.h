#pragma once

// The small markdown dialect of the AI explanations: blocks parsed line by line, inline maths
// and the four inline formats inside a block.

#include <QString>
#include <QStringList>
#include <vector>

// One block of a parsed text.
struct AcademicBlock {
  enum class Kind { header, paragraph, list, quote, math };

  Kind kind = Kind::paragraph;
  int level = 0;      // a header's level, 1 to 4
  QString text;       // a header's, paragraph's or quote's text; a maths block's TeX source
  QStringList items;  // a list's items

  bool operator==(const AcademicBlock&) const = default;
};

// The line-by-line block parser. It can be fed a text in pieces (whole lines), and asked at any
// point for the blocks the text read so far gives, so a text that grows at its end is parsed
// once, not again and again.
class AcademicParser {
 public:
  // Handles one line (without its line feed).
  void addLine(QStringView line);
  // Handles every line of a text, split at each line feed.
  void addText(QStringView text);

  // The blocks of everything read so far, with what is still pending at the end of the text
  // emitted as the end of the text emits it.
  std::vector<AcademicBlock> finish() const;

 private:
  void emitParagraph();
  void emitList();

  std::vector<AcademicBlock> blocks_;
  bool inMath_ = false;
  QString mathBuffer_;
  bool inList_ = false;
  QStringList items_;
  QString paragraph_;
};

// The blocks of a whole text.
std::vector<AcademicBlock> parseAcademicBlocks(const QString& text);

// A run of a block's text: text still to be formatted, literal text, or maths in text or
// display style.
struct InlinePiece {
  enum class Kind { text, literal, textMath, displayMath };

  Kind kind = Kind::text;
  QString content;  // the text, or the formula's TeX source

  bool operator==(const InlinePiece&) const = default;
};

// Splits out inline maths: "\[…\]" in display style, "\(…\)" and "$…$" in text style; "$$"
// (nothing between the signs) is the literal text "$". An empty text gives one empty text piece.
std::vector<InlinePiece> splitInlineMath(const QString& text);

// A run of plain text with its inline format.
struct FormatRun {
  enum class Format { plain, bold, italic, code, strike };

  Format format = Format::plain;
  QString text;

  bool operator==(const FormatRun&) const = default;
};

// Splits text at "**bold**", "*italic*", "`code`" and "~~struck~~", markers dropped; formats do
// not nest, and an unmatched marker stays literal text.
std::vector<FormatRun> parseTextFormatting(const QString& text);
