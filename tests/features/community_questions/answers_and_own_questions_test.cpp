// A question's answers and the member's own questions against the demo questions and their answer
// threads: the title and the thread by state, the attached pictures, posting, the composer's focus,
// reacting only to the page's own thread, and the own list's cards, empty view and failure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/theme/app_theme.h"
#include "fake_service/comment_routes.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/community_questions/presentation/pages/answers_page.h"
#include "features/community_questions/presentation/pages/user_question_page.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"
#include "question_rig.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/test_paths.h"

namespace answers_and_own_questions_test {

// Demo questions by their number of answers.
constexpr qint64 kNoAnswers = 6;
constexpr qint64 kFiveAnswers = 2;
// The id and the number of answers agree only here: question 2 has five answers and question 6 has
// none.
constexpr qint64 kEightAnswers = 8;

// Adds the comment routes to the question rig's service and keeps one thread holder for all the
// pages it opens, so state from an earlier page is still held when the next one starts. The
// destructor body deletes the page before the members go, while the holder and the picture folder
// still exist.
struct AnswersRig : QuestionRig {
  CommentRoutes comments{service};
  std::shared_ptr<CommentRepository> commentRepository =
      std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
  std::shared_ptr<CommentBloc> thread = std::make_shared<CommentBloc>(
      std::make_shared<GetComments>(commentRepository), std::make_shared<RateComment>(commentRepository),
      std::make_shared<ReportComment>(commentRepository), std::make_shared<CreateComment>(commentRepository));
  // Removes the pictures when the rig goes, so the files last as long as a page may read them.
  QTemporaryDir files;
  AnswersPage* page = nullptr;

  // Deletes the page opened before, which leaves earlier pointers to it or its widgets dangling;
  // the first call deletes null, which does nothing. The answer flag is passed as the text "true"
  // or "false", as the route does.
  AnswersPage* open(qint64 question, const QString& answer = QStringLiteral("false")) {
    delete page;
    page = new AnswersPage(QString::number(question), answer, thread, authBloc, scope);
    page->resize(520, 680);
    page->show();
    return page;
  }
  ~AnswersRig() { delete page; }

  // Waits for the thread to leave both its blank and its loading phase. Empty and failed count as
  // loaded too, so callers that care check the phase or title themselves.
  bool loaded() const {
    return eventually([this] {
      return page->thread()->phase() != StatusListView::Phase::loading &&
             page->thread()->phase() != StatusListView::Phase::blank;
    });
  }
  // Writes a real 40 x 30 image, its format taken from the extension of the name. The same name
  // twice overwrites the first file. The check is an EXPECT because a fatal assertion cannot be
  // used in a function that returns a value.
  QString picture(const QString& name) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::transparent);
    const QString path = files.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  std::string threadPath(qint64 question) const { return "/api/comments/v2/question/" + std::to_string(question); }
  QList<QWidget*> thumbnails() const {
    QList<QWidget*> shown;
    // findChildren also returns hidden and nested widgets. Counting only direct children that are
    // not hidden leaves out a thumbnail that was taken off the strip but still exists. isHidden()
    // looks at the widget's own flag, so a hidden ancestor does not change the count.
    for (QWidget* t : page->strip()->findChildren<QWidget*>(QStringLiteral("answerThumbnail")))
      if (!t->isHidden() && t->parent() == page->strip()) shown << t;
    return shown;
  }
};

