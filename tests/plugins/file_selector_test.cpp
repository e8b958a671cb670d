// The file selector's dialog answers what the student picked, or nothing when cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "plugins/plugin_fixture.h"
#include "support/eventually.h"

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

// The program's window with two fields, its plug-ins registered on it as the runner does.
class WindowRegistrar : public PluginRegistrar {
 public:
  explicit WindowRegistrar(QWidget* window) : window_(window) {}
  Messenger* messenger() override { return &messenger_; }
  QWidget* view() override { return window_; }

 private:
  ChannelMessenger messenger_;
  QWidget* window_;
};

QFileDialog* shownDialog() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QFileDialog*>(top); found && found->isVisible()) return found;
  return nullptr;
}

// A key as the student types it: to the open popup (a typed name's completions), else to whatever
// holds the keyboard.
void press(Qt::Key key) {
  QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "the keyboard is nowhere";
  QTest::keyClick(target, key);
}

// However the student leaves the dialog with the keys (the file's name typed and Enter, its list of
// completions still open; or Escape twice, the first closing that list), the window that opened it
// has the keyboard again on the control that opened it: Tab moves on and typed text arrives.
TEST(Plugins, TheKeyboardComesBackToTheControlThatOpenedTheFileDialog) {
  TestDir home;
  const QString picture = home.path() + QStringLiteral("/amaka.png");
  QFile file(picture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not really a picture");
  file.close();
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  struct Ending {
    const char* name;
    std::vector<Qt::Key> keys;
    QString answered;
  };
  const Ending endings[] = {{"the name and Enter", {Qt::Key_Return}, picture},
                            {"Escape", {Qt::Key_Escape, Qt::Key_Escape}, QString()}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* opener = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    column->addWidget(opener);
    column->addWidget(next);
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    opener->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return opener->hasFocus(); }));
    WindowRegistrar registrar(&window);
    FileSelectorPluginRegisterWithRegistrar(&registrar);

    bool typed = false, listed = false, listGone = false;
    QTimer::singleShot(0, &window, [&] {
      if (!eventually([] { return shownDialog() && QApplication::activeWindow() == shownDialog(); })) return;
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("amaka.png"));
      // The completions of the typed name come up, as they do for a student.
      listed = eventually([] { return QApplication::activePopupWidget() != nullptr; });
      for (Qt::Key key : ending.keys) press(key);
      // The list goes with the dialog, as it ends: left open, it would keep the keys to itself.
      listGone = !shownDialog() && QApplication::activePopupWidget() == nullptr;
      typed = true;
    });
    MethodCall call{QStringLiteral("openFile"), QVariantMap{{QStringLiteral("initialDirectory"), home.path()}}};
    const MethodResult answer =
        awaitTask(registrar.messenger()->invokeMethod(QStringLiteral("kelvora/file_selector"), std::move(call)));
    ASSERT_TRUE(typed);
    EXPECT_TRUE(listed) << "the typed name brought no completions";
    EXPECT_TRUE(listGone) << "the dialog ended with its list of completions open";
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toString(), ending.answered);

    ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == opener && window.isActiveWindow(); }))
        << "the keyboard is at " << (QApplication::focusWidget() ? "another control" : "nothing");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(shownDialog(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), next);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lagos"));
    EXPECT_EQ(next->text(), QStringLiteral("Lagos"));
  }
}

}  // namespace file_selector_test
