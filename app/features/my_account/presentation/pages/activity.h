#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;

// One activity counter: its count over its two-line label, on a fill of its own.
class ActivityCard : public QWidget {
  Q_OBJECT

 public:
  ActivityCard(QColor color, QColor textColor, int count, QString label, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  QColor textColor() const { return textColor_; }
  int count() const { return count_; }
  QString label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QColor color_;
  QColor textColor_;
  int count_;
  QString label_;
};

// The member's activity counters ("account-activities"): six cards in a grid of three columns.
class Activity : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGridHeight = 327;
  static constexpr int kColumns = 3;
  static constexpr int kSpacing = 10;

  explicit Activity(QWidget* parent = nullptr);

  QList<ActivityCard*> cards() const { return cards_; }
  QGridLayout* grid() const { return grid_; }

 private:
  QList<ActivityCard*> cards_;
  QGridLayout* grid_;
};
