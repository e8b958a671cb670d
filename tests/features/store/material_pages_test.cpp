// The study-material pages over the demo store: the two list pages with their search, paging and
// filter sheets, the material cards, the details sheet and the download card.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/list_foot_row.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/sidebars/sidebar.h"
#include "core/theme/app_theme.h"
#include "features/main/presentation/pages/desktop/desktop_main_page.h"
#include "features/store/data/datasources/store_materials_remote_data_source.h"
#include "features/store/data/repositories/store_material_repository_impl.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/pages/material_product_details.h"
#include "features/store/presentation/pages/materials_page.h"
#include "features/store/presentation/widgets/cart_btn.h"
#include "features/store/presentation/widgets/material_card.h"
#include "features/store/presentation/widgets/material_filter_modal.h"
#include "material_rig.h"
#include "store_rig.h"
#include "support/app_palette_guard.h"
#include "support/hand_timer.h"
#include "support/look_check.h"

namespace material_pages_test {

std::string query(const RecordedRequest& request, const std::string& key) {
  return request.queryValue(key).value_or("<none>");
}

// Takes the text of the first label that is not hidden within the foot row and has something in
// it. isVisibleTo asks about the row itself, so the answer does not depend on whether the row's
// own ancestors are on screen. With no such label the result is an empty string.
QString footText(StatusListView* list) {
  for (QLabel* label : list->footRow()->findChildren<QLabel*>())
    if (label->isVisibleTo(list->footRow()) && !label->text().isEmpty()) return label->text();
  return {};
}

// --- The list pages ---------------------------------------------------------------------------

TEST(MaterialPages, OpeningAsksTheFirstPageAfreshThenTypingSendsOneRefreshedRequestAndTheEndAsksPage2) {
  // The number given to rig.settled goes up by one with each request the test expects. Request 0
  // is the earlier visit's, 1 the page's opening, 2 the search and 3 the second page, and the
  // indexes below count the same way.
  MaterialRig rig;
  // An earlier visit left a narrowed list behind.
  rig.materials->getMaterials(GetMaterialsParam{1, QStringLiteral("Solar")}, true);
  ASSERT_TRUE(rig.settled(1));
  MaterialsPage* page = rig.openMaterials();
  ASSERT_TRUE(rig.settled(2));
  ASSERT_EQ(rig.materialRequests().size(), 2u);
  // The cubit is shared with the earlier visit, which asked for "Solar". The page's own first
  // request must carry no keyword, or the list would open narrowed by a search its empty field
  // does not show.
  EXPECT_EQ(query(rig.materialRequests()[1], "keyword"), "<none>");
  EXPECT_EQ(page->materials().size(), StoreRoutes::kMaterialPage);

  page->searchField()->lineEdit()->setFocus();
  // Three keystrokes, the last a space. They must end in one request, and its keyword is expected
  // as "of " with the space still there, so the text is sent untrimmed.
  QTest::keyClicks(page->searchField()->lineEdit(), QStringLiteral("of "));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.materialRequests().size(), 2u) << "nothing before the wait ends";
  // The rig's timer stands in for the search wait and runs out when the test says so. That makes
  // the check above exact: the keystrokes are in, the wait is not over, and no real time has to
  // pass.
  rig.timer->fire();
  ASSERT_TRUE(rig.settled(3));
  ASSERT_EQ(rig.materialRequests().size(), 3u);
  EXPECT_EQ(query(rig.materialRequests()[2], "page"), "1");
  EXPECT_EQ(query(rig.materialRequests()[2], "keyword"), "of ");

  // The end of the list is reached by calling nextPage directly instead of scrolling. Page 2 has
  // to repeat the keyword, otherwise unfiltered rows would be added below the search's results.
  page->nextPage();
  ASSERT_TRUE(rig.settled(4));
  EXPECT_EQ(query(rig.materialRequests()[3], "page"), "2");
  EXPECT_EQ(query(rig.materialRequests()[3], "keyword"), "of ");
}

TEST(MaterialPages, ACaretMoveAloneSendsOneRequest) {
  // Three requests in all: the opening, the search for "Cash", and one more after the caret moves.
  // The Home key leaves the text as it is, yet it starts the wait again, and the request that
  // follows repeats the same keyword.
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  page->searchField()->lineEdit()->setText(QStringLiteral("Cash"));
  rig.timer->fire();
  ASSERT_TRUE(rig.settled(2));
  page->searchField()->lineEdit()->setFocus();
  QTest::keyClick(page->searchField()->lineEdit(), Qt::Key_Home);
  EXPECT_TRUE(rig.timer->isActive());
  rig.timer->fire();
  ASSERT_TRUE(rig.settled(3));
  EXPECT_EQ(rig.materialRequests().size(), 3u);
  EXPECT_EQ(query(rig.materialRequests()[2], "keyword"), "Cash");
}

