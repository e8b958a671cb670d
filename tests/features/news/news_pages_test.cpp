// The news pages over the demo news of the fake service and the real holders: the list and the
// filtered list with their pages, chips and sheet, the cards, and a post's details page with its
// scholarship preview, links, pictures, sharing and discussion; looked at in light and dark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "core/common/widgets/cards/news_card.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/list_foot_row.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_modal.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "fake_service/comment_routes.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/news/presentation/pages/news_details_page.h"
#include "features/news/presentation/pages/news_filter_page.h"
#include "features/news/presentation/pages/news_page.h"
#include "features/news/presentation/pages/register_news_pages.h"
#include "features/news/presentation/widgets/news_filter_ids.h"
#include "features/news/presentation/widgets/news_list.h"
#include "news_fixture.h"
#include "support/app_palette_guard.h"
#include "support/customization_holder.h"
#include "support/look_check.h"
#include "support/page_rig.h"
#include "support/test_paths.h"

namespace news_pages_test {

using Json = nlohmann::ordered_json;

// A window of a student's size whose scope provides the news holders, the customisation and the
// comment holder, with the news pages on their own router.
struct NewsPagesRig : NewsFixture {
  // The fixture hands out the two holders as unique pointers; they become shared here because the
  // rig and the providers of the window's scope both keep them. The order of the members matters:
  // the base with its repository is complete before these lines run, and commentRepository has to
  // exist before commentBloc copies it into its use cases.
  std::shared_ptr<NewsBloc> bloc{newsBloc().release()};
  std::shared_ptr<FilterdataCubit> filter{filterdata().release()};
  CommentRoutes comments{service};
  std::shared_ptr<CommentRepository> commentRepository =
      std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
  std::shared_ptr<CommentBloc> commentBloc = std::make_shared<CommentBloc>(
      std::make_shared<GetComments>(commentRepository), std::make_shared<RateComment>(commentRepository),
      std::make_shared<ReportComment>(commentRepository), std::make_shared<CreateComment>(commentRepository));
  std::shared_ptr<AppCustomizationCubit> customization;
  AppRouter router;
  // Declared after the router and the holders, so the members go in reverse and the window is
  // destroyed before what its pages use.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

  // The providers capture local copies of the shared pointers rather than the rig itself, so each
  // closure keeps its holder alive on its own. The pages are registered before the frame is shown,
  // and a test may navigate as soon as the constructor returns.
  NewsPagesRig() {
    customization = makeCustomizationHolder();
    registerNewsPages(router);
    auto news = bloc;
    auto choices = filter;
    auto custom = customization;
    auto thread = commentBloc;
    showFrame(window.get(),
              frameScope(window.get(),
                         {
                             Provider::of<NewsBloc>([news] { return news; }),
                             Provider::of<FilterdataCubit>([choices] { return choices; }),
                             Provider::of<CommentBloc>([thread] { return thread; }),
                             Provider::of<AppCustomizationCubit>([custom] { return custom; }),
                         }),
              router);
  }
  // The body of a destructor runs before the members are destroyed, so the frame is closed while
  // the router, the holders and the fake service still exist.
  ~NewsPagesRig() { closeFrame(window, OpenLayers::close); }

