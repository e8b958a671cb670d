// The file selector's dialog answers what the student picked, or nothing when cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "plugins/plugin_fixture.h"

namespace file_selector_test {

// Answers the file dialog the plug-in opens, once it shows, with `answer` (a file, or none to cancel);
// `opened`, when given, gets the folder the dialog opened in.
void answerFileDialog(const QString& answer, QString* opened = nullptr) {
  QTimer::singleShot(0, [answer, opened] {
    QFileDialog* dialog = nullptr;
    (void)QTest::qWaitFor([&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QFileDialog*>(top); found && found->isVisible()) dialog = found;
      return dialog != nullptr;
    });
    if (!dialog) return;
    if (opened) *opened = dialog->directory().absolutePath();
    if (answer.isEmpty()) {
      dialog->reject();
    } else {
      dialog->selectFile(answer);
      QMetaObject::invokeMethod(dialog, "accept");
    }
  });
}

TEST(Plugins, TheFileDialogAnswersThePickedFileOrNothingWhenCancelled) {
  Fixture plugins;
  const QString picture = plugins.home.path() + QStringLiteral("/face.png");
  QFile file(picture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not really a picture");
  file.close();
  // The dialog of the system is not used: ours is driven by the test.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

  answerFileDialog(picture);
  const MethodResult picked =
      plugins.call("file_selector", "openFile", {{QStringLiteral("title"), QStringLiteral("Pick")}});
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->toString(), picture);

  answerFileDialog(QString());
  const MethodResult cancelled = plugins.call("file_selector", "openFile");
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_FALSE(cancelled->isValid());
}

// The dialog opens in the folder the call names.
TEST(Plugins, TheFileDialogOpensInTheFolderAsked) {
  Fixture plugins;
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  const QString folder = plugins.home.path() + QStringLiteral("/Pictures");
  ASSERT_TRUE(QDir().mkpath(folder));
  QString opened;
  answerFileDialog(QString(), &opened);
  const MethodResult cancelled =
      plugins.call("file_selector", "openFile", {{QStringLiteral("initialDirectory"), folder}});
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_EQ(opened.toStdString(), QDir(folder).absolutePath().toStdString());
}

}  // namespace file_selector_test
