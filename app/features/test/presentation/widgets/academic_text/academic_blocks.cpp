/*
 * Turns marked-up text into blocks, and a block's text into runs, without touching any widget.
 * AcademicParser keeps finished blocks apart from the paragraph, list or formula still open, so
 * later lines can extend or close what is open, and finish() shows the result so far. The two
 * splitting functions work on one block's text: splitInlineMath() first takes out the maths, and
 * parseTextFormatting() is meant for the text pieces it leaves, so that signs inside a formula are
 * not read as formatting.
 */
#include "features/test/presentation/widgets/academic_text/academic_blocks.h"

#include <QRegularExpression>

namespace {
const QString kFence = QStringLiteral("$$");
}  // namespace

void AcademicParser::emitParagraph() {
  if (paragraph_.isEmpty()) return;
  blocks_.push_back({AcademicBlock::Kind::paragraph, 0, paragraph_, {}});
  paragraph_.clear();
}

// Clearing the items and the flag together lets the next item start a new list.
void AcademicParser::emitList() {
  if (!inList_ || items_.isEmpty()) return;
  blocks_.push_back({AcademicBlock::Kind::list, 0, {}, items_});
  items_.clear();
  inList_ = false;
}

// A header, quote, display block or list item first emits the paragraph pending before it (and
// a header, quote or display block the pending list), so blocks come out in the order of the
// text and a growing text never sees an earlier paragraph jump below a later block.
void AcademicParser::addLine(QStringView raw) {
  static const QRegularExpression numbered(QStringLiteral(R"(^\d+\. )"));
  static const QString headers[] = {QStringLiteral("# "), QStringLiteral("## "), QStringLiteral("### "),
                                    QStringLiteral("#### ")};
  const QString line = raw.trimmed().toString();

  // "$$x$$" on one line gives the block "x" at once; "$$" alone opens a formula with an empty
  // buffer that the following lines fill.
  if (!inMath_ && line.startsWith(kFence)) {
    emitParagraph();
    emitList();
    const QString rest = line.mid(2);
    if (rest.endsWith(kFence)) {
      blocks_.push_back({AcademicBlock::Kind::math, 0, rest.chopped(2), {}});
    } else {
      inMath_ = true;
      mathBuffer_ = rest;
    }
    return;
  }
  // Tested before the other markers, so a blank line, "# " or "- " inside an open formula stays
  // part of its source. "$$" closes it at the end of a line only: the lines "$$", "a", "$$" give
  // "a" with a line feed on either side.
  if (inMath_) {
    if (line.endsWith(kFence)) {
      blocks_.push_back({AcademicBlock::Kind::math, 0, mathBuffer_ + QLatin1Char('\n') + line.chopped(2), {}});
      mathBuffer_.clear();
      inMath_ = false;
    } else {
      mathBuffer_ += QLatin1Char('\n') + line;
    }
    return;
  }
  if (line.isEmpty()) {
    emitParagraph();
    emitList();
    return;
  }
  // The space belongs to the marker, so "## " cannot match level 1, and level + 1 characters are
  // dropped: "### Sum" is level 3 with text "Sum". Five signs match no level and fall through to a
  // paragraph.
  for (int level = 1; level <= 4; ++level) {
    if (line.startsWith(headers[level - 1])) {
      emitParagraph();
      emitList();
      blocks_.push_back({AcademicBlock::Kind::header, level, line.mid(level + 1), {}});
      return;
    }
  }
  // The pending list is not emitted here, so neighbouring items gather in one block, bulleted and
  // numbered ones alike.
  if (line.startsWith(QLatin1String("- ")) || line.startsWith(QLatin1String("* "))) {
    emitParagraph();
    items_.append(line.mid(2));
    inList_ = true;
    return;
  }
  if (numbered.match(line).hasMatch()) {
    emitParagraph();
    // Drops the number: in "12. Force" the first space is at 3, so the item starts at 4.
    items_.append(line.mid(line.indexOf(QLatin1Char(' ')) + 1));
    inList_ = true;
    return;
  }
  if (line.startsWith(QLatin1String("> "))) {
    emitParagraph();
    emitList();
    blocks_.push_back({AcademicBlock::Kind::quote, 0, line.mid(2), {}});
    return;
  }
  // Plain text ends a list instead of continuing its last item, and neighbouring plain lines are
  // joined by a space into one paragraph.
  emitList();
  paragraph_ = paragraph_.isEmpty() ? line : paragraph_ + QLatin1Char(' ') + line;
}

