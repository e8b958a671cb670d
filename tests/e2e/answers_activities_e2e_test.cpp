// A question's answers, the member's own questions and another member's activities in the whole
// application against the demo service. The demo member answers a community question from the
// school based list with two pictures and finds the answer after the thread is read again, then
// opens "My Questions"; and from Bola's profile opens the "Completed Exams" tile, looks at every
// tab and follows a comment on a question to its answers. Light and dark are saved and looked at.

#include <gtest/gtest.h>

#include <optional>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/member_profile_routes.h"
#include "fake_service/news_routes.h"
#include "program_once.h"
#include "runner.h"

namespace answers_activities_e2e_test {

using namespace e2e;

// Typed key by key into the composer, then used by cardWith to find the posted card. The search is
// by contained text, so the sentence must not occur in another answer of the demo thread.
const QString kAnswer = QStringLiteral("Ask the admissions office; they answer by e-mail within a week.");

// Clicks the middle of the widget in its own coordinates. The pointer is dereferenced at once, so
// callers check it for null first.
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

QString answersTitle(QWidget* window) {
  // A missing title and one that is not a QLabel both become null here and then an empty string,
  // so waits can poll this while the page is still opening.
  auto* title = qobject_cast<QLabel*>(shown(window, QStringLiteral("answersTitle")));
  return title ? title->text() : QString();
}

// The tab button of a pill tab bar with that label.
QAbstractButton* tabButton(QWidget* bar, const QString& label) {
  // Callers hand over the result of shown() directly, so a bar that is not on show gives null
  // instead of a crash.
  if (!bar) return nullptr;
  // A tab may carry its caption as the button's own text or in a label inside it, so both are
  // compared. Hidden tabs are passed over.
  for (QAbstractButton* tab : bar->findChildren<QAbstractButton*>())
    if (tab->isVisible() && (tab->text() == label || hasLabel(tab, label))) return tab;
  return nullptr;
}

// The widgets of a class of the program's own on show.
int shownOfClass(QWidget* window, const char* className) {
  int count = 0;
  // The name compared is that of the widget's own class in its meta-object. A subclass that
  // declares Q_OBJECT is therefore not counted under its base's name.
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0) ++count;
  return count;
}

// The answer card that holds `text`.
QWidget* cardWith(QWidget* window, const QString& text) {
  // Cards are found by object name and their text is read from the QTextEdit inside. The first
  // visible card whose text contains the wanted words wins, so the words should be unique in the
  // thread.
  for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("commentCard"))) {
    if (!card->isVisible()) continue;
    for (auto* body : card->findChildren<QTextEdit*>(QStringLiteral("commentBody")))
      if (body->toPlainText().contains(text)) return card;
  }
  return nullptr;
}

// Adds the chat, question, comment, news and profile routes to the demo service. The test helpers
// return bool because ASSERT_ macros need a void function; the tests wrap the calls in
// ASSERT_TRUE, so a failed step stops the walk there.
class AnswersAndActivities : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    // Runs after the base's set-up, unlike the other four route members, which are built with the
    // fixture before any SetUp.
    profiles_.emplace(service_, kDemoData);
  }
  std::size_t requestCount(const std::string& method, const std::string& path) const {
    std::size_t count = 0;
    for (const RecordedRequest& request : service_.requests())
      count += request.method == method && request.path == path;
    return count;
  }

  // The hub from the sidebar, on its questions tab.
  bool openQuestionsTab(QWidget* window) {
    QWidget* item = drawerItem(window, QStringLiteral("Chat"));
    if (!item) return false;
    click(item);
    // The tab bar has to be on show before tabButton can search it, since the click on the sidebar
    // only starts the change of page.
    if (!QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatHubTabs")) != nullptr; }, kWait)) return false;
    QAbstractButton* tab = tabButton(shown(window, QStringLiteral("ChatHubTabs")), QStringLiteral("Ask Question"));
    if (!tab) return false;
    click(tab);
    // The school entry being on show is the sign that the tab has changed. Both tests of a tap
    // inside this tab rely on it.
    return QTest::qWaitFor([&] { return shown(window, QStringLiteral("AskQuestionSchool")) != nullptr; }, kWait);
  }

  // A picture from the file dialog through the composer's picture sheet.
  bool attach(QWidget* window, const QString& file) {
    // The answer is arranged before the taps. A dialog that runs modally keeps control until it
    // closes, so arranging it after the gallery tap could come too late.
    answerFileDialog(file);
    if (!clickWhenShown(window, QStringLiteral("commentPictureButton"))) return false;
    if (!clickWhenShown(window, QStringLiteral("galleryRow"))) return false;
    // The sheet must be gone before the caller goes on, because a second call taps the composer's
    // picture button again.
    return QTest::qWaitFor([&] { return !shown(window, QStringLiteral("PhotoModal")); }, kWait);
  }

  // These are built in this order from the base's service_ and destroyed before it, so the service
  // outlives them.
  DemoChatRoutes chat_{service_};
  DemoQuestionRoutes questions_{service_};
  CommentRoutes comments_{service_};
  NewsRoutes news_{service_};
  // Empty until SetUp fills it, which lets its construction wait for the base's set-up.
  std::optional<MemberProfileRoutes> profiles_;
};

