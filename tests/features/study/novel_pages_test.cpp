// The novel pages over real parts: the novels' holder on a temporary database and the fake
// service, the past-question holder on the same database, the pages on a router of their own
// under a provider scope at 1280 x 720; a student's taps and typing drive them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "core/theme/app_theme.h"
#include "features/study/presentation/pages/notes/topic_tiles.h"
#include "features/study/presentation/pages/novels/desktop_novel_main_page.h"
#include "features/study/presentation/pages/novels/novel_chapter_summary_page_desktop.h"
#include "features/study/presentation/pages/novels/novel_page_desktop.h"
#include "features/study/presentation/pages/novels/novel_summary_page.h"
#include "features/study/presentation/pages/novels/register_novel_pages.h"
#include "features/study/presentation/widgets/action_list.h"
#include "features/study/presentation/widgets/novel_card_desktop.h"
#include "novel_fixture.h"
#include "past_question_fixture.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/planted_text.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace novel_pages_test {

// Answers as a guest until a test sets member.
class FixedSignIn : public SignInState {
 public:
  bool member = false;
  bool isSignedIn() const override { return member; }
};

struct NovelPagesFixture : PastQuestionFixture {
  std::shared_ptr<LocalNovelDatasourceImpl> novelLocal = std::make_shared<LocalNovelDatasourceImpl>(database);
  std::shared_ptr<NovelsBloc> bloc = std::make_shared<NovelsBloc>(std::make_shared<GetNovels>(
      std::make_shared<NovelRepositoryImpl>(std::make_shared<RemoteNovelDatasourceImpl>(), novelLocal, connection)));
  std::shared_ptr<FixedSignIn> signIn = std::make_shared<FixedSignIn>();
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<AppRouter> router;
  // Counts requests for the sign-in sheet; the opener is replaced, so no real sheet comes up.
  int sheets = 0;
  // Counts changes of the past-question holder; 0 means that a tap never reached it.
  int pastQuestionStates = 0;
  // What the reader route was last opened with, caught by the replaced page builder.
  QVariantMap readerExtra;

  NovelPagesFixture() {
    // The opener is set outside the fixture but captures it, so the destructor has to clear it
    // before the fixture is gone.
    setSignInSheetOpener([this](QWidget*) { ++sheets; });
    QObject::connect(cubit.get(), &StateNotifier::changed, cubit.get(), [this] { ++pastQuestionStates; });
    // The sign-in answer is cast to its base so that it is provided under the SignInState type,
    // not under the test's own class.
    scope = std::make_unique<ProviderScope>(std::vector<Provider>{
        Provider::of<NovelsBloc>([b = bloc] { return b; }),
        Provider::of<PastQuestionsCubit>([c = cubit] { return c; }),
        Provider::of<SignInState>([s = signIn] { return std::static_pointer_cast<SignInState>(s); }),
    });
    scope->resize(1280, 720);
    router = std::make_unique<AppRouter>();
    registerNovelPages(*router);
    // The reader has tests of its own; here it only shows what it was opened with.
    router->setPageBuilder(pages::kPastQuestionPageDesktop, [this](const RouteMatch& match) -> QWidget* {
      readerExtra = match.extra.toMap();
      return new QLabel(QStringLiteral("reader"), match.host);
    });
    scope->setChild(new RouterView(*router, scope.get()));
    scope->show();
  }
  // The widgets go first, while the router and the holders they use are still alive.
  // SnackBar::current() is reached without the fixture, so a bar left up could be taken by the
  // next test for its own.
  ~NovelPagesFixture() {
    scope.reset();
    setSignInSheetOpener({});
    if (SnackBar* bar = SnackBar::current()) bar->dismiss();
  }

