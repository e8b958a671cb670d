// The user's data folder cannot be written (read-only, or left to another account by a run as an
// administrator): the program no longer ends at once without a window, taking the folder for a
// copy that already runs. Its window says what is wrong and where, and "Close" ends it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "e2e_support.h"
#include "program_once.h"
#include "shell/startup/data_folder_problem.h"
#include "student_clicks.h"

namespace data_folder_e2e_test {

using namespace e2e;
using namespace student_clicks;

class DataFolder : public DemoServiceTest {};

TEST_F(DataFolder, AFolderThatCannotBeWrittenIsSaidInTheWindow) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // A file where the program's folders should be: no folder can be made there, whoever runs it.
  const QString folder = *applicationSupportFolder();
  const QString company = QFileInfo(folder).absolutePath();
  ASSERT_TRUE(company.startsWith(home_.path()));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(company).absolutePath()));
  QFile inTheWay(company);
  ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
  inTheWay.close();

  bool told = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("DataFolderProblem")) != nullptr; }, kLongWait))
        << "the window does not say what is wrong";
    EXPECT_NE(textShown(window, DataFolderProblem::kTitle), nullptr);
    auto* path = qobject_cast<QLineEdit*>(shown(window, QStringLiteral("dataFolderPath")));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->text(), QDir::toNativeSeparators(folder));
    EXPECT_NE(
        waitForLabel(window, [](const QString& text) { return text.contains(QStringLiteral("cannot be created")); }),
        nullptr);
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
      atSize(window, size);
      if (HasFatalFailure()) return;
      screenshot(window, QStringLiteral("data-folder-e2e-%1x%2.png").arg(size.width()).arg(size.height()));
    }
    ASSERT_TRUE(clickText(window, QStringLiteral("Close")));
    EXPECT_TRUE(QTest::qWaitFor([] { return visibleMainWindow() == nullptr; }, kWait)) << "the window stayed";
    told = true;
  });
  EXPECT_TRUE(told);
  // Nothing was made in the folder's place.
  EXPECT_TRUE(QFileInfo(company).isFile());
}

}  // namespace data_folder_e2e_test
