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
// The keyboard: the list is one Tab stop, which hands the keyboard to the row it held last (else the
// first shown); Tab goes through that row's controls and on past the list; Down and Up go to the
// next and previous row, building and scrolling it into view, so that a row not yet seen is reached
// as a seen one is. The control that takes the keyboard comes whole into view.
class LazyColumn : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Makes the widget of one row (0-based); the column takes it over.
  using RowBuilder = std::function<QWidget*(int row)>;

  explicit LazyColumn(QWidget* parent = nullptr);
  ~LazyColumn() override;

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

  // Tab (or Shift+Tab with `forward` false), walking the window's chain, reached `reached`, a
  // control of a row, from `previous` outside the list. Rows stand in the chain where they were
  // built, at its end, not where the list stands; the list is one stop at its own place, so the
  // keyboard goes on past the rows there, else that walk would come back to the list's place and
  // never reach what was built after the rows. True when the keyboard was handed on.
  bool passOverRows(QWidget* reached, bool forward, const QWidget* previous);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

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
  // The row whose widget is or holds `widget`; -1 for none.
  int rowHolding(const QWidget* widget) const;
  // Scrolls until row `row` stands whole in view (built on the way).
  void scrollToRow(int row);
  // Scrolls until `widget`, inside the view, stands whole in it.
  void bringIntoView(QWidget* widget);
  // From the row of `from` on (not counting it), the first control of the next (or previous) row
  // that has one, a few rows on at most; null when none.
  QWidget* rowStopAfter(int row, bool next);
  // The first control past the list along the window's chain from `from`; null when none.
  QWidget* stopPast(QWidget* from, bool next) const;
  // A row that holds the keyboard is built again (the rows changed, the column's width did): the
  // keyboard comes back to the row at the same place once it stands again.
  void keepKeyboardPlace();
  void giveKeyboardPlaceBack();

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
  // What holds the keyboard (as last told), to tell which way Tab came into the column.
  QPointer<QWidget> held_;
  QMetaObject::Connection focusWatch_;
  int keyboardRow_ = -1;
  // The row that held the keyboard last.
  int lastRow_ = -1;
  bool inLayout_ = false;
  bool layoutAgain_ = false;
};