TEST(MaterialPages, TheLastPageShowsNoMoreDataAndTheEndSendsNothing) {
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  page->searchField()->lineEdit()->setText(QStringLiteral("Solar"));
  rig.timer->fire();
  ASSERT_TRUE(rig.settled(2));
  // The precondition of the test: "Solar" must match so little that its first page is also the
  // last. If there were more to load, nextPage would rightly send a request and the count below
  // would mean nothing.
  ASSERT_FALSE(std::get<StoreMaterialLoaded>(rig.materials->state()).hasMore);
  const int before = page->page();
  page->nextPage();
  // No new request is expected, so there is no higher count to wait for. The window is left to
  // settle instead, which gives a stray request the chance to show up before the count is read.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.materialRequests().size(), 2u);
  EXPECT_EQ(page->page(), before + 1) << "the counter moves on all the same";
  EXPECT_EQ(footText(page->list()), QStringLiteral("No more Data"));
}

TEST(MaterialPages, TheFacultyIsSentAsSchoolAndNoFilterKeyGoesAtIdZero) {
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  const RecordedRequest first = rig.materialRequests().back();
  // At id zero a filter's key is left out of the request altogether, as is an empty search. It is
  // not sent as "0" or as an empty value, which query() would return as such.
  for (const std::string key : {"category_id", "course", "school", "keyword"}) EXPECT_EQ(query(first, key), "<none>");

  page->showFilter();
  auto* sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
  ASSERT_NE(sheet, nullptr);
  sheet->showModel(QStringLiteral("faculties"));
  ASSERT_NE(sheet->optionSheet(), nullptr);
  sheet->optionSheet()->list()->pickRow(1);  // "Faculty of Science"
  // The pick reaches the page at once, before "Apply" is pressed, and the sheet's row shows it
  // too. What "Apply" adds is the request: the count stays at 1 until the click and then goes to
  // 2.
  EXPECT_EQ(page->faculty().id, 22);
  EXPECT_EQ(rig.materialRequests().size(), 1u) << "a choice sends nothing";
  EXPECT_EQ(sheet->rowValue(QStringLiteral("faculties")), QStringLiteral("Faculty of Science"));
  sheet->findChild<RoundedButton*>(QStringLiteral("applyFilter"))->click();
  ASSERT_TRUE(rig.settled(2));
  // The chosen faculty's id, 22, travels under the key "school". The category was not touched, so
  // its key is still missing, and the filtered list starts again from page 1.
  EXPECT_EQ(query(rig.materialRequests()[1], "school"), "22");
  EXPECT_EQ(query(rig.materialRequests()[1], "page"), "1");
  EXPECT_EQ(query(rig.materialRequests()[1], "category_id"), "<none>");
  EXPECT_TRUE(eventually([&] { return page->filterSheet() == nullptr; }));
}

TEST(MaterialPages, ResetRestoresTheDefaultsWithoutAReload) {
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  page->showFilter();
  auto* sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
  ASSERT_NE(sheet, nullptr);
  sheet->showModel(QStringLiteral("courses"));
  // The course is picked but never applied, so the rows on the page are still those of the opening
  // request. Reset has to undo the choice without touching them.
  sheet->optionSheet()->list()->pickRow(0);
  EXPECT_EQ(page->course().title, QStringLiteral("Computer Science"));
  const QList<Material> shown = page->materials();
  // Emitting the label's signal by hand does what a click on its link would do, without having to
  // find where the link lies in the text.
  sheet->findChild<QLabel*>(QStringLiteral("resetFilter"))->linkActivated(QStringLiteral("reset"));
  EXPECT_EQ(page->course().id, 0);
  EXPECT_EQ(page->course().title, QStringLiteral("All Courses"));
  EXPECT_EQ(page->category().title, QStringLiteral("All Categories"));
  EXPECT_EQ(page->faculty().title, QStringLiteral("All Faculties"));
  EXPECT_TRUE(eventually([&] { return page->filterSheet() == nullptr; }));
  ASSERT_TRUE(settled(rig.window.get()));
  // One request is the opening one, so neither the pick nor the reset sent anything. The rows are
  // compared with the copy taken before the reset, which would also catch a list that was emptied
  // or reordered.
  EXPECT_EQ(rig.materialRequests().size(), 1u);
  EXPECT_EQ(page->materials(), shown);
}

