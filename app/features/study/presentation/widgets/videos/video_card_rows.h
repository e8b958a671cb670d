#pragma once

#include <QList>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <limits>

#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/status_list_view.h"

class VideosCardDesktop;

// The rows of the video list pages' card grid: two cards a row (one at tablet widths), cells that
// keep the window's ratio, and the rows built afresh when the window crosses into or out of the
// tablet widths. The page keeps the videos and says how a card is made.
class VideoCardRows {
 public:
  struct Shape {
    int spacing = 10;
    // The cell's height is the window's height less the top bars, by this.
    double heightShare = 2.5;
    // The widest the grid's cards spread over.
    int maxWidth = std::numeric_limits<int>::max();
  };

  VideoCardRows(StatusListView* grid, Shape shape) : grid_(grid), shape_(shape) {}

  // The columns at the window's width of `page`.
  static int columnsAt(const QWidget* page);

  int columns() const { return columns_; }
  void setColumns(int columns) { columns_ = columns; }
  int rowsFor(qsizetype videos) const { return int((videos + columns_ - 1) / columns_); }

  // Row `row` of `videos` cards, `makeCard` making the card of one index under the row.
  QWidget* buildRow(int row, qsizetype videos,
                    const std::function<VideosCardDesktop*(qsizetype index, QWidget* line)>& makeCard) const;

  // The cards built so far, in order.
  template <class Card>
  QList<Card*> cards() const {
    QList<Card*> found;
    for (int i = 0; i < grid_->list()->rowCount(); ++i) {
      QWidget* row = grid_->list()->builtRow(i);
      if (!row) continue;
      for (auto* card : row->findChildren<Card*>(Qt::FindDirectChildrenOnly)) found.push_back(card);
    }
    return found;
  }

  // Takes the columns of `page`'s width; true when they changed over shown videos, whose rows it
  // has then dropped for the page to show again.
  bool followWidth(const QWidget* page, bool hasVideos);

 private:
  int cellHeight() const;

  StatusListView* grid_;
  Shape shape_;
  int columns_ = 2;
};
