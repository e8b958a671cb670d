#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, with the standard locations pointed inside it so that
// nothing a test writes lands in the real home folder.
class TestDir {
 public:
  TestDir();
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};