TEST(MaterialPages, APageAskedAfterADetailsSheetAppendsToTheList) {
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  const Material first = page->materials().front();
  ASSERT_TRUE(eventually([&] { return page->findChild<MaterialCard*>() != nullptr; }));
  auto* card = page->findChild<MaterialCard*>();
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_TRUE(eventually([&] { return rig.find<MaterialProductDetails>() != nullptr; }));
  // The details sheet puts its own state into the cubit that also feeds the list. The page
  // therefore has to keep its rows apart from that state, or they would be gone as soon as a card
  // is opened.
  EXPECT_TRUE(std::holds_alternative<StoreDetailMaterialLoaded>(rig.materials->state()));
  EXPECT_EQ(page->materials().size(), StoreRoutes::kMaterialPage) << "the list stays as it was";
  page->nextPage();
  ASSERT_TRUE(rig.settled(2));
  EXPECT_EQ(query(rig.materialRequests()[1], "page"), "2");
  // Page 2 is added to the rows the page already held: twice the page size, with the same first
  // material in front. A list rebuilt from the reply alone would hold one page and start with
  // another material.
  EXPECT_EQ(page->materials().size(), 2 * StoreRoutes::kMaterialPage);
  EXPECT_EQ(page->materials().front().id, first.id);
}

TEST(MaterialPages, AGuestsBuyNowOpensTheSignInSheetAndOrdersNothing) {
  // The rig is not signed in unless a test calls signIn, so this visitor is a guest.
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  ASSERT_TRUE(eventually([&] { return page->findChild<MaterialCard*>() != nullptr; }));
  auto* card = page->findChild<MaterialCard*>();
  card->buyButton()->click();
  EXPECT_TRUE(eventually([&] { return rig.loginShown(); }));
  // The sheet can be up while other work is still pending. Settling first means that an order sent
  // alongside it would be recorded by the time the list of checkouts is read.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.checkouts().empty());
}

TEST(MaterialPages, AMembersBuyNowOrdersTheMaterial) {
  MaterialRig rig;
  rig.signIn();
  MaterialsPage* page = rig.openMaterials();
  ASSERT_TRUE(eventually([&] { return page->findChild<MaterialCard*>() != nullptr; }));
  auto* card = page->findChild<MaterialCard*>();
  card->buyButton()->click();
  ASSERT_TRUE(eventually([&] { return !rig.routes.checkouts().empty(); }));
  // The recorded checkout is a JSON array of items. The id must be that of the card that was
  // clicked, and the type is the plural "materials".
  const Json items = Json::parse(rig.routes.checkouts().front());
  EXPECT_EQ(items[0]["id"], card->id());
  EXPECT_EQ(items[0]["type"], "materials");
}

TEST(MaterialPages, LeavingWithinTheWaitSendsNothing) {
  MaterialRig rig;
  // The program's own clock here: the page must drop its wait when it goes.
  rig.router->setPageBuilder(QStringLiteral("MaterialsPage"),
                             [](const RouteMatch& match) -> QWidget* { return new MaterialsPage(match.host); });
  // The builder set above has to be in place before this line, since it is what makes the page. It
  // passes no timer of the rig's, so the page runs its real wait and firing rig.timer would prove
  // nothing here.
  MaterialsPage* page = rig.openMaterials();
  QTest::keyClicks(page->searchField()->lineEdit(), QStringLiteral("ab"));
  rig.router->go(QStringLiteral("/home"));
  // A timer started after the keystrokes, and longer, fires after the page's wait would have
  // ended, however busy the machine: the search it would have sent is then on its way.
  QTimer later;
  // Qt's coarse timers may be off by about five per cent. A precise one keeps this delay reliably
  // behind the page's own.
  later.setTimerType(Qt::PreciseTimer);
  later.setSingleShot(true);
  QSignalSpy passed(&later, &QTimer::timeout);
  later.start(2 * SearchDebouncer::kDelay);
  ASSERT_TRUE(passed.wait(20000));
  ASSERT_TRUE(settled(rig.window.get()));
  // The one request is the opening one. The search for "ab" was still waiting when the page was
  // left and must not go out afterwards.
  EXPECT_EQ(rig.materialRequests().size(), 1u);
}

TEST(MaterialPages, TheBookletPageFiltersBySchoolThroughItsSheet) {
  MaterialRig rig;
  StorePastQuestionPage* page = rig.openBooklets();
  // Unlike the materials page, the booklet page sends its keyword even when it is empty, so the
  // key is present with the value "".
  EXPECT_EQ(query(rig.bookletRequests().front(), "keyword"), "");
  page->showFilter();
  auto* sheet = qobject_cast<store::InstitutionsModal*>(page->filterSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->list()->visibleKeys(), (QStringList{"0", "5", "8", "13", "21"}));
  // Rows count from zero and follow the keys above, so row 2 is key "8". Key "0" is the "All
  // Institutions" row. This sheet has no "Apply" step: the pick itself sends the request and
  // closes the sheet.
  sheet->list()->pickRow(2);  // University of Ibadan
  EXPECT_EQ(page->institution(), 8);
  // The second argument makes the rig count booklet requests instead of material requests.
  ASSERT_TRUE(rig.settled(2, true));
  EXPECT_EQ(query(rig.bookletRequests()[1], "school"), "8");
  EXPECT_EQ(query(rig.bookletRequests()[1], "page"), "1");
  EXPECT_TRUE(eventually([&] { return page->filterSheet() == nullptr; }));
  for (const Material& booklet : page->materials()) EXPECT_EQ(booklet.institution.id, 8);
}

