#pragma once

// The views the performance pages are built from: the general overview, a simulator's card, a
// subject's bar, and the fixed colour bands of the bars. They live in a namespace of their own:
// the CBT landing page has a SimulatorCard of its own.

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace performance {

// "0 Test Taken", "1 Test Taken", "2 Tests Taken": the plural from two tests.
QString testsTaken(int tests);
// The colour a JAMB title takes for its average 400-point score.
QColor jambTitleColor(int score);

// A bar colour with its pale track, and the deep track of the dark look.
struct ColorItem {
  int id = 0;
  QColor barColor;
  QColor trackColor;
  QColor darkTrackColor;
  bool operator==(const ColorItem&) const = default;
};

// The bar colours by score band; the choice is fixed, never random.
class RandomColorPicker {
 public:
  // The eight entries, ids 1 to 8.
  static const QList<ColorItem>& colors();
  // 80 or more id 5, 70 to 79 id 7, 60 to 69 id 6, 50 to 59 id 2, 40 to 49 id 4, below 40 id 1.
  static ColorItem generateColor(int percentage);
};

// "General Overview": the average of every exam and how many were taken.
class PerformanceOverviewCard : public QFrame {
  Q_OBJECT

 public:
  PerformanceOverviewCard(int average, int tests, QWidget* parent = nullptr);
  QLabel* averageLabel() const { return average_; }
  QLabel* testsLabel() const { return tests_; }

 private:
  QLabel* average_;
  QLabel* tests_;
};

// One simulator's average and number of tests, in that simulator's colours; the JAMB card's
// title takes the colour of its 400-point score.
class SimulatorCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 148;

  // `key` is "jamb", "custom", "waec", "neco" or "challenge"; `score` only for "jamb".
  SimulatorCard(QString title, QString key, int average, int tests, std::optional<int> score = std::nullopt,
                QWidget* parent = nullptr);
  QString key() const { return key_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* testsLabel() const { return tests_; }
  QLabel* averageLabel() const { return average_; }
  // The title's colour before it is made readable on the card.
  QColor titleColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  QString key_;
  std::optional<int> score_;
  QWidget* icon_;
  QLabel* caption_;
  QLabel* title_;
  QLabel* tests_;
  QLabel* average_;
};

// A subject's percentage as a title line and a 24-high bar in the colour of its band.
class PerformanceProgress : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBarHeight = 24;

  PerformanceProgress(QString title, int percentage, QWidget* parent = nullptr);
  QLabel* titleLabel() const { return title_; }
  QLabel* percentageLabel() const { return percentage_; }
  QWidget* bar() const { return bar_; }
  int percentage() const { return value_; }

 private:
  int value_;
  QLabel* title_;
  QLabel* percentage_;
  QWidget* bar_;
};

}  // namespace performance
