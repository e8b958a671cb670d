/*
 * Shows a marked-up text as a scrolling column with one widget per block. setText() bounds and
 * parses the text, setBlocks() finds how many leading blocks are unchanged, and rebuildFrom()
 * replaces the views after them, so a growing text keeps its earlier widgets. blocks_ and views_
 * run in step, index by index. Colours are fixed when a view is built, so a switch between light
 * and dark rebuilds them all. Height depends on width throughout, and the column's layout requests
 * are passed on to whatever layout holds the view.
 */
#include "features/test/presentation/widgets/academic_text/academic_text_display.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <optional>

#include "core/common/widgets/furniture/kit_theme.h"
#include "features/test/presentation/widgets/math_text/math_document.h"
#include "features/test/presentation/widgets/math_text/math_document_view.h"
#include "features/test/presentation/widgets/math_text/shown_text.h"

namespace {

constexpr qreal kMathPadding = 2;
constexpr int kBlockGap = 8;

QColor withAlpha(QColor colour, qreal opacity) {
  colour.setAlphaF(float(opacity));
  return colour;
}

// How a block's text looks: its font (with a size even when the style names none), colour and
// minimum line height; maths is typeset one pixel smaller than the text, 15 without a size.
struct BlockStyle {
  QFont font;
  std::optional<qreal> size;
  QColor colour;
  qreal lineHeight = 0;  // a multiple of the size; 0: the font's own

  qreal mathSize() const { return size ? *size - 1 : 15; }
};

// Sets all the font's properties explicitly, so the text does not fall back on the document's
// defaults for some of them.
QTextCharFormat charFormat(const BlockStyle& style) {
  QTextCharFormat format;
  format.setFont(style.font, QTextCharFormat::FontPropertiesAll);
  format.setForeground(style.colour);
  return format;
}

// Works on its own copy of the base format, so one run's bold or code look does not carry into the
// next.
QTextCharFormat formatted(QTextCharFormat format, FormatRun::Format kind, const ThemeData& theme) {
  switch (kind) {
    case FormatRun::Format::plain: break;
    case FormatRun::Format::bold: format.setFontWeight(QFont::Bold); break;
    case FormatRun::Format::italic: format.setFontItalic(true); break;
    case FormatRun::Format::code:
      format.setFontFamilies({QStringLiteral("monospace")});
      format.setFontStyleHint(QFont::Monospace);
      format.setBackground(theme.roles.codeFill);
      break;
    case FormatRun::Format::strike: format.setFontStrikeOut(true); break;
  }
  return format;
}

// A block's text as one justified rich text: formats, inline maths (centred on the line, 2 of
// space either side) and the red "Error: " text where the engine refuses a formula.
MathDocumentView* richText(const QString& text, const BlockStyle& style, const ThemeData& theme) {
  auto* document = new MathDocument;
  document->setDefaultFont(style.font);
  QTextCursor cursor(document);
  // One edit block: the text is laid out once at its end, not after every run.
  cursor.beginEditBlock();
  QTextBlockFormat block;
  block.setAlignment(Qt::AlignJustify);
  // A minimum and not a fixed height, so a line holding a tall formula can still grow. Without a
  // size there is nothing to multiply and the font's own height stands.
  if (style.lineHeight > 0 && style.size)
    block.setLineHeight(*style.size * style.lineHeight, QTextBlockFormat::MinimumHeight);
  cursor.setBlockFormat(block);
  const QTextCharFormat base = charFormat(style);
  cursor.setBlockCharFormat(base);  // an empty text still has the block's line
  for (const InlinePiece& piece : splitInlineMath(text)) {
    switch (piece.kind) {
      case InlinePiece::Kind::text:
        for (const FormatRun& run : parseTextFormatting(piece.content))
          cursor.insertText(run.text, formatted(base, run.format, theme));
        break;
      // Goes in as it is, without a pass through parseTextFormatting().
      case InlinePiece::Kind::literal: cursor.insertText(piece.content, base); break;
      case InlinePiece::Kind::textMath:
      case InlinePiece::Kind::displayMath: {
        MathStyle math;
        math.pixelSize = style.mathSize();
        math.weight = style.font.weight();
        math.colour = style.colour;
        math.display = piece.kind == InlinePiece::Kind::displayMath;
        const auto formula =
            document->insertFormula(cursor, piece.content, math, base, MathDocument::Placement::middle, kMathPadding);
        // The message follows the place where the formula was inserted, and the loop goes on, so
        // one bad formula does not cost the reader the rest of the block.
        if (!formula->ok()) {
          QTextCharFormat error = base;
          error.setForeground(theme.roles.alertRed);
          cursor.insertText(QStringLiteral("Error: ") + formula->error(), error);
        }
        break;
      }
    }
  }
  cursor.endEditBlock();
  return new MathDocumentView(document);
}

// A filled shape painted behind a block's content.
class Backdrop : public QWidget {
 public:
  std::function<void(QPainter&, QRectF)> paint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (paint) paint(painter, QRectF(rect()));
  }
};

