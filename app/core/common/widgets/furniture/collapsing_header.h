#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// The bar at the top of a scrolling page: a background fill, a flexible part that fills the whole
// bar, and an optional toolbar row across its top that is as high as the collapsed bar. Its page
// (CollapsingHeaderPage) sets its height from the scroll offset, between the two extents.
class CollapsingHeader : public QWidget {
  Q_OBJECT

 public:
  // A maximum of zero or less takes the flexible part's height hint: the bar opens as far as its
  // content asks.
  explicit CollapsingHeader(int minExtent, int maxExtent, QWidget* parent = nullptr);

  // The height at a scroll offset: the maximum less the offset, never below the minimum.
  static int extentAt(int offset, int minExtent, int maxExtent);

  // Takes ownership; a SimpleFlexible is told the extents as they change, any other widget can
  // follow extentChanged.
  void setFlexible(QWidget* flexible);
  QWidget* flexible() const { return flexible_; }
  // Takes ownership; the row stays at the top of the bar, over the flexible part.
  void setToolbar(QWidget* toolbar);
  QWidget* toolbar() const { return toolbar_; }
  // The fill behind the flexible part; without one, the look's app bar colour.
  void setBackground(QColor fill);

  void setExtents(int minExtent, int maxExtent);
  int minExtent() const;
  int maxExtent() const;
  int currentExtent() const { return current_; }
  // Called by the page as it scrolls; clamped to the extents.
  void setCurrentExtent(int extent);

 signals:
  void extentChanged(int current, int minExtent, int maxExtent);
  // The minimum or maximum moved: the page lays its content out again.
  void extentsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeChildren();
  void tellFlexible();

  int min_;
  int max_;
  int current_ = 0;
  QColor fill_;
  QPointer<QWidget> flexible_;
  QPointer<QWidget> toolbar_;
};