  template <class Page>
  Page* go(const QString& location) {
    return goTo<Page>(router, location);
  }
  // Gives the content of the topmost layer only while nothing covers it. Null therefore means no
  // host, no open layer, or a layer waiting beneath a pushed page; the tests use this to tell a
  // sheet in front from one that is kept for later.
  QWidget* sheet() const {
    OverlayHost* host = OverlayHost::of(window.get());
    return host && host->top() && !host->top()->isCovered() ? host->top()->content() : nullptr;
  }
  // The page requests of the list, as their keys ("offset=22&category_id=3").
  std::vector<std::string> pageKeys() const {
    // The keys are built again from the recorded queries with the same pageKey that hold, fail and
    // release take, so they compare directly with the expected strings. The order is that of
    // arrival, which lets back() stand for the latest request.
    std::vector<std::string> keys;
    for (const RecordedRequest& request : requestsFor(NewsRoutes::kPostsPath)) {
      // A missing parameter reads as 0, and pageKey leaves a filter of 0 out of the key. A request
      // with offset 22 and no filters thus becomes "offset=22", and one that sent category_id=0
      // would give the same key as one that sent no category.
      auto number = [&](const char* name) -> std::int64_t {
        const std::optional<std::string> value = request.queryValue(name);
        return value ? std::stoll(*value) : 0;
      };
      keys.push_back(
          NewsRoutes::pageKey(static_cast<int>(number("offset")), number("school_id"), number("category_id")));
    }
    return keys;
  }
  // Both halves are needed: the holder may have finished before the view has switched to its rows,
  // and the view keeps showing rows while a further page loads. A failed or offline first page
  // never satisfies this, so tests of failures wait on the phase or the foot row instead.
  bool listSettled(StatusListView* view) const {
    return !bloc->pages().isLoading() && view->phase() == StatusListView::Phase::content;
  }
  QList<NewsCard*> cards(QWidget* page) const { return page->findChildren<NewsCard*>(); }
};

// Scrolls the list to its end until the foot row says the list has ended.
void scrollToTheEnd(NewsPagesRig& rig, StatusListView* view) {
  // Each turn jumps to the present maximum, which makes the list ask for its next page and moves
  // the maximum further down. With the 60 demo posts in pages of 22 the offsets are 0, 22 and 44,
  // the last bringing 16 posts. The limit of ten turns keeps a list that never reports its end
  // from looping for ever. A failed assertion here leaves this helper, not the calling test.
  for (int turn = 0; turn < 10 && view->footRow()->mode() != ListFootRow::Mode::end; ++turn) {
    QScrollBar* bar = view->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(eventually([&] { return rig.listSettled(view); }));
    ASSERT_TRUE(settled(rig.window.get()));
  }
}

// --- the list pages ---

TEST(NewsListPages, EdgeCasesOfPagingFilteringAndCards) {
  struct Row {
    const char* name;
    std::function<void(NewsPagesRig&)> run;
  };
  // Each row is one self-contained scenario. An ASSERT inside a lambda returns from that lambda
  // alone, so the rows after a failed one still run.
  const std::vector<Row> rows{
      {"a short first page still ends with the spinner row",
       [](NewsPagesRig& rig) {
         auto* page = rig.go<NewsFilterPage>(QStringLiteral("/news/0/3"));
         ASSERT_NE(page, nullptr);
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         // Category 3 has 12 posts, fewer than the 22 of a full page. The foot row still shows the
         // loading state, so a short first page is not taken for the end of the list.
         EXPECT_EQ(std::get<NewsLoaded>(rig.bloc->state()).posts.size(), 12);
         EXPECT_EQ(page->listView()->footRow()->mode(), ListFootRow::Mode::loading);
       }},
      {"a scroll past the end sends nothing",
       [](NewsPagesRig& rig) {
         auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         scrollToTheEnd(rig, page->listView());
         ASSERT_EQ(page->listView()->footRow()->text(), ListFootRow::kEndText);
         const std::vector<std::string> before = rig.pageKeys();
         EXPECT_EQ(before, (std::vector<std::string>{"offset=0", "offset=22", "offset=44"}));
         // The signal is raised by hand because a bar already at its maximum would not move again.
         // getNext() is then asked directly as well: it has to refuse, and the recorded requests
         // have to stay the three from before.
         emit page->listView()->nextRequested();
         EXPECT_FALSE(page->binding()->getNext());
         ASSERT_TRUE(settled(rig.window.get()));
         EXPECT_EQ(rig.pageKeys(), before);
       }},
      {"a category chosen in the filtered page's sheet reloads at once, Apply Filter again",
       [](NewsPagesRig& rig) {
         awaitTask(rig.filter->getData());
         auto* page = rig.go<NewsFilterPage>(QStringLiteral("/news/0/0"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         page->showFilterModal();
         ASSERT_NE(page->filterSheet(), nullptr);
         // The choice is made in the holder while the sheet is open, without pressing anything in
         // it. The page has to follow the holder by itself: it sends the request with the new
         // category and takes over the id as its own.
         rig.filter->setCategory(rig.filter->current().categories[1]);  // Scholarships, id 3
         ASSERT_TRUE(eventually([&] { return rig.pageKeys().back() == "offset=0&category_id=3"; }));
         EXPECT_EQ(page->category(), "3");
         // Counted after the reload caused by the choice and before Apply, so that the click has
         // to add exactly one request. The choices have not changed in between, which shows that
         // Apply reloads even when the filter is the same.
         const std::size_t before = rig.pageKeys().size();
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         auto* apply = page->filterSheet()->findChild<RoundedButton*>(QStringLiteral("applyFilter"));
         ASSERT_NE(apply, nullptr);
         apply->click();
         ASSERT_TRUE(eventually([&] { return rig.pageKeys().size() == before + 1; }));
         EXPECT_EQ(rig.pageKeys().back(), "offset=0&category_id=3");
         ASSERT_TRUE(eventually([&] { return rig.sheet() == nullptr; }));
       }},
      {"typing in the school search reloads with the current choices",
       [](NewsPagesRig& rig) {
         awaitTask(rig.filter->getData());
         // The holder is given the same category that the path below names. The reloads caused by
         // typing take their filters from the current choices, so both sides have to agree on 12
         // from the start.
         rig.filter->setCategory(rig.filter->current().categories[0]);  // Admissions, id 12
         auto* page = rig.go<NewsFilterPage>(QStringLiteral("/news/0/12"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         const std::size_t before = rig.pageKeys().size();
         // Three texts in a row have to give three requests: nothing is gathered up or delayed.
         // The typed text narrows the schools to choose from and is not part of the posts request,
         // so all three keys are the same.
         for (const char* typed : {"u", "un", "uni"}) rig.filter->filterIntitutions(QString::fromLatin1(typed));
         ASSERT_TRUE(eventually([&] { return rig.pageKeys().size() == before + 3; }));
         for (std::size_t i = before; i < before + 3; ++i) EXPECT_EQ(rig.pageKeys()[i], "offset=0&category_id=12");
       }},
      {"a post without categories or count shows an empty category and no comment text",
       [](NewsPagesRig& rig) {
         auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         // Post 58 has no categories, post 56 no comment count, post 59 both.
         page->listView()->list()->verticalScrollBar()->setValue(0);
         // The list builds rows as they are needed, so a row may not exist yet. Where one of the
         // first four is missing, the list is scrolled a little, 100 pixels per index, to have it
         // built.
         for (int i = 0; i < 4; ++i) {
           QWidget* built = page->listView()->list()->builtRow(i);
           if (!built) page->listView()->list()->verticalScrollBar()->setValue(i * 100);
         }
         std::map<qint64, NewsCard*> byId;
         // The map is filled afresh on every poll, because the list may replace its cards between
         // two looks and an old pointer must not be kept. Once the assertion has passed, the
         // lookups with [] below find existing entries and add no null ones.
         ASSERT_TRUE(eventually([&] {
           byId.clear();
           for (NewsCard* card : rig.cards(page)) byId[card->id()] = card;
           return byId.count(56) && byId.count(58) && byId.count(59);
         }));
         // The two gaps are shown differently. Without categories the label exists and is empty;
         // without a comment count there is no label at all, so commentsLabel() is null. Post 59
         // has both and serves as the normal case.
         EXPECT_EQ(byId[58]->categoryLabel()->text(), "");
         EXPECT_NE(byId[58]->commentsLabel(), nullptr);
         EXPECT_EQ(byId[56]->commentsLabel(), nullptr);
         EXPECT_EQ(byId[56]->categoryLabel()->text(), "Scholarships");
         EXPECT_EQ(byId[59]->commentsLabel()->text(), "5 comment(s)");
       }},
      {"\"0\"/\"0\" lists every post as the news page does",
       [](NewsPagesRig& rig) {
         auto* page = rig.go<NewsFilterPage>(QStringLiteral("/news/0/0"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         EXPECT_EQ(rig.pageKeys(), std::vector<std::string>{"offset=0"});
         ASSERT_TRUE(std::holds_alternative<NewsLoaded>(rig.bloc->state()));
         EXPECT_EQ(std::get<NewsLoaded>(rig.bloc->state()).posts.size(), 22);
         EXPECT_EQ(std::get<NewsLoaded>(rig.bloc->state()).posts.first().id, NewsRoutes::kPostCount);
       }},
      {"an id that is no decimal number counts as no filter",
       [](NewsPagesRig& rig) {
         // One id has a letter and the other a sign, and neither is accepted as a plain decimal
         // number. Both turn into "0", the value for no filter, so the request carries the offset
         // alone.
         auto* page = rig.go<NewsFilterPage>(QStringLiteral("/news/x1/-3"));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         EXPECT_EQ(page->institution(), "0");
         EXPECT_EQ(page->category(), "0");
         EXPECT_EQ(rig.pageKeys(), std::vector<std::string>{"offset=0"});
       }},
      {"a caption of id 0 has a disabled Read More and no date",
       [](NewsPagesRig& rig) {
         // The hold is placed before the page is opened, so the first reply cannot slip through
         // and the card can be examined in its empty state for as long as the test needs.
         rig.routes.hold(NewsRoutes::pageKey(0));
         auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
         FeaturedNewsCard* card = page->featuredCard();
         EXPECT_EQ(card->titleLabel()->text(), "--");
         EXPECT_TRUE(card->readMoreButton()->isDisabled());
         // isVisibleTo asks whether the label would show if the card did, so the answer depends on
         // the card's own layout and not on whether the window is on screen.
         EXPECT_FALSE(card->dateLabel()->isVisibleTo(card));
         rig.routes.release(NewsRoutes::pageKey(0));
         ASSERT_TRUE(eventually([&] { return card->id() == NewsRoutes::kPostCount; }));
         EXPECT_FALSE(card->readMoreButton()->isDisabled());
         EXPECT_TRUE(card->dateLabel()->isVisibleTo(card));
         card->readMoreButton()->click();
         EXPECT_EQ(rig.router.currentLocation(), "/news/60");
       }},
      {"the home's list already in the holder: its caption shows with its cards at once",
       [](NewsPagesRig& rig) {
         // Fills the holder before there is a page, as another page with a list would have done.
         rig.bloc->add(GetNews{6, 0});
         ASSERT_TRUE(eventually([&] { return holds<NewsLoaded>(rig.bloc->state()); }));
         // The hold comes after the first load has been answered, so it catches the page's own
         // request and not the one before it. Waiting for heldCount proves that the page has asked
         // while the card still shows the caption from the earlier list.
         rig.routes.hold(NewsRoutes::pageKey(0));
         auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
         ASSERT_TRUE(eventually([&] { return rig.routes.heldCount(NewsRoutes::pageKey(0)) > 0; }));
         FeaturedNewsCard* card = page->featuredCard();
         EXPECT_EQ(card->id(), NewsRoutes::kPostCount);
         EXPECT_NE(card->titleLabel()->text(), "--");
         rig.routes.release(NewsRoutes::pageKey(0));
         ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
         EXPECT_EQ(card->id(), NewsRoutes::kPostCount);
       }},
      {"a failed page 2's Try Again asks offset 22 again",
       [](NewsPagesRig& rig) {
         // The key names offset 22 alone, so page 1 succeeds and the failure strikes when the
         // scroll below asks for the second page. The rows already loaded stay in the list, and
         // the error appears in the foot row.
         rig.routes.fail(NewsRoutes::pageKey(22), FakeReply::json(500, R"({"status":0,"message":"Server down"})"));
         auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
         StatusListView* view = page->listView();
         ASSERT_TRUE(eventually([&] { return rig.listSettled(view); }));
         QScrollBar* bar = view->list()->verticalScrollBar();
         bar->setValue(bar->maximum());
         ASSERT_TRUE(eventually([&] { return view->footRow()->mode() == ListFootRow::Mode::failed; }));
         rig.routes.heal();
         view->footRow()->retryButton()->click();
         // 44 rows are the 22 kept from page 1 and the 22 of the repeated page 2. The keys confirm
         // that the retry went back to offset 22 and did not begin again from 0.
         ASSERT_TRUE(eventually([&] { return rig.bloc->pages().rows().size() == 44; }));
         EXPECT_EQ(rig.pageKeys(), (std::vector<std::string>{"offset=0", "offset=22", "offset=22"}));
       }},
      {"a failed first page offers Try Again, which asks page 1",
       [](NewsPagesRig& rig) {
         // A dropped connection gives no HTTP status, which the view shows as its offline phase
         // over the whole list. The retry has no earlier rows to build on, so it asks for offset 0
         // a second time.
         rig.routes.fail(NewsRoutes::pageKey(0), FakeReply::dropped());
         auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
         StatusListView* view = page->listView();
         ASSERT_TRUE(eventually([&] { return view->phase() == StatusListView::Phase::offline; }));
         rig.routes.heal();
         emit view->retryRequested();
         ASSERT_TRUE(eventually([&] { return rig.listSettled(view); }));
         EXPECT_EQ(rig.pageKeys(), (std::vector<std::string>{"offset=0", "offset=0"}));
       }},
  };
  // A new rig for each row gives it its own fake service, holders and window, so held replies,
  // failures and recorded requests do not pass from one row to the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewsPagesRig rig;
    row.run(rig);
  }
}

// A long school name: where the chips no longer fit side by side they wrap onto a second row, and
// a chip wider than the whole row is shortened to it; no chip reaches past what shows of the page.
TEST(NewsListPages, TheChipsWrapAndNoneIsClippedHoweverLongTheSchoolName) {
  NewsPagesRig rig;
  awaitTask(rig.filter->getData());
  ASSERT_FALSE(rig.filter->current().institutions.isEmpty());
  Institution longest = rig.filter->current().institutions.first();
  // The comparison is strict, so among titles of equal length the first one stays. The test does
  // not depend on a particular school being in the demo data.
  for (const Institution& school : rig.filter->current().institutions)
    if (school.title.size() > longest.title.size()) longest = school;
  rig.filter->setCategory(rig.filter->current().categories[0]);
  rig.filter->setIntitution(longest);
  // The ids come from the holder's state, so the path names the same two filters as the choices
  // whose titles the chips show. The category chip comes first and the school chip second.
  const NewsFilterIds ids = newsFilterIds(rig.filter->state());
  rig.router.push(QStringLiteral("/news/%1/%2").arg(ids.institution, ids.category));
  auto* page = qobject_cast<NewsFilterPage*>(rig.router.currentPage());
  ASSERT_NE(page, nullptr);
  QList<NewsFilterChip*> chips = page->chips()->findChildren<NewsFilterChip*>();
  ASSERT_EQ(chips.size(), 2);
  ASSERT_EQ(chips[1]->label(), longest.title);
  // Side by side the two chips need this much room, with the page's margins.
  const int oneRow = chips[0]->sizeHint().width() + 10 + chips[1]->sizeHint().width() + 48;
  struct Row {
    const char* name;
    int width;
    bool twoRows;
  };
  // Narrower still, the long chip alone is wider than the row.
  const int narrow = std::max(360, chips[1]->sizeHint().width() + 48 - 60);
  for (const Row& row : {Row{"room for both", std::max(oneRow + 40, 700), false}, Row{"two rows", oneRow - 40, true},
                         Row{"narrower than the long chip", narrow, true}}) {
    SCOPED_TRACE(row.name);
    rig.window->resize(row.width, 720);
    // A resize reaches the nested layouts by way of events, so the geometry is read only after the
    // chips' area has come within the new width and the window has settled.
    ASSERT_TRUE(eventually([&] { return page->chips()->width() <= row.width && chips[1]->isVisible(); }));
    ASSERT_TRUE(settled(rig.window.get()));
    // The page keeps to the window: the chips ask it to be no wider.
    EXPECT_EQ(rig.window->width(), row.width);
    const QRect area = page->chips()->rect();
    for (NewsFilterChip* chip : chips) {
      EXPECT_TRUE(area.contains(chip->geometry())) << chip->label().toStdString();
      // Nothing of the chip is cut off by what holds it.
      EXPECT_EQ(chip->visibleRegion().boundingRect(), chip->rect()) << chip->label().toStdString();
      // Lying inside the chips' area is not enough if that area itself reaches past the window, so
      // the chip is also placed in the window's coordinates and checked there.
      const QRect inWindow(chip->mapTo(rig.window.get(), QPoint(0, 0)), chip->size());
      EXPECT_TRUE(rig.window->rect().contains(inWindow)) << chip->label().toStdString();
    }
    // Chips on the same row share their top edge, so a greater y of the second chip means that it
    // has wrapped.
    EXPECT_EQ(chips[1]->y() > chips[0]->y(), row.twoRows);
    // The list starts below the last row of chips.
    const int chipsBottom = page->chips()->mapTo(page, QPoint(0, page->chips()->height())).y();
    EXPECT_LE(chipsBottom, page->listView()->mapTo(page, QPoint(0, 0)).y());
  }
}

// The filtered page with the longest school name's chip, at 1280 x 720, light and dark.
TEST(NewsListPages, TheChipsOfALongSchoolNameLookRightInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // The palette belongs to the whole application, so it is set before the rig creates its
    // widgets. The style sheet belongs to the window and follows once there is one, still ahead of
    // the page that is to be drawn.
    QApplication::setPalette(theme.palette);
    NewsPagesRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    awaitTask(rig.filter->getData());
    Institution longest = rig.filter->current().institutions.first();
    for (const Institution& school : rig.filter->current().institutions)
      if (school.title.size() > longest.title.size()) longest = school;
    rig.filter->setCategory(rig.filter->current().categories[0]);
    rig.filter->setIntitution(longest);
    const NewsFilterIds ids = newsFilterIds(rig.filter->state());
    rig.router.push(QStringLiteral("/news/%1/%2").arg(ids.institution, ids.category));
    auto* page = qobject_cast<NewsFilterPage*>(rig.router.currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
    ASSERT_TRUE(settled(rig.window.get()));
    // The picture is saved before the look check, so it is there to be looked at when findings are
    // reported. Findings are only expected to be absent, not asserted, and the dark look is still
    // drawn after a light one with faults.
    ASSERT_TRUE(rig.window->grab().toImage().save(folder + QStringLiteral("news-chips-long-school") +
                                                  (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
    const std::vector<LookFinding> findings = lookCheck(rig.window.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

TEST(NewsListPages, TheSheetOfTheNewsPageOpensTheFilteredPageAboveItAndChipsRemoveFilters) {
  NewsPagesRig rig;
  auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
  // Nothing here loads the choices by hand, unlike in the tests that await getData(): opening the
  // page does it, and the sheet has nothing to choose from until the reply is in.
  ASSERT_TRUE(eventually([&] { return !rig.filter->current().categories.isEmpty(); }));
  page->filterButton()->click();
  FilterModal* sheet = page->filterSheet();
  ASSERT_NE(sheet, nullptr);
  rig.filter->setCategory(rig.filter->current().categories[0]);
  rig.filter->setIntitution(rig.filter->current().institutions[1]);
  const NewsFilterIds ids = newsFilterIds(rig.filter->state());
  sheet->findChild<RoundedButton*>(QStringLiteral("applyFilter"))->click();
  EXPECT_EQ(rig.router.currentLocation(), QStringLiteral("/news/%1/%2").arg(ids.institution, ids.category));
  auto* filtered = qobject_cast<NewsFilterPage*>(rig.router.currentPage());
  ASSERT_NE(filtered, nullptr);
  // The sheet waits beneath the pushed page.
  EXPECT_EQ(rig.sheet(), nullptr);
  QStringList chips;
  for (NewsFilterChip* chip : filtered->chips()->findChildren<NewsFilterChip*>()) chips << chip->label();
  EXPECT_EQ(chips, (QStringList{"Admissions", rig.filter->current().institution->title}));
  ASSERT_TRUE(eventually([&] { return rig.listSettled(filtered->listView()); }));

  // Removing the first chip, the category, sets that filter back to "0" and keeps the school, so
  // the next request has to carry the school's id alone.
  filtered->chips()->findChildren<NewsFilterChip*>().first()->remove();
  EXPECT_EQ(filtered->category(), "0");
  ASSERT_TRUE(
      eventually([&] { return rig.pageKeys().back() == NewsRoutes::pageKey(0, ids.institution.toLongLong(), 0); }));
  ASSERT_TRUE(settled(rig.window.get()));
  int left = 0;
  // A removed chip may still be a child of the chip row, so counting the children would not do.
  // Only those that would show with the page are added up, each true counting as 1.
  for (NewsFilterChip* chip : filtered->chips()->findChildren<NewsFilterChip*>()) left += chip->isVisibleTo(filtered);
  EXPECT_EQ(left, 1);

  rig.router.pop();
  // The pointer is compared with the one from before Apply: the sheet that returns has to be the
  // same object, not a new one.
  EXPECT_TRUE(eventually([&] { return rig.sheet() == sheet; }));
}

TEST(NewsListPages, TheHeaderClosesToItsBarAsTheListScrollsAndACardOpensItsPost) {
  NewsPagesRig rig;
  auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
  ASSERT_TRUE(eventually([&] { return rig.listSettled(page->listView()); }));
  EXPECT_EQ(page->header()->height(), NewsPage::kHeaderMax);
  QScrollBar* bar = page->listView()->list()->verticalScrollBar();
  // The header gives up one pixel for each pixel scrolled until only its bar is left: 510 - 100 =
  // 410, while 510 - 600 would be negative and stops at 56. Going back to 0 shows that it opens to
  // its full height again.
  for (const auto& [offset, height] : std::vector<std::pair<int, int>>{{100, 410}, {600, 56}, {0, 510}}) {
    bar->setValue(offset);
    settleLayouts();
    EXPECT_EQ(page->header()->height(), height) << offset;
  }
  // Scrolling may have changed which rows are built, so the test waits until there is a card to
  // click.
  ASSERT_TRUE(eventually([&] { return !rig.cards(page).isEmpty(); }));
  NewsCard* card = rig.cards(page).first();
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  EXPECT_EQ(rig.router.currentLocation(), QStringLiteral("/news/%1").arg(card->id()));
}

TEST(NewsListPages, ApplyWhileTheFilterListsFailedPassesNoFilter) {
  NewsPagesRig rig;
  // The failing reply is set before the page opens, because opening it is what sends the request
  // for the filter lists.
  rig.service.on("GET", NewsRoutes::kFormDataPath, FakeReply::json(500, R"({"status":0,"message":"down"})"));
  auto* page = rig.go<NewsPage>(QStringLiteral("/news"));
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<FormdataError>(rig.filter->state()); }));
  page->showFilterModal();
  page->filterSheet()->findChild<RoundedButton*>(QStringLiteral("applyFilter"))->click();
  // Without lists nothing can have been chosen, yet Apply still works: both ids fall back to 0 and
  // the filtered page opens unfiltered.
  EXPECT_EQ(rig.router.currentLocation(), "/news/0/0");
}

// --- the details page ---

Json detailsBody(std::int64_t id, const std::string& html, const std::string& slug, bool scholarship,
                 std::optional<int> comments) {
  // Builds the reply for one post in the shape the service uses, so a test can vary the body, the
  // slug, the scholarship mark and the count. The mark travels as the number 1 or 0, not as a JSON
  // boolean.
  Json post{{"published_at", 1796000000},
            {"image", "news-1.png"},
            {"slug", slug},
            {"title", "A post"},
            {"is_scholarship", scholarship ? 1 : 0},
            {"file", nullptr},
            {"id", id},
            {"achieved_comments_at", nullptr}};
  Json data{{"html", html}, {"post", post}};
  // Without a count the key is left out altogether, which is a different reply from a count of 0.
  if (comments) data["comment_count"] = *comments;
  return Json{{"status", 1}, {"message", "Post"}, {"data", data}};
}

// The rule is the first 2100 characters followed by three dots, whether or not anything was cut.
// The cut counts characters of the HTML source and pays no heed to tags: 2098 letters and
// "<b>bold</b>" leave room for "<b" and no more. A text of exactly 2100 stays whole and still gets
// its dots.
TEST(NewsDetailsPage, ScholarshipPreviewIsCutAt2100AndAlwaysEndsInDots) {
  struct Row {
    QString html;
    QString preview;
  };
  const QString exact(2100, QLatin1Char('x'));
  const QString longer = QStringLiteral("<p>") + QString(2200, QLatin1Char('y')) + QStringLiteral("</p>");
  const std::vector<Row> rows{
      {QStringLiteral("<p>Short</p>"), QStringLiteral("<p>Short</p>...")},
      {exact, exact + QStringLiteral("...")},
      {exact + QStringLiteral("z"), exact + QStringLiteral("...")},
      {QString(2098, QLatin1Char('a')) + QStringLiteral("<b>bold</b>"),
       QString(2098, QLatin1Char('a')) + QStringLiteral("<b...")},
      {longer, longer.left(2100) + QStringLiteral("...")},
  };
  for (const Row& row : rows) EXPECT_EQ(NewsDetailsPage::scholarshipPreview(row.html), row.preview);
  // Splitting at "/" and starting from field 3 skips the scheme, the empty field and the host, so
  // the check holds for whichever host is configured. The slash inside the slug has to be escaped
  // as %2F, or it would add a step to the path.
  EXPECT_EQ(NewsDetailsPage::scholarshipAddress(QStringLiteral("a/b c")).section(QLatin1Char('/'), 3),
            QStringLiteral("scholarships/a%2Fb%20c"));
}

TEST(NewsDetailsPage, EdgeCasesOfOnePost) {
  struct Row {
    const char* name;
    std::function<void(NewsPagesRig&)> run;
  };
  const std::vector<Row> rows{
      {"a post without comments shows the badge 0, one with comments its count",
       [](NewsPagesRig& rig) {
         // Post 7 has no comments and has to show "0" rather than an empty badge; post 8 has
         // eight. Neither is a scholarship, so there is no Apply button to be found.
         for (const auto& [id, badge] : std::vector<std::pair<int, const char*>>{{7, "0"}, {8, "8"}}) {
           auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/%1").arg(id));
           ASSERT_TRUE(eventually([&] { return std::holds_alternative<NewsDetailsLoaded>(rig.bloc->state()); }));
           EXPECT_TRUE(page->bottomBar()->isVisibleTo(page));
           EXPECT_EQ(page->commentBadge()->text(), badge);
           EXPECT_EQ(page->applyButton(), nullptr);
         }
       }},
      {"with promosBanner off the page ends after the body",
       [](NewsPagesRig& rig) {
         AppCustomization custom;
         custom.disabledFeatures = QList<int>{value(MobileAppFeatured::promosBanner)};
         auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/8"));
         ASSERT_TRUE(eventually([&] { return std::holds_alternative<NewsDetailsLoaded>(rig.bloc->state()); }));
         auto* gate = page->detailsArea()->findChild<FeatureGate*>();
         ASSERT_NE(gate, nullptr);
         // The gate is first seen open and the feature is switched off afterwards, so this checks
         // that a page already on screen follows a change of the customisation.
         EXPECT_TRUE(gate->isOpen());
         awaitTask(rig.customization->setCustomization(custom));
         EXPECT_FALSE(gate->isOpen());
         EXPECT_FALSE(gate->isVisibleTo(page));
       }},
      {"an empty slug shares an address ending in /news/",
       [](NewsPagesRig& rig) {
         // Despite its name, fail() puts any reply in place of the usual one. Here it is a
         // successful one whose post has an empty slug.
         rig.routes.fail(NewsRoutes::postKey(8),
                         FakeReply::json(200, detailsBody(8, "<p>Hi</p>", "", false, 2).dump()));
         ChannelMessenger messenger;
         QString shared;
         messenger.setMethodHandler(channels::share, [&](MethodCall call) -> QCoro::Task<MethodResult> {
           shared = call.arguments.toMap().value(QStringLiteral("text")).toString();
           co_return QVariant(true);
         });
         setPlatformMessenger(&messenger);
         auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/8"));
         ASSERT_TRUE(eventually([&] { return std::holds_alternative<NewsDetailsLoaded>(rig.bloc->state()); }));
         QTest::mouseClick(page->shareButton(), Qt::LeftButton);
         EXPECT_TRUE(eventually([&] { return !shared.isEmpty(); }));
         EXPECT_TRUE(shared.endsWith(QStringLiteral("/news/"))) << shared.toStdString();
         // The messenger is a local that was handed over as a plain pointer, so it is taken back
         // while it still exists.
         setPlatformMessenger(nullptr);
       }},
      {"Share says the post's address was copied",
       [](NewsPagesRig& rig) {
         ChannelMessenger messenger;
         // The answer "copied" in place of true tells the page that the text went to the
         // clipboard, and only then is there a message to show.
         messenger.setMethodHandler(channels::share, [](MethodCall) -> QCoro::Task<MethodResult> {
           co_return QVariant(QStringLiteral("copied"));
         });
         setPlatformMessenger(&messenger);
         // The current snack bar is shared by the whole application. One left over from earlier
         // would satisfy the wait below before Share has done anything.
         if (SnackBar::current()) SnackBar::current()->dismiss();
         auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/8"));
         ASSERT_TRUE(eventually([&] { return std::holds_alternative<NewsDetailsLoaded>(rig.bloc->state()); }));
         QTest::mouseClick(page->shareButton(), Qt::LeftButton);
         ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
         EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Copied to clipboard"));
         setPlatformMessenger(nullptr);
       }},
      {"javascript: and file: links show Could not launch; Apply Now opens the scholarship page",
       [](NewsPagesRig& rig) {
         ChannelMessenger messenger;
         QStringList launched;
         // Records what reaches the platform, so an empty list proves that a link was refused
         // before it was passed on, not merely that a message appeared.
         messenger.setMethodHandler(channels::urlLauncher, [&](MethodCall call) -> QCoro::Task<MethodResult> {
           launched.append(call.arguments.toMap().value(QStringLiteral("url")).toString());
           co_return QVariant(true);
         });
         setPlatformMessenger(&messenger);
         auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/5"));
         ASSERT_TRUE(eventually([&] { return std::holds_alternative<NewsDetailsLoaded>(rig.bloc->state()); }));
         ASSERT_NE(page->applyButton(), nullptr);
         // Post 5 is a scholarship: its body is the shortened preview with the dots at its end,
         // and it has the Apply button.
         EXPECT_TRUE(page->body()->toPlainText().endsWith(QStringLiteral("...")));
         for (const char* link : {"javascript:alert(1)", "file:///etc/passwd"}) {
           if (SnackBar::current()) SnackBar::current()->dismiss();
           page->body()->activate(QUrl(QString::fromLatin1(link)));
           ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
           EXPECT_EQ(SnackBar::current()->message(), "Could not launch " + QUrl(QString::fromLatin1(link)).toString());
         }
         EXPECT_TRUE(launched.isEmpty());
         // A mailto link is allowed through, which shows that the refusals above depend on the
         // scheme. The two launches are recorded in the order they were made, so each can be
         // checked by its index.
         page->body()->activate(QUrl(QStringLiteral("mailto:help@kelvora.ng")));
         page->applyButton()->click();
         ASSERT_TRUE(eventually([&] { return launched.size() == 2; }));
         EXPECT_EQ(launched[0], "mailto:help@kelvora.ng");
         EXPECT_EQ(launched[1], NewsDetailsPage::scholarshipAddress(QStringLiteral("post-5")));
         EXPECT_TRUE(launched[1].endsWith(QStringLiteral("/scholarships/post-5")));
         setPlatformMessenger(nullptr);
       }},
      {"a picture from another host is not fetched",
       [](NewsPagesRig& rig) {
         // One picture names a foreign host and the other has a path alone, which is resolved
         // against the service. Only the second may be asked for. The list of requested pictures
         // is the stronger check, as a fetch from the foreign host would not appear among the fake
         // service's requests.
         const std::string html = R"(<p>A</p><img src="http://example.com/x.png"><img src="/storage/blog/news-1.png">)";
         rig.routes.fail(NewsRoutes::postKey(8), FakeReply::json(200, detailsBody(8, html, "post-8", false, 1).dump()));
         auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/8"));
         ASSERT_TRUE(eventually([&] { return page->body() && !page->body()->requestedPictures().isEmpty(); }));
         const QList<QUrl> asked = page->body()->requestedPictures();
         ASSERT_EQ(asked.size(), 1);
         EXPECT_TRUE(asked[0].path().endsWith(QStringLiteral("/storage/blog/news-1.png")));
         for (const RecordedRequest& request : rig.service.requests())
           EXPECT_EQ(request.path.find("x.png"), std::string::npos);
       }},
      {"an id that is no decimal number asks nothing and shows nothing",
       [](NewsPagesRig& rig) {
         // The page is still created for such an id, but it starts no load: no details are built
         // and the bar with the comments and sharing stays hidden. Settling first gives a mistaken
         // request the chance to show up.
         auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/abc"));
         ASSERT_NE(page, nullptr);
         ASSERT_TRUE(settled(rig.window.get()));
         EXPECT_TRUE(rig.service.requests().empty() || rig.requestsFor("/api/blog/post_html/abc").empty());
         EXPECT_EQ(page->detailsArea(), nullptr);
         EXPECT_FALSE(page->bottomBar()->isVisibleTo(page));
       }},
      {"View Discussion opens the post's thread in a side sheet",
       [](NewsPagesRig& rig) {
         auto* page = rig.go<NewsDetailsPage>(QStringLiteral("/news/8"));
         ASSERT_TRUE(eventually([&] { return std::holds_alternative<NewsDetailsLoaded>(rig.bloc->state()); }));
         page->discussionButton()->click();
         // sheet() gives the topmost uncovered content, so the cast yields null if anything other
         // than the thread is in front. The thread is found by the post's id as text together with
         // the type "blog".
         auto* thread = qobject_cast<DiscussionPage*>(rig.sheet());
         ASSERT_NE(thread, nullptr);
         EXPECT_EQ(thread->args().id, "8");
         EXPECT_EQ(thread->args().type, "blog");
         EXPECT_EQ(OverlayHost::of(rig.window.get())->top()->kind(), OverlaySheet::Kind::sideSheet);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewsPagesRig rig;
    row.run(rig);
  }
}

// The three pages as a student sees them, light and dark, written to <build>/screenshots/ and
// looked at by the look check.
TEST(NewsPagesLook, ReadLightAndDark) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    struct Shot {
      const char* name;
      const char* location;
    };
    // Four places in two looks make eight pictures, each from a rig of its own, so no page starts
    // with the state of the one before.
    for (const Shot& shot : {Shot{"news-page", "/news"}, Shot{"news-filtered", "/news/2/12"},
                             Shot{"news-details", "/news/8"}, Shot{"news-scholarship", "/news/5"}}) {
      SCOPED_TRACE(std::string(shot.name) + (dark ? " dark" : " light"));
      NewsPagesRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      // The demo pictures under "/storage/", as the local demo service serves them.
      for (int picture = 1; picture <= 6; ++picture) {
        const QString name = QStringLiteral("news-%1.png").arg(picture);
        QFile file(QString::fromUtf8(sourceFolder()) + QStringLiteral("/tools/fake_service/data/storage/blog/") + name);
        // The files are read from the source tree and registered before the page opens, as the
        // pages ask for their pictures while they load. A missing file ends the test here instead
        // of giving a drawing with gaps.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        rig.service.on("GET", "/storage/blog/" + name.toStdString(),
                       FakeReply::text(200, file.readAll().toStdString(), "image/png"));
      }
      awaitTask(rig.filter->getData());
      // The chips take their titles from the holder's choices, so these have to be made for the
      // filtered page to show any. The first category is Admissions, id 12, the same as in that
      // page's path.
      rig.filter->setCategory(rig.filter->current().categories[0]);
      rig.filter->setIntitution(rig.filter->current().institutions[1]);
      QWidget* page = rig.go<QWidget>(QString::fromLatin1(shot.location));
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(eventually([&] {
        // The four places end in different states. For a details page the loaded state is enough;
        // a list counts as ready only when its pager has nothing under way as well.
        const NewsState& state = rig.bloc->state();
        return std::holds_alternative<NewsDetailsLoaded>(state) ||
               (std::holds_alternative<NewsLoaded>(state) && !rig.bloc->pages().isLoading());
      }));
      EXPECT_TRUE(eventually([&] {
        // Only visible pictures are waited for, since one that is out of sight may never start to
        // load. A picture that has failed also ends the wait, as just the loading state holds it
        // up.
        for (const NetworkImage* image : rig.window->findChildren<NetworkImage*>())
          if (image->isVisible() && image->status() == NetworkImage::Status::loading) return false;
        return true;
      }));
      // Settled again after the pictures, so that the drawing shows the page with its final
      // layout.
      ASSERT_TRUE(settled(rig.window.get()));
      const QImage drawn = rig.window->grab().toImage();
      ASSERT_TRUE(drawn.save(folder + QStringLiteral("%1-%2.png").arg(shot.name, dark ? "dark" : "light")));
      const std::vector<LookFinding> findings = lookCheck(rig.window.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

}  // namespace news_pages_test
