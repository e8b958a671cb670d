// The filter sheets over a window of a student's size, on the filter lists of the demo service:
// pickers open over their filter sheet and a pick closes only the picker, every state rebuilds
// what the sheets show, and the six sheets are looked at in light and dark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/check_list.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/modal/filters/category_modal.h"
#include "core/common/widgets/modal/filters/filter_group_modal.h"
#include "core/common/widgets/modal/filters/filter_modal.h"
#include "core/common/widgets/modal/filters/filter_question_modal.h"
#include "core/common/widgets/modal/filters/institutions_modal.h"
#include "core/common/widgets/modal/filters/subject_filter_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "news_fixture.h"
#include "support/app_palette_guard.h"
#include "support/eventually.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace filter_sheets_test {

// Title and value of each picker row the sheet shows now.
QList<QStringList> actions(const FilterSheet* sheet) {
  QList<QStringList> shown;
  for (const ListAction* action : sheet->body()->findChildren<ListAction*>()) {
    QStringList texts;
    for (const QLabel* label : action->findChildren<QLabel*>()) texts << label->text();
    shown << texts;
  }
  return shown;
}

QStringList radios(const FilterSheet* sheet, bool selectedOnly = false) {
  QStringList shown;
  for (const FilterRadioRow* row : sheet->body()->findChildren<FilterRadioRow*>())
    if (!selectedOnly || row->isSelected()) shown << row->label();
  return shown;
}

QStringList checkRows(const FilterSheet* sheet) {
  QStringList shown;
  for (const CheckList* row : sheet->body()->findChildren<CheckList*>())
    shown << (row->isChecked() ? QStringLiteral("* ") : QString()) + row->label();
  return shown;
}

class FilterSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(1280, 720);
    host = OverlayHost::of(&window);
    host->setRouter(&router);
    window.show();
    awaitTask(cubit->getData());
    ASSERT_TRUE(std::holds_alternative<FormdataInitial>(cubit->state()));
  }
  void TearDown() override {
    while (host->closeTop()) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class Sheet>
  Sheet* show(Sheet* sheet) {
    showFilterSheet(&window, sheet);
    EXPECT_TRUE(settled(&window));
    return sheet;
  }
  FilterSheet* top() const { return host->top() ? qobject_cast<FilterSheet*>(host->top()->content()) : nullptr; }
  void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_TRUE(settled(&window));
  }
  ListAction* action(const FilterSheet* sheet, int index) {
    return sheet->body()->findChildren<ListAction*>().at(index);
  }

  NewsFixture f;
  std::shared_ptr<FilterdataCubit> cubit{f.filterdata()};
  QWidget window;
  AppRouter router;
  OverlayHost* host = nullptr;
};

TEST_F(FilterSheetsTest, APickedCategoryClosesOnlyThePickerAndShowsAtOnce) {
  auto* filter = show(new FilterModal(cubit));
  QSignalSpy applied(filter, &FilterModal::applyRequested);
  EXPECT_EQ(actions(filter),
            (QList<QStringList>{{"Categories", "All Categories"}, {"Institution", "All Institutions"}}));
  tap(action(filter, 0));
  auto* picker = qobject_cast<CategoryModal*>(top());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(host->sheets().size(), 2u);  // over the filter sheet
  EXPECT_EQ(checkRows(picker), (QStringList{"Admissions", "Scholarships", "Exam news"}));
  tap(picker->body()->findChildren<CheckList*>().at(1));
  EXPECT_EQ(top(), filter);
  EXPECT_EQ(actions(filter)[0], (QStringList{"Categories", "Scholarships"}));
  EXPECT_EQ(applied.count(), 0);  // applying is still the student's step
  tap(filter->body()->findChild<RoundedButton*>(QStringLiteral("applyFilter")));
  EXPECT_EQ(applied.count(), 1);
  // Reopened, the picker marks the choice.
  tap(action(filter, 0));
  EXPECT_EQ(checkRows(top()), (QStringList{"Admissions", "* Scholarships", "Exam news"}));
}

TEST_F(FilterSheetsTest, ResetFilterChangesOnlyTheNewsValues) {
  cubit->setGSort(GroupSort::mostPopular);
  cubit->setSort(Sort::best);
  cubit->setQuestionType(SchoolQuestionType::unanswered);
  cubit->setCategory(cubit->current().categories[0]);
  auto* filter = show(new FilterModal(cubit));
  emit filter->findChild<QLabel*>(QStringLiteral("resetFilter"))->linkActivated(QStringLiteral("reset"));
  EXPECT_EQ(actions(filter),
            (QList<QStringList>{{"Categories", "All Categories"}, {"Institution", "All Institutions"}}));
  auto* groups = show(new FilterGroupModal(cubit));
  EXPECT_EQ(radios(groups, true), QStringList{"Most Popular Groups"});
  auto* questions = show(new FilterQuestionModal(cubit, QStringLiteral("school_based")));
  EXPECT_EQ(radios(questions, true), (QStringList{"Unanswered Questions", "Most liked"}));
}