TEST(AnswersPage, NoTitleWhileLoadingThenTheNumberOfAnswersLoaded) {
  struct Row {
    qint64 question;
    const char* title;
    StatusListView::Phase phase;
  };
  const Row rows[] = {{kNoAnswers, "Answers (0)", StatusListView::Phase::empty},
                      {kFiveAnswers, "Answers (5)", StatusListView::Phase::content},
                      {kEightAnswers, "Answers (8)", StatusListView::Phase::content}};
  // One rig serves all three rows, so the holder still has the previous question's thread when the
  // next page opens.
  AnswersRig rig;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.question);
    AnswersPage* page = rig.open(row.question);
    // Read before anything waits for the reply. In the second and third rows this also shows that
    // the count of the question before is not carried over.
    EXPECT_EQ(page->title()->text(), QString());
    ASSERT_TRUE(rig.loaded());
    EXPECT_EQ(page->title()->text(), row.title);
    EXPECT_EQ(page->thread()->phase(), row.phase);
  }
  // The loop ends on the question with eight answers, so the empty one is opened again to look at
  // its label.
  rig.open(kNoAnswers);
  ASSERT_TRUE(rig.loaded());
  auto* empty = rig.page->findChild<QLabel*>(QStringLiteral("answersEmpty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), QStringLiteral("No comments yet."));
  // Oldest first, the first page only.
  const auto asked = rig.requests("GET", rig.threadPath(kNoAnswers));
  // back() needs at least one request; this question was opened twice, and the last entry belongs
  // to the later opening.
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(asked.back().target.find("filter=oldest"), std::string::npos) << asked.back().target;
}

// A question whose thread is still held is read again from its first page, not continued.
TEST(AnswersPage, OpeningAgainReadsTheFirstPageAfresh) {
  AnswersRig rig;
  rig.open(kFiveAnswers);
  ASSERT_TRUE(rig.loaded());
  // The first page is deleted here, but the holder keeps its five answers. Continuing from them
  // would ask for c_page=2, and adding a second read to them would make the title count ten.
  rig.open(kFiveAnswers);
  ASSERT_TRUE(eventually([&] { return rig.requests("GET", rig.threadPath(kFiveAnswers)).size() == 2; }));
  ASSERT_TRUE(rig.loaded());
  EXPECT_EQ(rig.page->title()->text(), QStringLiteral("Answers (5)"));
  for (const RecordedRequest& r : rig.requests("GET", rig.threadPath(kFiveAnswers)))
    EXPECT_EQ(r.target.find("c_page=2"), std::string::npos) << r.target;
}

TEST(AnswersPage, AnIdThatIsNoNumberAsksForNothing) {
  AnswersRig rig;
  // Built directly because open() takes a number. The rig does not own this page, hence the delete
  // at the end of the test.
  auto* page = new AnswersPage(QStringLiteral("12x"), QStringLiteral("false"), rig.thread, rig.authBloc, rig.scope);
  // That no request was made means something only after the page has had time to make one.
  ASSERT_TRUE(settled(rig.window.get()));
  // The whole text has to be a number: "12x" gives no id at all, not 12.
  EXPECT_FALSE(page->questionId().has_value());
  EXPECT_TRUE(rig.requests("GET", "/api/comments/v2/question/12x").empty());
  EXPECT_EQ(page->title()->text(), QString());
  delete page;
}

// Without pictures waiting, the thread runs down to the composer; the strip takes its room only
// while it holds a picture, and gives it back once the last goes.
TEST(AnswersPage, ThePictureStripTakesRoomFromTheThreadOnlyWhileItHoldsPictures) {
  AnswersRig rig;
  AnswersPage* page = rig.open(kFiveAnswers);
  // The strip is the inner content; two parents up stands the outer widget that is shown, hidden
  // and held at kStripHeight.
  QWidget* strip = page->strip()->parentWidget()->parentWidget();
  // The distance from the thread's bottom edge to the composer's top edge, both in page
  // coordinates: a thread ending at 560 under a composer starting at 572 gives 12. Layouts are
  // settled first, or the positions could date from before the strip was shown or hidden.
  const auto gapAboveComposer = [&] {
    settleLayouts();
    QWidget* thread = page->thread();
    return page->commentBox()->mapTo(page, QPoint()).y() - thread->mapTo(page, QPoint(0, thread->height())).y();
  };
  EXPECT_FALSE(strip->isVisibleTo(page));
  // Up to 24 pixels are allowed for the ordinary spacing between thread and composer.
  EXPECT_LE(gapAboveComposer(), 24);
  // Emitting the composer's signal takes the place of choosing a file, so no file dialog is
  // involved.
  Q_EMIT page->commentBox()->filePicked(rig.picture(QStringLiteral("a.png")));
  ASSERT_TRUE(eventually([&] { return rig.thumbnails().size() == 1; }));
  EXPECT_TRUE(strip->isVisibleTo(page));
  EXPECT_GE(gapAboveComposer(), AnswersPage::kStripHeight);
  auto* remove = rig.thumbnails()[0]->findChild<QWidget*>(QStringLiteral("answerThumbnailRemove"));
  ASSERT_NE(remove, nullptr);
  QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
  // Waits for the page's list of paths to empty, since the strip's visibility and the gap depend
  // on the last picture being gone.
  ASSERT_TRUE(eventually([&] { return page->images().isEmpty(); }));
  EXPECT_FALSE(strip->isVisibleTo(page));
  EXPECT_LE(gapAboveComposer(), 24);
}

TEST(AnswersPage, RemovingTheSecondOfThreePicturesKeepsTheFirstAndThirdInOrder) {
  AnswersRig rig;
  AnswersPage* page = rig.open(kFiveAnswers);
  const QStringList files{rig.picture(QStringLiteral("a.png")), rig.picture(QStringLiteral("b.png")),
                          rig.picture(QStringLiteral("c.png"))};
  for (const QString& file : files) Q_EMIT page->commentBox()->filePicked(file);
  // All three must be drawn before index 1 can be taken as the middle one.
  ASSERT_TRUE(eventually([&] { return rig.thumbnails().size() == 3; }));
  EXPECT_EQ(rig.thumbnails()[1]->size(), AnswersPage::kThumbnailSize);
  EXPECT_EQ(page->strip()->parentWidget()->parentWidget()->height(), AnswersPage::kStripHeight);
  auto* remove = rig.thumbnails()[1]->findChild<QWidget*>(QStringLiteral("answerThumbnailRemove"));
  ASSERT_NE(remove, nullptr);
  QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
  ASSERT_TRUE(eventually([&] { return page->images().size() == 2; }));
  // Compares content and order: with b.png removed the list must be a.png, then c.png. Removing by
  // a wrong index would leave b.png in it.
  EXPECT_EQ(page->images(), (QStringList{files[0], files[2]}));
  // The paths and the drawn thumbnails are awaited separately, as the list may shrink before the
  // strip is redrawn.
  ASSERT_TRUE(eventually([&] { return rig.thumbnails().size() == 2; }));
}

TEST(AnswersPage, AFailedPostKeepsThePicturesAndSaysWhyWithoutReloading) {
  AnswersRig rig;
  rig.signIn();
  // The tweak changes only replies to POST, so the thread itself still loads as usual.
  rig.comments.setTweak([](const RecordedRequest& request, FakeReply& reply) {
    if (request.method == "POST") reply = FakeReply::json(422, R"({"message":"Answers are closed for now."})");
  });
  AnswersPage* page = rig.open(kFiveAnswers);
  ASSERT_TRUE(rig.loaded());
  Q_EMIT page->commentBox()->filePicked(rig.picture(QStringLiteral("a.png")));
  Q_EMIT page->commentBox()->filePicked(rig.picture(QStringLiteral("b.png")));
  // Counted just before the post; the same number after it proves that the failure caused no
  // reload.
  const auto reads = rig.requests("GET", rig.threadPath(kFiveAnswers)).size();
  Q_EMIT page->commentBox()->sendRequested(QStringLiteral("My answer"));
  ASSERT_TRUE(eventually([&] { return SnackBar::current() != nullptr; }));
  EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Answers are closed for now."));
  EXPECT_EQ(page->images().size(), 2);
  EXPECT_EQ(rig.thumbnails().size(), 2);
  // A reload could still be on its way when the snack bar appears, so the window settles before
  // the reads are counted again.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.requests("GET", rig.threadPath(kFiveAnswers)).size(), reads);
  // The post carried the question and both pictures.
  const auto posts = rig.requests("POST", rig.threadPath(kFiveAnswers));
  ASSERT_EQ(posts.size(), 1u);
  int pictures = 0;
  // Each picture travels as its own part under the same name, and the comparison adds 1 for a
  // match and 0 otherwise.
  for (const RecordedPart& part : posts.front().parts) pictures += part.name == "images[]";
  EXPECT_EQ(pictures, 2);
}

TEST(AnswersPage, AnAnswerRefusedInAnOkReplyKeepsTextAndPicturesAndSaysWhy) {
  AnswersRig rig;
  rig.signIn();
  // The HTTP code is 200 and only "status":0 in the body marks the refusal, so success cannot be
  // judged by the code alone.
  rig.comments.setTweak([](const RecordedRequest& request, FakeReply& reply) {
    if (request.method == "POST") reply = FakeReply::json(200, R"({"status":0,"message":"Answers are closed"})");
  });
  AnswersPage* page = rig.open(kFiveAnswers);
  ASSERT_TRUE(rig.loaded());
  Q_EMIT page->commentBox()->filePicked(rig.picture(QStringLiteral("a.png")));
  // The signal below carries the text but does not put it in the field. It is set here so that the
  // later check can tell whether a refusal leaves it standing.
  page->commentBox()->setText(QStringLiteral("My answer"));
  const auto reads = rig.requests("GET", rig.threadPath(kFiveAnswers)).size();
  Q_EMIT page->commentBox()->sendRequested(QStringLiteral("My answer"));
  ASSERT_TRUE(eventually([&] { return SnackBar::current() != nullptr; }));
  EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Answers are closed"));
  EXPECT_EQ(rig.requests("POST", rig.threadPath(kFiveAnswers)).size(), 1u);
  EXPECT_EQ(page->commentBox()->text(), QStringLiteral("My answer"));
  EXPECT_EQ(page->images().size(), 1);
  EXPECT_EQ(rig.thumbnails().size(), 1);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.requests("GET", rig.threadPath(kFiveAnswers)).size(), reads);
}

