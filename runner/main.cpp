// The program: opens the main window and hosts the application's root view.
#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

#include "engine/engine.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);

  EngineProject project;
  const QStringList arguments = QCoreApplication::arguments();
  project.entrypointArguments = arguments.mid(1);

  Engine engine(project);
  auto root = engine.start(QCoreApplication::applicationDirPath());
  if (!root) {
    QTextStream(stderr) << root.error() << Qt::endl;
    return 1;
  }

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kelvora CBT 5"));
  window.setGeometry(10, 10, 1280, 720);
  window.setCentralWidget(*root);
  window.show();
  return application.exec();
}
