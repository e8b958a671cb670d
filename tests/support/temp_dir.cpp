/*
 * Makes five subfolders and points HOME and four XDG variables at them; the variables belong to
 * the whole process and outlast the object.
 */
#include "support/temp_dir.h"

#include <QDir>

TestDir::TestDir() {
  const QString root = dir_.path();
  for (const char* name : {"home", "runtime", "config", "data", "cache"}) QDir(root).mkpath(name);
  qputenv("HOME", QDir(root).filePath("home").toUtf8());
  qputenv("XDG_RUNTIME_DIR", QDir(root).filePath("runtime").toUtf8());
  qputenv("XDG_CONFIG_HOME", QDir(root).filePath("config").toUtf8());
  qputenv("XDG_DATA_HOME", QDir(root).filePath("data").toUtf8());
  qputenv("XDG_CACHE_HOME", QDir(root).filePath("cache").toUtf8());
}
