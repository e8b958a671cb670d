// The application's entry point, called by the engine once the runner's window exists.
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/app_entry.h"

extern "C" __attribute__((visibility("default"))) QWidget* kelvora_app_main(int /*argc*/,
                                                                              const char* const* /*argv*/) {
  // The root view; the routed application replaces its content as features land.
  auto* root = new QWidget;
  root->setObjectName(QStringLiteral("MainApp"));
  return root;
}
