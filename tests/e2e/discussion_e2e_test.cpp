// The discussion page in the whole application against the demo comment service: a guest on a
// thread presses "Post a Comment" and meets the sign-in sheet, signs in as the demo member, comes
// back to the thread, posts a comment with a picture picked in the file dialog and finds it in the
// thread read again; then the 45-comment thread opened by its address is scrolled page by page to
// its end, where the page bar rests clear of the cards. Light and dark are saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <set>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_routes.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "program_once.h"
#include "runner.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace discussion_e2e_test {

using namespace e2e;

const QString kPosted = QStringLiteral("My working for this one, with a picture.");

// The thread the holder shows once no page is on its way: its rows, else -1.
int loadedRows(const std::shared_ptr<CommentBloc>& bloc) {
  const auto* loaded = std::get_if<CommentLoaded>(&bloc->state());
  return loaded ? int(loaded->data.data.size()) : -1;
}

QString titleText(QWidget* window) {
  auto* title = qobject_cast<QLabel*>(shown(window, QStringLiteral("discussionTitle")));
  return title ? title->text() : QString();
}

// The card on show whose body holds `text`.
QWidget* cardWith(QWidget* window, const QString& text) {
  for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("commentCard"))) {
    if (!card->isVisible()) continue;
    for (auto* body : card->findChildren<QTextEdit*>(QStringLiteral("commentBody")))
      if (body->toPlainText().contains(text)) return card;
  }
  return nullptr;
}

// No card's visible part lies under the page bar.
void pageBarCoversNoCard(QWidget* window) {
  QWidget* bar = shown(window, QStringLiteral("numberedPageBar"));
  QWidget* thread = shown(window, QStringLiteral("discussionThread"));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(thread, nullptr);
  auto* rows = thread->findChild<QAbstractScrollArea*>();
  ASSERT_NE(rows, nullptr);
  const QRect under(bar->mapTo(window, QPoint(0, 0)), bar->size());
  const QRect view(rows->viewport()->mapTo(window, QPoint(0, 0)), rows->viewport()->size());
  int seen = 0;
  for (QWidget* card : thread->findChildren<QWidget*>(QStringLiteral("commentCard"))) {
    if (!card->isVisible()) continue;
    const QRect shows = QRect(card->mapTo(window, QPoint(0, 0)), card->size()) & view;
    if (shows.isEmpty()) continue;
    ++seen;
    EXPECT_FALSE(shows.intersects(under))
        << "a card at y " << shows.top() << " under the bar down to y " << under.bottom();
  }
  EXPECT_GT(seen, 0);
}

class Discussion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    demo_routes::install(service_, kDemoData);
    // The file dialog of the system is not used: ours is answered by the test.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }

  std::vector<RecordedRequest> requests(const std::string& method, const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == method && request.path == path) found.push_back(request);
    return found;
  }

  // Opens a thread by its address and waits for its first page.
  void openThread(QWidget* window, const QString& location, const QString& title,
                  const std::shared_ptr<CommentBloc>& bloc) {
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->push(location);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return titleText(window) == title && loadedRows(bloc) > 0 && shown(window, "commentCard"); }, kWait))
        << titleText(window).toStdString();
  }

  // Scrolls the long thread down page by page to its end.
  void scrollToTheEnd(QWidget* window, const std::shared_ptr<CommentBloc>& bloc) {
    QWidget* thread = shown(window, QStringLiteral("discussionThread"));
    ASSERT_NE(thread, nullptr);
    QScrollBar* bar = thread->findChild<QAbstractScrollArea*>()->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          bar->setValue(bar->maximum());
          const auto* loaded = std::get_if<CommentLoaded>(&bloc->state());
          return loaded && !loaded->data.nextPageUrl &&
                 labelWith(window, [](const QString& text) { return text == QLatin1String("No more Data"); });
        },
        kWait));
    bar->setValue(bar->maximum());
    // The page bar fades and slides in as the thread scrolls down.
    ASSERT_TRUE(atRest(window)) << "the page bar never came to rest";
  }

  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  CommentRoutes comments_{service_};
};

