#include "engine/engine.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

TEST(Engine, LoadsTheApplicationLibraryAndGetsItsRootView) {
  Engine engine(EngineProject{});
  auto root = engine.start(QStringLiteral(KELVORA_BUILD_DIR));
  ASSERT_TRUE(root.has_value()) << root.error().toStdString();
  std::unique_ptr<QWidget> owned(*root);
  EXPECT_EQ(owned->objectName(), QStringLiteral("MainApp"));
}

TEST(Engine, MissingApplicationLibraryIsAnError) {
  QTemporaryDir empty;
  Engine engine(EngineProject{});
  auto root = engine.start(empty.path());
  ASSERT_FALSE(root.has_value());
  EXPECT_TRUE(root.error().startsWith(QStringLiteral("Cannot load the application library")));
}
