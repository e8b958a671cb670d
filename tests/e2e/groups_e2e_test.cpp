// Groups in the whole application against the demo group service: the demo member opens the hub's
// "Groups" tab, "See All" leads to the directory, a search is continued onto its second page, a
// filter keeps the search, a join turns the card "Joined" once the group is read again, and
// "Create Group" in the side sheet sends a group with an institution and a picture, closes, and the
// member's own group list is read again. Light and dark are saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/news_routes.h"
#include "group_roads.h"
#include "program_once.h"
#include "runner.h"

namespace groups_e2e_test {

using namespace e2e;
using namespace group_roads;

// The named widget may be the line edit itself or a box around one, so both are tried. The result
// is null when nothing of that name is on show or it holds no line edit, and callers assert on it
// before typing.
QLineEdit* lineIn(QWidget* root, const char* name) {
  QWidget* holder = shown(root, QLatin1String(name));
  if (!holder) return nullptr;
  if (auto* line = qobject_cast<QLineEdit*>(holder)) return line;
  return holder->findChild<QLineEdit*>();
}

// Takes the first label in the snack bar whose text is not empty. Without a snack bar or such a
// label it gives an empty string, so it can be polled before the bar appears and printed when a
// wait fails.
QString snackText(QWidget* window) {
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QLabel* text = snack ? labelWith(snack, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
  return text ? text->text() : QString();
}

// Adds to the shared road a look through the requests the demo service recorded, so a step can
// wait for what was asked as well as for what is drawn.
class Groups : public GroupsRoad {
 protected:
  // Offset and keyword must both match exactly, and a request without a filter counts as one with
  // an empty filter. So listAsked("0", "Group") is not met by a request that carries
  // "most_popular". Every request recorded so far is searched, which means a step proves something
  // new only if its combination was not asked earlier in the test.
  bool listAsked(const std::string& offset, const std::string& keyword, const std::string& filter = "") const {
    for (const RecordedRequest& r : sent("GET", "/api/groups"))
      if (r.queryValue("offset") == offset && r.queryValue("keyword") == keyword &&
          r.queryValue("filter").value_or("") == filter)
        return true;
    return false;
  }
};

TEST_F(Groups, AMemberFindsSearchesFiltersJoinsAndCreatesAGroup) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = home_.filePath(QStringLiteral("crest.png"));
  // A real image file is needed for the file dialog to pick later. Its name, "crest.png", is
  // compared with the uploaded part's file name, so the two must change together.
  QImage drawn(120, 120, QImage::Format_RGB32);
  drawn.fill(QColor(30, 90, 160));
  ASSERT_TRUE(drawn.save(picture));
  // An ASSERT in this lambda leaves only the lambda, and the steps build on each other: a failed
  // one skips the rest of the road.
  runAsMember([&](QWidget* window, AppRouter*) {
    // The hub's groups tab: the directory's first groups, "Joined" where the member belongs.
    ASSERT_TRUE(openHubTab(window, QStringLiteral("Groups")));
    // cardsIn gives an empty list for a null root, so this can poll before the page itself is on
    // show.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cardsIn(shown(window, QStringLiteral("GroupTabPage"))).size() >= 5; }, kWait));
    EXPECT_NE(shown(shown(window, QStringLiteral("GroupTabPage")), QStringLiteral("GroupCardJoined")), nullptr);
    settle(window);
    screenshot(window, QStringLiteral("groups-e2e-tab-light.png"));

    // "See All": the directory beside a pane that says what to do until a group is opened.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupTabSeeAll")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cardsIn(shown(window, QStringLiteral("GroupsDesktop"))).size() >= 5; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("groups-e2e-directory-light.png"));
    ASSERT_NE(shown(window, QStringLiteral("PaneHint")), nullptr);
    EXPECT_TRUE(hasLabel(shown(window, QStringLiteral("PaneHint")), QStringLiteral("Select a group")));

    // A search, then its second page when the list is scrolled to its end.
    QLineEdit* search = lineIn(window, "GroupsSearch");
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Group"));
    // Only the whole word at offset 0 counts; a request for a part of it, such as "Gro", would not
    // end the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listAsked("0", "Group"); }, kWait));
    // This pointer serves until the join is done, so the directory page has to remain the same
    // widget through the search and the filter.
    QWidget* directory = shown(window, QStringLiteral("GroupsDesktop"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The request having been sent does not mean its reply is drawn, so the cards are
          // watched too. The loop finds no fault with an empty list, which is why the count is
          // checked after it.
          for (QWidget* card : cardsIn(directory))
            if (!titleOf(card).contains(QStringLiteral("Group"))) return false;
          return cardsIn(directory).size() >= 5;
        },
        kWait));
    QScrollBar* bar = nullptr;
    // A bar with a maximum of 0 has nothing to scroll, and moving it would not change its value.
    // The range check leaves such bars out, as well as the horizontal ones.
    for (QScrollBar* candidate : shown(window, QStringLiteral("GroupsList"))->findChildren<QScrollBar*>())
      if (candidate->orientation() == Qt::Vertical && candidate->maximum() > 0) bar = candidate;
    ASSERT_NE(bar, nullptr);
    bar->setValue(bar->maximum());
    // The keyword must come along with the new offset; a next page asked without the search would
    // not match.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listAsked("22", "Group"); }, kWait));

    // A filter keeps the search.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupsFilter")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("filterGroupModal")) != nullptr; }, kWait));
    QWidget* sheet = shown(window, QStringLiteral("filterGroupModal"));
    QLabel* popular = labelWith(sheet, [](const QString& t) { return t == QStringLiteral("Most Popular Groups"); });
    ASSERT_NE(popular, nullptr);
    QTest::mouseClick(popular, Qt::LeftButton);
    settle(window);
    screenshot(window, QStringLiteral("groups-e2e-filter-light.png"));
    ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("applyFilter")));
    // Three things are proved by one request: the list starts again at offset 0, the typed keyword
    // is still there, and the chosen filter is added.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listAsked("0", "Group", "most_popular"); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("filterGroupModal")); }, kWait));