  void serveNovels(std::vector<Json> novels, std::vector<Json> chapters) {
    service.on("GET", kNovelsPath, FakeReply::json(200, listReply(std::move(novels))));
    service.on("GET", kChaptersPath, FakeReply::json(200, listReply(std::move(chapters))));
  }
  static bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }
  // A fatal assertion leaves only this function: on a null widget the test is marked failed and no
  // click is sent, but the caller carries on.
  static void tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  // Null as soon as another page is current, which tests use to tell whether a tap has left the
  // list.
  NovelPageDesktop* list() const { return qobject_cast<NovelPageDesktop*>(router->currentPage()); }
  // Opens the list and waits for its cards.
  NovelPageDesktop* openList() {
    router->go(QStringLiteral("/novels"));
    NovelPageDesktop* page = list();
    // Ends on "error" as well as on cards, so a failed load also returns its page.
    if (page) eventually([page] { return page->showing() != QStringLiteral("loading"); });
    return page;
  }
  QStringList titles() const {
    // Empty both when no card matches and when the list is not the current page.
    QStringList shown;
    if (NovelPageDesktop* page = list())
      for (const NovelCardDesktop* card : page->cards()) shown << card->title();
    return shown;
  }
  // Returns the first card with exactly this title, or null if there is none or the list is not
  // current.
  NovelCardDesktop* card(const QString& title) const {
    if (NovelPageDesktop* page = list())
      for (NovelCardDesktop* card : page->cards())
        if (card->title() == title) return card;
    return nullptr;
  }
  void type(const QString& text) {
    // Works by key presses as a student would: select all, Backspace, then one key per character.
    // With an empty text only the clearing is left.
    QLineEdit* line = list()->searchField()->lineEdit();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
  }
};

// The router's current page may be a pane nested inside the frame, so the search climbs through
// the parents; off the summary routes it ends in null.
QWidget* frameOf(AppRouter& router) {
  for (QWidget* w = router.currentPage(); w; w = w->parentWidget())
    if (auto* frame = qobject_cast<DesktopNovelMainPage*>(w)) return frame;
  return nullptr;
}

DesktopNovelMainPage* novelFrame(AppRouter& router) { return qobject_cast<DesktopNovelMainPage*>(frameOf(router)); }

// Subject ids are 2, 7, 0 and 7, and only the first novel has exam types, one of them in lower
// case. Two titles share "Harmattan" in different case for the search test.
std::vector<Json> fourNovels() {
  Json eng = novelJson(1, "Harmattan Road");
  eng["subject_id"] = 2;
  eng["exam_types"] = "[\"jamb\",\"WAEC\"]";
  Json zero = novelJson(3, "Dry HARMATTAN");
  zero["subject_id"] = 0;
  return {eng, novelJson(2, "The River"), zero, novelJson(4, "Market Day")};
}

TEST(NovelListPage, SearchesTitlesInAnyCaseAndClearingShowsAll) {
  NovelPagesFixture f;
  f.serveNovels(fourNovels(), {});
  ASSERT_TRUE(f.openList());
  EXPECT_EQ(f.list()->searchField()->hint(), "Search Novel ");
  EXPECT_EQ(f.titles(), (QStringList{"Harmattan Road", "The River", "Dry HARMATTAN", "Market Day"}));
  // Neither the typed text nor the two titles agree in case, so both sides have to be folded for
  // this to match.
  f.type(QStringLiteral("hArMaT"));
  EXPECT_EQ(f.titles(), (QStringList{"Harmattan Road", "Dry HARMATTAN"}));
  // No title holds a "z"; type() replaces the earlier text, so this is the whole query.
  f.type(QStringLiteral("Z"));
  EXPECT_TRUE(f.titles().isEmpty());
  f.type(QString());
  EXPECT_EQ(f.titles().size(), 4);

  // A reload while the field holds text lists every novel again; the text stays.
  f.type(QStringLiteral("river"));
  EXPECT_EQ(f.titles(), QStringList{"The River"});
  // Refreshing runs a new load, which resets the filtered list to all four but leaves the field
  // alone.
  f.list()->pullToRefresh()->refresh();
  ASSERT_TRUE(f.eventually([&] { return f.titles().size() == 4; }));
  EXPECT_EQ(f.list()->searchField()->text(), "river");
  std::size_t loads = 0;
  // A load also asks for the chapters, so only the novels path is counted: one for opening and one
  // for the refresh.
  for (const RecordedRequest& request : f.service.requests()) loads += request.path == kNovelsPath;
  EXPECT_EQ(loads, 2u);
}