// A post that goes through empties the strip and reads the thread again with the new answer; a
// post to another question's thread neither reloads this one nor empties its strip.
TEST(AnswersPage, OnlyItsOwnPostEmptiesTheStripAndReloads) {
  AnswersRig rig;
  rig.signIn();
  AnswersPage* page = rig.open(kFiveAnswers);
  ASSERT_TRUE(rig.loaded());
  Q_EMIT page->commentBox()->filePicked(rig.picture(QStringLiteral("a.png")));
  const auto reads = rig.requests("GET", rig.threadPath(kFiveAnswers)).size();
  // Posts through the shared holder without the page's composer. The page hears of this change as
  // well and has to tell by the thread's id that it is not its own.
  rig.thread->add(SaveComment{kEightAnswers, QStringLiteral("Elsewhere"), Commentable::question});
  ASSERT_TRUE(eventually([&] { return rig.requests("POST", rig.threadPath(kEightAnswers)).size() == 1; }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->images().size(), 1);
  EXPECT_EQ(rig.requests("GET", rig.threadPath(kFiveAnswers)).size(), reads);

  Q_EMIT page->commentBox()->sendRequested(QStringLiteral("Mine"));
  // Five answers and the new one make six, a title that only a fresh read after the post can give.
  // Once it shows, the strip can be checked without further waiting.
  ASSERT_TRUE(eventually([&] { return page->title()->text() == QStringLiteral("Answers (6)"); }));
  EXPECT_TRUE(page->images().isEmpty());
  EXPECT_TRUE(rig.thumbnails().isEmpty());
}

TEST(AnswersPage, TheComposerHasTheFocusOnlyWhenAnswerIsTrue) {
  AnswersRig rig;
  rig.signIn();
  // Qt reports focus only for widgets in the active window, so without this the "true" row could
  // not pass.
  rig.window->activateWindow();
  for (const auto& [answer, focused] : {std::pair{"true", true}, std::pair{"false", false}}) {
    SCOPED_TRACE(answer);
    AnswersPage* page = rig.open(kFiveAnswers, QString::fromLatin1(answer));
    // The focus sits on the editor inside the field, not on the field around it, and that editor
    // may be the multi-line or the single-line kind.
    QWidget* field = page->commentBox()->field()->findChild<QPlainTextEdit*>();
    if (!field) field = page->commentBox()->field()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // The field holds the focus once the window system has activated the window.
    if (focused) {
      // Focus that is due can be waited for; focus that must not come can be ruled out only after
      // the window has settled, as in the other branch.
      EXPECT_TRUE(eventually([&] { return field->hasFocus(); }));
    } else {
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_FALSE(field->hasFocus());
    }
  }
}

// The own list: the first 22 of a member's 30, the empty view, and a failure's message.
TEST(UserQuestionPage, ShowsTheFirst22TheEmptyViewOrTheMessage) {
  QuestionRig rig;
  {
    // Without a stored member the service cannot be asked: the failure shows.
    UserQuestionPage page(rig.scope, rig.mine);
    page.resize(900, 640);
    page.show();
    ASSERT_TRUE(eventually([&] { return page.list()->phase() == StatusListView::Phase::failed; }));
    EXPECT_FALSE(page.list()->failureMessage().isEmpty());
  }
  // From here on the service can be asked. Each case builds its own page in its own block, so the
  // page is gone before the handler changes.
  rig.signIn();
  // Plays a member with 30 questions and honours the limit asked for: 22 gives min(30, 22) = 22
  // rows, while no limit would count as 100 and give all 30. Rows start at 1 whatever the offset.
  rig.service.handle("GET", DemoQuestionRoutes::kOwnListPath, [](const RecordedRequest& request) {
    const int limit = std::stoi(request.queryValue("limit").value_or("100"));
    std::vector<Json> rows;
    for (int i = 1; i <= std::min(30, limit); ++i) rows.push_back(questionJson(i));
    return FakeReply::json(200, Json{{"status", 1}, {"data", {{"questions", rows}}}}.dump());
  });
  {
    UserQuestionPage page(rig.scope, rig.mine);
    page.resize(900, 640);
    page.show();
    ASSERT_TRUE(eventually([&] { return page.list()->phase() == StatusListView::Phase::content; }));
    EXPECT_EQ(page.list()->list()->rowCount(), 22);
    // The requests pile up across pages, so back() is the one made by this page.
    const auto asked = rig.requests("GET", DemoQuestionRoutes::kOwnListPath);
    EXPECT_NE(asked.back().target.find("limit=22&offset=0"), std::string::npos) << asked.back().target;
    EXPECT_EQ(page.askButton()->size(), QSize(240, 56));
  }
  // A successful reply with an empty list, which must lead to the empty view and not to the
  // failure.
  rig.service.handle("GET", DemoQuestionRoutes::kOwnListPath, [](const RecordedRequest&) {
    return FakeReply::json(200, R"({"status":1,"data":{"questions":[]}})");
  });
  {
    UserQuestionPage page(rig.scope, rig.mine);
    page.resize(900, 640);
    page.show();
    ASSERT_TRUE(eventually([&] { return page.list()->phase() == StatusListView::Phase::empty; }));
  }
}

// The question being answered stands at the top of its answers: from a question card as the card
// shows it, on the route as its opener gives it along; a page opened with the id alone shows none.
TEST(AnswersPage, TheQuestionBeingAnsweredStandsAtTheTop) {
  {
    SCOPED_TRACE("a question card");
    AnswersRig rig;
    SchoolQuestion asked;
    // The body is left unset, which is why its label is expected to be hidden on the page that
    // opens.
    asked.questionId = kFiveAnswers;
    asked.title = QStringLiteral("What is the cut-off mark for Medicine at UNILAG?");
    asked.displayName = QStringLiteral("Ada Obi");
    asked.datePosted = QStringLiteral("3 Nov 2026");
    auto* card = new UserAnsCard(asked, rig.scope);
    card->resize(380, 200);
    card->show();
    QTest::mouseClick(card->answerButton(), Qt::LeftButton, {}, card->answerButton()->rect().center());
    // The page opens on top of the window, so it is looked for through rig.top(); the cast gives
    // null until it is there.
    ASSERT_TRUE(eventually([&] { return qobject_cast<AnswersPage*>(rig.top()) != nullptr; }));
    auto* page = qobject_cast<AnswersPage*>(rig.top());
    ASSERT_TRUE(eventually([&] { return page->questionBlock()->isVisible(); }));
    EXPECT_EQ(page->questionTitle()->text(), asked.title);
    auto* byline = page->findChild<QLabel*>(QStringLiteral("answersQuestionByline"));
    ASSERT_NE(byline, nullptr);
    // Name and date are joined by a middle dot, and the comparison is made on UTF-8 bytes because
    // the dot is not ASCII.
    EXPECT_EQ(byline->text().toStdString(), "Ada Obi · 3 Nov 2026");
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("answersQuestionBody"))->isVisible());
  }
  struct Row {
    const char* name;
    // The question as the opener hands it over: title, body, name and date. Without a value the
    // route gets an empty QVariant.
    std::optional<AnsweredQuestion> given;
    bool shown;
  };
  const Row rows[] = {
      {"the question given along",
       AnsweredQuestion{QStringLiteral("Best way to revise organic chemistry"),
                        QStringLiteral("I keep mixing up the reactions."), QString(), QString()},
       true},
      {"the id alone", std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AnswersRig rig;
    // The id and the answer flag go in the route's parameters; the question travels beside them as
    // a QVariant and never appears in the path.
    rig.router->pushNamed(
        QStringLiteral("question-answers"),
        {{QStringLiteral("id"), QString::number(kFiveAnswers)}, {QStringLiteral("answer"), QStringLiteral("true")}}, {},
        row.given ? QVariant::fromValue(*row.given) : QVariant());
    auto* page = qobject_cast<AnswersPage*>(rig.router->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(page->questionBlock()->isVisible(), row.shown);
    if (!row.given) continue;
    EXPECT_EQ(page->questionTitle()->text(), row.given->title);
    auto* body = page->findChild<QLabel*>(QStringLiteral("answersQuestionBody"));
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(body->text(), row.given->body);
    // Name and date are both empty in this row, so there is nothing for the byline to show.
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("answersQuestionByline"))->isVisible());
  }
}

