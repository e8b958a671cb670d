#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class ProgressRing;

// The app's rounded action button: a label with optional views around it, a spinner while
// loading and a half-transparent look while disabled; a tap runs onPressed unless either is set.
class Button : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultHeight = 44;
  static constexpr QRgb kDefaultColor = 0xFFB70C01;

  Button(QString text, std::function<void()> onPressed, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void setOnPressed(std::function<void()> onPressed) { onPressed_ = std::move(onPressed); }

  bool isLoading() const { return isLoading_; }
  void setIsLoading(bool loading);
  bool isDisabled() const { return isDisabled_; }
  void setIsDisabled(bool disabled);

  // 0 means as wide as the parent allows.
  void setButtonWidth(int width);
  // None means 44.
  void setButtonHeight(std::optional<int> height);
  void setColor(QColor color);
  QColor color() const { return color_; }
  void setTextColor(QColor color);
  void setBorderColor(QColor color);
  void setRadius(int radius);
  void setHasShadow(bool shadow);
  // The views before and after the label; the button takes them over.
  void setPrefix(QWidget* prefix);
  void setSuffix(QWidget* suffix);

  // The spinner shown while loading.
  ProgressRing* spinner() const { return spinner_; }
  QLabel* label() const { return label_; }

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
  QColor color_ = QColor::fromRgba(kDefaultColor);
  QColor textColor_ = Qt::white;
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