TEST(NovelListPage, CardsLabelTheSubjectAndExamsOnlineAndOffline) {
  NovelPagesFixture f;
  f.serveNovels(fourNovels(), {});
  ASSERT_TRUE(f.openList());
  EXPECT_EQ(f.list()->columns(), NovelPageDesktop::kColumns);
  // Subject 2 is labelled ENG, while 7 and 0 both come out as LIT; "jamb" is shown in capitals.
  const QList<QStringList> online{{"ENG", "JAMB", "WAEC"}, {"LIT"}, {"LIT"}, {"LIT"}};
  for (int i = 0; i < online.size(); ++i) EXPECT_EQ(f.list()->cards()[i]->labels(), online[i]) << i;

  // A kept novel without a subject (written before subjects were kept) has no subject label, and
  // offline no card has exam labels.
  f.sql(
      QStringLiteral("INSERT INTO novels (id, title, description, is_current, image, updated_at) "
                     "VALUES (9, 'Old Copy', '', 1, '', 0)"));
  // Switched before the refresh, so the reload reads the kept copy.
  f.connection->online = false;
  f.list()->pullToRefresh()->refresh();
  // Five titles are the four novels stored by the online load plus the inserted row.
  ASSERT_TRUE(f.eventually([&] { return f.titles().size() == 5; }));
  // Novel 3 keeps its LIT label because its subject 0 was stored as a value; the inserted row has
  // no subject at all and so gets no label.
  const QList<QStringList> offline{{"ENG"}, {"LIT"}, {"LIT"}, {"LIT"}, {}};
  for (int i = 0; i < offline.size(); ++i) EXPECT_EQ(f.list()->cards()[i]->labels(), offline[i]) << i;

  // At tablet widths two cards share a row; at no width is a card cut off, and a card too narrow
  // for its buttons side by side stacks them.
  f.scope->resize(1000, 720);
  ASSERT_TRUE(f.eventually([&] { return f.list()->columns() == NovelPageDesktop::kTabletColumns; }));
  // The order matters: 800 comes last, so the stacking check after the loop sees the narrowest
  // window.
  for (const int width : {1000, 1100, 800}) {
    f.scope->resize(width, 720);
    // Geometry is read only once the new layout has come to rest.
    ASSERT_TRUE(settled(f.scope.get())) << width;
    for (NovelCardDesktop* card : f.list()->cards()) {
      // QRect's right() is x + width - 1, so a card that ends flush with a parent 900 wide gives
      // 899 and passes.
      EXPECT_LE(card->geometry().right(), card->parentWidget()->width()) << width;
      EXPECT_LE(card->pastQuestionsButton()->geometry().right(), card->width()) << width;
    }
  }
  EXPECT_TRUE(f.list()->cards().front()->buttonsStacked());
}

TEST(NovelListPage, LoadFailuresShowTheirMessage) {
  NovelPagesFixture f;
  f.connection->online = false;
  // Nothing was ever stored in this fresh database, so the offline load has no copy to fall back
  // on.
  ASSERT_TRUE(f.openList());
  EXPECT_EQ(f.list()->showing(), "error");
  EXPECT_EQ(f.list()->errorText(), "No internet connection");
}

TEST(NovelListPage, AGuestsPastQuestionsOpensTheSignInSheetAndAsksNothing) {
  NovelPagesFixture f;
  f.serveNovels(fourNovels(), {});
  // A question exists for this novel, so the guest is held back by not being signed in and not by
  // an empty bank.
  f.insert(SeedQuestion{.id = 1, .subject = 7, .novelId = 1});
  ASSERT_TRUE(f.openList());
  NovelCardDesktop* card = f.card(QStringLiteral("Harmattan Road"));
  ASSERT_TRUE(card);
  EXPECT_DOUBLE_EQ(card->pastQuestionsOpacity(), NovelCardDesktop::kGuestOpacity);
  f.tap(card->pastQuestionsButton());
  EXPECT_EQ(f.sheets, 1);
  ASSERT_TRUE(settled(f.scope.get()));
  // This read queues behind any statement the tap might have sent, so a late query would have had
  // its chance to show in the count.
  awaitTask(f.database->customSelect(QStringLiteral("SELECT 1")));
  EXPECT_EQ(f.pastQuestionStates, 0);
  EXPECT_EQ(f.router->currentPage(), f.list());
}

