#pragma once

#include <QWidget>

class Button;
class QLabel;

// The welcome page that ends the account set-up: a card with a picture, a greeting and the way
// into the main frame.
class SignUpCompletedPageDesktop : public QWidget {
  Q_OBJECT

 public:
  explicit SignUpCompletedPageDesktop(QWidget* parent = nullptr);

  QLabel* greeting() const { return greeting_; }
  Button* getStartedButton() const { return start_; }

 private:
  QLabel* greeting_ = nullptr;
  Button* start_ = nullptr;
};