TEST(AnswersPage, LooksRightInBothLooks) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    AnswersRig rig;
    rig.signIn();
    rig.window->setStyleSheet(theme.styleSheet);
    auto* page = new AnswersPage(QString::number(kFiveAnswers), QStringLiteral("false"), rig.thread, rig.authBloc);
    // The long title and the byline are there to give the layout something to wrap; the body is
    // left empty.
    page->setQuestion(
        AnsweredQuestion{QStringLiteral("Which textbook explains projectile motion best for the UTME physics paper?"),
                         QString(), QStringLiteral("Ada Obi"), QStringLiteral("3 Nov 2026")});
    rig.host()->showSideSheet(page, theme.surface());
    ASSERT_TRUE(eventually([&] { return page->title()->text() == QStringLiteral("Answers (5)"); }));
    Q_EMIT page->commentBox()->filePicked(rig.picture(QStringLiteral("a.png")));
    ASSERT_TRUE(settled(rig.window.get()));
    const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
    // QImage::save does not create missing folders.
    QDir().mkpath(folder);
    ASSERT_TRUE(rig.window->grab().toImage().save(folder + QStringLiteral("answers-page") +
                                                  (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
    // Checks the live window, not the saved picture, and prints what it finds when the list is not
    // empty.
    const std::vector<LookFinding> findings = lookCheck(rig.window.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

// About 250 KB of another member's words.
QString longWords(const QString& word) {
  // Appends numbered words until the text reaches 256,000 characters: "title" gives "title0 title1
  // " and so on up to "title99 ", then starts again at 0. It can overshoot by part of one word and
  // ends in a space.
  QString text;
  for (int i = 0; text.size() < 250 * 1024; ++i) text += word + QString::number(i % 100) + QLatin1Char(' ');
  return text;
}

// The thread of the question with five answers, its first answer being `answer`.
void longFirstAnswer(AnswersRig& rig, const QString& answer) {
  // The answer is captured by value because the tweak runs on later requests, when the caller's
  // string may be gone.
  rig.comments.setTweak([answer](const RecordedRequest& request, FakeReply& reply) {
    // Every other request passes through unchanged, including posts to this same thread.
    if (request.method != "GET" || request.path != "/api/comments/v2/question/" + std::to_string(kFiveAnswers)) return;
    // The ordered type keeps the keys in the order they were sent; the plain one would sort them
    // by name.
    auto json = nlohmann::ordered_json::parse(reply.body);
    // Searches depth first for an object holding both "comment" and "posted_by", replaces its text
    // and stops. The true result travels up through the recursion, so exactly one answer changes.
    // It is a std::function because a lambda cannot call itself by name.
    std::function<bool(nlohmann::ordered_json&)> first = [&](nlohmann::ordered_json& node) {
      if (node.is_object() && node.contains("comment") && node.contains("posted_by")) {
        node["comment"] = answer.toStdString();
        return true;
      }
      if (node.is_structured())
        for (auto& child : node)
          if (first(child)) return true;
      return false;
    };
    first(json);
    reply.body = json.dump();
  });
}

// Opens the whole text under `more` by a click or, with the control focused, by the keyboard.
void readOn(ReadMore* more, bool byKey) {
  // Fatal assertions need a function returning void, which is why this helper hands nothing back.
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->button()->text(), QStringLiteral("Read more"));
  ASSERT_TRUE(eventually([&] { return more->button()->isVisible(); }));
  if (byKey) {
    // Takes the focus as if reached with Tab, then waits for it, so that Space presses a button
    // that really holds it.
    more->button()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return more->button()->hasFocus(); }));
    QTest::keyClick(more->button(), Qt::Key_Space);
  } else {
    QTest::mouseClick(more->button(), Qt::LeftButton);
  }
  // isOpen() is asked first because the full view may not exist before the text has been opened.
  ASSERT_TRUE(eventually([&] { return more->isOpen() && more->fullView()->isVisible(); }));
  EXPECT_FALSE(more->button()->isVisible());
}