// Made without a parent; the layout it is added to gives it one.
Backdrop* fixedBox(QSize size, QColor colour, bool round) {
  auto* box = new Backdrop;
  box->setFixedSize(size);
  box->paint = [colour, round](QPainter& painter, QRectF area) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (round)
      painter.drawEllipse(area);
    else
      painter.drawRect(area);
  };
  return box;
}

// A display formula in a view that scrolls sideways when it is wider than the box.
class FormulaView : public QWidget {
 public:
  // The formula must not be null. Sizes are rounded up so a fraction of a pixel is not cut off:
  // 30.2 becomes 31. The minimum width is what makes the surrounding scroll area scroll instead of
  // squeezing the formula.
  explicit FormulaView(std::shared_ptr<const MathFormula> formula) : formula_(std::move(formula)) {
    setFixedHeight(int(std::ceil(formula_->size().height())));
    setMinimumWidth(int(std::ceil(formula_->width())));
  }
  QSize sizeHint() const override { return {minimumWidth(), height()}; }
  const MathFormula& formula() const { return *formula_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred when there is room: a 120 wide formula in 200 starts at 40. When it is wider than
    // the view, the start is held at 0 so its beginning can still be reached.
    const qreal left = std::max<qreal>(0, (width() - formula_->width()) / 2);
    // The vertical position is the ascent, which puts the top of the formula at the top of the
    // widget.
    formula_->paint(painter, QPointF(left, formula_->ascent()));
  }

 private:
  std::shared_ptr<const MathFormula> formula_;
};

// Lets a wide formula scroll sideways inside a block without widening the column. It never shows a
// vertical bar, so its height has to make room for the formula and, when needed, the horizontal
// bar.
class SidewaysScroll : public QScrollArea {
 public:
  explicit SidewaysScroll(QWidget* content) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is stretched to a wider viewport, which lets the formula centre itself, but not
    // shrunk below its minimum width.
    setWidgetResizable(true);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    // Must come after setWidget(), which turns the content's background fill on; the block's own
    // fill would otherwise be hidden.
    content->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // For a formula 300 wide and 40 high, a width of 400 gives 40, and a width of 200 gives 40
    // plus the bar's height.
    const int bar = widget()->minimumWidth() > width ? horizontalScrollBar()->sizeHint().height() : 0;
    return widget()->height() + bar;
  }
  QSize sizeHint() const override { return {widget()->minimumWidth(), heightForWidth(widget()->minimumWidth())}; }
  // No minimum width, so the layout may make the view narrower than its formula and leave the rest
  // to scrolling.
  QSize minimumSizeHint() const override { return {0, widget()->height()}; }
};

}  // namespace

AcademicTextDisplay::AcademicTextDisplay(QString text, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("AcademicTextDisplay"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The column takes the viewport's width, so text wraps to it; with the horizontal bar off, wide
  // formulas have to scroll in their own boxes.
  setWidgetResizable(true);
  column_ = new QWidget;
  column_->setAutoFillBackground(false);
  // The layout is in place before setWidget(), as QScrollArea needs in order to size its widget.
  layout_ = new QVBoxLayout(column_);
  layout_->setContentsMargins(kMargin, 0, kMargin, kMargin);
  layout_->setSpacing(kBlockGap);
  layout_->setAlignment(Qt::AlignTop);
  setWidget(column_);
  viewport()->setAutoFillBackground(false);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes the layout that holds this view ask heightForWidth(), so it can give the height the
  // wrapped text needs.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // The column's height changes after its blocks are laid out and polished, not only when the
  // blocks change; the layout holding this view must ask again each time.
  column_->installEventFilter(this);
  setText(std::move(text));
}

bool AcademicTextDisplay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == column_ && event->type() == QEvent::LayoutRequest) updateGeometry();
  // QScrollArea follows its widget's size through this same filter, so the event has to reach the
  // base class.
  return QScrollArea::eventFilter(watched, event);
}

