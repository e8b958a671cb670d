#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

// One counter tile of a member's activities: a rounded bar in its own pale colour, the label at
// the left in a darker shade of it, the count in bold and a small chevron at the right.
class ActivityListCard : public QWidget {
  Q_OBJECT

 public:
  ActivityListCard(QColor background, QColor labelColour, qint64 count, QString label, std::function<void()> onTap,
                   QWidget* parent = nullptr);

  QString label() const { return label_; }
  qint64 count() const { return count_; }
  void setCount(qint64 count);
  void setColours(QColor background, QColor labelColour);
  QSize sizeHint() const override { return {320, 48}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void restyle();

  QLabel* labelView_ = nullptr;
  QLabel* countView_ = nullptr;
  QColor background_;
  QColor labelColour_;
  qint64 count_;
  QString label_;
  std::function<void()> onTap_;
};
