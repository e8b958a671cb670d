#include "engine/engine.h"

#include <QDir>
#include <QLibrary>
#include <QWidget>
#include <vector>

#include "engine/app_entry.h"

QString EngineProject::appLibraryPath(const QString& executableDir) const {
  return QDir(QDir(executableDir).filePath(dataFolder)).absoluteFilePath(appLibrary);
}

struct Engine::Private {
  EngineProject project;
  QLibrary library;
  std::vector<QByteArray> argumentStorage;
};

Engine::Engine(EngineProject project) : d(std::make_unique<Private>()) {
  d->project = std::move(project);
}

// The library stays loaded for the process: the widgets it built still run its code.
Engine::~Engine() = default;

std::expected<QWidget*, QString> Engine::start(const QString& executableDir) {
  d->library.setFileName(d->project.appLibraryPath(executableDir));
  if (!d->library.load()) {
    return std::unexpected(QStringLiteral("Cannot load the application library: %1").arg(d->library.errorString()));
  }
  auto entry = reinterpret_cast<KelvoraAppMain>(d->library.resolve(kAppEntrySymbol));
  if (!entry) {
    return std::unexpected(QStringLiteral("The application library has no entry point %1").arg(kAppEntrySymbol));
  }
  std::vector<const char*> argv;
  for (const auto& argument : d->project.entrypointArguments) {
    d->argumentStorage.push_back(argument.toUtf8());
  }
  for (const auto& bytes : d->argumentStorage) argv.push_back(bytes.constData());
  argv.push_back(nullptr);
  QWidget* root = entry(static_cast<int>(d->argumentStorage.size()), argv.data());
  if (!root) return std::unexpected(QStringLiteral("The application did not start"));
  return root;
}
