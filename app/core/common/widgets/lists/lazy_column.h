#pragma once

// A vertical list that builds each row widget only when the row first comes into view.

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <vector>

// A column of rows under an optional heading and above an optional footer. The caller's builder
// makes a row's widget the first time the row is seen, and the widget is then kept, so a list of
// thousands costs only the rows scrolled past. Rows not yet built count as the estimated height
// (the first built row's height unless one is given) in the scroll range.
class LazyColumn : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Makes the widget of one row (0-based); the column takes it over.
  using RowBuilder = std::function<QWidget*(int row)>;

  explicit LazyColumn(QWidget* parent = nullptr);

  // Drops the rows built so far; they are built again with the new builder when seen.
  void setRowBuilder(RowBuilder builder);
  void setEstimatedRowHeight(int height);
  // The space between two rows.
  void setSpacing(int spacing);
  int spacing() const { return spacing_; }
  // Shown above the first row / below the last; the column owns them. Null removes the old one.
  void setHeading(QWidget* heading);
  void setFooter(QWidget* footer);
  QWidget* heading() const { return heading_; }
  QWidget* footer() const { return footer_; }

  // More rows keep those built; fewer drop the built rows past the new count.
  void setRowCount(int count);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Drops every built row (the rows changed in place); the count stays.
  void resetRows();
  // The row's widget, or null while it has not been seen.
  QWidget* builtRow(int row) const;
  int builtRowCount() const;
  // How many times the builder ran since the column was made.
  int builderCalls() const { return builderCalls_; }
  // The rows whose widgets are shown now, in order.
  QList<int> visibleRows() const;
  // The content's whole height as the scroll range counts it.
  int contentHeight() const { return contentHeight_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    QPointer<QWidget> widget;
    int height = -1;  // -1: not measured yet, the estimate stands in
  };

  void relayout();
  void layoutPass();
  int heightOf(const Row& row) const;
  int measure(QWidget* widget, int width) const;
  void adopt(QWidget* widget);
  void drop(Row& row);

  RowBuilder builder_;
  std::vector<Row> rows_;
  QPointer<QWidget> heading_;
  QPointer<QWidget> footer_;
  int estimate_ = 0;
  bool estimateGiven_ = false;
  int spacing_ = 0;
  int contentHeight_ = 0;
  int builderCalls_ = 0;
  QList<int> shown_;
  bool inLayout_ = false;
  bool layoutAgain_ = false;
};
