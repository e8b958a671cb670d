#pragma once

#include <QApplication>
#include <QPalette>

// Puts the application's palette back when it goes, for tests that put a look on the whole
// application as the program does.
class AppPaletteGuard {
 public:
  AppPaletteGuard() : saved_(QApplication::palette()) {}
  ~AppPaletteGuard() { QApplication::setPalette(saved_); }
  AppPaletteGuard(const AppPaletteGuard&) = delete;
  AppPaletteGuard& operator=(const AppPaletteGuard&) = delete;

 private:
  QPalette saved_;
};