TEST_F(AnswersAndActivities, AMemberAnswersAQuestionWithTwoPicturesAndOpensMyQuestions) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  QStringList pictures;
  for (const char* name : {"campus.png", "letter.png"}) {
    // Each picture gets 40 rows of stripes 20 pixels wide: x from 0 to 19 gives 0 and dark blue,
    // 20 to 39 gives 1 and white, making 16 stripes over the 320 pixels.
    QImage drawn(320, 200, QImage::Format_RGB32);
    drawn.fill(QColor(40, 120, 200));
    // A band across the middle: a picture of one flat colour reads as one that failed to paint.
    for (int y = 80; y < 120; ++y)
      for (int x = 0; x < drawn.width(); ++x) drawn.setPixelColor(x, y, (x / 20) % 2 ? Qt::white : Qt::darkBlue);
    pictures << home_.filePath(QString::fromLatin1(name));
    // QImage::save picks the format from the file name's ending, so the names above need their
    // .png.
    ASSERT_TRUE(drawn.save(pictures.back()));
  }
  // An ASSERT_ that fails in here leaves only this lambda, not the test function around it.
  runAsMember([&](QWidget* window, AppRouter*) {
    ASSERT_TRUE(openQuestionsTab(window));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("AskQuestionSchool"), QStringLiteral("School Based Question")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("UserAnsCardAnswer")) != nullptr; }, kWait));
    // The card whose "Answer This" is tapped: the first one shown.
    QWidget* card = shown(window, QStringLiteral("UserAnsCardAnswer"))->parentWidget();
    while (card && card->objectName() != QStringLiteral("UserAnsCard")) card = card->parentWidget();
    // The climb through the parents ends at null when none has the name, so this check must come
    // before the card is used.
    ASSERT_NE(card, nullptr);
    auto* asked = card->findChild<QLabel*>(QStringLiteral("UserAnsCardTitle"));
    ASSERT_NE(asked, nullptr);
    // Kept as a copy, so the comparison with the answers' heading does not depend on the list's
    // label still existing.
    const QString question = asked->text();
    ASSERT_TRUE(clickWhenShown(card, QStringLiteral("UserAnsCardAnswer")));

    // The answers beside the list, under the question they answer: the thread's first page,
    // counted in the title.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answersTitle(window).startsWith(QStringLiteral("Answers (")); }, kWait));
    auto* answered = qobject_cast<QLabel*>(shown(window, QStringLiteral("answersQuestionTitle")));
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->text(), question);
    const QString title = answersTitle(window);
    // "Answers (" has 9 characters and the closing bracket is one more, so 10 are taken off the
    // length. For "Answers (12)", 12 characters long, mid(9, 2) gives "12".
    const int before = title.mid(9, title.size() - 10).toInt();
    atDesignSize(window);
    screenshot(window, QStringLiteral("answers-e2e-light.png"));

    // Two pictures and the answer; posted once, the thread is read again and shows it.
    ASSERT_TRUE(attach(window, pictures[0]));
    ASSERT_TRUE(attach(window, pictures[1]));
    // Counts thumbnails whether visible or not, so both pictures must have reached the composer
    // before the answer is sent.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChildren<QWidget*>(QStringLiteral("answerThumbnail")).size() == 2; }, kWait));
    auto* field = shown(window, QStringLiteral("commentBox"))->findChild<QPlainTextEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, kAnswer);
    atDesignSize(window);
    screenshot(window, QStringLiteral("answers-e2e-attached-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("commentSendButton")));
    // All three signs must hold in the same poll: the text, its two pictures and a count one
    // higher, so "Answers (12)" must become "Answers (13)". The card is looked up afresh each
    // time, as reading the thread again may replace the widgets.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* card = cardWith(window, kAnswer);
          return card && card->findChildren<QWidget*>(QStringLiteral("commentPicture")).size() == 2 &&
                 answersTitle(window) == QStringLiteral("Answers (%1)").arg(before + 1);
        },
        kWait))
        << answersTitle(window).toStdString();
    // Hidden thumbnails would count too, so the composer must have removed them and not merely
    // hidden them.
    EXPECT_TRUE(window->findChildren<QWidget*>(QStringLiteral("answerThumbnail")).isEmpty());
    atDesignSize(window);
    screenshot(window, QStringLiteral("answers-e2e-posted-light.png"));

    // "My Questions" from the hub's questions tab.
    QWidget* sheet = shown(window, QStringLiteral("AnswersPage"));
    ASSERT_NE(sheet, nullptr);
    QWidget* back = nullptr;
    // The search stays inside the answers sheet, so that a back button of another page is not
    // taken.
    for (QWidget* widget : sheet->findChildren<QWidget*>())
      if (qstrcmp(widget->metaObject()->className(), "BackWidget") == 0) back = widget;
    ASSERT_NE(back, nullptr);
    click(back);
    // The sheet is waited out before openQuestionsTab starts again from the sidebar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("AnswersPage")); }, kWait));
    ASSERT_TRUE(openQuestionsTab(window));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("AskQuestionMine"), QStringLiteral("My Questions")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The school list's cards are also named UserAnsCard, so the search is narrowed to this
          // page; otherwise a card of that list could satisfy the wait.
          QWidget* page = shown(window, QStringLiteral("UserQuestionPage"));
          return page && shown(page, QStringLiteral("UserAnsCard")) &&
                 shown(page, QStringLiteral("UserQuestionPageAsk"));
        },
        kWait));
    EXPECT_EQ(programRouter(window)->currentMatch()->name, QStringLiteral("user-questions"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("my-questions-e2e-light.png"));

    setLook(window, ThemeMode::dark);
    // A fatal failure inside setLook returns only from setLook, so it has to be checked here to
    // stop the walk.
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("my-questions-e2e-dark.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("UserAnsCardAnswer")));
    // The first answers sheet was closed earlier, so this title belongs to the one just opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answersTitle(window).startsWith(QStringLiteral("Answers (")); }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("answers-e2e-dark.png"));
  });
}