// A question card, the question it opens and an answer in its thread, each 250 KB long: each
// shows cut with "Read more" right after it, which opens the rest by click or key.
TEST(AnswersPage, LongQuestionsAndAnswersShowCutAndReadOn) {
  const QString title = longWords(QStringLiteral("title"));
  const QString body = longWords(QStringLiteral("body"));
  // Every word carries its own tags: "<b>answer</b>0 <b>answer</b>1 " reads as "answer0 answer1".
  // The source is thus much longer than the text shown, and the cut start must still read as clean
  // words.
  const QString answer = QStringLiteral("<p>") + longWords(QStringLiteral("<b>answer</b>")) + QStringLiteral("</p>");
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key" : "click");
    AnswersRig rig;
    // Set before any page opens, so the first read of the thread already carries the long answer.
    longFirstAnswer(rig, answer);
    SchoolQuestion asked;
    asked.questionId = kFiveAnswers;
    asked.title = title;
    asked.displayName = QStringLiteral("Ada Obi");
    auto* card = new UserAnsCard(asked, rig.scope);
    card->resize(380, 400);
    card->show();
    auto* cardTitle = card->findChild<QLabel*>(QStringLiteral("UserAnsCardTitle"));
    ASSERT_NE(cardTitle, nullptr);
    EXPECT_TRUE(cardTitle->text().endsWith(QStringLiteral("…")));
    // Without its last character, the ellipsis, the shown title must be an exact start of the full
    // one.
    EXPECT_TRUE(title.startsWith(cardTitle->text().chopped(1)));
    readOn(card->findChild<ReadMore*>(), byKey);

    auto* page = new AnswersPage(QString::number(kFiveAnswers), QStringLiteral("false"), rig.thread, rig.authBloc);
    page->setQuestion(AnsweredQuestion{QStringLiteral("A long question"), body, QStringLiteral("Ada Obi"), QString()});
    rig.host()->showSideSheet(page, kitTheme(rig.window.get()).surface());
    // The count stays at five, as the tweak replaces a text and adds no answer.
    ASSERT_TRUE(eventually([&] { return page->title()->text() == QStringLiteral("Answers (5)"); }));
    auto* shownBody = page->findChild<QLabel*>(QStringLiteral("answersQuestionBody"));
    ASSERT_NE(shownBody, nullptr);
    EXPECT_TRUE(shownBody->text().endsWith(QStringLiteral("…")));
    // The one extra character is the ellipsis after the cut.
    EXPECT_LE(shownBody->text().size(), AnswersPage::kQuestionCut + 1);
    // The page can hold several of these controls, as a long answer has one too. The right one is
    // known by the label it cuts.
    ReadMore* bodyMore = nullptr;
    for (ReadMore* more : page->findChildren<ReadMore*>())
      if (more->cutView() == shownBody) bodyMore = more;
    readOn(bodyMore, byKey);
    // The full view may break the text into lines, while the source has only spaces between words,
    // so breaks are turned into spaces before comparing.
    EXPECT_EQ(bodyMore->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')), body);
    EXPECT_FALSE(shownBody->isVisible());

    // The long answer in the thread: its start in the card's HTML body, the rest as its text.
    CommentCard* long_ = nullptr;
    // The search repeats until the thread has built its cards; only a card with a cut text has a
    // readMore(), so the long answer is the one that matches.
    ASSERT_TRUE(eventually([&] {
      for (CommentCard* card : page->findChildren<CommentCard*>())
        if (card->readMore()) long_ = card;
      return long_ != nullptr;
    }));
    // The margin of ten leaves room for the ellipsis and little more.
    EXPECT_LT(long_->body()->toPlainText().size(), kLongTextCut + 10);
    EXPECT_TRUE(long_->body()->toPlainText().startsWith(QStringLiteral("answer0 answer1")));
    EXPECT_TRUE(long_->body()->toPlainText().endsWith(QStringLiteral("…")));
    readOn(long_->readMore(), byKey);
    EXPECT_EQ(long_->readMore()->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              htmlAsPlainText(answer));
    EXPECT_FALSE(long_->body()->isVisible());
    // The other answers show as they always have.
    for (CommentCard* card : page->findChildren<CommentCard*>())
      if (card != long_) {
        // An answer of ordinary length must have neither the control nor an ellipsis, so the cut
        // touches long texts alone.
        EXPECT_EQ(card->readMore(), nullptr);
        EXPECT_FALSE(card->body()->toPlainText().contains(QStringLiteral("…")));
      }
  }
}