TEST(NovelListPage, AMembersPastQuestionsOpensTheReaderOrHintsAtAnUpdate) {
  NovelPagesFixture f;
  f.signIn->member = true;
  f.serveNovels(fourNovels(), {});
  // Only novel 1 gets a question, which makes "The River" the case without any.
  f.insert(SeedQuestion{.id = 1, .subject = 7, .novelId = 1});
  ASSERT_TRUE(f.openList());
  EXPECT_DOUBLE_EQ(f.card(QStringLiteral("The River"))->pastQuestionsOpacity(), 1.0);

  // Without questions in the bank: the hint for ten seconds, and the list stays.
  f.tap(f.card(QStringLiteral("The River"))->pastQuestionsButton());
  ASSERT_TRUE(f.eventually([] { return SnackBar::current() != nullptr; }));
  EXPECT_EQ(SnackBar::current()->message(),
            "No questions available for (The River). Please go to App Settings and update your questions.");
  EXPECT_TRUE(f.list());
  EXPECT_EQ(f.sheets, 0);

  f.tap(f.card(QStringLiteral("Harmattan Road"))->pastQuestionsButton());
  // The page changes only after the question query has answered, so the test waits until the list
  // is no longer current.
  ASSERT_TRUE(f.eventually([&] { return !f.list(); }));
  EXPECT_EQ(f.router->currentLocation(), "/study/past-questions");
  EXPECT_EQ(f.readerExtra, (QVariantMap{{QStringLiteral("novel_title"), QStringLiteral("Harmattan Road")},
                                        {QStringLiteral("id"), 1}}));
  // The test picks no exam type, question type or page, so these values come from the tap itself.
  const auto* asked = f.pastState();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->type, "jamb");
  EXPECT_EQ(asked->questionType, "obj");
  EXPECT_EQ(asked->page, 1);
}

TEST(NovelListPage, AFailedQuestionQuerySaysSoAndStays) {
  NovelPagesFixture f;
  f.signIn->member = true;
  f.serveNovels(fourNovels(), {});
  ASSERT_TRUE(f.openList());
  // Dropped after the list has loaded and without touching the novels, so only the question query
  // can fail.
  f.sql(QStringLiteral("DROP TABLE questions"));
  f.tap(f.card(QStringLiteral("The River"))->pastQuestionsButton());
  ASSERT_TRUE(f.eventually([] { return SnackBar::current() != nullptr; }));
  EXPECT_EQ(SnackBar::current()->message(), "App encountered error");
  EXPECT_TRUE(f.list());
}

