#include "core/common/widgets/furniture/clamped_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

#include "core/common/widgets/furniture/long_text.h"
#include "core/utils/member_text.h"

namespace {

// No glyph of the program's fonts is narrower than this: a line `w` pixels wide shows at most
// w / kNarrowestGlyph + 1 characters, and no more of a text is ever laid out or measured.
constexpr int kNarrowestGlyph = 2;
// What a line shows before the label has a width: more than the widest column holds, so its size
// hint still asks for more room than there is, without measuring the whole of a long text.
constexpr qsizetype kUnclampedLine = 200;

}  // namespace

ClampedLabel::ClampedLabel(QString text, int lines, QWidget* parent) : QLabel(parent), lines_(lines) {
  // Its texts are members' and the service's: shown as written, never as markup.
  setTextFormat(Qt::PlainText);
  setFullText(text);
}

void ClampedLabel::setFullText(const QString& text) {
  full_ = cutShortText(text);
  setToolTip(plainToolTip(full_));
  setText(leftWhole(full_, kUnclampedLine * lines_));
  // Before it is shown it has no width of its own yet: the first resize clamps it.
  if (isVisible()) clamp();
}

QSize ClampedLabel::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return {metrics.averageCharWidth() * 4 + margins.left() + margins.right(),
          metrics.lineSpacing() * lines_ + margins.top() + margins.bottom()};
}

void ClampedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  clamp();
}

void ClampedLabel::clamp() {
  const int width = contentsRect().width();
  if (width <= 0) return;
  const QFontMetrics metrics(font());
  // The part of the text its lines could show: the rest is never laid out.
  const QString reach = leftWhole(full_, static_cast<qsizetype>(lines_) * (width / kNarrowestGlyph + 1));
  const bool cut = reach.size() < full_.size();
  QStringList shown;
  // A text that fits on its first line shows as written, its spaces too.
  const bool whole = !cut && !reach.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(reach) <= width;
  if (whole) shown << reach;
  QTextLayout layout(reach, font());
  // A word wider than the label (a run of letters or emoji without a space) breaks where the line
  // ends, between characters, rather than running past the label's edge.
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(wrapping);
  layout.beginLayout();
  int start = 0;
  for (int line = 0; !whole && line < lines_; ++line) {
    QTextLine row = layout.createLine();
    if (!row.isValid()) break;
    row.setLineWidth(width);
    if (line == lines_ - 1) {
      shown << metrics.elidedText(reach.mid(start).simplified(), Qt::ElideRight, width);
    } else {
      shown << reach.mid(row.textStart(), row.textLength()).trimmed();
      start = row.textStart() + row.textLength();
      if (start >= reach.size()) break;
    }
  }
  layout.endLayout();
  // A text cut to its reach goes on past what shows: it ends with "…" even when the reach fit in
  // fewer lines (a run of characters that take no room).
  if (cut && !shown.isEmpty() && !shown.last().endsWith(QChar(0x2026)))
    shown.last() = metrics.elidedText(shown.last() + QChar(0x2026), Qt::ElideRight, width);
  const QString text = shown.join(QLatin1Char('\n'));
  if (text != QLabel::text()) setText(text);
  setFixedHeight(metrics.lineSpacing() * static_cast<int>(std::max<qsizetype>(1, shown.size())) +
                 contentsMargins().top() + contentsMargins().bottom());
}
