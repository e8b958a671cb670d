#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

#include "core/common/widgets/network_image/network_image.h"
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

// No picture is on its way: no download or decoding under way in the program's picture cache
// (pictures in pages, texts and lists alike), and none on show still loading.
inline bool picturesLoaded(QWidget* window) {
  for (QObject* object : QCoreApplication::instance()->findChildren<QObject*>())
    if (qstrcmp(object->metaObject()->className(), "ImageRequest") == 0) return false;
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (widget->isVisible() && widget->inherits("NetworkImage") &&
        static_cast<NetworkImage*>(widget)->status() == NetworkImage::Status::loading)
      return false;
  return true;
}

// Saves what the window shows to <build>/screenshots/<name>, for people to look at, and looks at
// it as a student would: text too faint to read, icon buttons that show nothing, controls out of
// reach or under another widget, sheets without their own surface each fail the test.
inline void screenshot(QWidget* window, const QString& name) {
  const QString build = QString::fromUtf8(buildFolder());
  QDir(build).mkpath(QStringLiteral("screenshots"));
  // The picture and the check are of the window at rest: the pictures on show in, the sheets slid
  // in and the layouts done, however late a busy machine gets there. Work under way (a download the
  // picture shows) is not waited for, nor are endless animations (spinners).
  EXPECT_TRUE(QTest::qWaitFor([window] { return picturesLoaded(window); }, 20000))
      << name.toStdString() << ": a picture on show never came in";
  student_clicks::waitForRest(window);
  settleLayouts();
  window->grab().save(build + QStringLiteral("/screenshots/") + name);
  const QString verdict = lookVerdict(window, name);
  EXPECT_TRUE(verdict.isEmpty()) << name.toStdString() << " at " << window->width() << "x" << window->height() << ":\n"
                                 << verdict.toStdString();
}