void AcademicTextDisplay::setText(QString text) {
  text = boundedForDisplay(std::move(text));
  // Parsed before the text is moved away in the next call, and after it is bounded, so text_ and
  // the blocks agree.
  std::vector<AcademicBlock> blocks = parseAcademicBlocks(text);
  setBlocks(std::move(text), std::move(blocks));
}

void AcademicTextDisplay::setBlocks(QString text, std::vector<AcademicBlock> blocks) {
  text_ = std::move(text);
  // Counts the equal leading blocks, which has to happen before blocks_ is replaced. If the last
  // of 3 blocks grew and a fourth was added, same is 2: the first two views stay and the others
  // are built anew.
  size_t same = 0;
  while (same < blocks.size() && same < blocks_.size() && blocks[same] == blocks_[same]) ++same;
  blocks_ = std::move(blocks);
  rebuildFrom(same);
}

// The views before first must already match their blocks; they are left untouched. Later views are
// removed from the back, then built again in order, so each new one lands at the end of the
// layout.
void AcademicTextDisplay::rebuildFrom(size_t first) {
  // Remembers the look the views are built for, which changeEvent() compares with the current one.
  dark_ = kitIsDark(this);
  while (views_.size() > first) {
    QWidget* view = views_.back();
    views_.pop_back();
    layout_->removeWidget(view);
    // Rebuilt while the look changes, when Qt is still walking every widget to restyle it: the
    // old view leaves the tree at once and is deleted once that walk is over.
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
  }
  for (size_t i = first; i < blocks_.size(); ++i) {
    QWidget* view = buildBlock(blocks_[i]);
    layout_->addWidget(view);
    views_.push_back(view);
  }
  updateGeometry();
}

// Gives null outside the range. The view lasts only until a rebuild starts at or before its index.
QWidget* AcademicTextDisplay::blockView(int index) const {
  return index >= 0 && index < int(views_.size()) ? views_[size_t(index)] : nullptr;
}

void AcademicTextDisplay::changeEvent(QEvent* event) {
  // The base class handles the change first; a rebuild then starts from 0, because unchanged
  // blocks also carry the old look's colours.
  QScrollArea::changeEvent(event);
  // The theme animates the palette frame by frame; the blocks' colours change only with the look.
  if (event->type() == QEvent::PaletteChange && kitIsDark(this) != dark_) rebuildFrom(0);
}

// Takes the full width, since the margins belong to the column's own layout and are counted there.
int AcademicTextDisplay::heightForWidth(int width) const { return column_->heightForWidth(width); }

QSize AcademicTextDisplay::sizeHint() const {
  // Uses the current width once there is one, so the height matches the text as it wraps now;
  // before that, the column's preferred width stands in.
  const int width = this->width() > 0 ? this->width() : column_->sizeHint().width();
  return {width, heightForWidth(width)};
}

// Room for the side margins and no height, so the view can be made small and scroll.
QSize AcademicTextDisplay::minimumSizeHint() const { return {2 * kMargin, 0}; }