// Read to its third page, left under three pages and built again on the way back, the list comes
// back where it was; a new search or filter there then asks only its first page and shows its top.
TEST(MaterialPages, ANewSearchOrFilterAfterComingBackAsksOnlyItsFirstPageAndShowsTheTop) {
  for (const bool filter : {false, true}) {
    SCOPED_TRACE(filter ? "a filter" : "a search");
    MaterialRig rig;
    // A QPointer turns null when its object is destroyed. That is how the test knows further down
    // that the page is really gone and that the one it comes back to was built anew.
    QPointer<MaterialsPage> left = rig.openMaterials();
    ASSERT_NE(left, nullptr);
    // Page 1 came with the opening, so this loop asks for pages 2 and 3. The counter is the total
    // number of requests expected after each step, which is what settled waits for.
    for (std::size_t asked = 2; asked <= 3; ++asked) {
      left->nextPage();
      ASSERT_TRUE(rig.settled(asked));
    }
    ASSERT_EQ(left->materials().size(), StoreRoutes::kMaterialCount);
    ASSERT_TRUE(settled(rig.window.get()));
    left->list()->list()->verticalScrollBar()->setValue(700);
    // A scroll bar clamps a value beyond its range. Reading 700 back proves that the list is long
    // enough for this offset, so finding 700 again later means that the place was restored.
    ASSERT_EQ(left->list()->list()->verticalScrollBar()->value(), 700);

    // Three pages go on top because the one below is dropped at that depth; the wait on the null
    // pointer confirms it. The three pops that follow must match these three pushes.
    for (const char* location : {"/about", "/contact", "/contact-form"}) rig.router->push(QLatin1String(location));
    ASSERT_TRUE(eventually([&] { return left.isNull(); }));
    for (int back = 0; back < 3; ++back) rig.router->pop();
    auto* page = qobject_cast<MaterialsPage*>(rig.router->currentPage());
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->list()->list()->verticalScrollBar();
    // Coming back is complete when the rows, the cubit's state and the scroll offset are all back.
    // Going on earlier could mix requests of the restoring with the one request under test.
    ASSERT_TRUE(eventually([&] {
      return page->materials().size() == StoreRoutes::kMaterialCount && rig.materialsLoaded() && bar->value() == 700;
    })) << page->materials().size()
        << " rows at " << bar->value();
    ASSERT_TRUE(settled(rig.window.get()));
    // The count is taken after the return, however many requests the restoring needed. From here a
    // single one may follow, where a page that remembered its depth would ask for pages 1 to 3
    // again.
    const std::size_t asked = rig.materialRequests().size();

    if (filter) {
      page->showFilter();
      auto* sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
      ASSERT_NE(sheet, nullptr);
      sheet->showModel(QStringLiteral("categories"));
      ASSERT_NE(sheet->optionSheet(), nullptr);
      sheet->optionSheet()->list()->pickRow(0);
      sheet->findChild<RoundedButton*>(QStringLiteral("applyFilter"))->click();
    } else {
      page->searchField()->lineEdit()->setFocus();
      QTest::keyClicks(page->searchField()->lineEdit(), QStringLiteral("a"));
      rig.timer->fire();
    }
    ASSERT_TRUE(rig.settled(asked + 1));
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(rig.materialRequests().size(), asked + 1);
    EXPECT_EQ(query(rig.materialRequests().back(), "page"), "1");
    // An upper bound, because the search or filter may match fewer rows than a page holds. More
    // than a page would mean that old rows stayed or that further pages were loaded.
    EXPECT_LE(page->list()->list()->rowCount(), StoreRoutes::kMaterialPage);
    // The remembered offset of 700 belongs to the old list. If it were applied to the new one, the
    // reader would start somewhere below its first results.
    EXPECT_EQ(bar->value(), 0);
  }
}

// --- The filter sheets ------------------------------------------------------------------------

TEST(MaterialSheets, ACourseChosenEarlierShowsInItsRowButIsNotMarked) {
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  page->showFilter();
  auto* sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
  sheet->showModel(QStringLiteral("courses"));
  sheet->optionSheet()->list()->pickRow(2);  // Accounting
  // The filter sheet is dismissed without "Apply". The course still has to be there at the next
  // opening, because the page holds the choice and the sheet just shows it.
  rig.host()->closeTop();
  ASSERT_TRUE(eventually([&] { return page->filterSheet() == nullptr; }));

  page->showFilter();
  // The second opening makes a new sheet, so the pointer is fetched again; the one from the first
  // opening must not be used after the sheet has closed.
  sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->rowValue(QStringLiteral("courses")), QStringLiteral("Accounting"));
  EXPECT_EQ(sheet->rowValue(QStringLiteral("faculties")), QStringLiteral("All Faculties"));
  sheet->showModel(QStringLiteral("courses"));
  ASSERT_NE(sheet->optionSheet(), nullptr);
  // The row above names the course, but the list of options opens with no current key. The two are
  // separate, and a change that marks the earlier choice will fail here.
  EXPECT_EQ(sheet->optionSheet()->list()->currentKey(), QString());
}

