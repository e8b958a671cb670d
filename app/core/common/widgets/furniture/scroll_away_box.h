#pragma once

#include <QWidget>

// Holds a card at its bottom edge inside a collapsing header, so that as the header shrinks with
// the scroll the card moves up under the top instead of being squeezed.
class ScrollAwayBox : public QWidget {
  Q_OBJECT

 public:
  // Takes `child` as its own.
  ScrollAwayBox(QWidget* child, QWidget* parent);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int naturalHeight() const;
  void place();

  QWidget* child_;
};
