#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

#include "features/test/presentation/widgets/calculator/calculator_state.h"

class QLabel;
class QVBoxLayout;

// The exam's four-function calculator in a sheet: a header that closes it, the expression and
// result lines, and twenty keys in five rows. Keys are pressed with the pointer only, and
// nothing of it outlives the sheet.
class CalculatorModal : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 400;
  static constexpr int kCardHeight = 700;
  static constexpr int kKeyHeight = 64;
  // The least a key shrinks to on a short window: still an easy target for a finger or a pointer.
  static constexpr int kMinKeyHeight = 40;

  // `onClose` runs on a tap anywhere on the header; the caller closes the sheet in it.
  explicit CalculatorModal(std::function<void()> onClose, QWidget* parent = nullptr);

  const CalculatorState& state() const { return state_; }
  // The key with that label ("7", "×", "⌫", …); null when there is none.
  QWidget* key(const QString& label) const { return keys_.value(label); }
  // The two display lines: their full texts (what does not fit is drawn cut with an ellipsis).
  QLabel* expressionLine() const { return expressionLine_; }
  QLabel* resultLine() const { return resultLine_; }
  // The colour the large line is drawn in: red while the last key failed.
  QColor resultColor() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The card takes its design height where the window has room; on a shorter window the keys give
  // up height first, so that the last row of keys never falls below the window.
  void fitToHeight();
  // The build steps, top to bottom, inside the card.
  QWidget* buildHeader(QWidget* card);
  QWidget* buildDisplay(QWidget* card);
  QVBoxLayout* buildKeypad(QWidget* card);
  void press(const QString& label);
  void render();

  std::function<void()> onClose_;
  CalculatorState state_;
  QLabel* expressionLine_ = nullptr;
  QLabel* resultLine_ = nullptr;
  QHash<QString, QWidget*> keys_;
  QWidget* card_ = nullptr;
};
