// The question pages against the demo questions: what the list page asks for as the student
// searches, filters and asks, the card's tag, and the create page's form and its post.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/overlay_widget.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_question_modal.h"
#include "core/common/widgets/rounded_button.h"
#include "features/comment/domain/entities/comment.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/community_questions/presentation/pages/create_question.h"
#include "features/community_questions/presentation/pages/question_page.h"
#include "features/community_questions/presentation/widgets/questions_modal.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"
#include "question_rig.h"
#include "support/planted_text.h"

namespace question_views_test {

using questions::CreateQuestion;

// Drives the list page and the create page and checks both the exact queries and form bodies that
// reach the fake service and what the widgets then show. The two rigs build their page over the
// shared holders of QuestionRig. List tests type into the search field, fire the hand timer and
// wait for the reply, so a search leaves when the test says so and not when a clock runs out.
// Request counts run from the start of the rig and include the page's opening read, so the first
// search makes two. Create tests fill the form, submit it and read the recorded posts.
struct ListPage : QuestionRig {
  HandTimer* timer = nullptr;
  QuestionPage* page = nullptr;

  explicit ListPage(const QString& type = QStringLiteral("school_based")) {
    // The page takes ownership of the timer, so the raw pointer has to be taken before the move.
    // It is good only while the page lives.
    auto hand = std::make_unique<HandTimer>();
    timer = hand.get();
    page = new QuestionPage(type, scope, questions, filterdata, std::move(hand));
    page->resize(900, 640);
    page->show();
    // Waits for the opening read, so that a test starts with one recorded request and a loaded
    // list. EXPECT is used because a constructor cannot return out of an ASSERT.
    EXPECT_TRUE(eventually([this] { return std::holds_alternative<SchoolQuestionLoaded>(questions->state()); }));
  }
  // Runs before the base destructor closes the window and its layers, so the page goes while the
  // scope and holders it was given still exist.
  ~ListPage() { delete page; }

