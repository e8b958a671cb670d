/*
 * Works out the grid's columns and cell height and builds a row of cards on request. The column
 * count decides which videos a row holds, so rows built under an old count no longer fit;
 * followWidth() stores the new count and then resets them.
 */
#include "features/study/presentation/widgets/videos/video_card_rows.h"

#include <QHBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/theme/responsive.h"
#include "features/study/presentation/widgets/videos/videos_card_desktop.h"

int VideoCardRows::columnsAt(const QWidget* page) { return Responsive::isTablet(page->window()) ? 1 : 2; }

int VideoCardRows::cellHeight() const {
  // The cells keep the ratio (window width / 3) : ((window height - 56 - 24) / heightShare).
  const QWidget* top = grid_->window();
  // In a window of 1200 by 880 with a share of 2.5 this is 400 / (800 / 2.5) = 1.25, so a cell 500
  // wide becomes 400 high. The floor of 1.0 keeps a very low window from dividing by zero or less.
  const double ratio = (top->width() / 3.0) / std::max(1.0, (top->height() - 56 - 24) / shape_.heightShare);
  const int width = (std::min(grid_->width(), shape_.maxWidth) - shape_.spacing * (columns_ - 1)) / columns_;
  return std::max(VideosCardDesktop::kImageHeight + 48, int(std::lround(width / std::max(ratio, 0.1))));
}

QWidget* VideoCardRows::buildRow(
    int row, qsizetype videos,
    const std::function<VideosCardDesktop*(qsizetype index, QWidget* line)>& makeCard) const {
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(shape_.spacing);
  const int height = cellHeight();
  for (int column = 0; column < columns_; ++column) {
    const qsizetype index = qsizetype(row) * columns_ + column;
    // A stretch fills each empty place so the last card keeps its column's width: with five videos
    // in two columns, row 2 holds index 4 and one stretch.
    if (index >= videos) {
      layout->addStretch(1);
      continue;
    }
    VideosCardDesktop* card = makeCard(index, line);
    card->setFixedHeight(height);
    layout->addWidget(card, 1);
  }
  return line;
}

bool VideoCardRows::followWidth(const QWidget* page, bool hasVideos) {
  const int columns = columnsAt(page);
  const bool changed = columns != columns_ && hasVideos;
  columns_ = columns;
  if (changed) grid_->resetRows();
  return changed;
}