TEST(NovelSummaryPanes, ListTheChosenNovelsChaptersAndHeadTheChapterPane) {
  NovelPagesFixture f;
  // Chapter 11 belongs to novel 2 and must stay out of the list. The titles "." and "Chapter" say
  // nothing, so those rows are expected to be named by number.
  f.serveNovels({novelJson(1, "Harmattan Road"), novelJson(2, "The River")},
                {chapterJson(10, 1, 4, "."), chapterJson(11, 2, 0, "Not this one"), chapterJson(12, 1, 0, "Prologue"),
                 chapterJson(13, 1, 1, "Chapter"), chapterJson(14, 1, 3, "The Bridge")});
  ASSERT_TRUE(f.openList());
  f.tap(f.card(QStringLiteral("Harmattan Road"))->summaryButton());
  ASSERT_EQ(f.router->currentLocation(), "/study/novels/summary");
  DesktopNovelMainPage* frame = novelFrame(*f.router);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->summary()->width(), DesktopNovelMainPage::kSummaryWidth);
  NovelSummaryPage* summary = frame->summary();
  // Chapter 0 moves to the front and the others keep the order of the reply: numbers 4, 1, 3, not
  // sorted.
  EXPECT_EQ(summary->chapterLabels(), (QStringList{"Prologue", "Chapter 4", "Chapter 1", "The Bridge"}));
  ASSERT_TRUE(summary->findChild<QLabel*>(QStringLiteral("novelSummaryTitle")));
  EXPECT_EQ(summary->findChild<QLabel*>(QStringLiteral("novelSummaryTitle"))->text(), "Harmattan Road");

  // index is a place in the shown chapter rows, not a chapter number.
  struct Row {
    int index;
    const char* heading;
  };
  // The pane heads a chapter by its number even if the list shows a title: row 3 reads "The
  // Bridge" but is headed "Chapter 3". Chapter 0 keeps its title.
  for (const Row row : {Row{3, "Chapter 3"}, Row{0, "Prologue"}, Row{1, "Chapter 4"}}) {
    SCOPED_TRACE(row.heading);
    // The frame is looked up again for each tap, so no pointer is carried over a push or pop.
    f.tap(novelFrame(*f.router)->summary()->chapterRows()[row.index]);
    ASSERT_EQ(f.router->currentLocation(), "/study/novels/chapter/summary");
    auto* pane = qobject_cast<NovelChapterSummaryPageDesktop*>(novelFrame(*f.router)->right());
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->heading(), row.heading);
    EXPECT_EQ(pane->bracketed(), "(Harmattan Road)");
    ASSERT_TRUE(pane->findChild<QLabel*>(QStringLiteral("chapterNotice")));
    EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("chapterNotice"))->text(),
              NovelChapterSummaryPageDesktop::kNotice);
    // Returns to the summary route, where the next row's tap starts.
    f.router->pop();
  }

  // A reload clears the choice: an open chapter pane shows nothing rather than a stale chapter.
  f.tap(novelFrame(*f.router)->summary()->chapterRows()[0]);
  auto* pane = qobject_cast<NovelChapterSummaryPageDesktop*>(novelFrame(*f.router)->right());
  ASSERT_TRUE(pane);
  f.bloc->add(FetchNovels{});
  ASSERT_TRUE(f.eventually([&] { return std::holds_alternative<NovelsLoaded>(f.bloc->state()); }));
  // The pane pointer was taken before the reload on purpose: the pane that is already open has to
  // empty itself.
  EXPECT_EQ(pane->content(), nullptr);
  // The chapter list hangs on the chosen novel too, so it empties along with the pane.
  EXPECT_TRUE(novelFrame(*f.router)->summary()->chapterRows().isEmpty());
}