TEST(MaterialSheets, SearchingAndClearingRestoresTheOrderAndAPickClosesOnlyTheOptionSheet) {
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  page->showFilter();
  auto* sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
  sheet->showModel(QStringLiteral("courses"));
  MaterialDynamicModal* options = sheet->optionSheet();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Filter by Courses"));
  EXPECT_EQ(options->list()->searchField()->hint(), QStringLiteral("Search courses"));
  const QStringList all{"11", "12", "13", "14", "15"};
  EXPECT_EQ(options->list()->visibleKeys(), all);
  // The query is in capitals to show that case does not matter, and it leaves course 14 alone.
  // Clearing it must bring all five back in their first order, not in the order of the last match.
  options->list()->setQuery(QStringLiteral("MICRO"));
  EXPECT_EQ(options->list()->visibleKeys(), QStringList{"14"});
  options->list()->setQuery(QString());
  EXPECT_EQ(options->list()->visibleKeys(), all);

  options->list()->pickRow(1);
  // The option sheet goes away after the pick, so `options` must not be used from here on. The
  // filter sheet beneath it is the same object as before and already shows row 1's title.
  ASSERT_TRUE(eventually([&] { return sheet->optionSheet() == nullptr; }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->filterSheet(), sheet) << "the filter sheet stays open";
  EXPECT_EQ(sheet->rowValue(QStringLiteral("courses")), QStringLiteral("Electrical Engineering"));
}

TEST(MaterialSheets, TheOptionRowsOpenNothingUnlessTheMaterialListIsLoaded) {
  MaterialRig rig;
  MaterialsPage* page = rig.openMaterials();
  page->showFilter();
  auto* sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
  // Setting a single material replaces the loaded list in the cubit's state, although the page
  // still shows its rows. The option sheets depend on that state, so showModel has nothing to
  // open.
  rig.materials->setMaterial(page->materials().front());
  sheet->showModel(QStringLiteral("courses"));
  // No wait is needed: when showModel does open a sheet, optionSheet() returns it straight away,
  // as the tests above rely on.
  EXPECT_EQ(sheet->optionSheet(), nullptr);
}

TEST(MaterialSheets, TheSchoolSheetLosesAllInstitutionsAtTheFirstKeystrokeAndSearchesTitlesOnly) {
  MaterialRig rig;
  StorePastQuestionPage* page = rig.openBooklets();
  page->showFilter();
  auto* sheet = qobject_cast<store::InstitutionsModal*>(page->filterSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->list()->visibleRows().front().text, QStringLiteral("All Institutions"));
  EXPECT_EQ(sheet->list()->currentKey(), QStringLiteral("0"));
  QTest::keyClicks(sheet->list()->searchField()->lineEdit(), QStringLiteral("u"));
  EXPECT_FALSE(sheet->list()->visibleKeys().contains(QStringLiteral("0")));
  sheet->list()->setQuery(QString());
  // Emptying the search does not bring "All Institutions" back. The four schools return but key
  // "0" stays away, unlike the course list, which is restored in full.
  EXPECT_EQ(sheet->list()->visibleKeys(), (QStringList{"5", "8", "13", "21"}));
  sheet->list()->setQuery(QStringLiteral("UNILAG"));
  EXPECT_TRUE(sheet->list()->visibleKeys().isEmpty()) << "acronyms are not searched";
  sheet->list()->setQuery(QStringLiteral("lagos"));
  EXPECT_EQ(sheet->list()->visibleKeys(), QStringList{"5"});
}

TEST(MaterialSheets, TheSchoolSheetOpenedWhileLoadingSpinsThenFillsItsList) {
  MaterialRig rig;
  // The reply has to be held before the page is pushed, because opening the page is what asks for
  // it. While it is held the cubit stays in its loading state, the one state in which the sheet
  // shows its spinner here.
  rig.routes.hold(StoreRoutes::bookletsKey(1));
  auto* page = rig.push<StorePastQuestionPage>(QStringLiteral("/store/past-questions"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<StorePastMaterialLoading>(rig.materials->state()); }));
  page->showFilter();
  auto* sheet = qobject_cast<store::InstitutionsModal*>(page->filterSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->spinner()->isVisibleTo(sheet));
  EXPECT_FALSE(sheet->list()->isVisibleTo(sheet));
  rig.routes.release(StoreRoutes::bookletsKey(1));
  ASSERT_TRUE(eventually([&] { return rig.bookletsLoaded(); }));
  EXPECT_TRUE(sheet->list()->isVisibleTo(sheet));
  // The open sheet fills itself once the booklets arrive. A list filled this way holds the four
  // schools without the "0" row that a sheet opened on loaded booklets starts with.
  EXPECT_EQ(sheet->list()->visibleKeys(), (QStringList{"5", "8", "13", "21"}));
}