TEST_F(Discussion, AGuestSignsInFromPostACommentPostsWithAPictureAndReadsTheLongThreadToItsEnd) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = home_.filePath(QStringLiteral("working.png"));
  // A worked sum on paper: lines across the middle, as a photo of working has.
  QImage drawn(320, 240, QImage::Format_RGB32);
  drawn.fill(QColor(250, 248, 240));
  {
    QPainter pen(&drawn);
    pen.setPen(QPen(QColor(20, 40, 120), 6));
    for (int y = 60; y <= 180; y += 40) pen.drawLine(40, y, 280, y + 10);
    pen.drawEllipse(QPoint(160, 120), 50, 30);
  }
  ASSERT_TRUE(drawn.save(picture));
  bool posted = false, readToTheEnd = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")); }, kLongWait));
    atDesignSize(window);
    std::shared_ptr<CommentBloc> bloc = programHolder<CommentBloc>(window);
    ASSERT_NE(bloc, nullptr);

    // A guest's composer is the one pill, which leads to signing in.
    openThread(window, QStringLiteral("/discussions/1/blog"), QStringLiteral("Discussions (3)"), bloc);
    if (HasFatalFailure()) return;
    EXPECT_EQ(shown(window, QStringLiteral("commentSendButton")), nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("discussion-e2e-guest-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("postACommentButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginModal")) != nullptr; }, kWait));
    EXPECT_TRUE(requests("POST", "/api/comments/v2/blog/1").empty());
    atDesignSize(window);
    screenshot(window, QStringLiteral("discussion-e2e-sign-in-light.png"));
    typeInto(window, "loginUsernameField", QString::fromStdString(demo_routes::kUsername));
    typeInto(window, "loginPasswordField", QString::fromStdString(demo_routes::kPassword));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));
    // Signed in, the sheet leads on to the main frame, as a sign-in from the sheet always does; the
    // thread, opened again, shows the member's composer.
    ASSERT_TRUE(memberFrameShown(window));
    EXPECT_EQ(shown(window, QStringLiteral("loginModal")), nullptr);
    openThread(window, QStringLiteral("/discussions/1/blog"), QStringLiteral("Discussions (3)"), bloc);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("commentSendButton")) != nullptr; }, kWait));

    // A picture from the file dialog, then the text.
    answerFileDialog(picture);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("commentPictureButton")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("PhotoModal")); }, kWait));
    QWidget* box = shown(window, QStringLiteral("commentBox"));
    ASSERT_NE(box, nullptr);
    auto* field = box->findChild<QPlainTextEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, kPosted);
    const std::size_t readsBefore = requests("GET", "/api/comments/v2/blog/1").size();
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("commentSendButton")));

    // Posted once, text and picture; the thread is read again and shows it with its picture.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* card = cardWith(window, kPosted);
          return card && shown(card, QStringLiteral("commentPicture")) &&
                 titleText(window) == QStringLiteral("Discussions (4)");
        },
        kWait));
    const auto posts = requests("POST", "/api/comments/v2/blog/1");
    ASSERT_EQ(posts.size(), 1u);
    std::set<std::string> parts;
    for (const RecordedPart& part : posts.front().parts) {
      parts.insert(part.name);
      if (part.name == "comment") {
        EXPECT_EQ(part.content, kPosted.toStdString());
      }
    }
    EXPECT_TRUE(parts.contains("images[]"));
    EXPECT_GT(requests("GET", "/api/comments/v2/blog/1").size(), readsBefore);
    EXPECT_TRUE(field->toPlainText().isEmpty());
    posted = true;
    scrollToTheEnd(window, bloc);
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("discussion-e2e-posted-light.png"));

    // The long thread by its address, five pages of ten read by scrolling.
    openThread(window, QStringLiteral("/discussions/15/classroom"), QStringLiteral("Discussions (45)"), bloc);
    if (HasFatalFailure()) return;
    scrollToTheEnd(window, bloc);
    if (HasFatalFailure()) return;
    EXPECT_EQ(loadedRows(bloc), 45);
    std::vector<std::string> pages;
    for (const RecordedRequest& request : requests("GET", "/api/comments/v2/classroom/15"))
      pages.push_back(request.queryValue("c_page").value_or(""));
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    pageBarCoversNoCard(window);
    readToTheEnd = true;
    atDesignSize(window);
    screenshot(window, QStringLiteral("discussion-e2e-thread-light.png"));

    // The dark look: both threads opened again.
    setLook(window, ThemeMode::dark);
    openThread(window, QStringLiteral("/discussions/1/blog"), QStringLiteral("Discussions (4)"), bloc);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* card = cardWith(window, kPosted);
          return card && shown(card, QStringLiteral("commentPicture"));
        },
        kWait));
    scrollToTheEnd(window, bloc);
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("discussion-e2e-posted-dark.png"));
    openThread(window, QStringLiteral("/discussions/15/classroom"), QStringLiteral("Discussions (45)"), bloc);
    if (HasFatalFailure()) return;
    scrollToTheEnd(window, bloc);
    if (HasFatalFailure()) return;
    pageBarCoversNoCard(window);
    atDesignSize(window);
    screenshot(window, QStringLiteral("discussion-e2e-thread-dark.png"));
  });
  EXPECT_TRUE(posted);
  EXPECT_TRUE(readToTheEnd);
}

}  // namespace discussion_e2e_test
