#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/theme/app_theme.h"

class QHBoxLayout;
class QLabel;
class ProgressRing;

// The app's one rounded button: a centred label with optional views around it, a filled rounded
// box with an optional outline, a spinner while loading and a half-transparent look while
// disabled. A tap (click, Space or Enter) emits clicked and runs onPressed, unless loading or
// disabled. It fills the width it is given, or hugs its label with a padding on either side.
class RoundedButton : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultHeight = 44;
  static constexpr QRgb kDefaultColor = AppTheme::kSeed;

  explicit RoundedButton(QString text, std::function<void()> onPressed = {}, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void setOnPressed(std::function<void()> onPressed) { onPressed_ = std::move(onPressed); }

  bool isLoading() const { return isLoading_; }
  void setIsLoading(bool loading);
  bool isDisabled() const { return isDisabled_; }
  void setIsDisabled(bool disabled);

  // 0 means as wide as the parent allows (or the label's width with the padding, when hugging); a
  // hugging button takes a width as its least.
  void setButtonWidth(int width);
  // None means 44.
  void setButtonHeight(std::optional<int> height);
  void setColor(QColor color);
  QColor color() const { return color_; }
  void setTextColor(QColor color);
  QColor textColor() const { return textColor_; }
  void setBorderColor(QColor color);
  QColor borderColor() const { return borderColor_; }
  void setRadius(int radius);
  void setHasShadow(bool shadow);
  // The label's weight (bold unless set).
  void setFontWeight(QFont::Weight weight);
  // Hug the label with `padding` pixels on either side instead of filling the width.
  void setHugsLabel(int padding);
  // The views before and after the label; the button takes them over.
  void setPrefix(QWidget* prefix);
  void setSuffix(QWidget* suffix);

  // The spinner shown while loading.
  ProgressRing* spinner() const { return spinner_; }
  QLabel* label() const { return label_; }

  QSize sizeHint() const override;

 public slots:
  // A tap from code: the same as a click.
  void click() { tap(); }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void tap();
  void refresh();
  // The label, and a prefix or suffix that is a plain label, in the text colour.
  void paintLabels();

  std::function<void()> onPressed_;
  bool isLoading_ = false;
  bool isDisabled_ = false;
  bool pressedInside_ = false;
  int width_ = 0;
  std::optional<int> height_;
  std::optional<int> hugPadding_;
  QColor color_ = QColor::fromRgba(kDefaultColor);
  QColor textColor_ = AppTheme::roles(false).onColour;
  QColor borderColor_ = Qt::transparent;
  int radius_ = 200;
  bool hasShadow_ = false;
  QWidget* content_ = nullptr;
  QHBoxLayout* row_ = nullptr;
  QLabel* label_ = nullptr;
  ProgressRing* spinner_ = nullptr;
  QPointer<QWidget> prefix_;
  QPointer<QWidget> suffix_;
};

// Enter or the keypad's Enter in a one-line field of `form` (any field below it, now or later)
// presses `button`, as a tap would, so a form is sent from the keyboard: a field hands on the
// Enter it does not use, and the form takes it here. A button that is loading or disabled stays
// as it is.
void pressOnEnter(QWidget* form, RoundedButton* button);