// --- The details sheet ------------------------------------------------------------------------

Material sample(qint64 id, QString introduction = QStringLiteral("<p>Short.</p>")) {
  // Id and introduction are the caller's; the rest is fixed. The price of 3500 is the one the cart
  // test expects to find on its item.
  Material material;
  material.id = id;
  material.title = QStringLiteral("Bacteria in well water");
  material.introduction = std::move(introduction);
  material.features = QStringLiteral("<ul><li>Five chapters</li></ul>");
  material.price = 3500;
  return material;
}

TEST(MaterialDetails, TheDescriptionIsCutPast300CharactersTagsCounted) {
  MaterialRig rig;
  const QString tag = QStringLiteral("<p>");
  const struct {
    int length;
    bool cut;
  } cases[] = {{300, false}, {301, true}};
  for (const auto& row : cases) {
    // The tag's three characters count towards the length: 300 gives "<p>" and 297 letters, 301
    // gives "<p>" and 298. Both show fewer than 300 letters, so a cut at 301 proves that the
    // markup is counted.
    const QString text = tag + QString(row.length - tag.size(), QLatin1Char('a'));
    rig.materials->setMaterial(sample(9, text));
    // The sheet reads the material set just before it, so that order matters. It lives on the
    // stack with the rig's scope as parent and is destroyed at the end of each pass, before that
    // parent.
    MaterialProductDetails details(QStringLiteral("9"), rig.scope);
    EXPECT_EQ(details.descriptionMore() != nullptr, row.cut) << row.length;
    EXPECT_EQ(details.descriptionText()->toPlainText().endsWith(QStringLiteral("...")), row.cut) << row.length;
  }
}

TEST(MaterialDetails, AddToCartTwiceTellsTheSecondTimeThatTheItemIsThere) {
  MaterialRig rig;
  rig.materials->setMaterial(sample(9));
  auto* details = rig.push<MaterialProductDetails>(QStringLiteral("/store/materials/9"));
  ASSERT_NE(details, nullptr);
  details->addToCartButton()->click();
  EXPECT_EQ(rig.snack(), QStringLiteral("Item Added"));
  details->addToCartButton()->click();
  EXPECT_EQ(rig.snack(), QStringLiteral("Item exists in your cart"));
  // The second click changes the message and nothing else: the cart still holds one item, not two
  // and not one with a doubled price.
  ASSERT_EQ(std::get<CartInitial>(rig.cart->state()).items.size(), 1);
  EXPECT_EQ(std::get<CartInitial>(rig.cart->state()).items.front()->type, QStringLiteral("materials"));
  EXPECT_EQ(std::get<CartInitial>(rig.cart->state()).items.front()->typeAsset, QStringLiteral("materials"));
  EXPECT_EQ(std::get<CartInitial>(rig.cart->state()).items.front()->price, 3500.0);
}

TEST(MaterialDetails, OpenedByItsAddressAfterAnotherMaterialItShowsItsEmptyForm) {
  MaterialRig rig;
  // Signed in, because a guest's "Buy Now" would open the sign-in sheet and no order would be
  // recorded.
  rig.signIn();
  rig.materials->setMaterial(sample(9));
  auto* details = rig.push<MaterialProductDetails>(QStringLiteral("/store/materials/7"));
  ASSERT_NE(details, nullptr);
  // The cubit still holds material 9 while the address names 7. The sheet must not show 9 under
  // 7's address, so it has no material, its features read "--" and there is nothing to put in the
  // cart.
  EXPECT_FALSE(details->material().has_value());
  EXPECT_EQ(details->featuresText()->toPlainText().trimmed(), QStringLiteral("--"));
  details->addToCartButton()->click();
  EXPECT_TRUE(std::get<CartInitial>(rig.cart->state()).items.isEmpty());
  // "Buy Now" orders the address's material, the one the sheet is about.
  details->buyButton()->click();
  ASSERT_TRUE(eventually([&] { return !rig.routes.checkouts().empty(); }));
  EXPECT_EQ(Json::parse(rig.routes.checkouts().front())[0]["id"], 7);
}

// --- The download card ------------------------------------------------------------------------

