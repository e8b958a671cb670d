#pragma once

#include <QWidget>

class QVariantAnimation;

// A grey placeholder shown while a list loads: bars under a sweeping lighter band, in a card.
class LoadingSkeleton : public QWidget {
  Q_OBJECT

 public:
  enum class Shape { listCard, profileBox, videoBox, listActionCard };

  explicit LoadingSkeleton(Shape shape, QWidget* parent = nullptr);

  Shape shape() const { return shape_; }
  // The placeholder shapes in the view's pixels.
  QList<QRectF> bars() const;
  // The leading round or block placeholder, empty when the shape has none.
  QRectF lead() const;
  // The card behind the bars.
  QColor cardColour() const;
  bool isSweeping() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Shape shape_;
  qreal phase_ = 0;
  QVariantAnimation* sweep_;
};

// A list row placeholder: a circle and two bars on a transparent card.
class LoadingSkeletonListCard : public LoadingSkeleton {
  Q_OBJECT
 public:
  explicit LoadingSkeletonListCard(QWidget* parent = nullptr) : LoadingSkeleton(Shape::listCard, parent) {}
};

// The list row placeholder inside a 300-high card.
class LoadingSkeletonProfileBox : public LoadingSkeleton {
  Q_OBJECT
 public:
  explicit LoadingSkeletonProfileBox(QWidget* parent = nullptr) : LoadingSkeleton(Shape::profileBox, parent) {}
};

// A video row placeholder: an 80 × 60 block and two bars in an 80-high card.
class LoadingSkeletonVideoBox : public LoadingSkeleton {
  Q_OBJECT
 public:
  explicit LoadingSkeletonVideoBox(QWidget* parent = nullptr) : LoadingSkeleton(Shape::videoBox, parent) {}
};

// A single 200 × 16 bar on a white card, standing in for a list action.
class LoadingSkeletonListActionCard : public LoadingSkeleton {
  Q_OBJECT
 public:
  explicit LoadingSkeletonListActionCard(QWidget* parent = nullptr) : LoadingSkeleton(Shape::listActionCard, parent) {}
};
