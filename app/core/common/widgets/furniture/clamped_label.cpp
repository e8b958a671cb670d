#include "core/common/widgets/furniture/clamped_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

#include "core/common/widgets/furniture/long_text.h"
#include "core/utils/member_text.h"

ClampedLabel::ClampedLabel(QString text, int lines, QWidget* parent) : QLabel(parent), lines_(lines) {
  // Its texts are members' and the service's: shown as written, never as markup.
  setTextFormat(Qt::PlainText);
  setFullText(text);
}

void ClampedLabel::setFullText(const QString& text) {
  full_ = cutShortText(text);
  setToolTip(plainToolTip(full_));
  setText(full_);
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
  QStringList shown;
  // A text that fits on its first line shows as written, its spaces too.
  const bool whole = !full_.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(full_) <= width;
  if (whole) shown << full_;
  QTextLayout layout(full_, font());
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
      shown << metrics.elidedText(full_.mid(start).simplified(), Qt::ElideRight, width);
    } else {
      shown << full_.mid(row.textStart(), row.textLength()).trimmed();
      start = row.textStart() + row.textLength();
      if (start >= full_.size()) break;
    }
  }
  layout.endLayout();
  const QString text = shown.join(QLatin1Char('\n'));
  if (text != QLabel::text()) setText(text);
  setFixedHeight(metrics.lineSpacing() * static_cast<int>(std::max<qsizetype>(1, shown.size())) +
                 contentsMargins().top() + contentsMargins().bottom());
}