struct Download {
  MaterialRig rig;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);

  // Downloads `name` on a fresh card; whether it was saved.
  bool fetch(const QString& name) {
    MaterialDownloadCard card(QStringLiteral("UNILAG booklet"), name, ShopItemType::putme, rig.scope);
    // Empty until the card reports, so "not finished yet" stays distinct from "finished and
    // failed". If the wait runs out, value_or below counts that as not saved.
    std::optional<bool> saved;
    // Connected before the click, so the signal is caught however soon the download ends.
    QObject::connect(&card, &MaterialDownloadCard::downloadFinished, &card, [&](bool ok) { saved = ok; });
    card.downloadButton()->click();
    EXPECT_TRUE(card.isDownloading());
    EXPECT_TRUE(eventually([&] { return saved.has_value(); }));
    EXPECT_FALSE(card.isDownloading());
    return saved.value_or(false);
  }
  QByteArray saved(const QString& name) const {
    QFile file(QDir(folder).filePath(name));
    // A file that cannot be opened gives empty bytes, the same as an empty file. The callers
    // compare with known contents, so a missing file fails their check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST(MaterialDownload, AFileIsSavedAsMaterialAndItsNameAndReplacedWhenRepeated) {
  Download d;
  const QString name = QString::fromStdString(StoreRoutes::kBookletFile);
  ASSERT_TRUE(d.fetch(name));
  const QString target = QStringLiteral("material-") + name;
  // The message names where the file now is.
  EXPECT_EQ(d.rig.snack(),
            MaterialDownloadCard::downloadedText(QDir::cleanPath(QDir(d.folder).absoluteFilePath(target))));
  EXPECT_EQ(d.saved(target), QByteArray::fromStdString(StoreRoutes::pdfBytes(StoreRoutes::kBookletFile)));
  QFile::remove(QDir(d.folder).filePath(target));
  // The first download left exactly the bytes that the second will bring. Putting "old" in their
  // place makes the last check prove that the file was replaced and not merely left alone.
  QFile stale(QDir(d.folder).filePath(target));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("old");
  stale.close();
  ASSERT_TRUE(d.fetch(name));
  EXPECT_EQ(d.saved(target), QByteArray::fromStdString(StoreRoutes::pdfBytes(StoreRoutes::kBookletFile)));
}

TEST(MaterialDownload, A404KeepsTheEarlierFileAndShowsNoSuccess) {
  Download d;
  const QString name = QString::fromStdString(StoreRoutes::kMissingFile);
  const QString target = QDir(d.folder).filePath(QStringLiteral("material-") + name);
  // Nothing has been downloaded in this test yet, so the folder may not exist, and opening the
  // earlier copy for writing would then fail.
  QDir().mkpath(d.folder);
  QFile earlier(target);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("earlier copy");
  earlier.close();
  EXPECT_FALSE(d.fetch(name));
  EXPECT_NE(d.rig.snack(), MaterialDownloadCard::kDownloaded);
  // The failure says why there is no new file.
  EXPECT_EQ(d.rig.snack(), MaterialDownloadCard::failedText(QStringLiteral("Unexpected Error:")));
  // The failed download must not truncate or remove the copy that was there. Writing to the target
  // before the reply is known to be good would break this.
  EXPECT_EQ(d.saved(QStringLiteral("material-") + name), QByteArray("earlier copy"));
}

TEST(MaterialDownload, ANameThatClimbsFoldersWritesNothingOutsideTheDownloadsFolder) {
  Download d;
  const QString name = QStringLiteral("../") + QString::fromStdString(StoreRoutes::kProjectFile);
  MaterialDownloadCard card(QStringLiteral("Project guide"), name, ShopItemType::materials, d.rig.scope);
  std::optional<bool> saved;
  QObject::connect(&card, &MaterialDownloadCard::downloadFinished, &card, [&](bool ok) { saved = ok; });
  card.downloadButton()->click();
  ASSERT_TRUE(eventually([&] { return saved.has_value(); }));
  // The name is cleaned to its last segment: the file lands inside the folder all the same.
  EXPECT_TRUE(*saved);
  EXPECT_FALSE(card.isDownloading());
  const QString inside = QStringLiteral("material-") + QString::fromStdString(StoreRoutes::kProjectFile);
  EXPECT_EQ(d.rig.snack(),
            MaterialDownloadCard::downloadedText(QDir::cleanPath(QDir(d.folder).absoluteFilePath(inside))));
  EXPECT_EQ(d.saved(inside), QByteArray::fromStdString(StoreRoutes::pdfBytes(StoreRoutes::kProjectFile)));
  const QDir downloads(d.folder);
  // Two ways of joining the prefix to the raw name are ruled out: "material-" placed after the
  // "../" would land beside the downloads folder, and placed before it would lead through a folder
  // called "material-..".
  EXPECT_FALSE(QFile::exists(
      downloads.absoluteFilePath(QStringLiteral("../material-") + QString::fromStdString(StoreRoutes::kProjectFile))));
  EXPECT_FALSE(QFile::exists(
      downloads.absoluteFilePath(QStringLiteral("material-../") + QString::fromStdString(StoreRoutes::kProjectFile))));
}

