#pragma once

#include <QString>
#include <QWidget>

class Button;

// The two-pane frame of the account set-up wizard: a tinted panel with the logo, the three
// steps and (after the first) a way to skip, beside the current step's page.
class DesktopAuthLayoutPage : public QWidget {
  Q_OBJECT

 public:
  // One step's marker: done (below the current one), current, or later.
  enum class StepKind { done, current, later };

  DesktopAuthLayoutPage(QWidget* child, QString step, QWidget* parent = nullptr);

  // The kind of step `number` (1..3) when `step` is the current one.
  static StepKind stepKind(int number, const QString& step);
  // Null on step "1".
  Button* skipButton() const { return skip_; }

 private:
  Button* skip_ = nullptr;
};