TEST(AnswersPage, ALongQuestionReadsCutAndOpenedInBothLooks) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    AnswersRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    // Plain words without tags this time, as only the look matters here.
    longFirstAnswer(rig, longWords(QStringLiteral("answer")));
    auto* page = new AnswersPage(QString::number(kFiveAnswers), QStringLiteral("false"), rig.thread, rig.authBloc);
    page->setQuestion(AnsweredQuestion{QStringLiteral("Help with this long passage"),
                                       longWords(QStringLiteral("passage")), QStringLiteral("Ada Obi"),
                                       QStringLiteral("3 Nov 2026")});
    rig.host()->showSideSheet(page, theme.surface());
    ASSERT_TRUE(eventually([&] { return page->title()->text() == QStringLiteral("Answers (5)"); }));
    rig.shoot(QStringLiteral("answers-long-question-cut"), dark);
    auto* more = page->findChild<ReadMore*>();
    ASSERT_NE(more, nullptr);
    // Opened by a direct call, since clicks and keys are covered by the test above.
    more->open();
    ASSERT_TRUE(eventually([&] { return more->fullView() && more->fullView()->isVisible(); }));
    rig.shoot(QStringLiteral("answers-long-question-open"), dark);
    // The long answer first in the thread, cut, then opened.
    CommentCard* answer = nullptr;
    // The control must also be visible, not merely exist, or the picture could miss it.
    ASSERT_TRUE(eventually([&] {
      for (CommentCard* card : page->findChildren<CommentCard*>())
        if (card->readMore()) answer = card;
      return answer != nullptr && answer->readMore()->button()->isVisible();
    }));
    // Takes the opened question text and its control out of the page, which leaves the room to the
    // thread for the next two pictures.
    more->hide();
    page->findChild<QLabel*>(QStringLiteral("answersQuestionBody"))->hide();
    rig.shoot(QStringLiteral("answers-long-answer-cut"), dark);
    answer->readMore()->open();
    ASSERT_TRUE(eventually([&] { return answer->readMore()->fullView()->isVisible(); }));
    rig.shoot(QStringLiteral("answers-long-answer-open"), dark);
  }
}

}  // namespace answers_and_own_questions_test
