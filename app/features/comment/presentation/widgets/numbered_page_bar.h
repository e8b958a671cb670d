#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;

// A numbered page bar: first, previous, five page numbers around the current one, next, last.
class NumberedPageBar : public QWidget {
  Q_OBJECT

 public:
  explicit NumberedPageBar(QWidget* parent = nullptr);

  void setPages(int lastPage, int currentPage);
  int lastPage() const { return lastPage_; }
  int currentPage() const { return currentPage_; }
  // The page numbers shown now.
  QList<int> shownNumbers() const;
  QToolButton* numberButton(int page) const;

 signals:
  void pageChosen(int page);

 private:
  void rebuild();

  QHBoxLayout* row_;
  int lastPage_ = 1;
  int currentPage_ = 1;
};