// The texts on show in `pane`, top to bottom.
QStringList shownTexts(QWidget* pane) {
  QStringList texts;
  // findChildren walks the widget tree, so the texts follow the order of the children; hidden and
  // blank labels are left out.
  for (QLabel* label : pane->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
  return texts;
}

// The label on show in `pane` that says `text`, or null.
QLabel* shownLabel(QWidget* pane, const QString& text) {
  // Hidden labels are passed over, so words that were replaced but still exist as a widget do not
  // count as shown.
  for (QLabel* label : pane->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == text) return label;
  return nullptr;
}

// On the summary's own route the right pane is not left empty: until a chapter is picked it says,
// in its middle, to pick one from the list on the left (or, for a novel without chapters, that it
// has none); the chapter's summary takes its place and going back brings the words back. At
// 1280 x 720 and 1366 x 768, light and dark, saved to <build>/screenshots and looked at.
TEST(NovelSummaryPanes, TheRightPaneSaysWhatToDoUntilAChapterIsPicked) {
  // Declared before the fixture and so destroyed after it, once the widgets that use the palette
  // set below are gone.
  const AppPaletteGuard restore;
  NovelPagesFixture f;
  QFile cover(QString::fromUtf8(sourceFolder()) +
              QStringLiteral("/tools/fake_service/data/storage/novels/harmattan-road.png"));
  ASSERT_TRUE(cover.open(QIODevice::ReadOnly));
  // novelJson names "cover.png" as the image, so the picture file is served under that name
  // whatever it is called on disk.
  f.service.on("GET", "/storage/novels/cover.png", FakeReply::text(200, cover.readAll().toStdString(), "image/png"));
  f.serveNovels({novelJson(1, "Harmattan Road"), novelJson(2, "The River")},
                {chapterJson(12, 1, 0, "Prologue"), chapterJson(13, 1, 1, "Chapter")});
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    // The palette holds for the whole application, while the style sheet is set on the scope and
    // reaches only the widgets under it.
    QApplication::setPalette(theme.palette);
    f.scope->setStyleSheet(theme.styleSheet);
    // Starts from the list again in both themes, since the first pass ends on the summary route.
    ASSERT_TRUE(f.openList());
    f.tap(f.card(QStringLiteral("Harmattan Road"))->summaryButton());
    ASSERT_EQ(f.router->currentLocation(), "/study/novels/summary");
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
      const QString name = QStringLiteral("novel-summary-pick-chapter-%1x%2-%3")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dark ? "dark" : "light");
      SCOPED_TRACE(name.toStdString());
      f.scope->resize(size);
      // Resizing lays the panes out anew; measuring or grabbing before that ends would see old
      // positions.
      ASSERT_TRUE(settled(f.scope.get()));
      DesktopNovelMainPage* frame = novelFrame(*f.router);
      ASSERT_TRUE(frame);
      QWidget* pane = frame->right();
      QLabel* title = shownLabel(pane, QStringLiteral("Pick a chapter"));
      ASSERT_NE(title, nullptr) << shownTexts(pane).join('|').toStdString();
      EXPECT_TRUE(
          shownTexts(pane).contains(QStringLiteral("Choose a chapter from the list on the left to read its summary.")));
      // In the middle of the pane, across and down.
      const QPoint centre = title->mapTo(pane, title->rect().center());
      // Two pixels are left for rounding: in a pane 800 wide, a centre from 398 to 402 passes.
      EXPECT_LE(std::abs(centre.x() - pane->width() / 2), 2);
      // Looser than the check across, because the title shares the middle with the sentence that
      // goes with it. In a pane 720 high the centre may lie from 181 to 539.
      EXPECT_GT(centre.y(), pane->height() / 4);
      EXPECT_LT(centre.y(), pane->height() * 3 / 4);
      // Every picture drawn before the shot.
      ASSERT_TRUE(f.eventually([&] {
        // The cover arrives by a request of its own, so a shot taken earlier could show the pane
        // without it.
        auto* picture = frame->findChild<NetworkImage*>(QStringLiteral("novelSummaryCover"));
        return picture && picture->status() == NetworkImage::Status::loaded;
      }));
      ASSERT_TRUE(f.scope->grab().toImage().save(folder + name + QStringLiteral(".png")));
      const std::vector<LookFinding> findings = lookCheck(f.scope.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
    // A picked chapter takes the pane; going back brings the words back.
    f.tap(novelFrame(*f.router)->summary()->chapterRows()[0]);
    ASSERT_EQ(f.router->currentLocation(), "/study/novels/chapter/summary");
    // The words must be out of sight while the chapter is open, even if their label still exists.
    EXPECT_EQ(shownLabel(novelFrame(*f.router)->right(), QStringLiteral("Pick a chapter")), nullptr);
    f.router->pop();
    ASSERT_EQ(f.router->currentLocation(), "/study/novels/summary");
    // Polled, since the words may need a few turns of the event loop to return after the pop.
    EXPECT_TRUE(f.eventually(
        [&] { return shownLabel(novelFrame(*f.router)->right(), QStringLiteral("Pick a chapter")) != nullptr; }));
  }
  // A novel without chapters of its own offers none to pick.
  f.router->go(QStringLiteral("/novels"));
  // The list page can be current before its cards are there, so the card itself is awaited.
  ASSERT_TRUE(f.eventually([&] { return f.card(QStringLiteral("The River")) != nullptr; }));
  f.tap(f.card(QStringLiteral("The River"))->summaryButton());
  ASSERT_EQ(f.router->currentLocation(), "/study/novels/summary");
  // Both served chapters belong to novel 1, so for "The River" the other wording is expected.
  ASSERT_TRUE(f.eventually(
      [&] { return shownLabel(novelFrame(*f.router)->right(), QStringLiteral("No chapter summaries")) != nullptr; }));
  QWidget* pane = novelFrame(*f.router)->right();
  EXPECT_EQ(shownLabel(pane, QStringLiteral("Pick a chapter")), nullptr);
  EXPECT_NE(shownLabel(pane, QStringLiteral("No chapter summaries")), nullptr)
      << shownTexts(pane).join('|').toStdString();
}