// The returned widget has no parent until rebuildFrom() adds it to the layout. Each kind starts
// from the same base style and changes what differs. The paint functions capture colours by value,
// since they run long after this call has returned.
QWidget* AcademicTextDisplay::buildBlock(const AcademicBlock& block) const {
  const ThemeData& theme = kitTheme(this);
  const QColor primary = theme.primary();

  BlockStyle base;
  base.font = theme.bodyMedium().font;
  base.font.setPixelSize(kBaseSize);
  // The size is held beside the font because line height and inline maths are worked out from it;
  // change both together.
  base.size = kBaseSize;
  base.colour = theme.bodyMedium().color;
  base.lineHeight = kLineHeight;

  switch (block.kind) {
    case AcademicBlock::Kind::header: {
      BlockStyle style = base;
      // Level 1 is 20 and bold, levels 2 to 4 are 18 and semi-bold, so inline maths in them is set
      // at 19 and 17.
      style.size = block.level == 1 ? 20 : 18;
      style.font.setPixelSize(int(*style.size));
      style.font.setWeight(block.level == 1 ? QFont::Bold : QFont::DemiBold);
      style.colour = theme.onSurface();
      style.lineHeight = 0;
      auto* header = new QWidget;
      header->setObjectName(QStringLiteral("academicHeader"));
      auto* column = new QVBoxLayout(header);
      column->setContentsMargins(0, 4, 0, 0);
      column->setSpacing(2);
      column->addWidget(richText(block.text, style, theme));
      // The short rule is drawn under levels 1 and 2 only.
      if (block.level <= 2) column->addWidget(fixedBox({60, 2}, withAlpha(primary, 0.3), false));
      return header;
    }
    case AcademicBlock::Kind::paragraph: {
      MathDocumentView* paragraph = richText(block.text, base, theme);
      paragraph->setObjectName(QStringLiteral("academicParagraph"));
      return paragraph;
    }
    case AcademicBlock::Kind::list: {
      auto* list = new QWidget;
      list->setObjectName(QStringLiteral("academicList"));
      auto* column = new QVBoxLayout(list);
      column->setContentsMargins(8, 0, 0, 0);
      column->setSpacing(4);
      for (const QString& item : block.items) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The bullet sits in the middle of the item's first line.
        auto* bullet = new QVBoxLayout;
        // Half of what the line height leaves over around the 6 pixel dot: a 24 pixel line would
        // give (24 - 6) / 2 = 9 above it.
        bullet->setContentsMargins(0, int((kBaseSize * kLineHeight - 6) / 2), 0, 0);
        bullet->addWidget(fixedBox({6, 6}, primary, true));
        bullet->addStretch();
        row->addLayout(bullet);
        // The stretch gives the text all the width the bullet leaves.
        row->addWidget(richText(item, base, theme), 1);
        column->addLayout(row);
      }
      return list;
    }
    case AcademicBlock::Kind::quote: {
      BlockStyle style = base;
      // Takes the widget's own font and not the theme's body font. With the size cleared, the line
      // height is the font's own and inline maths falls back to 15.
      style.font = font();
      style.font.setItalic(true);
      style.size.reset();
      style.lineHeight = 0;
      style.colour = withAlpha(theme.roles.emphasisText, 0.8);
      auto* quote = new Backdrop;
      quote->setObjectName(QStringLiteral("academicQuote"));
      quote->paint = [primary](QPainter& painter, QRectF area) {
        QPainterPath shape;
        shape.addRoundedRect(area, 8, 8);
        painter.fillPath(shape, withAlpha(primary, 0.1));
        // Clipping to the rounded shape keeps the 4 pixel bar from showing square corners at the
        // left edge.
        painter.setClipPath(shape);
        painter.fillRect(QRectF(area.left(), area.top(), 4, area.height()), primary);
      };
      auto* column = new QVBoxLayout(quote);
      column->setContentsMargins(16, 12, 12, 12);
      column->addWidget(richText(block.text, style, theme));
      return quote;
    }
    case AcademicBlock::Kind::math: {
      const QColor fill = theme.roles.blockFill;
      auto* box = new Backdrop;
      box->setObjectName(QStringLiteral("academicMath"));
      const QColor border = theme.roles.softBorder;
      box->paint = [fill, border](QPainter& painter, QRectF area) {
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // Moved in by half the pen's width so the border lies wholly inside: across 100 pixels the
        // line runs from 0.5 to 99.5 and covers 0 to 100.
        painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
      };
      auto* column = new QVBoxLayout(box);
      column->setContentsMargins(12, 12, 12, 12);
      MathStyle math;
      // A display formula has the full text size, where inline maths is one pixel smaller.
      math.pixelSize = kBaseSize;
      math.weight = base.font.weight();
      math.colour = base.colour;
      math.display = true;
      auto formula = MathFormula::typeset(block.text, math);
      if (formula->ok()) {
        // The view shares the typeset formula, so it is not typeset again when painted; the scroll
        // area takes ownership of the view.
        column->addWidget(new SidewaysScroll(new FormulaView(formula)));
      } else {
        auto* error = new QLabel(QStringLiteral("Error rendering math: ") + formula->error() +
                                 QStringLiteral("\nExpression: ") + block.text);
        error->setObjectName(QStringLiteral("academicMathError"));
        // The message repeats the formula's source, where a "<" could otherwise be taken for rich
        // text.
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        QPalette palette = error->palette();
        palette.setColor(QPalette::WindowText, theme.roles.alertRed);
        error->setPalette(palette);
        column->addWidget(error);
      }
      return box;
    }
  }
  // A kind outside the enumeration still gives a widget, so views_ keeps one entry per block.
  return new QWidget;
}