  QLineEdit* field() const { return page->searchField()->lineEdit(); }
  // Fires the pending search and waits for its reply.
  void settle(std::size_t requests) {
    // Both conditions below are needed: the state may still be the loaded one from the search
    // before, and the count alone rises before the reply is in. The argument is the total since
    // the rig was made, not the number of new requests. A failed ASSERT leaves this helper but not
    // the test that called it.
    timer->fire();
    ASSERT_TRUE(eventually([&] {
      return listQueries().size() == requests && std::holds_alternative<SchoolQuestionLoaded>(questions->state());
    }));
  }
};

// Counts requests around the debounce: typing three letters leaves the count at 1, firing the
// timer makes it 2, and clearing the field and firing again makes it 3.
TEST(QuestionPage, ThreeQuickLettersSendOneSearchAndClearingSendsAnEmptyOne) {
  ListPage rig;
  EXPECT_EQ(rig.listQueries(), std::vector<std::string>{"limit=22&offset=0&category_id=1"});
  rig.page->setSearchOpen(true);
  rig.field()->setFocus();
  QTest::keyClicks(rig.field(), QStringLiteral("cut"));
  // The timer has not fired yet, so the opening read is still the one request.
  EXPECT_EQ(rig.listQueries().size(), 1u);
  EXPECT_EQ(rig.timer->delays.back(), SearchDebouncer::kDelay);
  rig.settle(2);
  rig.field()->clear();
  rig.settle(3);
  // A cleared field still sends search_text, with nothing after the equals sign, while the opening
  // read has no such field at all.
  EXPECT_EQ(rig.listQueries(), (std::vector<std::string>{"limit=22&offset=0&category_id=1",
                                                         "limit=22&offset=0&category_id=1&search_text=cut",
                                                         "limit=22&offset=0&category_id=1&search_text="}));
  // Only questions with the text in their title are listed.
  const auto& shown = std::get<SchoolQuestionLoaded>(rig.questions->state()).questions;
  // The state now holds the reply to the empty search: a full page, as large as the limit of 22 in
  // the query.
  EXPECT_EQ(shown.size(), 22);
}

// The search follows the cursor as well as the text: Home leaves "post" unchanged, yet a third
// request goes out with the same search_text. Other tests here use this key to repeat a search
// without editing the field.
TEST(QuestionPage, ACursorMoveAloneSendsOneMoreSearch) {
  ListPage rig;
  rig.page->setSearchOpen(true);
  rig.field()->setFocus();
  QTest::keyClicks(rig.field(), QStringLiteral("post"));
  rig.settle(2);
  QTest::keyClick(rig.field(), Qt::Key_Home);
  rig.settle(3);
  EXPECT_EQ(rig.listQueries().back(), "limit=22&offset=0&category_id=1&search_text=post");
}

// Shows that a search and a filter do not add up in one query. The requests are, in order, the
// opening read, the search for "law", the filter, and the search for "laws".
TEST(QuestionPage, AFilterAfterASearchSendsNoSearchTextAndASearchAfterAFilterNoFilter) {
  ListPage rig;
  rig.page->setSearchOpen(true);
  rig.field()->setFocus();
  QTest::keyClicks(rig.field(), QStringLiteral("law"));
  rig.settle(2);
  // The demo lists reached the filter data with the reply.
  const FormdataInitial lists = rig.filterdata->current();
  ASSERT_FALSE(lists.institutions.isEmpty());
  // The choices are set on the shared filter holder before the sheet opens, and applying reads
  // them from there. The second institution is the one that gives item_id=2 below.
  rig.filterdata->setIntitution(lists.institutions.at(1));
  rig.filterdata->setQuestionType(SchoolQuestionType::unanswered);
  rig.filterdata->setSort(Sort::best);
  rig.page->showFilter();
  ASSERT_NE(rig.page->filterSheet(), nullptr);
  // Raises the sheet's own signal, so the page's handling of it is tested without finding and
  // clicking a button.
  emit rig.page->filterSheet()->applyRequested();
  ASSERT_TRUE(eventually([&] {
    return rig.listQueries().size() == 3 && std::holds_alternative<SchoolQuestionLoaded>(rig.questions->state());
  }));
  EXPECT_TRUE(eventually([&] { return rig.page->filterSheet() == nullptr; }));
  // The field kept "law" through the filter, so one more letter makes the search text "laws".
  QTest::keyClicks(rig.field(), QStringLiteral("s"));
  rig.settle(4);
  // Index 2 is the third request. The chosen sort leaves no trace in the query; the question type
  // and the institution do.
  EXPECT_EQ(rig.listQueries()[2], "limit=22&offset=0&category_id=1&selected_filter=unanswered&item_id=2");
  EXPECT_EQ(rig.listQueries()[3], "limit=22&offset=0&category_id=1&search_text=laws");
}

// Uses a plain QuestionRig because the failing reply must be in place, and the lists already read,
// before the page is built; ListPage would build it too early.
TEST(QuestionPage, AFilterBeforeTheListsLoadedSendsItemZeroAndEveryQuestion) {
  // The lists failed to load: no choice can be made.
  QuestionRig bare;
  bare.service.on("GET", NewsRoutes::kFormDataPath, FakeReply::json(500, R"({"status":0})"));
  // Runs the read to its end, so the error state is settled before the page first looks at the
  // holder.
  awaitTask(bare.filterdata->getData());
  ASSERT_TRUE(std::holds_alternative<FormdataError>(bare.filterdata->state()));
  auto* page = new QuestionPage(QStringLiteral("academic_based"), bare.scope, bare.questions, bare.filterdata);
  // Called with no wait for the opening read, so the two requests overlap. With no choice to send,
  // the filter still goes out, with an empty selected_filter and item 0.
  page->applyFilter();
  EXPECT_TRUE(eventually([&] { return bare.listQueries().size() == 2; }));
  // The opening read and the filter's go out together: either may reach the service first.
  EXPECT_THAT(bare.listQueries(),
              ::testing::Contains(std::string("limit=22&offset=0&category_id=2&selected_filter=&item_id=0")));
  // No ListPage owns this page, so it is deleted by hand, ahead of the rig whose holders it uses.
  delete page;
}

// An unknown kind falls to different sides in different places: the query takes category 1, as for
// school questions, while the badge and the create page opened by ask() take the academic kind. A
// change to one of these defaults must not be assumed to move the others.
TEST(QuestionPage, AnUnknownKindListsSchoolQuestionsButAsksAnAcademicOne) {
  ListPage rig(QStringLiteral("other"));
  EXPECT_EQ(rig.listQueries(), std::vector<std::string>{"limit=22&offset=0&category_id=1"});
  EXPECT_EQ(rig.page->badge()->text(), QStringLiteral("Academic Based \nQuestion"));
  rig.page->ask();
  ASSERT_TRUE(eventually([&] { return qobject_cast<CreateQuestion*>(rig.top()) != nullptr; }));
  EXPECT_EQ(qobject_cast<CreateQuestion*>(rig.top())->kindValue(), QStringLiteral("academic_based"));
}

// Takes one page through its phases in turn: content from the opening read, empty after a search
// that matches nothing, and failed after a refused one.
TEST(QuestionPage, ShowsOneCardPerQuestionTheEmptyViewOrTheMessage) {
  ListPage rig;
  EXPECT_EQ(rig.page->list()->phase(), StatusListView::Phase::content);
  rig.page->setSearchOpen(true);
  QTest::keyClicks(rig.field(), QStringLiteral("no such question"));
  rig.settle(2);
  EXPECT_EQ(rig.page->list()->phase(), StatusListView::Phase::empty);
  // Replaces the list reply from here on; the Home key then repeats the search so that the page
  // meets the refusal.
  rig.service.on("GET", DemoQuestionRoutes::kListPath, FakeReply::json(403, R"({"message":"Not for guests"})"));
  QTest::keyClick(rig.field(), Qt::Key_Home);
  // The timer is fired directly because settle() waits for a loaded state, which a refused search
  // does not reach.
  rig.timer->fire();
  ASSERT_TRUE(eventually([&] { return rig.page->list()->phase() == StatusListView::Phase::failed; }));
  EXPECT_EQ(rig.page->list()->failureMessage(), QStringLiteral("Not for guests"));
  // A post's states leave the list as it is.
  rig.questions->add(CreateSchoolQuestion{1, std::nullopt, QStringLiteral("x"), true, true});
  // The holder serves both reading and posting, so the list must tell a post's states from its own
  // or it would lose the message it shows.
  EXPECT_EQ(rig.page->list()->phase(), StatusListView::Phase::failed);
}

// Checks the stacking order by asking which widget lies at a point: with the search open, the
// dimming layer is above the list and the ask button is above the layer.
TEST(QuestionPage, TheDimmingLayerCoversTheListUnderTheFloatingAsk) {
  ListPage rig;
  OverlayWidget* overlay = rig.page->overlay();
  RoundedButton* ask = rig.page->askButton();
  QWidget* area = overlay->parentWidget();
  ASSERT_EQ(ask->parentWidget(), area);
  EXPECT_TRUE(overlay->isHidden());
  // childAt() gives the deepest widget at the point, such as a label inside a button, so the loop
  // climbs to the direct child of the area. Where nothing lies there, the result is null.
  const auto hit = [area](QPoint at) {
    QWidget* widget = area->childAt(at);
    while (widget && widget->parentWidget() != area) widget = widget->parentWidget();
    return widget;
  };
  rig.page->setSearchOpen(true);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(overlay->geometry(), area->rect());
  // One pixel of difference is allowed, since the centre of an even width has to be rounded.
  EXPECT_LE(std::abs(ask->geometry().center().x() - area->rect().center().x()), 1);
  // The bottom of a QRect is its last row inside, hence the extra 1: in an area 600 high the
  // button's last row is 583, which leaves rows 584 to 599, a gap of 16.
  EXPECT_EQ(ask->geometry().bottom(), area->height() - 16 - 1);
  EXPECT_EQ(hit(QPoint(10, 10)), overlay);
  EXPECT_EQ(hit(ask->geometry().center()), ask);
  rig.page->setSearchOpen(false);
  // The layer is waited for, not checked at once; while it is still up, the point below would hit
  // it and not the list.
  ASSERT_TRUE(eventually([&] { return overlay->isHidden(); }));
  EXPECT_EQ(hit(QPoint(10, 10)), rig.page->list());
}

// Wherever the list is scrolled, the floating pill lies over none of it: the list ends above the
// pill's band, so no question's title or answer count is ever under it.
TEST(QuestionPage, TheFloatingAskLiesOverNoneOfTheList) {
  ListPage rig;
  RoundedButton* ask = rig.page->askButton();
  QWidget* area = ask->parentWidget();
  QWidget* list = rig.page->list();
  // Waits for real cards, so the geometry is compared with content in the list and not while it is
  // still bare.
  ASSERT_TRUE(eventually([&] { return !list->findChildren<UserAnsCard*>().isEmpty(); }));
  // The list's rectangle is put into the coordinates of the button's parent, because two
  // rectangles can be compared only in the same space.
  const QRect shownList(list->mapTo(area, QPoint(0, 0)), list->size());
  EXPECT_FALSE(shownList.intersects(ask->geometry())) << shownList.bottom() << " " << ask->geometry().top();
  EXPECT_EQ(ask->geometry().bottom(), area->height() - 16 - 1);
}

// Without an item title the card has no tag widget at all, so tag() is null and callers must check
// it. The count label is put together from the number, 4 becoming "4 Answers".
TEST(UserAnsCard, ShowsTheTagOnlyWithAnItemTitle) {
  SchoolQuestion question{5,         QStringLiteral("Cut-off?"), QStringLiteral("3 Nov 2026"), 4, QString(),
                          QString(), QStringLiteral("Bola")};
  UserAnsCard plain(question);
  EXPECT_EQ(plain.tag(), nullptr);
  question.itemTitle = QStringLiteral("University of Lagos");
  UserAnsCard tagged(question);
  ASSERT_NE(tagged.tag(), nullptr);
  EXPECT_EQ(tagged.tag()->text(), QStringLiteral("University of Lagos"));
  EXPECT_EQ(tagged.findChild<QLabel*>(QStringLiteral("UserAnsCardCount"))->text(), QStringLiteral("4 Answers"));
  EXPECT_EQ(tagged.findChild<QLabel*>(QStringLiteral("UserAnsCardDate"))->text(), QStringLiteral("3 Nov 2026"));
}

// The create page over the shared parts, opened with the id text that presets its kind. It starts
// as a guest; tests that need a stored question call signIn() first.
struct CreatePage : QuestionRig {
  CreateQuestion* page = nullptr;

