#pragma once

#include <QWidget>

class QVariantAnimation;

// The pulsing "Thinking…" of the AI button: three dots that grow and brighten one after the
// other in a 1200 ms cycle that restarts, running only while the loader is shown.
class ThreeDotsLoader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCycleMs = 1200;
  static constexpr qreal kDotSize = 6.5;
  static inline const QString kText = QStringLiteral("Thinking…");

  explicit ThreeDotsLoader(QWidget* parent = nullptr);

  // Scale (0.6 to 1.0) and opacity (0.4 to 1.0) of dot 0, 1 or 2 at `t` (0..1) of a cycle.
  static qreal dotScale(int dot, qreal t);
  static qreal dotOpacity(int dot, qreal t);

  // Where in the cycle the dots are (0..1).
  qreal progress() const { return progress_; }
  bool isRunning() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QFont textFont() const;

  QVariantAnimation* controller_ = nullptr;
  qreal progress_ = 0;
};
