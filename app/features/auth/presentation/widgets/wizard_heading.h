#pragma once

#include <QString>
#include <QWidget>

class TitleHeader;

// The heading of the account set-up steps: a round brand-red badge (a person, or a camera on the
// photo step), four progress dots with the current one drawn as a pill, and the step's title.
class WizardHeading : public QWidget {
  Q_OBJECT

 public:
  enum class Badge { person, camera };

  // `currentDot` is 0..3.
  WizardHeading(Badge badge, int currentDot, QString title, QString subtitle, QWidget* parent = nullptr);

  Badge badge() const { return badge_; }
  int currentDot() const { return currentDot_; }
  TitleHeader* titleHeader() const { return title_; }

 private:
  Badge badge_;
  int currentDot_;
  TitleHeader* title_ = nullptr;
};