    // A join of an open group: the snack bar tells, and the card says "Joined" after the re-read.
    QString joined;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* card : cardsIn(directory)) {
            // The number is the last word of the title: one ending in "Group 12" gives 12, and 12
            // % 5 is 2, so the card qualifies if it shows a join button. One ending in 15 is
            // passed over, and so is a title without a number at its end, as toInt then gives 0.
            const int id = titleOf(card).section(QLatin1Char(' '), -1).toInt();
            if (id % 5 != 0 && shown(card, QStringLiteral("GroupCardJoin"))) {
              // The title is kept rather than the card, because the card is looked up again after
              // the list is re-read and may be a different widget by then.
              joined = titleOf(card);
              return true;
            }
          }
          return false;
        },
        kWait));
    QTest::mouseClick(shown(cardTitled(directory, joined), QStringLiteral("GroupCardJoin")), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return snackText(window) == QStringLiteral("You have joined the group"); }, kWait))
        << snackText(window).toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // Looked up on each turn; while no card has the title, the null check keeps the wait
          // going.
          QWidget* card = cardTitled(directory, joined);
          return card && shown(card, QStringLiteral("GroupCardJoined"));
        },
        kWait));

    // "Create Group" in the side sheet, with an institution and a picture.
    const std::size_t ownReads = sent("GET", "/api/groups/member/groups").size();
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupsCreateGroup")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("CreateGroupInstitution")) != nullptr; }, kWait));
    QWidget* form = shown(window, QStringLiteral("CreateGroup"));
    QLineEdit* title = lineIn(form, "CreateGroupName");
    ASSERT_NE(title, nullptr);
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Lagos Chemistry Circle"));
    auto* description = shown(form, QStringLiteral("CreateGroupDescription"))->findChild<QPlainTextEdit*>();
    ASSERT_NE(description, nullptr);
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("Titration and organic chemistry practice."));
    QWidget* institution = shown(form, QStringLiteral("CreateGroupInstitution"));
    QTest::mouseClick(institution, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(institution, QStringLiteral("choiceMenu")) != nullptr; }, kWait));
    QLineEdit* query = shown(institution, QStringLiteral("choiceMenu"))->findChild<QLineEdit*>();
    ASSERT_NE(query, nullptr);
    QTest::keyClicks(query, QStringLiteral("unilag"));
    // The search answered: its rows on show in place of the spinner.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // Both conditions matter, since Return is pressed next and should meet the answered
          // rows, not a menu still searching. The menu is fetched anew on each turn.
          QWidget* menu = shown(institution, QStringLiteral("choiceMenu"));
          return menu && shown(menu, QStringLiteral("choiceRows")) && !shown(menu, QStringLiteral("choiceSpinnerBox"));
        },
        kWait));
    QTest::keyClick(query, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(institution, QStringLiteral("choiceMenu")); }, kWait));
    // The answer is arranged before the clicks that lead to the dialog, because a modal dialog can
    // hold up the code that opened it until it is closed.
    answerFileDialog(picture);
    ASSERT_TRUE(clickWhenShown(form, QStringLiteral("CreateGroupPicture")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The remove button shows that the form has taken the picture, and the photo sheet must
          // be gone so that it does not cover the form in the screenshot.
          return shown(form, QStringLiteral("CreateGroupRemovePicture")) &&
                 !shown(window, QStringLiteral("PhotoModal"));
        },
        kWait));
    settle(window);
    screenshot(window, QStringLiteral("groups-e2e-create-light.png"));
    ASSERT_TRUE(clickWhenShown(form, QStringLiteral("CreateGroupSubmit")));
    // Exactly one post is expected; a second one sent before the check would make the wait run
    // out. Passing it also makes the index 0 below valid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("POST", "/api/groups/member/groups").size() == 1; }, kWait));
    const RecordedRequest created = sent("POST", "/api/groups/member/groups")[0];
    // The parts are matched by name, so their order in the request is free. Both strings start
    // empty, and a missing part therefore fails its check below.
    std::string institutionId, file;
    for (const RecordedPart& part : created.parts) {
      if (part.name == "institution_id") institutionId = part.content;
      if (part.name == "image") file = part.fileName;
    }
    EXPECT_FALSE(institutionId.empty());
    EXPECT_EQ(file, "crest.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("CreateGroup")); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("GET", "/api/groups/member/groups").size() > ownReads; }, kWait));

    // The same pages in the dark look, reached afresh.
    setLook(window, ThemeMode::dark);
    // A fatal failure inside a called helper returns from that helper alone, so it has to be
    // checked here to stop the road.
    if (HasFatalFailure()) return;
    // From here on widgets are looked up from the window again, and none of the pointers taken in
    // the light look are used.
    ASSERT_TRUE(openHubTab(window, QStringLiteral("Groups")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cardsIn(shown(window, QStringLiteral("GroupTabPage"))).size() >= 5; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("groups-e2e-tab-dark.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupTabSeeAll")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cardsIn(shown(window, QStringLiteral("GroupsDesktop"))).size() >= 5; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("groups-e2e-directory-dark.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupsCreateGroup")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("CreateGroupInstitution")) != nullptr; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("groups-e2e-create-dark.png"));
  });
}

}  // namespace groups_e2e_test