// --- How they look -----------------------------------------------------------------------------

TEST(MaterialLooks, ListsSheetsDetailsAndDownloadReadLightAndDark) {
  // The palette belongs to the whole application, so the guard is made before the first change and
  // lives until both looks are done.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    MaterialRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    MaterialsPage* page = rig.openMaterials();
    ASSERT_TRUE(eventually([&] { return page->findChild<MaterialCard*>() != nullptr; }));
    rig.shoot(QStringLiteral("materials-page"), dark);

    page->showFilter();
    auto* sheet = qobject_cast<MaterialFilterModal*>(page->filterSheet());
    ASSERT_NE(sheet, nullptr);
    rig.shoot(QStringLiteral("materials-filter"), dark);
    sheet->showModel(QStringLiteral("courses"));
    rig.shoot(QStringLiteral("materials-courses"), dark);
    // closeTop answers whether it closed something, so the loop ends when no sheet is left. Two
    // are open here, the courses on top of the filter.
    while (rig.host()->closeTop()) {
    }
    ASSERT_TRUE(settled(rig.window.get()));

    Material material = page->materials().front();
    // 400 letters take the introduction past the 300-character limit, so the shot shows a
    // shortened description.
    material.introduction = QStringLiteral("<p>") + QString(400, QLatin1Char('x')) + QStringLiteral("</p>");
    openMaterialDetailsSheet(page, material);
    ASSERT_TRUE(eventually([&] { return qobject_cast<MaterialProductDetails*>(rig.top()) != nullptr; }));
    rig.shoot(QStringLiteral("materials-details"), dark);
    while (rig.host()->closeTop()) {
    }

    StorePastQuestionPage* booklets = rig.openBooklets();
    ASSERT_TRUE(eventually([&] { return booklets->findChild<MaterialCard*>() != nullptr; }));
    rig.shoot(QStringLiteral("booklets-page"), dark);
    booklets->showFilter();
    rig.shoot(QStringLiteral("booklets-schools"), dark);
    while (rig.host()->closeTop()) {
    }

    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new MaterialDownloadCard(QStringLiteral("UNILAG post-UTME Mathematics past questions"),
                                               QStringLiteral("a.pdf"), ShopItemType::putme, cards));
    // The stretch takes the height that is left over, which keeps the card at the top of the side
    // sheet instead of spread over it.
    column->addStretch(1);
    rig.host()->showSideSheet(cards, theme.surface());
    rig.shoot(QStringLiteral("materials-download-card"), dark);
  }
}

// The floating cart keeps a band of its own under the list where the frame holds the page, at the
// windows of a school's PCs: however far the list is scrolled, no card's "Buy Now" lies under it.
TEST(MaterialLooks, TheCartFloatsOverNoCardAtBothWindowsInBothLooks) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    MaterialRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    MaterialsPage* page = rig.openMaterials();
    ASSERT_TRUE(eventually([&] { return page->findChild<MaterialCard*>() != nullptr; }));
    for (const QSize window : {QSize(1280, 720), QSize(1024, 600)}) {
      const QString name = QStringLiteral("materials-page-%1x%2").arg(window.width()).arg(window.height());
      SCOPED_TRACE(name.toStdString());
      // The room the frame leaves the page beside its sidebar and under its header.
      rig.window->resize(window - QSize(Sidebar::kWidth, DesktopMainPage::kHeaderHeight));
      ASSERT_TRUE(settled(rig.window.get()));
      rig.shoot(name, dark);
      QScrollBar* bar = page->list()->list()->verticalScrollBar();
      ASSERT_GT(bar->maximum(), 0) << "the list is to scroll under the cart";
      for (const int step : {0, 1, 2, 3, 4}) {
        // Multiplying before dividing makes the last step land exactly on the maximum: with 1001
        // the stops are 0, 250, 500, 750 and 1001. The bottom matters most, as the list cannot be
        // scrolled any further away from the cart there.
        bar->setValue(bar->maximum() * step / 4);
        ASSERT_TRUE(settled(rig.window.get()));
        const QRect cart(page->cartButton()->mapTo(rig.window.get(), QPoint(0, 0)), page->cartButton()->size());
        // The names are joined and compared with an empty string, so a failure prints which
        // controls lie under the cart. The cart's own button is passed in so that it is not
        // reported as lying under itself.
        EXPECT_EQ(controlsUnder(rig.window.get(), cart, page->cartButton()).join(", ").toStdString(), "")
            << "scrolled to " << bar->value() << " of " << bar->maximum();
      }
      bar->setValue(0);
    }
  }
}

}  // namespace material_pages_test