void AcademicParser::addText(QStringView text) {
  qsizetype from = 0;
  for (qsizetype end = text.indexOf(QLatin1Char('\n')); end >= 0; end = text.indexOf(QLatin1Char('\n'), from)) {
    addLine(text.mid(from, end - from));
    from = end + 1;
  }
  // The rest after the last line feed is a line too, even when empty: "a" and a line feed give "a"
  // and a blank line, which closes the paragraph. When feeding pieces, leave out the line feed
  // between them.
  addLine(text.mid(from));
}

std::vector<AcademicBlock> AcademicParser::finish() const {
  // Closes a copy, so this parser keeps its open paragraph, list or formula and can read on.
  AcademicParser end = *this;
  end.emitParagraph();
  end.emitList();
  // An unclosed formula is shown with what it has so far; an opening "$$" with nothing after it
  // gives no block.
  if (end.inMath_ && !end.mathBuffer_.isEmpty())
    end.blocks_.push_back({AcademicBlock::Kind::math, 0, end.mathBuffer_, {}});
  return std::move(end.blocks_);
}

std::vector<AcademicBlock> parseAcademicBlocks(const QString& text) {
  AcademicParser parser;
  parser.addText(text);
  return parser.finish();
}

std::vector<InlinePiece> splitInlineMath(const QString& text) {
  // The matches are lazy, so each formula ends at its nearest closing sign: "$a$ and $b$" holds
  // two formulas, not one.
  static const QRegularExpression maths(QStringLiteral(R"((\\\[.*?\\\]|\\\(.*?\\\)|\$.*?\$))"));
  std::vector<InlinePiece> pieces;
  if (text.isEmpty()) {
    pieces.push_back({InlinePiece::Kind::text, QString()});
    return pieces;
  }
  qsizetype from = 0;
  auto plain = [&pieces](QString piece) { pieces.push_back({InlinePiece::Kind::text, std::move(piece)}); };
  for (auto it = maths.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.capturedStart() > from) plain(text.mid(from, match.capturedStart() - from));
    const QString found = match.captured(1);
    if (found.startsWith(QLatin1String("\\["))) {
      // Two characters go at each end: "\[x\]" has 5, and mid(2, 1) leaves "x".
      pieces.push_back({InlinePiece::Kind::displayMath, found.mid(2, found.size() - 4)});
    } else if (found.startsWith(QLatin1String("\\("))) {
      pieces.push_back({InlinePiece::Kind::textMath, found.mid(2, found.size() - 4)});
    } else if (found.size() == 2) {
      pieces.push_back({InlinePiece::Kind::literal, QStringLiteral("$")});
    } else {
      pieces.push_back({InlinePiece::Kind::textMath, found.mid(1, found.size() - 2)});
    }
    from = match.capturedEnd();
  }
  if (from < text.size()) plain(text.mid(from));
  return pieces;
}

std::vector<FormatRun> parseTextFormatting(const QString& text) {
  // At least one character is needed between markers, and it may not be the marker's own sign, so
  // "****" stays as typed.
  static const QRegularExpression formats(QStringLiteral(R"((\*\*[^*]+\*\*|\*[^*]+\*|`[^`]+`|~~[^~]+~~))"));
  std::vector<FormatRun> runs;
  qsizetype from = 0;
  for (auto it = formats.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.capturedStart() > from)
      runs.push_back({FormatRun::Format::plain, text.mid(from, match.capturedStart() - from)});
    const QString found = match.captured(1);
    if (found.startsWith(QLatin1String("**")) && found.endsWith(QLatin1String("**")))
      runs.push_back({FormatRun::Format::bold, found.mid(2, found.size() - 4)});
    else if (found.startsWith(QLatin1Char('*')))
      runs.push_back({FormatRun::Format::italic, found.mid(1, found.size() - 2)});
    else if (found.startsWith(QLatin1Char('`')))
      runs.push_back({FormatRun::Format::code, found.mid(1, found.size() - 2)});
    else
      runs.push_back({FormatRun::Format::strike, found.mid(2, found.size() - 4)});
    from = match.capturedEnd();
  }
  if (from < text.size()) runs.push_back({FormatRun::Format::plain, text.mid(from)});
  return runs;
}