TEST(NovelSummaryPanes, ANovelWithoutChaptersOfItsOwnHasNoChapterList) {
  NovelPagesFixture f;
  // The only chapter is novel 1's; "The River" still carries it in its list, and the page has to
  // filter it out.
  f.serveNovels({novelJson(1, "Harmattan Road"), novelJson(2, "The River")}, {chapterJson(10, 1, 0, "Prologue")});
  ASSERT_TRUE(f.openList());
  f.tap(f.card(QStringLiteral("The River"))->summaryButton());
  NovelSummaryPage* summary = novelFrame(*f.router)->summary();
  EXPECT_TRUE(summary->chapterRows().isEmpty());
  // findChild also finds hidden widgets, so the heading must not have been made at all.
  EXPECT_EQ(summary->findChild<QLabel*>(QStringLiteral("novelChaptersHeading")), nullptr);
  // "Back" closes the summary.
  f.tap(summary->findChild<QPushButton*>(QStringLiteral("novelBackButton")));
  EXPECT_EQ(f.router->currentLocation(), "/novels");
}

// The service's titles (novels, chapters, faculties and courses, topics) are shown as written,
// never laid out as markup.
TEST(StudyShowsServiceText, AsWrittenOnNovelsChaptersCoursesAndTopics) {
  const planted::PlantedTexts texts;
  for (const QString& text : texts.all()) {
    SCOPED_TRACE(text.toStdString());
    // A fixture per text keeps the stored novel and chapter of one round out of the next.
    NovelPagesFixture f;
    // The text serves as both titles, on a chapter numbered 0 because such a chapter is listed
    // under its title.
    f.serveNovels({novelJson(1, text.toStdString())}, {chapterJson(12, 1, 0, text.toStdString())});
    ASSERT_TRUE(f.openList());
    // Looked up by the raw text, so the lookup already requires the title to have come through
    // load and store unchanged.
    NovelCardDesktop* card = f.card(text);
    ASSERT_NE(card, nullptr);
    auto* heading = card->findChild<ClampedLabel*>();
    ASSERT_NE(heading, nullptr);
    // The clamped heading is compared through readsAs, while the labels further down must equal
    // the text exactly.
    EXPECT_TRUE(planted::readsAs(planted::shownText(heading), text)) << planted::shownText(heading).toStdString();
    // QLabel's default format guesses whether a text is markup, so the chips are checked for plain
    // text outright; the planted text itself is not among them.
    for (const QLabel* chip : card->findChildren<QLabel*>(QStringLiteral("novelLabel")))
      EXPECT_EQ(chip->textFormat(), Qt::PlainText);
    f.tap(card->summaryButton());
    NovelSummaryPage* summary = novelFrame(*f.router)->summary();
    ASSERT_NE(summary, nullptr);
    auto* title = summary->findChild<QLabel*>(QStringLiteral("novelSummaryTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(planted::shownText(title), text);
    ASSERT_EQ(summary->chapterRows().size(), 1);
    auto* chapter = summary->chapterRows().front()->findChild<QLabel*>();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(planted::shownText(chapter), text);

    // These tiles need no router or holder, so a bare window is enough; it is their parent and
    // deletes them at the end of the round.
    QWidget window;
    window.resize(900, 400);
    auto* course = new ActionList(text, &window);
    auto* row = new TopicTileRow(text, 0, &window);
    auto* link = new TopicLinkTile(text, &window);
    window.show();
    // The three types differ, so the casts give the list one element type; what the loop relies on
    // is a QLabel named "title" in each.
    for (QWidget* tile : {static_cast<QWidget*>(course), static_cast<QWidget*>(row), static_cast<QWidget*>(link)}) {
      auto* label = tile->findChild<QLabel*>(QStringLiteral("title"));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(planted::shownText(label), text);
    }
  }
}

}  // namespace novel_pages_test
