#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// A column of rows that the user re-orders by each row's drag handle. A row that is hidden takes
// no space but keeps its place, so the positions reported count every row, as the list they show
// does: moved(from, drop) gives the row's old position and the drop position counted before the
// move (0 before the first row .. count after the last).
class ReorderableColumn : public QWidget {
  Q_OBJECT

 public:
  explicit ReorderableColumn(QWidget* parent = nullptr);

  // Adds `row` at the end; pressing `handle` (a widget inside the row) starts dragging it.
  void addRow(QWidget* row, QWidget* handle);
  // Removes and deletes every row.
  void clear();
  int count() const { return static_cast<int>(rows_.size()); }
  QWidget* row(int index) const { return rows_.value(index).row; }
  QWidget* handle(int index) const { return rows_.value(index).handle; }
  // The drop position for a point of this widget, over the rows on show.
  int dropPositionAt(int y) const;
  // Where a drag would drop now; none while no drag is under way.
  std::optional<int> pendingDrop() const { return drop_; }

 signals:
  void moved(int from, int drop);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> row;
    QPointer<QWidget> handle;
  };
  int indexOfHandle(QObject* handle) const;
  void showIndicator(int drop);

  QVBoxLayout* column_ = nullptr;
  QList<Entry> rows_;
  QWidget* indicator_ = nullptr;
  std::optional<int> dragged_;
  std::optional<int> drop_;
};
