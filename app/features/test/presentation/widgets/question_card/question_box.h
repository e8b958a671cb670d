#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

// The square question-number tile of the exam page's strip, the correction page and the
// past-question browser: answered tiles are filled dark (light look), the current one is outlined.
class QuestionBox : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 50;
  static constexpr int kGap = 7;

  QuestionBox(std::function<void()> onTap, QString label, bool isCurrent, bool isAnswered, bool bottomMargin,
              QWidget* parent = nullptr);

  QString label() const { return label_; }
  bool isCurrent() const { return isCurrent_; }
  bool isAnswered() const { return isAnswered_; }
  // The strip changes the marks in place rather than rebuilding its tiles.
  void setMarks(bool isCurrent, bool isAnswered);
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

  // What the tile paints for the look in force.
  QColor fill() const;
  QColor labelColor() const;
  QColor borderColor() const;  // transparent unless current

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QString label_;
  bool isCurrent_;
  bool isAnswered_;
};
