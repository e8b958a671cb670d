#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

// The content of a collapsing app bar: a large title (or a background picture) that fades out and
// a small title that fades in, only over the last 56 pixels of the collapse.
class SimpleFlexible : public QWidget {
  Q_OBJECT

 public:
  static constexpr qreal kFadeSpan = 56;

  // Takes ownership of `background` when one is given.
  explicit SimpleFlexible(QString title, QWidget* background = nullptr, QWidget* parent = nullptr);

  // How far the bar has collapsed: 0 fully expanded, 1 fully collapsed.
  static qreal collapseProgress(qreal current, qreal minimum, qreal maximum);
  // The small title's opacity; the large title and the background take one minus it.
  static qreal collapsedOpacity(qreal current, qreal minimum, qreal maximum);

  // A title that arrives later (a page loaded after the bar was built).
  void setTitle(const QString& title);
  QString title() const { return title_; }

  // The bar's current, minimum and maximum heights; the view follows them.
  void setExtents(qreal current, qreal minimum, qreal maximum);
  qreal expandedOpacity() const { return 1 - collapsed_; }
  qreal collapsedOpacity() const { return collapsed_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void apply();
  QString title_;
  QWidget* background_;
  QLabel* large_ = nullptr;
  QLabel* small_;
  QGraphicsOpacityEffect* expandedEffect_;
  QGraphicsOpacityEffect* collapsedEffect_;
  qreal collapsed_ = 0;
};
