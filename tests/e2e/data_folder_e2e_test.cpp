// The user's data folder cannot be written (read-only, or left to another account by a run as an
// administrator): the program no longer ends at once without a window, taking the folder for a
// copy that already runs. Its window says what is wrong and where, and "Close" ends it. A lock no
// running copy holds (a power cut's empty file) is taken over; one a copy holds that does not answer
// is said in the window too.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSysInfo>
#include <QTest>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "core/data/datasources/database/connection/database_connection.h"
#include "e2e_support.h"
#include "program_once.h"
#include "shell/startup/data_folder_problem.h"
#include "student_clicks.h"

namespace data_folder_e2e_test {

using namespace e2e;
using namespace student_clicks;

class DataFolder : public DemoServiceTest {};

// The window shows the data folder in its field; it is shot at both sizes, as `shot`-<size>, and
// "Close" ends the program.
void showsTheFolderAndCloses(QWidget* window, const QString& folder, const QString& shot) {
  auto* path = qobject_cast<QLineEdit*>(shown(window, QStringLiteral("dataFolderPath")));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->text(), QDir::toNativeSeparators(folder));
  for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
    atSize(window, size);
    if (::testing::Test::HasFatalFailure()) return;
    screenshot(window, QStringLiteral("%1-%2x%3.png").arg(shot).arg(size.width()).arg(size.height()));
  }
  ASSERT_TRUE(clickText(window, QStringLiteral("Close")));
  EXPECT_TRUE(QTest::qWaitFor([] { return visibleMainWindow() == nullptr; }, kWait)) << "the window stayed";
}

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
    EXPECT_NE(
        waitForLabel(window, [](const QString& text) { return text.contains(QStringLiteral("cannot be created")); }),
        nullptr);
    // What to do is about the file in the way, not about rights.
    EXPECT_NE(textShown(window, DataFolderProblem::kFileRemedy), nullptr);
    EXPECT_EQ(textShown(window, DataFolderProblem::kRemedy), nullptr);
    showsTheFolderAndCloses(window, folder, QStringLiteral("data-folder-e2e"));
    told = !HasFatalFailure();
  });
  EXPECT_TRUE(told);
  // Nothing was made in the folder's place.
  EXPECT_TRUE(QFileInfo(company).isFile());
}

#ifdef Q_OS_UNIX
// A school lab's power cut just after a start made its lock leaves the lock empty: the next start
// takes it over and the student's program opens, as it always did.
TEST_F(DataFolder, ALockAPowerCutLeftEmptyIsTakenOver) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString folder = *applicationSupportFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile empty(QDir(folder).filePath(QStringLiteral("kelvora.lock")));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();

  bool opened = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("desktopMainPage")) != nullptr; }, kLongWait))
        << "the program did not open";
    EXPECT_EQ(shown(window, QStringLiteral("DataFolderProblem")), nullptr);
    opened = true;
  });
  EXPECT_TRUE(opened);
}

// Another copy holds the lock but does not answer (hung, or still closing): the start says so in a
// window, with what the lock names and what to do, instead of ending without one.
TEST_F(DataFolder, ACopyThatDoesNotAnswerIsSaidInTheWindow) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString folder = *applicationSupportFolder();
  ASSERT_TRUE(QDir().mkpath(folder));
  // Held as a running copy holds it, with no one listening: this process names itself in it.
  const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("kelvora.lock")));
  const int held = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const QByteArray words = QByteArray::number(QCoreApplication::applicationPid()) + "\nkelvora\n" +
                           QSysInfo::machineHostName().toUtf8() + "\n";
  ASSERT_EQ(::write(held, words.constData(), words.size()), words.size());

  bool told = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("DataFolderProblem")) != nullptr; }, kLongWait))
        << "the window does not say what was found";
    EXPECT_NE(textShown(window, DataFolderProblem::kInUseTitle), nullptr);
    const QString names = QStringLiteral("The lock in the folder names process %1 on this computer.")
                              .arg(QCoreApplication::applicationPid());
    EXPECT_NE(textShown(window, names), nullptr);
    EXPECT_NE(textShown(window, DataFolderProblem::kInUseRemedy), nullptr);
    showsTheFolderAndCloses(window, folder, QStringLiteral("data-folder-in-use-e2e"));
    told = !HasFatalFailure();
  });
  EXPECT_TRUE(told);
  // The copy's lock is left as it was.
  QFile lock(QString::fromLocal8Bit(path));
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  EXPECT_EQ(lock.readAll(), words);
  ::close(held);
}
#endif

}  // namespace data_folder_e2e_test