TEST_F(AnswersAndActivities, FromAProfileTheCompletedExamsTileOpensTheActivitiesAndACommentItsQuestion) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString bola = QStringLiteral("Bola Ade");
  runAsMember([&](QWidget* window, AppRouter* router) {
    // Bola's profile from the conversation's header, and its Activities tab.
    ASSERT_TRUE(tapSidebarEntry(window, QStringLiteral("Chat")));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("Conversations"), bola));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatScreenName")));
    // Waits for the name itself and not just for the label, so the tabs are used only once Bola's
    // profile is filled in.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          auto* name = qobject_cast<QLabel*>(shown(window, QStringLiteral("profileName")));
          return name && name->text() == bola;
        },
        kWait));
    QAbstractButton* activities = tabButton(shown(window, QStringLiteral("profileTabs")), QStringLiteral("Activities"));
    ASSERT_NE(activities, nullptr);
    click(activities);
    // The tile must already show a count of 3, so it is tapped after its figure has arrived and
    // not while it is still empty.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* tile : window->findChildren<QWidget*>(QStringLiteral("ActivityListCard")))
            if (tile->isVisible() && tile->accessibleName() == QStringLiteral("Completed Exams") &&
                tile->property("count").toInt() == 3)
              return true;
          return false;
        },
        kWait));
    for (QWidget* tile : window->findChildren<QWidget*>(QStringLiteral("ActivityListCard")))
      if (tile->isVisible() && tile->accessibleName() == QStringLiteral("Completed Exams")) click(tile);

    // The exams tab first, its counters in the strip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOfClass(window, "ExamTakenCard") == 3; }, kWait));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/user-activities/57/3/cbt_exam_completed"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("activities-e2e-exams-light.png"));

    // Every other tab, each with its own cards.
    struct Tab {
      const char* label;
      // A class name as shownOfClass compares it, not an object name.
      const char* card;
      // Compared for equality, so surplus cards fail the wait just as missing ones do.
      int count;
      // The middle of the picture's name: "news" gives activities-e2e-news-light.png.
      const char* shot;
    };
    // Comments stays last, because the step after the loop taps one of its cards while that tab is
    // still on show.
    const Tab tabs[] = {{"News Posted", "UserNewsCard", 2, "news"},
                        {"Questions Posted", "UserQuestionCard", 2, "questions"},
                        {"Adverts Posted", "ClassifiedAdCard", 1, "adverts"},
                        {"Comments", "UserCommentCard", 3, "comments"}};
    for (const Tab& tab : tabs) {
      // Names the tab in any failure below, as the same checks run for all four.
      SCOPED_TRACE(tab.label);
      QAbstractButton* button =
          tabButton(shown(window, QStringLiteral("activitiesTabs")), QString::fromLatin1(tab.label));
      ASSERT_NE(button, nullptr);
      click(button);
      ASSERT_TRUE(QTest::qWaitFor([&] { return shownOfClass(window, tab.card) == tab.count; }, kWait));
      atDesignSize(window);
      screenshot(window, QStringLiteral("activities-e2e-%1-light.png").arg(QString::fromLatin1(tab.shot)));
    }

    // A comment on a question opens its answers, ready for another.
    QWidget* comment = nullptr;
    // Keeps the first visible card; the test for null stops later ones from replacing it.
    for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("UserCommentCard")))
      if (card->isVisible() && !comment) comment = card;
    ASSERT_NE(comment, nullptr);
    QTest::mouseClick(comment, Qt::LeftButton, {}, QPoint(8, 8));
    // Location and title are awaited together, since the route can change before the answers have
    // been read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return router->currentLocation() == QStringLiteral("/question/answers/3/true") &&
                 answersTitle(window) == QStringLiteral("Answers (1)");
        },
        kWait))
        << router->currentLocation().toStdString() << " " << answersTitle(window).toStdString();
    auto* answered = qobject_cast<QLabel*>(shown(window, QStringLiteral("answersQuestionTitle")));
    ASSERT_NE(answered, nullptr);
    EXPECT_FALSE(answered->text().isEmpty());
    atDesignSize(window);
    screenshot(window, QStringLiteral("activities-e2e-answers-light.png"));

    router->pop();
    // Going back must land on the Comments tab again with its three cards, not on the exams tab
    // the page first opened with.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOfClass(window, "UserCommentCard") == 3; }, kWait));
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("activities-e2e-comments-dark.png"));
    // The exams are visited last in the dark look, which shows that tab redrawn after the change
    // of look.
    QAbstractButton* exams = tabButton(shown(window, QStringLiteral("activitiesTabs")), QStringLiteral("Exams"));
    ASSERT_NE(exams, nullptr);
    click(exams);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOfClass(window, "ExamTakenCard") == 3; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("activities-e2e-exams-dark.png"));
  });
}

}  // namespace answers_activities_e2e_test
