// The searchable choice list on real widgets: narrowing per keystroke, favourites first, the
// current choice marked, the spinner until rows come, a pick that reports and closes the sheet,
// the drop-down's clear button, the caller's own matcher and search, and the country sheet as a
// student sees it at 1280 x 720 in light and dark.
#include "core/common/widgets/choice/searchable_choice_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/choice/searchable_choice_sheet.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/app_router.h"
#include "core/storage/qt_print.h"
#include "core/theme/app_theme.h"
#include "core/utils/countries.h"
#include "support/app_palette_guard.h"
#include "support/eventually.h"
#include "support/gate.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace searchable_choice_list_test {

// The rows stand in name order, so with no favourites the expected keys below are simply this
// order with the non-matching rows left out. Each row carries a dialling code as well, which lets
// a test show that the plain list does not search it.
QList<ChoiceItem> westAfrica() {
  return {{"BJ", "Benin", {}, {}, "+229"},   {"GH", "Ghana", {}, {}, "+233"},   {"NE", "Niger", {}, {}, "+227"},
          {"NG", "Nigeria", {}, {}, "+234"}, {"SN", "Senegal", {}, {}, "+221"}, {"TG", "Togo", {}, {}, "+228"}};
}

// Types into the list's search field one key at a time, as a member does.
void type(SearchableChoiceList& list, const QString& text) { QTest::keyClicks(list.searchField()->lineEdit(), text); }

// ---- Narrowing ---------------------------------------------------------------------------------

