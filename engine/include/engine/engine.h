#pragma once

#include <QString>
#include <QStringList>
#include <expected>
#include <memory>

class QWidget;

// Where the engine finds the application library and what it hands to its entry point.
struct EngineProject {
  QString dataFolder = QStringLiteral("data");
  QString appLibrary = QStringLiteral("app.so");
  QStringList entrypointArguments;

  // The application library's absolute path: the data folder lies beside the executable.
  QString appLibraryPath(const QString& executableDir) const;
};

// Loads the application library and runs its entry point to obtain the root view.
class Engine {
 public:
  explicit Engine(EngineProject project);
  ~Engine();

  // Loads the library and calls its entry point. The error text says what went wrong.
  std::expected<QWidget*, QString> start(const QString& executableDir);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