TEST_F(FilterSheetsTest, TheAcademicCategoriesRowFollowsTheSubject) {
  auto* questions = show(new FilterQuestionModal(cubit, QStringLiteral("academic_based")));
  cubit->setCategory(cubit->current().categories[1]);
  EXPECT_EQ(actions(questions), (QList<QStringList>{{"Categories", "All Categories"}}));
  tap(action(questions, 0));
  auto* subjects = qobject_cast<SubjectFilterModal*>(top());
  ASSERT_NE(subjects, nullptr);
  // Exactly the question categories, however many news categories there are.
  EXPECT_EQ(checkRows(subjects), (QStringList{"Mathematics", "English Language", "Physics", "Chemistry", "Biology"}));
  tap(subjects->body()->findChildren<CheckList*>().at(2));
  EXPECT_EQ(top(), questions);
  EXPECT_EQ(actions(questions), (QList<QStringList>{{"Categories", "Physics"}}));
  // A radio row writes its value at once, by its label or its mark.
  tap(questions->body()->findChildren<FilterRadioRow*>().at(4));
  EXPECT_EQ(cubit->current().sort, Sort::oldest);
  EXPECT_EQ(radios(questions, true), (QStringList{"All Question", "Old first"}));
}

// A choice builds the sheet's body again: the new body shows on the spot (no frame of a sheet
// without its body), and the control that held the keyboard hands it to its namesake there. A click
// leaves no ring anywhere; a student on the keys keeps the ring on the same control.
TEST_F(FilterSheetsTest, AChoiceBuildsTheBodyAgainWithTheKeyboardWhereItWas) {
  FocusMarks::listen();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* questions = show(new FilterQuestionModal(cubit, QStringLiteral("school_based")));
  const auto inBody = [&] { return questions->body()->isAncestorOf(QApplication::focusWidget()); };

  // The mouse: the click gives the keyboard to the body's list; no turn of the event loop comes
  // between the click and the look.
  QTest::mouseClick(questions->body()->findChildren<FilterRadioRow*>().at(2), Qt::LeftButton);
  EXPECT_EQ(cubit->current().qustionType, SchoolQuestionType::unanswered);
  EXPECT_TRUE(questions->body()->isVisible());
  EXPECT_TRUE(inBody()) << QApplication::focusWidget();
  EXPECT_FALSE(FocusMarks::shown());

  // The keys: the control Tab reached keeps the ring through a choice, on its namesake.
  const auto apply = [&] { return questions->body()->findChild<QWidget*>(QStringLiteral("applyFilter")); };
  ASSERT_NE(apply(), nullptr);
  apply()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return FocusMarks::shown(); }));
  cubit->setSort(Sort::best);
  EXPECT_TRUE(questions->body()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), apply());
  EXPECT_TRUE(FocusMarks::shown());
  EXPECT_TRUE(settled(&window));
}

// The radio rows take the keyboard: Tab reaches each, Space and Enter choose it, and the choice
// leaves the keyboard on the row chosen in the body built again.
TEST_F(FilterSheetsTest, TheRadioRowsAreReachedAndChosenByKeys) {
  FocusMarks::listen();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* questions = show(new FilterQuestionModal(cubit, QStringLiteral("general")));
  const auto rows = [&] { return questions->body()->findChildren<FilterRadioRow*>(); };
  ASSERT_EQ(rows().size(), 6);
  for (FilterRadioRow* row : rows()) EXPECT_TRUE(row->focusPolicy() & Qt::TabFocus) << row->label().toStdString();

  rows().at(1)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(cubit->current().qustionType, SchoolQuestionType::recentlyAnswered);
  ASSERT_EQ(rows().size(), 6);
  EXPECT_EQ(QApplication::focusWidget(), rows().at(1));
  EXPECT_TRUE(rows().at(1)->isSelected());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(cubit->current().qustionType, SchoolQuestionType::unanswered);
  EXPECT_EQ(QApplication::focusWidget(), rows().at(2));
}

TEST_F(FilterSheetsTest, AnyOtherQuestionKindShowsOnlyTheRadioGroups) {
  auto* questions = show(new FilterQuestionModal(cubit, QStringLiteral("general")));
  EXPECT_TRUE(actions(questions).isEmpty());
  EXPECT_EQ(radios(questions), (QStringList{"All Question", "Recently Answered", "Unanswered Questions", "Newest first",
                                            "Old first", "Most liked"}));
  auto* school = show(new FilterQuestionModal(cubit, QStringLiteral("school_based")));
  EXPECT_EQ(actions(school), (QList<QStringList>{{"Institutions", "All Institutions"}}));
}

