#pragma once

#include <QWidget>

class ThemeApplier;

// The root view: hosts the routed application and follows the theme. Built below the
// providers' scope, whose theme holder it reads.
class MainApp : public QWidget {
  Q_OBJECT
 public:
  explicit MainApp(QWidget* parent);

 private:
  ThemeApplier* theme_;
};
