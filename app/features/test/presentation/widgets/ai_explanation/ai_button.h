#pragma once

#include <QIcon>
#include <QPushButton>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;
class ThreeDotsLoader;

// The sparkles that mark the AI's work, tinted to any colour.
QIcon sparkleIcon(const QColor& color);

// The pill button of the AI explanation: an icon and a label, or, while loading, the three-dot
// loader; it ignores presses while loading. The two contents cross-fade in 200 ms.
class AiButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int kFadeMs = 200;

  // A null icon is drawn as the sparkles in the foreground colour.
  AiButton(QString label, QIcon icon = {}, int height = 48, int borderRadius = 200, QWidget* parent = nullptr);

  void setLoading(bool loading);
  bool isLoading() const { return loading_; }
  // "loader" or "label": the content being faded in (or shown).
  QString currentKey() const;

  QWidget* labelContent() const { return labelContent_; }
  ThreeDotsLoader* loader() const { return loader_; }
  QString label() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  void crossFade();

  QString label_;
  QIcon icon_;
  int height_;
  int borderRadius_;
  bool loading_ = false;

  QWidget* labelContent_ = nullptr;
  QLabel* iconLabel_ = nullptr;
  QLabel* textLabel_ = nullptr;
  ThreeDotsLoader* loader_ = nullptr;
  QGraphicsOpacityEffect* labelOpacity_ = nullptr;
  QGraphicsOpacityEffect* loaderOpacity_ = nullptr;
  QVariantAnimation* fade_ = nullptr;
};