struct KeystrokeCase {
  const char* typed;  // the field's text after the keystrokes
  QStringList keys;   // the rows left, in order
};
// GoogleTest finds this overload by argument-dependent lookup and prints the typed text when a
// case fails, instead of the struct's raw bytes.
void PrintTo(const KeystrokeCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

// An alias-like fixture with no state: each case builds its own list, so no query carries over
// from one case to the next.
class ChoiceKeystrokeTest : public ::testing::TestWithParam<KeystrokeCase> {};

TEST_P(ChoiceKeystrokeTest, EachKeystrokeNarrowsCaseBlind) {
  SearchableChoiceList list(QStringLiteral("Start typing to search"));
  list.setRows(westAfrica());
  type(list, QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(list.visibleKeys(), GetParam().keys);
  // The list is never shown here, so isVisible() would be false for every child.
  // isVisibleTo(&list) asks whether the child would show if the list did, which is what the filter
  // decides.
  EXPECT_EQ(list.emptyLabel()->isVisibleTo(&list), GetParam().keys.isEmpty());
  EXPECT_EQ(list.listView()->isVisibleTo(&list), !GetParam().keys.isEmpty());
  // The view's own model has to shrink too; visibleKeys() alone would not prove that the filtered
  // rows are gone from the view.
  EXPECT_EQ(list.listView()->model()->rowCount(), GetParam().keys.size());
}

// Matching looks anywhere in the name, ignoring case and outer spaces: "ega" finds Senegal in
// mid-word, and "  ger " is cut to "ger" and finds Niger and Nigeria. "234" finds nothing although
// Nigeria's row carries +234, and the empty text sends no keys and so leaves all six rows.
INSTANTIATE_TEST_SUITE_P(Typed, ChoiceKeystrokeTest,
                         ::testing::Values(KeystrokeCase{"", {"BJ", "GH", "NE", "NG", "SN", "TG"}},
                                           KeystrokeCase{"n", {"BJ", "GH", "NE", "NG", "SN"}},
                                           KeystrokeCase{"ni", {"BJ", "NE", "NG"}}, KeystrokeCase{"nig", {"NE", "NG"}},
                                           KeystrokeCase{"NIG", {"NE", "NG"}}, KeystrokeCase{"nIgErI", {"NG"}},
                                           KeystrokeCase{"  ger ", {"NE", "NG"}}, KeystrokeCase{"ega", {"SN"}},
                                           KeystrokeCase{"234", {}}, KeystrokeCase{"chad", {}}));

TEST(SearchableChoiceListTest, DeletingKeysWidensTheListAgain) {
  SearchableChoiceList list(QStringLiteral("Search"));
  list.setRows(westAfrica());
  // The "x" makes the query match nothing, so the single Backspace that follows must bring back
  // the rows for "nig" from the full set, not from the empty result.
  type(list, QStringLiteral("nigx"));
  EXPECT_TRUE(list.visibleKeys().isEmpty());
  QTest::keyClick(list.searchField()->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(list.visibleKeys(), (QStringList{"NE", "NG"}));
  list.setQuery({});
  EXPECT_EQ(list.visibleKeys().size(), 6);
}

// ---- Favourites ----------------------------------------------------------------------------------

struct FavouritesCase {
  const char* name;
  QStringList favourites;  // keys given to setFavourites
  // This is the second way to make a favourite: keys come from the caller's list, flags travel
  // with the row itself. The cases mix the two to fix which one wins.
  QStringList flagged;     // rows whose own favourite flag is set
  const char* typed;
  QStringList keys;
  // The number of favourites left after filtering, not the number given: with NG and GH as
  // favourites and "ni" typed, only NG remains, so it is 1. Zero means that no rule is expected.
  int favouritesShown;
};
void PrintTo(const FavouritesCase& c, std::ostream* os) { *os << c.name; }

class ChoiceFavouritesTest : public ::testing::TestWithParam<FavouritesCase> {};

TEST_P(ChoiceFavouritesTest, FavouritesComeFirst) {
  const FavouritesCase& c = GetParam();
  QList<ChoiceItem> rows = westAfrica();
  for (ChoiceItem& row : rows) row.favourite = c.flagged.contains(row.key);
  SearchableChoiceList list(QStringLiteral("Search"));
  // Favourites are set before the rows exist, so the list has to remember the keys and apply them
  // when setRows() brings the rows.
  list.setFavourites(c.favourites);
  list.setRows(rows);
  type(list, QString::fromUtf8(c.typed));
  EXPECT_EQ(list.visibleKeys(), c.keys);
  // A rule under the last favourite, when other rows follow it.
  QAbstractItemModel* model = list.listView()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    // With two favourites and six rows the rule belongs to row 1. When "gh" leaves Ghana alone,
    // row 0 is the last favourite but 0 + 1 < 1 is false, so no rule is drawn under the final row.
    const bool rule = c.favouritesShown > 0 && row == c.favouritesShown - 1 && row + 1 < model->rowCount();
    EXPECT_EQ(model->index(row, 0).data(ChoiceListModel::lastFavouriteRole).toBool(), rule) << row;
  }
}

// Favourites given by key come first, in the caller's order; rows that are only flagged follow in
// row order. In keysBeforeFlags, SN is named both ways yet appears once, ahead of BJ. An unknown
// key such as ZZ is skipped, and a repeated NG counts once. The case names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Orders, ChoiceFavouritesTest,
    ::testing::Values(
        FavouritesCase{"byKeyInTheOrderGiven", {"NG", "GH"}, {}, "", {"NG", "GH", "BJ", "NE", "SN", "TG"}, 2},
        FavouritesCase{"flaggedInRowOrder", {}, {"TG", "GH"}, "", {"GH", "TG", "BJ", "NE", "NG", "SN"}, 2},
        FavouritesCase{"keysBeforeFlags", {"SN"}, {"BJ", "SN"}, "", {"SN", "BJ", "GH", "NE", "NG", "TG"}, 2},
        FavouritesCase{"unknownAndRepeatedKeys", {"ZZ", "NG", "NG"}, {}, "", {"NG", "BJ", "GH", "NE", "SN", "TG"}, 1},
        FavouritesCase{"stillFirstAmongMatches", {"NG", "GH"}, {}, "ni", {"NG", "BJ", "NE"}, 1},
        FavouritesCase{"onlyFavouritesMatch", {"NG", "GH"}, {}, "gh", {"GH"}, 1},
        FavouritesCase{"noFavouriteMatches", {"NG", "GH"}, {}, "to", {"TG"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The current choice --------------------------------------------------------------------------

TEST(SearchableChoiceListTest, TheCurrentChoiceIsMarkedAndFollowsAPick) {
  SearchableChoiceList list(QStringLiteral("Search"));
  list.setRows(westAfrica());
  QSignalSpy chosen(&list, &SearchableChoiceList::chosen);
  QAbstractItemModel* model = list.listView()->model();
  // Reads the mark from the rows now in the model, so a current choice hidden by the filter gives
  // an empty list, just like having no choice at all.
  const auto marked = [&] {
    QStringList keys;
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data(ChoiceListModel::currentRole).toBool())
        keys.append(model->index(row, 0).data(ChoiceListModel::keyRole).toString());
    return keys;
  };
  // One list runs through all the keys, so each step must also remove the mark of the step before:
  // going from GH to the unknown ZZ has to leave nothing marked. The last key, TG, is what the
  // filtering below starts from.
  for (const auto& [key, want] :
       std::vector<std::pair<QString, QStringList>>{{"", {}}, {"GH", {"GH"}}, {"ZZ", {}}, {"TG", {"TG"}}}) {
    list.setCurrentKey(key);
    EXPECT_EQ(marked(), want) << key.toStdString();
  }
  type(list, QStringLiteral("nig"));
  EXPECT_EQ(marked(), QStringList());  // Togo is filtered out
  // The index counts the rows in view. Under "nig" these are NE and NG, so row 1 is Nigeria;
  // counted in the unfiltered rows it would be Ghana.
  list.pickRow(1);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.at(0).at(0).value<ChoiceItem>().key, QStringLiteral("NG"));
  EXPECT_EQ(list.currentKey(), QStringLiteral("NG"));
  EXPECT_EQ(marked(), QStringList{"NG"});
  // Widening the list moves Nigeria from row 1 to row 3. The mark must follow the key and not stay
  // on the row number.
  list.setQuery({});
  EXPECT_EQ(marked(), QStringList{"NG"});
}

// ---- Waiting for rows ----------------------------------------------------------------------------

TEST(SearchableChoiceListTest, ASpinnerStandsInUntilTheRowsComeAndWhatWasTypedAppliesToThem) {
  // This test checks isVisible(), which needs a window that is really shown. The window is also
  // the list's parent and deletes it.
  QWidget window;
  auto* list = new SearchableChoiceList(QStringLiteral("Search"), {}, &window);
  window.resize(400, 400);
  window.show();
  QSignalSpy chosen(list, &SearchableChoiceList::chosen);
  // Each step acts on what the steps before it left behind, so their order is part of the test.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool spinner;
    QStringList keys;
  };
  // "nig" is typed while there is nothing to search, and must still narrow the rows to NE and NG
  // once they come. setLoading(true) then takes those rows out of view again. The last step hands
  // over only NG, SN and TG, and the query, still in place, leaves NG.
  const std::vector<Step> steps = {
      {"at first", [] {}, true, {}},
      {"typed while waiting", [&] { type(*list, QStringLiteral("nig")); }, true, {}},
      {"Enter while waiting", [&] { QTest::keyClick(list->searchField()->lineEdit(), Qt::Key_Return); }, true, {}},
      {"rows come", [&] { list->setRows(westAfrica()); }, false, {"NE", "NG"}},
      {"waiting again", [&] { list->setLoading(true); }, true, {}},
      {"new rows", [&] { list->setRows(westAfrica().mid(3)); }, false, {"NG"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(list->spinner()->isVisible(), step.spinner) << step.what;
    EXPECT_EQ(list->isLoading(), step.spinner) << step.what;
    EXPECT_EQ(list->listView()->isVisible(), !step.keys.isEmpty()) << step.what;
    // Waiting and finding nothing are different states: while the spinner stands there are no
    // keys, yet the label for an empty result must stay hidden.
    EXPECT_FALSE(list->emptyLabel()->isVisible()) << step.what;
    EXPECT_EQ(list->visibleKeys(), step.keys) << step.what;
  }
  EXPECT_EQ(chosen.size(), 0);  // nothing to pick while waiting
}

// ---- The sheet -----------------------------------------------------------------------------------

class ChoiceSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1280, 720);
    // Sheets are opened on the window, not on the host, so the tests use this pointer to reach
    // whatever sheet is on top. The host gets its router before any sheet is opened.
    host_ = OverlayHost::of(&window_);
    host_->setRouter(&router_);
    window_.show();
  }
  void TearDown() override {
    // Closes sheets from the top down until closeTop() reports that none was left, so a test that
    // failed with a sheet open is cleaned up as well.
    while (host_->closeTop()) {
    }
    // deleteLater() only posts an event, and no event loop runs between here and the fixture's
    // end. Delivering those events now removes the closed sheets while the window and the router
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Gives null both when no sheet is open and when the top sheet holds some other content, so a
  // null result alone does not tell these apart.
  SearchableChoiceSheet* top() const {
    OverlaySheet* sheet = host_->top();
    return sheet ? qobject_cast<SearchableChoiceSheet*>(sheet->content()) : nullptr;
  }
  // Taps the row of `key` where it is drawn.
  static void tapRow(SearchableChoiceList* list, const QString& key) {
    QListView* view = list->listView();
    const int row = static_cast<int>(list->visibleKeys().indexOf(key));
    // indexOf() gives -1 for a key that is filtered out or unknown. The assertion leaves only this
    // helper, not the calling test, which goes on and then fails on its own checks.
    ASSERT_GE(row, 0) << key.toStdString();
    const QModelIndex index = view->model()->index(row, 0);
    // Must come before visualRect(): a row far down, such as Zimbabwe, lies outside the viewport
    // until it is scrolled to, and a click at its old position would hit nothing.
    view->scrollTo(index);
    // An item view takes its mouse events on the viewport, and visualRect() is given in the
    // viewport's coordinates, so the click goes there and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }

  // Members are destroyed in reverse order, so the router, whose address the host was given,
  // outlives the window.
  AppRouter router_;
  QWidget window_;
  OverlayHost* host_ = nullptr;
};

enum class Way { tap, doubleTap, enter, downDownEnter, escape };

struct PickCase {
  const char* name;
  const char* typed;
  Way way;
  const char* key;  // the country tapped (tap, doubleTap) or expected; nullptr: nothing picked
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

// Joins the sheet fixture to a parameter, so that the parameterised test can use top() and
// tapRow() as the plain sheet tests do.
class ChoiceSheetPickTest : public ChoiceSheetTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ChoiceSheetPickTest, APickReportsTheCountryOnceAndClosesTheSheet) {
  const PickCase& c = GetParam();
  // The current choice is passed in lower case on purpose: the list must report it as "NG", so the
  // code's case does not matter to the caller.
  SearchableChoiceSheet* sheet = openCountrySheet(&window_, {"NG", "GH"}, QStringLiteral("ng"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(top(), sheet);
  SearchableChoiceList* list = sheet->list();
  EXPECT_EQ(list->visibleKeys().mid(0, 3), (QStringList{"NG", "GH", "AF"}));
  EXPECT_EQ(list->currentKey(), QStringLiteral("NG"));
  QSignalSpy chosen(sheet, &SearchableChoiceSheet::chosen);
  // The spy has to be attached while the sheet is open, because host_->top() no longer gives this
  // sheet once a pick has closed it.
  QSignalSpy closed(host_->top(), &OverlaySheet::closed);
  type(*list, QString::fromUtf8(c.typed));
  QLineEdit* field = list->searchField()->lineEdit();
  switch (c.way) {
    case Way::tap: tapRow(list, QString::fromLatin1(c.key)); break;
    case Way::doubleTap: {
      QListView* view = list->listView();
      // The point is taken before the first tap, since that tap already starts closing the sheet.
      // Row 0 is Nigeria, the first favourite, which is the key this case expects.
      const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
      // Two taps in a row, as a double click sends them; the sheet is closing after the first.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
      break;
    }
    case Way::enter: QTest::keyClick(field, Qt::Key_Return); break;
    // keyClick() delivers to the widget it is given, so the test itself moves from the field to
    // the list after the first Down. The case expects Ghana, the second row, to be taken.
    case Way::downDownEnter:
      QTest::keyClick(field, Qt::Key_Down);
      QTest::keyClick(list->listView(), Qt::Key_Down);
      QTest::keyClick(list->listView(), Qt::Key_Return);
      break;
    case Way::escape: QTest::keyClick(field, Qt::Key_Escape); break;
  }
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(top(), nullptr);
  // Leaving without a pick still closes the sheet once, but with an invalid value, whereas a pick
  // closes it with the country's code. A caller can tell the two apart from closed alone.
  if (!c.key) {
    EXPECT_EQ(chosen.size(), 0);
    EXPECT_FALSE(closed.at(0).at(0).isValid());
    return;
  }
  ASSERT_EQ(chosen.size(), 1);
  const auto item = chosen.at(0).at(0).value<ChoiceItem>();
  // Dereferenced without a check, so every non-null key in the table must be the code of a known
  // country.
  const Country country = *countryByCode(QString::fromLatin1(c.key));
  EXPECT_EQ(item.key, country.code);
  EXPECT_EQ(item.text, country.name);
  EXPECT_EQ(item.emoji, country.flag);
  EXPECT_EQ(item.trailing, QStringLiteral("+") + country.dialCode);
  EXPECT_EQ(closed.at(0).at(0).toString(), country.code);
}

// The country sheet searches more than the plain list does: "+233" finds Ghana by its dialling
// code and "gb" finds a country by its two-letter code. Enter takes the first row in view, so
// those texts must put the expected country on top.
INSTANTIATE_TEST_SUITE_P(Ways, ChoiceSheetPickTest,
                         ::testing::Values(PickCase{"tapAFavourite", "", Way::tap, "GH"},
                                           PickCase{"tapAfterTyping", "ken", Way::tap, "KE"},
                                           PickCase{"tapFarDownTheList", "", Way::tap, "ZW"},
                                           PickCase{"doubleTapReportsOnce", "", Way::doubleTap, "NG"},
                                           PickCase{"enterTakesTheFirstRow", "ghana", Way::enter, "GH"},
                                           PickCase{"byDiallingCode", "+233", Way::enter, "GH"},
                                           PickCase{"byTwoLetterCode", "gb", Way::enter, "GB"},
                                           PickCase{"arrowsThenEnter", "", Way::downDownEnter, "GH"},
                                           PickCase{"escapeLeavesIt", "gh", Way::escape, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceSheetTest, ASheetWithoutRowsWaitsWithASpinner) {
  SearchableChoiceSheet* sheet =
      SearchableChoiceSheet::open(&window_, QStringLiteral("Search"), QStringLiteral("Hint"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(eventually([&] { return sheet->list()->spinner()->isVisible(); }));
  EXPECT_FALSE(sheet->list()->listView()->isVisible());
  sheet->list()->setRows(westAfrica());
  // No waiting here, unlike the check for the spinner above: setRows() has to swap the spinner for
  // the rows before it returns.
  EXPECT_FALSE(sheet->list()->spinner()->isVisible());
  EXPECT_TRUE(sheet->list()->listView()->isVisible());
  // Without a parent widget there is nowhere to put a sheet, so open() answers null and callers
  // must be ready for it.
  EXPECT_EQ(SearchableChoiceSheet::open(nullptr, {}, {}), nullptr);
}

// The country sheet as a student sees it, light and dark, written to <build>/screenshots/: the
// sheet along the window's bottom, the field and rows on its own surface, each flag drawn in
// colour, the longest name whole, and nothing the look check finds.
TEST_F(ChoiceSheetTest, TheCountrySheetReadsLightAndDark) {
  // QApplication::setPalette() below changes the whole process, so the guard is made before the
  // first change and lives until the test ends.
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_.setStyleSheet(theme.styleSheet);
    SearchableChoiceSheet* sheet = openCountrySheet(&window_, {"NG", "GH"}, QStringLiteral("GH"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(settled(&window_));
    const QRect panel(sheet->mapTo(&window_, QPoint(0, 0)), sheet->size());
    EXPECT_EQ(panel.height(), SearchableChoiceSheet::kHeight);
    // QRect::bottom() is top + height - 1, so a panel flush with the edge of a window 720 high
    // ends at 719.
    EXPECT_EQ(panel.bottom(), window_.height() - 1);
    const QImage drawn = window_.grab().toImage();
    ASSERT_TRUE(drawn.save(folder + QStringLiteral("country-sheet-%1.png").arg(dark ? "dark" : "light")));

    const std::vector<LookFinding> findings = lookCheck(&window_, LookOptions{.reachability = false});
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();

    // The flags of the first rows are drawn in colour, not as letters or empty boxes.
    QListView* view = sheet->list()->listView();
    for (int row = 0; row < 4; ++row) {
      const QRect box = view->visualRect(view->model()->index(row, 0));
      // The square in which the flag is expected: 24 pixels wide, 12 in from the row's corner. It
      // is mapped to window coordinates and then used directly to index the grabbed image, which
      // holds at a device pixel ratio of 1.
      const QRect lead(view->viewport()->mapTo(&window_, box.topLeft() + QPoint(12, 12)), QSize(24, 24));
      int coloured = 0;
      for (int y = lead.top(); y <= lead.bottom(); ++y)
        for (int x = lead.left(); x <= lead.right(); ++x)
          if (drawn.pixelColor(x, y).hsvSaturation() > 100) ++coloured;
      // The square has 24 x 24 = 576 pixels, and just over a tenth of them must be clearly
      // saturated. Grey letters or an outlined box have almost no saturation and stay far below
      // that.
      EXPECT_GT(coloured, 60) << view->model()->index(row, 0).data().toString().toStdString();
    }
    // The longest name fits its row beside the flag and the longest code.
    QFont rowFont = view->font();
    // Rows are measured at this size whatever size the view's own font has, so it must agree with
    // the size the rows are drawn at.
    rowFont.setPixelSize(14);
    int longest = 0;
    for (const Country& country : countries())
      longest = std::max(longest, QFontMetrics(rowFont).horizontalAdvance(country.name));
    const int codeWidth = QFontMetrics(rowFont).horizontalAdvance(QStringLiteral("+1234")) + 18 + 8;
    // From left to right: margin, flag, gap, name, gap, code, margin. The fixed parts come to 72
    // pixels, and codeWidth adds 26 to the width of its text. The figures are written out here, so
    // a change to the row's layout has to be repeated in this sum.
    EXPECT_LE(12 + 24 + 12 + longest + 12 + codeWidth + 12, view->viewport()->width());
    for (QWidget* part : {static_cast<QWidget*>(sheet->list()->searchField()), static_cast<QWidget*>(view)}) {
      const QRect placed(part->mapTo(&window_, QPoint(0, 0)), part->size());
      EXPECT_TRUE(panel.contains(placed)) << part->objectName().toStdString();
    }
    // Each pass must end with its sheet closed and deleted, or the second theme would be opened
    // over the first one's sheet.
    host_->closeTop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  window_.setStyleSheet({});
}

// ---- The drop-down -------------------------------------------------------------------------------

struct ClearCase {
  const char* name;
  // Holding the action as a function lets one test body check every way of clearing against the
  // same results.
  std::function<void(SearchableChoiceDropdown&)> clear;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ChoiceDropdownClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ChoiceDropdownClearTest, ChoosingShowsTheChoiceAndClearingTheHint) {
  QWidget window;
  auto* dropdown =
      new SearchableChoiceDropdown(QStringLiteral("Select Institution"), QStringLiteral("Search..."), &window);
  dropdown->setGeometry(20, 20, 320, SearchableChoiceDropdown::kHeight);
  window.resize(400, 500);
  window.show();
  dropdown->setRows(westAfrica());
  QSignalSpy changed(dropdown, &SearchableChoiceDropdown::changed);
  EXPECT_EQ(dropdown->displayText(), QStringLiteral("Select Institution"));
  EXPECT_FALSE(dropdown->clearButton()->isVisible());

  QTest::mouseClick(dropdown, Qt::LeftButton, {}, dropdown->rect().center());
  ASSERT_TRUE(dropdown->isMenuOpen());
  EXPECT_EQ(dropdown->list()->searchField()->hint(), QStringLiteral("Search..."));
  type(*dropdown->list(), QStringLiteral("TOG"));
  EXPECT_EQ(dropdown->list()->visibleKeys(), QStringList{"TG"});
  QListView* view = dropdown->list()->listView();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
  EXPECT_FALSE(dropdown->isMenuOpen());
  // The pick must be reported once and the menu already be closed when the click returns; nothing
  // is waited for.
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("TG"));
  EXPECT_EQ(dropdown->currentKey(), QStringLiteral("TG"));
  EXPECT_EQ(dropdown->displayText(), QStringLiteral("Togo"));
  EXPECT_TRUE(dropdown->clearButton()->isVisible());
  // The menu opens afresh: the search emptied, the choice marked.
  dropdown->openMenu();
  EXPECT_EQ(dropdown->list()->visibleKeys().size(), 6);
  EXPECT_EQ(dropdown->list()->currentKey(), QStringLiteral("TG"));
  // Closed again so that the clearing below acts on the drop-down itself. Neither opening nor
  // closing may report a change, which the count of two after the clearing confirms.
  dropdown->closeMenu();

  GetParam().clear(*dropdown);
  // One report for the pick and one for the clearing. This is an assertion because the next line
  // reads the second entry.
  ASSERT_EQ(changed.size(), 2);
  EXPECT_EQ(changed.at(1).at(0).toString(), QString());
  EXPECT_EQ(dropdown->currentKey(), QString());
  EXPECT_EQ(dropdown->displayText(), QStringLiteral("Select Institution"));
  EXPECT_FALSE(dropdown->clearButton()->isVisible());
  // The list inside the menu must forget the choice too, or the next opening would still mark
  // Togo.
  EXPECT_EQ(dropdown->list()->currentKey(), QString());
  // Clearing what is already clear reports nothing.
  dropdown->clear();
  EXPECT_EQ(changed.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChoiceDropdownClearTest,
                         ::testing::Values(ClearCase{"clearButton",
                                                     [](SearchableChoiceDropdown& d) { d.clearButton()->click(); }},
                                           ClearCase{"deleteKey",
                                                     [](SearchableChoiceDropdown& d) {
                                                       d.setFocus();
                                                       QTest::keyClick(&d, Qt::Key_Delete);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SearchableChoiceDropdownTest, AChoiceSetInCodeIsShownButNotReported) {
  SearchableChoiceDropdown dropdown(QStringLiteral("Select"));
  QSignalSpy changed(&dropdown, &SearchableChoiceDropdown::changed);
  dropdown.setCurrentKey(QStringLiteral("GH"));  // before the rows: nothing to show
  EXPECT_EQ(dropdown.displayText(), QStringLiteral("Select"));
  dropdown.setRows(westAfrica());
  // Set once more now that the rows are there. Only this second call is followed by a check, so
  // the test makes no promise that a key set before the rows is picked up by itself.
  dropdown.setCurrentKey(QStringLiteral("GH"));
  EXPECT_EQ(dropdown.displayText(), QStringLiteral("Ghana"));
  // A key that no row has falls back to the hint instead of keeping Ghana's name on show.
  dropdown.setCurrentKey(QStringLiteral("ZZ"));
  EXPECT_EQ(dropdown.displayText(), QStringLiteral("Select"));
  EXPECT_EQ(changed.size(), 0);
}

// ---- The caller's own search ---------------------------------------------------------------------

TEST(SearchableChoiceListTest, TheCallersMatcherDecidesEachKeystroke) {
  // Institutions read "acronym-title"; the caller finds them by either part's start.
  SearchableChoiceList list(QStringLiteral("Search by acronym or title..."));
  list.setRows({{"1", "UNILAG-University of Lagos"}, {"2", "UI-University of Ibadan"}, {"3", "OAU-Obafemi Awolowo"}});
  // The matcher takes the place of the built-in search within the text. "lagos" stands inside
  // "University of Lagos" but starts neither part, so it finds nothing, while "univ" finds two
  // rows by their titles and "ui" only the one acronym.
  list.setMatcher([](const ChoiceItem& item, const QString& query) {
    const QStringList parts = item.text.split(QLatin1Char('-'));
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QString& part) { return part.startsWith(query, Qt::CaseInsensitive); });
  });
  for (const auto& [typed, keys] : std::vector<std::pair<QString, QStringList>>{
           {"u", {"1", "2"}}, {"ui", {"2"}}, {"univ", {"1", "2"}}, {"lagos", {}}, {"oba", {"3"}}}) {
    list.setQuery(typed);
    EXPECT_EQ(list.visibleKeys(), keys) << typed.toStdString();
  }
}

// A debounce clock the test moves on by hand.
class HandTimer final : public DebounceTimer {
 public:
  // The interval is ignored, since the test decides when time is up. Starting again replaces the
  // earlier callback, so after several keystrokes only the last one's callback can run.
  void start(std::chrono::milliseconds, std::function<void()> onTimeout) override {
    onTimeout_ = std::move(onTimeout);
    active_ = true;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  void fire() {
    ASSERT_TRUE(active_);
    // Cleared before the callback runs, so that a callback which starts the timer again leaves it
    // active.
    active_ = false;
    onTimeout_();
  }

 private:
  std::function<void()> onTimeout_;
  bool active_ = false;
};

TEST(SearchableChoiceListTest, TheCallersSearchRunsOnceTypingStopsAndOnlyTheLatestAnswerShows) {
  // This and the gates are declared before the window, so they outlive the list, whose search
  // refers to both.
  QStringList asked;
  // One gate for each search, in the order asked. They are held by pointer because the vector may
  // move its elements as it grows, while a waiting search still holds the address of its gate.
  std::vector<std::unique_ptr<Gate>> answers;
  QWidget window;
  auto* list = new SearchableChoiceList(QStringLiteral("Search..."), {}, &window);
  window.show();
  list->setRows(westAfrica());
  auto timer = std::make_unique<HandTimer>();
  // The list takes ownership of the timer below, so this plain pointer is usable only as long as
  // the list keeps it.
  HandTimer* clock = timer.get();
  // Each call notes its query and then waits at its own gate, so the test can let the answers
  // finish in any order. The keys are built from the query, which shows whose answer is on
  // display.
  list->setSearch(
      [&](QString query) -> QCoro::Task<QList<ChoiceItem>> {
        asked.append(query);
        answers.push_back(std::make_unique<Gate>());
        Gate* gate = answers.back().get();
        co_await gate->wait();
        co_return QList<ChoiceItem>{{query + "-1", "Found " + query}, {query + "-2", "Also " + query}};
      },
      std::move(timer));

  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList asked;
    bool spinner;
    QStringList keys;
  };
  // The spinner shows from the first keystroke, but nothing is asked until the timer fires. "lag"
  // followed by "os " is asked as "lagos", trimmed. Gate 1 opens before gate 0, so the late answer
  // to "lag" must not replace the rows for "lagos". Emptying the field brings back the given rows
  // without another question.
  const std::vector<Step> steps = {
      {"typing", [&] { type(*list, QStringLiteral("lag")); }, {}, true, {}},
      {"typing stops", [&] { clock->fire(); }, {"lag"}, true, {}},
      {"more typing", [&] { type(*list, QStringLiteral("os ")); }, {"lag"}, true, {}},
      {"stops again", [&] { clock->fire(); }, {"lag", "lagos"}, true, {}},
      {"the latest answers", [&] { answers.at(1)->open(); }, {"lag", "lagos"}, false, {"lagos-1", "lagos-2"}},
      {"the older one is dropped", [&] { answers.at(0)->open(); }, {"lag", "lagos"}, false, {"lagos-1", "lagos-2"}},
      {"emptied: the rows given",
       [&] { list->setQuery({}); },
       {"lag", "lagos"},
       false,
       {"BJ", "GH", "NE", "NG", "SN", "TG"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(asked, step.asked) << step.what;
    EXPECT_EQ(list->spinner()->isVisible(), step.spinner) << step.what;
    EXPECT_EQ(list->visibleKeys(), step.keys) << step.what;
  }
  // Emptying the query must not leave a debounce pending, or an empty search would be asked later.
  EXPECT_FALSE(clock->isActive());
  QSignalSpy chosen(list, &SearchableChoiceList::chosen);
  list->setQuery(QStringLiteral("x"));
  clock->fire();
  // This is the third search, hence gate 2. Row 1 is then its second answer, "x-2", which shows
  // that a pick reads the rows found and not the ones first given.
  answers.at(2)->open();
  list->pickRow(1);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.at(0).at(0).value<ChoiceItem>().key, QStringLiteral("x-2"));
}

}  // namespace searchable_choice_list_test
