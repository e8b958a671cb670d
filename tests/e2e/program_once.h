#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

#include "program_steps.h"
#include "student_clicks.h"
#include "support/look_verdict.h"
#include "support/test_paths.h"

// The application library keeps its process-wide objects (service locator, router) once it is
// loaded, so the program can start only once per test process; ctest runs each test apart.
inline bool programAlreadyStartedInThisProcess() {
  static int starts = 0;
  return starts++ > 0;
}

// The program's main window once it is on show, else null.
using program_steps::visibleMainWindow;

// Saves what the window shows to <build>/screenshots/<name>, for people to look at, and looks at
// it as a student would: text too faint to read, icon buttons that show nothing, controls out of
// reach or under another widget, sheets without their own surface each fail the test.
inline void screenshot(QWidget* window, const QString& name) {
  const QString build = QString::fromUtf8(buildFolder());
  QDir(build).mkpath(QStringLiteral("screenshots"));
  // Sheets slide in: the picture and the check are of where they come to rest, which a slow
  // (sanitised) run reaches later. Endless animations (spinners) are not waited for.
  student_clicks::waitForRest(window);
  settleLayouts();
  window->grab().save(build + QStringLiteral("/screenshots/") + name);
  const QString verdict = lookVerdict(window, name);
  EXPECT_TRUE(verdict.isEmpty()) << name.toStdString() << " at " << window->width() << "x" << window->height() << ":\n"
                                 << verdict.toStdString();
}