TEST_F(FilterSheetsTest, AFailedLoadShowsEmptyValuesAndTheDefaultRadios) {
  f.service.on("GET", NewsRoutes::kFormDataPath, FakeReply::json(200, R"({"status":0,"message":"Down"})"));
  cubit->setSort(Sort::best);
  awaitTask(cubit->getData());
  ASSERT_TRUE(std::holds_alternative<FormdataError>(cubit->state()));
  auto* filter = show(new FilterModal(cubit));
  EXPECT_EQ(actions(filter), (QList<QStringList>{{"Categories", ""}, {"Institution", ""}}));
  auto* questions = show(new FilterQuestionModal(cubit, QStringLiteral("general")));
  EXPECT_EQ(radios(questions, true), (QStringList{"All Question", "Newest first"}));
  auto* categories = show(new CategoryModal(cubit));
  EXPECT_TRUE(checkRows(categories).isEmpty());
  EXPECT_FALSE(filter->body()->findChild<RoundedButton*>(QStringLiteral("applyFilter"))->isDisabled());
}

TEST_F(FilterSheetsTest, TheSchoolSearchFollowsEveryKeystrokeAndAPickClosesThePicker) {
  auto* groups = show(new FilterGroupModal(cubit));
  tap(action(groups, 0));
  auto* schools = qobject_cast<InstitutionsModal*>(top());
  ASSERT_NE(schools, nullptr);
  SearchableChoiceList* list = schools->list();
  EXPECT_EQ(list->searchField()->hint(), "Search school ");
  EXPECT_EQ(list->visibleRows().size(), NewsRoutes::kInstitutionCount);
  QTest::keyClicks(list->searchField()->lineEdit(), QStringLiteral("uNiLa"));
  // No waiting: the holder's result is on show after the last keystroke.
  EXPECT_EQ(cubit->current().filteredInstitutions->size(), 1);
  ASSERT_EQ(list->visibleRows().size(), 1);
  EXPECT_EQ(list->visibleRows()[0].text, "University of Lagos");
  list->pickRow(0);
  ASSERT_TRUE(settled(&window));
  EXPECT_EQ(top(), groups);
  EXPECT_EQ(cubit->current().institution->title, "University of Lagos");
  EXPECT_EQ(actions(groups)[0], (QStringList{"Institutions", "University of Lagos"}));
}

TEST_F(FilterSheetsTest, TheSchoolPickerWaitsWithASpinnerUntilTheListIsLoaded) {
  std::shared_ptr<FilterdataCubit> fresh{f.filterdata()};
  auto* schools = show(new InstitutionsModal(fresh));
  EXPECT_TRUE(schools->list()->isLoading());
  awaitTask(fresh->getData());
  EXPECT_FALSE(schools->list()->isLoading());
  EXPECT_EQ(schools->list()->visibleRows().size(), NewsRoutes::kInstitutionCount);
}

// The six sheets as a student sees them, light and dark, written to <build>/screenshots/ and
// looked at by the look check: each on its own card at its size, nothing unreadable.
TEST_F(FilterSheetsTest, TheSixSheetsReadLightAndDark) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  cubit->setCategory(cubit->current().categories[0]);
  cubit->setSubject(cubit->current().questionCategories[2]);
  cubit->setIntitution(cubit->current().institutions[0]);
  struct Case {
    const char* name;
    std::function<FilterSheet*()> make;
    int width;  // 0: the window's width
    double share;
    int margin;
  };
  const std::vector<Case> cases{
      {"filter", [&] { return new FilterModal(cubit); }, page_column::kFormWidth, FilterModal::kHeightShare, 12},
      {"group", [&] { return new FilterGroupModal(cubit); }, 450, 0.7, 12},
      {"question", [&] { return new FilterQuestionModal(cubit, QStringLiteral("academic_based")); }, 450, 0.9, 0},
      {"category", [&] { return new CategoryModal(cubit); }, 450, 0.7, 0},
      {"institutions", [&] { return new InstitutionsModal(cubit); }, 450, 0.8, 12},
      {"subject", [&] { return new SubjectFilterModal(cubit); }, page_column::kFormWidth, 0.7, 12},
  };
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window.setStyleSheet(theme.styleSheet);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dark ? " dark" : " light"));
      FilterSheet* sheet = show(c.make());
      const QRect placed(sheet->mapTo(&window, QPoint(0, 0)), sheet->size());
      EXPECT_EQ(placed.width(), c.width ? c.width : window.width());
      EXPECT_EQ(placed.height(), static_cast<int>(window.height() * c.share));
      if (!c.width) {
        EXPECT_EQ(placed.bottom(), window.height() - 1);
      }
      const QImage drawn = window.grab().toImage();
      ASSERT_TRUE(drawn.save(folder + QStringLiteral("filter-sheet-%1-%2.png").arg(c.name, dark ? "dark" : "light")));
      const std::vector<LookFinding> findings = lookCheck(&window);
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
      host->closeTop();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  window.setStyleSheet({});
}

}  // namespace filter_sheets_test