  explicit CreatePage(const QString& id) {
    page = new CreateQuestion(id, scope, questions, filterdata, authBloc);
    // The page is not opened through the router here, so it is handed one; a stored post is later
    // seen as a change of this router's match.
    page->setRouter(router);
    page->resize(480, 700);
    page->show();
  }
  ~CreatePage() { delete page; }

  void waitForLists() {
    // The target dropdown may not exist yet, or exist and be hidden, until the lists arrive, so
    // both are checked before a test touches it.
    ASSERT_TRUE(eventually([&] { return page->target() && page->target()->isVisible(); }));
  }
  std::vector<RecordedRequest> posts() const { return requests("POST", DemoQuestionRoutes::kStorePath); }
};

// Only "2" of these ids gives the academic kind; "0", "1" and the non-number "x" give the school
// one. The labels end in a space, which is part of the compared text.
TEST(CreateQuestion, TheIdPresetsTheKindAndTheTargetLabel) {
  for (const auto& [id, kind, label] :
       {std::tuple{"2", "academic_based", "Target Subject "}, std::tuple{"0", "school_based", "Target Institutions "},
        std::tuple{"1", "school_based", "Target Institutions "},
        std::tuple{"x", "school_based", "Target Institutions "}}) {
    CreatePage rig(QString::fromLatin1(id));
    EXPECT_EQ(rig.page->kindValue(), QString::fromLatin1(kind)) << id;
    EXPECT_EQ(rig.page->targetLabel()->text(), QString::fromLatin1(label)) << id;
  }
}

// Institutions read as acronym, dash and title, while subjects have no acronym and read as the
// title alone: key 1 gives "UNILAG-University of Lagos" and key 4 gives "Physics".
TEST(CreateQuestion, TheTargetWaitsForTheListsAndReadsAcronymDashTitle) {
  CreatePage rig(QStringLiteral("1"));
  EXPECT_TRUE(rig.page->target() == nullptr || !rig.page->target()->isVisible());
  rig.waitForLists();
  rig.page->target()->setCurrentKey(QStringLiteral("1"));
  EXPECT_EQ(rig.page->target()->displayText(), QStringLiteral("UNILAG-University of Lagos"));
  rig.page->setKind(QStringLiteral("academic_based"));
  rig.page->target()->setCurrentKey(QStringLiteral("4"));
  EXPECT_EQ(rig.page->target()->displayText(), QStringLiteral("Physics"));
}

TEST(CreateQuestion, AKindSwitchClearsTheTargetAndThePostSendsNone) {
  CreatePage rig(QStringLiteral("1"));
  rig.waitForLists();
  // Raises the signal of the dropdown's list as a choice would; the key "7" becomes the numeric
  // item id 7.
  emit rig.page->target()->list()->chosen(
      ChoiceItem{QStringLiteral("7"), QStringLiteral("UNIBEN-University of Benin")});
  ASSERT_EQ(rig.page->catItemId(), std::optional<qint64>(7));
  rig.page->kindBox()->setCurrentIndex(1);
  // QComboBox sends activated() only when a user chooses, not on setCurrentIndex(), so the signal
  // is raised by hand after the index is set.
  emit rig.page->kindBox()->activated(1);
  EXPECT_EQ(rig.page->catItemId(), std::nullopt);
  EXPECT_TRUE(rig.page->target()->currentKey().isEmpty());
  rig.page->questionField()->setText(QStringLiteral("Zzyzx qwv?"));
  rig.page->submit();
  ASSERT_TRUE(eventually([&] { return rig.posts().size() == 1; }));
  // The body is read from what the service recorded, so it can be checked even though a guest is
  // posting. It carries category 2 for the new kind and no cat_item_id, so the old institution 7
  // cannot be sent as a subject.
  EXPECT_EQ(rig.posts()[0].body, "category_id=2&question=Zzyzx%20qwv%3F&find_match=1&send_notification=1");
}

// Only a truly empty text is stopped in the form. Three blanks pass and go out as %20%20%20, with
// nothing trimmed.
TEST(CreateQuestion, AnEmptyQuestionIsRefusedAndBlanksArePostedAsTyped) {
  CreatePage rig(QStringLiteral("1"));
  rig.page->submit();
  EXPECT_EQ(rig.page->questionField()->errorText(), QStringLiteral("Description is missing!"));
  rig.page->setSendNotification(false);
  rig.page->questionField()->setText(QStringLiteral("   "));
  rig.page->submit();
  // One post after two submits, with the blanks as its text, shows that the refused submit sent
  // nothing.
  ASSERT_TRUE(eventually([&] { return rig.posts().size() == 1; }));
  EXPECT_EQ(rig.posts()[0].body, "category_id=1&question=%20%20%20&find_match=1&send_notification=0");
}

TEST(CreateQuestion, TheQuestionIsCappedAndTheFieldCountsNearTheCap) {
  CreatePage rig(QStringLiteral("1"));
  rig.page->questionField()->setText(QString(kMaxQuestionLength + 1000, QLatin1Char('q')));
  EXPECT_EQ(rig.page->questionField()->text().size(), kMaxQuestionLength);
  ASSERT_NE(rig.page->questionField()->lengthCounter(), nullptr);
  EXPECT_FALSE(rig.page->questionField()->lengthCounter()->isHidden());
  rig.page->submit();
  ASSERT_TRUE(eventually([&] { return rig.posts().size() == 1; }));
  // A "q" needs no encoding, so it takes one byte. The other fields and their names add 56 bytes
  // here, well within the margin of 200.
  EXPECT_LT(rig.posts()[0].body.size(), std::size_t(kMaxQuestionLength + 200));
}

// The page follows the shared AuthBloc, so the notification row appears on an open page once the
// sign-in is through.
TEST(CreateQuestion, AMemberIsToldWhereTheAnswerGoesAndTheRowTogglesTheBox) {
  CreatePage guest(QStringLiteral("1"));
  EXPECT_FALSE(guest.page->notifyText()->isVisible());
  guest.signIn();
  ASSERT_TRUE(eventually([&] { return guest.page->notifyText()->isVisible(); }));
  EXPECT_EQ(guest.page->notifyText()->text(),
            QStringLiteral("Send email notification to <b>ada@example.com</b> when there is an answer."));
  EXPECT_TRUE(guest.page->sendNotification());
  // A click on the text must change both the form's value and the box; checking the two together
  // catches one moving without the other.
  QTest::mouseClick(guest.page->notifyText(), Qt::LeftButton);
  EXPECT_FALSE(guest.page->sendNotification());
  EXPECT_FALSE(guest.page->notifyBox()->value());
}

// Follows a question through both of its posts: the first asks for similar ones and opens the
// sheet, the second, from the sheet, skips that search and is stored. The sign-in is needed
// because a guest's post is refused.
TEST(CreateQuestion, SimilarQuestionsOpenTheSheetAndAskAgainPostsWithoutTheSearch) {
  CreatePage rig(QStringLiteral("1"));
  rig.signIn();
  rig.page->questionField()->setText(QStringLiteral("What is the cut-off mark for Law?"));
  rig.page->submit();
  EXPECT_TRUE(rig.page->submitButton()->isLoading());
  rig.page->submit();  // ignored while the post is on its way
  ASSERT_TRUE(eventually([&] { return qobject_cast<QuestionsModal*>(rig.top()) != nullptr; }));
  EXPECT_FALSE(rig.page->submitButton()->isLoading());
  auto* sheet = qobject_cast<QuestionsModal*>(rig.top());
  EXPECT_GT(sheet->cardCount(), 0);
  EXPECT_EQ(sheet->questionLine()->text(), QStringLiteral("Questions: <b>What is the cut-off mark for Law?</b>"));
  // The question is short enough to show whole, so no control for reading the rest is made and the
  // pointer is null.
  EXPECT_EQ(sheet->readMore(), nullptr);
  // Two submits led to one post: the second was dropped while the button was loading.
  ASSERT_EQ(rig.posts().size(), 1u);
  sheet->askAgainButton()->click();
  ASSERT_TRUE(eventually([&] { return rig.posts().size() == 2; }));
  // Asking again keeps the category, text and notification choice, and changes find_match from 1
  // to 0.
  EXPECT_EQ(rig.posts()[1].body,
            "category_id=1&question=What%20is%20the%20cut-off%20mark%20for%20Law%3F&find_match=0&send_notification=1");
  // Stored: the member's own questions take the page's place.
  ASSERT_TRUE(eventually([&] {
    return rig.router->currentMatch() && rig.router->currentMatch()->name == QStringLiteral("user-questions");
  }));
}

// A question as long as the composer takes shows its start over the similar questions, with a way
// to read the rest.
TEST(CreateQuestion, ALongQuestionShowsCutOverTheSimilarQuestionsAndReadsOn) {
  CreatePage rig(QStringLiteral("1"));
  rig.signIn();
  QString question = QStringLiteral("What is the cut-off mark for Law? ");
  // The opening words are those of the short question above, so similar ones are found. The loop
  // overshoots the limit, and the next line cuts back to it and trims a blank the cut may leave at
  // the end.
  for (int i = 0; question.size() < kMaxQuestionLength; ++i) question += QStringLiteral("word%1 ").arg(i % 100);
  question = question.left(kMaxQuestionLength).trimmed();
  rig.page->questionField()->setText(question);
  rig.page->submit();
  ASSERT_TRUE(eventually([&] { return qobject_cast<QuestionsModal*>(rig.top()) != nullptr; }));
  auto* sheet = qobject_cast<QuestionsModal*>(rig.top());
  const QString line = sheet->questionLine()->text();
  // The margin of 40 covers what stands around the cut text: "Questions: " and the bold tags, with
  // the ellipsis, take 19 characters.
  EXPECT_LT(line.size(), kLongTextCut + 40);
  EXPECT_TRUE(line.endsWith(QStringLiteral("…</b>"))) << line.right(40).toStdString();
  ReadMore* more = sheet->readMore();
  ASSERT_NE(more, nullptr);
  ASSERT_TRUE(eventually([&] { return more->button()->isVisible(); }));
  QTest::mouseClick(more->button(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return more->isOpen() && more->fullView()->isVisible(); }));
  // The question has no line breaks of its own, so breaks in the view are turned back into blanks
  // before the two are compared.
  EXPECT_EQ(more->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')), question);
  // The similar questions stay in the sheet under it.
  EXPECT_GT(sheet->cardCount(), 0);
  // The opened text has a height limit, so even the longest question does not grow the sheet
  // without bound.
  EXPECT_LE(more->fullView()->height(), QuestionsModal::kQuestionOpenHeight);
}

// After a refusal the typed text is still there and the button no longer loads, so the member can
// submit again without retyping.
TEST(CreateQuestion, AFailedPostKeepsTheFormAndSaysWhy) {
  CreatePage rig(QStringLiteral("2"));
  // A guest's post is refused by the service.
  rig.page->questionField()->setText(QStringLiteral("Why?"));
  rig.page->submit();
  // There is no current snack bar until one is shown, so the pointer is checked before its
  // message.
  ASSERT_TRUE(eventually([&] { return SnackBar::current() && SnackBar::current()->message() == "Unauthorized"; }));
  EXPECT_EQ(rig.page->questionField()->text(), QStringLiteral("Why?"));
  EXPECT_FALSE(rig.page->submitButton()->isLoading());
}

// The asker's name, the question and its tag are members' text and the date the service's: each
// is shown as written, never laid out as markup; an answer holds at most kMaxCommentLength
// characters.
TEST(QuestionsShowMembersText, AsWrittenOnTheCardAndAnswersAreCapped) {
  const planted::PlantedTexts texts;
  for (const QString& text : texts.all()) {
    // Names the text in a failure report, since the same checks run for a whole list of them.
    SCOPED_TRACE(text.toStdString());
    SchoolQuestion question{5, text, text, 4, QString(), QString(), text};
    // The tag label exists only with an item title, so the lookup of UserAnsCardTag below would
    // fail without this.
    question.itemTitle = text;
    UserAnsCard card(question);
    card.resize(900, 300);
    card.show();
    settleLayouts();
    for (const char* name : {"UserAnsCardName", "UserAnsCardDate", "UserAnsCardTitle", "UserAnsCardTag"}) {
      auto* label = card.findChild<QLabel*>(QString::fromLatin1(name));
      ASSERT_NE(label, nullptr) << name;
      EXPECT_EQ(planted::shownText(label), text) << name;
    }
  }
  CommentBox answer(nullptr, QStringLiteral("Write your answer"));
  answer.setText(QString(1024 * 1024, QLatin1Char('a')));
  // The text set is 1,048,576 characters long and 5000 are kept. The next check pins the number
  // itself, so a changed constant does not pass unnoticed.
  EXPECT_EQ(answer.text().size(), comments::kMaxCommentLength);
  EXPECT_EQ(comments::kMaxCommentLength, 5000);
}

}  // namespace question_views_test
