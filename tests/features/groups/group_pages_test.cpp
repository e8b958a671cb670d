// The group's own page, its profile and admin card, its members and its gallery over the demo
// group and comment services: what the page shows for a member, a non-member and a closed group,
// what the conversation requests carry, posting with pictures, joining from the private notice,
// the profile's facts and join, the admin card, the gallery's grid and the pager's zoom bounds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/photo/photo_pager.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/theme/app_theme.h"
#include "core/utils/date_utils.h"
#include "fake_service/comment_routes.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/groups/presentation/pages/group_admin_profile.h"
#include "features/groups/presentation/pages/group_gallery_page.h"
#include "features/groups/presentation/pages/group_main_page_desktop.h"
#include "features/groups/presentation/pages/group_members_page.h"
#include "features/groups/presentation/pages/group_profile.h"
#include "features/groups/presentation/pages/groups_page_layout.h"
#include "group_rig.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/planted_text.h"
#include "support/test_paths.h"

namespace group_pages_test {

// The click goes straight to `widget` at its centre, so it arrives even when the widget is
// scrolled out of view; a test that cares whether a student could reach it checks that separately.
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// No picture on show in `window` is still coming in (settled does not wait for a picture's decoding).
bool picturesIn(QWidget* window) {
  // Hidden pictures are passed over, and a picture in any status but loading counts as in, so a
  // failed one does not hold the wait. A window without pictures answers true at once.
  for (const NetworkImage* image : window->findChildren<NetworkImage*>())
    if (image->isVisible() && image->status() == NetworkImage::Status::loading) return false;
  return true;
}

// The order of the buttons is kept, so comparing the result with a list checks the order of the
// entries as well as their words.
QStringList texts(const QList<QPushButton*>& buttons) {
  QStringList out;
  for (QPushButton* button : buttons) out << button->text();
  return out;
}

// A details reply of our own making, for a group the demo does not hold.
std::string customDetails(const Json& group, int pictures, bool nextPictures, int members, bool nextMembers) {
  // Rows are numbered from 1: picture 1 is custom-1.png with comment id 701, member 1 is user 301.
  // A count of 0 leaves an empty array rather than null.
  Json pictureRows = Json::array();
  for (int i = 1; i <= pictures; ++i)
    pictureRows.push_back(Json{{"filename", "custom-" + std::to_string(i) + ".png"}, {"comment_id", 700 + i}});
  Json memberRows = Json::array();
  for (int i = 1; i <= members; ++i)
    memberRows.push_back(Json{
        {"id", i}, {"user", {{"id", 300 + i}, {"display_name", "Member " + std::to_string(i)}, {"image", nullptr}}}});
  // Wraps rows as the first page of a paged list. Whether more is to come is told by the next link
  // alone: `total` is the number of rows given here, so 3 rows with a next link still say 3.
  auto page = [](const Json& rows, bool next) {
    return Json{{"data", rows},
                {"current_page", 1},
                {"next_page_url", next ? Json("http://127.0.0.1/next?page=2") : Json(nullptr)},
                {"prev_page_url", nullptr},
                {"total", rows.size()}};
  };
  // The reader is neither an applicant nor an admin of the group. `group` goes in as the caller
  // built it, so its slug and its `user` have to be set before the call.
  return Json{{"status", 1},
              {"data",
               {{"members", page(memberRows, nextMembers)},
                {"comment_images", page(pictureRows, nextPictures)},
                {"group", group},
                {"has_applied", 0},
                {"is_group_admin", 0},
                {"strict_mode", 0}}}}
      .dump();
}

// A group rig with the conversation and a signed-in student added. Members are built in the order
// they stand, after the base: the routes need the base's `service`, and `thread` needs
// `commentRepository`, so moving `thread` up would hand its use cases a pointer not yet made.
struct PagesRig : GroupRig {
  CommentRoutes comments{service};
  std::shared_ptr<AuthBloc> authBloc = bloc();
  std::shared_ptr<CommentRepository> commentRepository =
      std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
  // One conversation bloc for the whole rig. It outlives a page that a test deletes, so a page
  // opened later meets whatever state the earlier one left in it.
  std::shared_ptr<CommentBloc> thread = std::make_shared<CommentBloc>(
      std::make_shared<GetComments>(commentRepository), std::make_shared<RateComment>(commentRepository),
      std::make_shared<ReportComment>(commentRepository), std::make_shared<CreateComment>(commentRepository));

  // Waits for the sign-in, so that a page built by a test finds the student already known. The
  // check is an EXPECT because an ASSERT returns from the function, which gtest does not allow in
  // a constructor.
  PagesRig() {
    authBloc->add(AuthLoadInitial{});
    EXPECT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  // Put together from the rig's own blocs at each call, so a test can read from the rig's members
  // the state that a page brought about.
  GroupHolders holders() const { return {groups, details, thread, authBloc}; }

  // The demo service's record of a group, as the member sees it.
  Group demoGroup(int id) {
    // Looks through three stretches of 22 groups, starting at 0, 22 and 44, and stops at the first
    // with the id. The service is asked at each call, so after a join the record is the one it
    // holds then.
    for (int page = 0; page < 3; ++page) {
      const GroupFeatured found =
          awaitTask(groupRemote->getGroups(std::nullopt, std::nullopt, 22, page * 22, std::nullopt));
      for (const Group& g : found.groups)
        if (g.id == id) return g;
    }
    // ADD_FAILURE marks the test failed without ending it: the caller goes on with a blank group,
    // so the later failures of such a run follow from this one.
    ADD_FAILURE() << "no demo group " << id;
    return {};
  }

  // Makes the group the current one, as a card does, and opens its page with the route id.
  GroupMainPageDesktop* open(const Group& group, const QString& routeId = {}) {
    // The current group is set before the page is built, so that the page has it from the start.
    groups->add(SetGroupsTempDetails{group});
    // The test is for a null string, not an empty one: leaving the argument out gives the group's
    // own id, while an empty string passed on purpose would reach the page as it is.
    auto* page =
        new GroupMainPageDesktop(group.slug, routeId.isNull() ? QString::number(group.id) : routeId, holders(), scope);
    // The page takes the part of a 1280 x 720 window to the right of the directory, from
    // kLeftWidth to the right edge.
    page->setGeometry(GroupsPageLayout::kLeftWidth, 0, 1280 - GroupsPageLayout::kLeftWidth, 720);
    page->show();
    page->raise();
    return page;
  }

  // Only the reads of the thread; a post goes to the same path with another method and is not
  // counted. Tests take back() as the latest read.
  std::vector<RecordedRequest> threadRequests(qint64 id) const {
    return requests("GET", "/api/comments/v2/group/" + std::to_string(id));
  }
  // Content and empty both count as shown. A thread that ends in another phase runs the wait out
  // and gives false, and a test that needs posts still has to check for content itself.
  bool conversationShown(GroupMainPageDesktop* page) const {
    return eventually([page] {
      const auto phase = page->conversation()->phase();
      return phase == StatusListView::Phase::content || phase == StatusListView::Phase::empty;
    });
  }
};

TEST(GroupMainPage, ShowsWhatTheMembershipAndTheGroupTypeAllow) {
  // What the page should offer for one pairing of membership and group type; `entries` are the
  // menu's words from top to bottom.
  struct Row {
    const char* name;
    int groupId;
    QStringList entries;
    QString membership;
    bool composer;
    bool notice;
  };
  // The entries common to the three cases; the member's row adds "Leave Group" at the end.
  const QStringList three{"About Group", "Members", "Gallery"};
  const Row rows[] = {
      {"member of an open group", 1, three + QStringList{"Leave Group"}, "Joined", true, false},
      {"non-member of an open group", 3, three, "Join", false, false},
      {"non-member of a closed group", 5, three, "Join", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new rig for each row keeps the request log empty at the start, which the count of exactly
    // one read below relies on.
    PagesRig rig;
    GroupMainPageDesktop* page = rig.open(rig.demoGroup(row.groupId));
    ASSERT_TRUE(page->showsGroup());
    EXPECT_EQ(page->membershipButton()->text(), row.membership);
    click(page->menuButton());
    EXPECT_TRUE(page->menu()->isVisible());
    EXPECT_EQ(texts(page->menuEntries()), row.entries);
    EXPECT_EQ(page->composer()->isVisible(), row.composer);
    EXPECT_EQ(page->privateNotice()->isVisible(), row.notice);
    // The notice and the conversation take turns: in each row exactly one of the two is on show.
    EXPECT_EQ(page->conversation()->isVisible(), !row.notice);
    // The conversation is asked for even when the notice stands in its place.
    ASSERT_TRUE(eventually([&] { return rig.threadRequests(row.groupId).size() == 1; }));
    // Copied out of the list, because threadRequests returns a temporary that is gone after this
    // statement.
    const RecordedRequest asked = rig.threadRequests(row.groupId)[0];
    EXPECT_EQ(asked.queryValue("c_page"), "1");
    EXPECT_EQ(asked.queryValue("filter"), "oldest");
    // Choosing an entry leaves the menu open.
    click(page->menuEntries().at(1));
    EXPECT_TRUE(page->menu()->isVisible());
    // Entry 1 is "Members", which opens on top of the page; it is closed before the menu button is
    // used again.
    rig.host()->closeTop();
    click(page->menuButton());
    EXPECT_FALSE(page->menu()->isVisible());
  }
}

TEST(GroupMainPage, TheArchivePointBringsTheSwitchAndTheOlderPostsFromTheFirstPage) {
  PagesRig rig;
  Group archived = rig.demoGroup(1);
  // The value is dereferenced further down, so the test stops here if the demo group has no
  // archive point.
  ASSERT_TRUE(archived.achievedCommentsAt.has_value());
  GroupMainPageDesktop* page = rig.open(archived);
  ASSERT_TRUE(rig.conversationShown(page));
  EXPECT_TRUE(page->olderSwitch()->isVisible());
  // The first read already names the side of the archive point it wants: "new", with the point
  // itself in achieved_at.
  RecordedRequest first = rig.threadRequests(1).back();
  EXPECT_EQ(first.queryValue("achieved_type"), "new");
  EXPECT_EQ(first.queryValue("achieved_at"), std::to_string(*archived.achievedCommentsAt));
  ASSERT_EQ(page->conversation()->phase(), StatusListView::Phase::content);
  QWidget* firstRow = nullptr;
  // The row is looked up again on each try and kept in `firstRow` once found, since the rows are
  // built some time after the phase turns to content.
  ASSERT_TRUE(eventually([&] { return (firstRow = page->findChild<QWidget*>(QStringLiteral("GroupPostRow"))); }));
  EXPECT_EQ(firstRow->layout()->contentsMargins().top(), GroupMainPageDesktop::kSwitchRoom);

  click(page->olderButton());
  EXPECT_TRUE(page->showOlder());
  // Waits on what the latest request says rather than on a number of requests. Asking for c_page 1
  // afterwards shows that changing sides starts from the beginning instead of carrying the page
  // on.
  ASSERT_TRUE(eventually([&] { return rig.threadRequests(1).back().queryValue("achieved_type") == "old"; }));
  EXPECT_EQ(rig.threadRequests(1).back().queryValue("c_page"), "1");
  click(page->latestButton());
  ASSERT_TRUE(eventually([&] { return rig.threadRequests(1).back().queryValue("achieved_type") == "new"; }));
  EXPECT_EQ(rig.threadRequests(1).back().queryValue("c_page"), "1");
}

TEST(GroupMainPage, WithoutArchivePointThereIsNoSwitchNoMarkerAndNoRoomAboveTheFirstPost) {
  PagesRig rig;
  Group plain = rig.demoGroup(1);
  // The same demo group as in the archive test, with only the archive point taken away, so the
  // differences seen here come from that alone.
  plain.achievedCommentsAt.reset();
  GroupMainPageDesktop* page = rig.open(plain);
  ASSERT_TRUE(rig.conversationShown(page));
  EXPECT_FALSE(page->olderSwitch()->isVisible());
  const RecordedRequest asked = rig.threadRequests(1).back();
  // The parameter has to be absent altogether; one sent with an empty value would fail this.
  EXPECT_FALSE(asked.queryValue("achieved_at").has_value());
  ASSERT_EQ(page->conversation()->phase(), StatusListView::Phase::content);
  QWidget* firstRow = nullptr;
  ASSERT_TRUE(eventually([&] { return (firstRow = page->findChild<QWidget*>(QStringLiteral("GroupPostRow"))); }));
  EXPECT_EQ(firstRow->layout()->contentsMargins().top(), 0);
}

// Wherever the conversation is scrolled, to its end too, the latest/older switch lies over none of
// its posts: it stands in a band of its own above the list. The page is saved as shown at the end
// of the thread, light and dark.
TEST(GroupMainPage, TheSwitchLiesOverNoneOfThePostsWhereverTheThreadIsScrolled) {
  // The palette belongs to the whole application and the last round sets the dark one, so the
  // guard stands outside the loop.
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    PagesRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    // The demo service's pictures (the posts' and the members'), as it serves them.
    rig.service.handlePrefix("GET", "/storage/", [](const RecordedRequest& request) {
      // The request's path is appended to the data folder as it comes: /storage/groups/a.png is
      // read from tools/fake_service/data/storage/groups/a.png. A file that is not there is
      // answered with 404.
      QFile file(QString::fromUtf8(sourceFolder()) + QStringLiteral("/tools/fake_service/data") +
                 QString::fromStdString(request.path));
      if (!file.open(QIODevice::ReadOnly)) return FakeReply::json(404, R"({"message":"Not found"})");
      return FakeReply::text(200, file.readAll().toStdString(), "image/png");
    });
    Group archived = rig.demoGroup(1);
    ASSERT_TRUE(archived.achievedCommentsAt.has_value());
    GroupMainPageDesktop* page = rig.open(archived);
    ASSERT_TRUE(rig.conversationShown(page));
    ASSERT_EQ(page->conversation()->phase(), StatusListView::Phase::content);
    QWidget* olderSwitch = page->olderSwitch();
    ASSERT_TRUE(olderSwitch->isVisible());
    LazyColumn* list = page->conversation()->list();
    ASSERT_TRUE(eventually([&] { return !list->findChildren<CommentCard*>().isEmpty(); }));
    // The scroll bar's range follows from the heights of the rows, so the layouts have to be done
    // before its maximum is read.
    settleLayouts();
    QScrollBar* bar = list->verticalScrollBar();
    // With nothing to scroll the loop below would look at one position and prove nothing about the
    // rest.
    ASSERT_GT(bar->maximum(), 0) << "the thread does not scroll";
    // A third of the visible height, so neighbouring stops overlap and no stretch of the thread is
    // jumped over. At least 1, because a step of 0 would never move on.
    const int step = std::max(1, list->viewport()->height() / 3);
    int positions = 0;
    // Clamping to the maximum makes the end itself a stop: with a step of 200 and a maximum of 500
    // the stops are 0, 200, 400 and 500. The maximum is read anew each time, as the list may grow
    // while it is scrolled.
    for (int position = 0;; position = std::min(position + step, bar->maximum())) {
      bar->setValue(position);
      ASSERT_TRUE(settled(rig.window.get()));
      // The switch and the list have different parents, so both are mapped into the page's
      // coordinates before they are compared.
      const QRect switchShown(olderSwitch->mapTo(page, QPoint(0, 0)), olderSwitch->size());
      const QRect listShown(list->viewport()->mapTo(page, QPoint(0, 0)), list->viewport()->size());
      for (CommentCard* card : list->findChildren<CommentCard*>()) {
        if (!card->isVisible()) continue;
        // Only the part of the card inside the list's viewport counts. A card scrolled out above
        // gives an empty rectangle, which intersects nothing, although its full geometry might
        // reach the switch.
        const QRect cardShown = QRect(card->mapTo(page, QPoint(0, 0)), card->size()).intersected(listShown);
        EXPECT_FALSE(cardShown.intersects(switchShown))
            << "at " << position << " of " << bar->maximum() << ": a post at " << cardShown.top() << ".."
            << cardShown.bottom() << " under the switch at " << switchShown.top() << ".." << switchShown.bottom();
      }
      ++positions;
      // The cap ends the loop after 61 stops, in case the list keeps growing and its end moves
      // away.
      if (position == bar->maximum() || positions > 60) break;
    }
    // More than two stops means that a place between the start and the end was looked at too.
    EXPECT_GT(positions, 2);
    ASSERT_TRUE(rig.window->grab().toImage().save(folder + QStringLiteral("group-page-thread-end") +
                                                  (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
    // Back to the top for the second picture; the first was taken at the end, where the loop
    // stopped.
    bar->setValue(0);
    // The pictures come in.
    ASSERT_TRUE(settled(rig.window.get()));
    ASSERT_TRUE(eventually([&] { return picturesIn(rig.window.get()); }));
    ASSERT_TRUE(rig.window->grab().toImage().save(folder + QStringLiteral("group-page-thread-start") +
                                                  (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
  }
}

TEST(GroupMainPage, OpeningAgainStartsTheThreadAfreshAndTheEndOfAThreadAsksNothing) {
  PagesRig rig;
  Group group = rig.demoGroup(2);
  // Without an archive point there is a single thread to read, with no older side to it.
  group.achievedCommentsAt.reset();
  {
    GroupMainPageDesktop* page = rig.open(group);
    ASSERT_TRUE(rig.conversationShown(page));
    // The page goes but the rig's conversation bloc stays, with the first page of the thread
    // already in it. That is what the second opening has to start afresh from.
    delete page;
  }
  GroupMainPageDesktop* again = rig.open(group);
  // One read for each opening; the second asks for page 1 and does not go on to page 2.
  ASSERT_TRUE(eventually([&] { return rig.threadRequests(2).size() == 2; }));
  EXPECT_EQ(rig.threadRequests(2).back().queryValue("c_page"), "1");
  ASSERT_TRUE(rig.conversationShown(again));
  // Read to its end, a page at a time: the last page has no next link, and a further request sends nothing.
  for (int read = 0; again->conversation()->footRow()->mode() != ListFootRow::Mode::end; ++read) {
    // Bounds the loop, so a thread whose foot never reaches its end fails here instead of hanging
    // the run.
    ASSERT_LT(read, 10) << "the thread never comes to its end";
    // The signal is sent directly, in place of scrolling to the foot of the list, and settled()
    // lets the answer change the foot row before its mode is read again.
    emit again->conversation()->nextRequested();
    ASSERT_TRUE(settled(rig.window.get()));
  }
  ASSERT_EQ(again->conversation()->footRow()->mode(), ListFootRow::Mode::end);
  const std::size_t atEnd = rig.threadRequests(2).size();
  emit again->conversation()->nextRequested();
  // That nothing was sent cannot be waited for, so the window is left to settle first: a request
  // sent by mistake would be in the log by then.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.threadRequests(2).size(), atEnd);
}

TEST(GroupMainPage, APostCarriesItsPicturesAndTheThreadIsReadAgain) {
  PagesRig rig;
  GroupMainPageDesktop* page = rig.open(rig.demoGroup(1));
  ASSERT_TRUE(rig.conversationShown(page));
  QStringList files;
  for (const char* name : {"one.png", "two.png"}) {
    // Real image files on disk, since the page is given paths and the pictures have to be readable
    // when the post is sent.
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    files << rig.dir.filePath(QLatin1String(name));
    ASSERT_TRUE(picture.save(files.back()));
  }
  // Stands in for the file dialog: the signal carries one path at a time, and the page should keep
  // them in the order picked.
  for (const QString& file : files) emit page->composer()->filePicked(file);
  EXPECT_EQ(page->attachedImages(), files);
  // The thread has been read at least once already, so the read after the post is recognised by
  // the count going beyond this one.
  const std::size_t reads = rig.threadRequests(1).size();
  page->composer()->setText(QStringLiteral("Here is my working"));
  click(page->composer()->sendButton());
  ASSERT_TRUE(eventually([&] { return rig.requests("POST", "/api/comments/v2/group/1").size() == 1; }));
  int images = 0;
  const RecordedRequest post = rig.requests("POST", "/api/comments/v2/group/1")[0];
  // The post is sent as a form of several parts, with one part named images[] for each picture.
  for (const RecordedPart& part : post.parts) {
    if (part.name == "images[]") ++images;
    // A new post names no parent.
    if (part.name == "parent_id") {
      // The part may be missing, empty or the word null; an actual id here would make the post a
      // reply.
      EXPECT_TRUE(part.content.empty() || part.content == "null") << part.content;
    }
  }
  EXPECT_EQ(images, 2);
  ASSERT_TRUE(eventually([&] { return rig.threadRequests(1).size() > reads; }));
  EXPECT_EQ(rig.threadRequests(1).back().queryValue("c_page"), "1");
  // The composer is emptied after the post went through, so the same text and pictures are not
  // sent a second time by the next tap.
  EXPECT_TRUE(page->attachedImages().isEmpty());
  EXPECT_TRUE(page->composer()->text().isEmpty());
}

TEST(GroupMainPage, APostRefusedInAnOkReplyKeepsTextAndPicturesAndSaysWhy) {
  PagesRig rig;
  // Only the answers to posts are replaced, so the thread itself still loads. The reply is a 200
  // whose body says status 0: the refusal has to be read from the body, not from the HTTP code.
  rig.comments.setTweak([](const RecordedRequest& request, FakeReply& reply) {
    if (request.method == "POST") reply = FakeReply::json(200, R"({"status":0,"message":"Posting is paused"})");
  });
  GroupMainPageDesktop* page = rig.open(rig.demoGroup(1));
  ASSERT_TRUE(rig.conversationShown(page));
  const QString file = rig.dir.filePath(QStringLiteral("one.png"));
  ASSERT_TRUE(QImage(24, 24, QImage::Format_RGB32).save(file));
  emit page->composer()->filePicked(file);
  // Taken before sending, so the check at the end can tell that a refused post did not make the
  // thread load again.
  const std::size_t reads = rig.threadRequests(1).size();
  page->composer()->setText(QStringLiteral("Here is my working"));
  click(page->composer()->sendButton());
  // The message is waited for first because it shows that the refusal has arrived; the checks that
  // nothing was lost would pass too early without it.
  ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
  EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Posting is paused"));
  EXPECT_EQ(rig.requests("POST", "/api/comments/v2/group/1").size(), 1u);
  EXPECT_EQ(page->composer()->text(), QStringLiteral("Here is my working"));
  EXPECT_EQ(page->attachedImages(), QStringList{file});
  EXPECT_EQ(rig.threadRequests(1).size(), reads);
}

TEST(GroupMainPage, ARouteIdThatIsNoNumberAsksAndPostsNothing) {
  PagesRig rig;
  // The group is a real one and only the id from the route is bad, so the group's own id must not
  // be used in its place.
  GroupMainPageDesktop* page = rig.open(rig.demoGroup(1), QStringLiteral("1; drop"));
  ASSERT_TRUE(settled(rig.window.get()));
  page->composer()->setText(QStringLiteral("Hello"));
  click(page->composer()->sendButton());
  ASSERT_TRUE(settled(rig.window.get()));
  // Looks through requests of any method, so neither a read nor a post of comments can slip by.
  for (const RecordedRequest& r : rig.service.requests())
    EXPECT_EQ(r.path.find("/api/comments/"), std::string::npos) << r.path;
}

TEST(GroupMainPage, WithoutCurrentGroupTheHeaderFallsBack) {
  PagesRig rig;
  // Brings the bloc to a loaded list without making any group the current one.
  rig.groups->add(FetchGroups{{}, {}, true, {}});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<GroupLoaded>(rig.groups->state()); }));
  // Built by hand because open() would set the current group first. The page is not shown; the
  // checks read what its widgets hold.
  auto* page = new GroupMainPageDesktop(QStringLiteral("x"), QStringLiteral("9"), rig.holders(), rig.scope);
  EXPECT_TRUE(page->showsGroup());
  EXPECT_EQ(page->title()->toolTip(), QStringLiteral("--"));
  // Only the end of the address is compared, as the part before it depends on where the fake
  // service listens.
  EXPECT_TRUE(page->picture()->url().toString().endsWith(QStringLiteral("/storage/groups/default_image.png")));
  EXPECT_EQ(page->memberCount()->text(), QStringLiteral("0 Member(s)"));
  delete page;
}

TEST(GroupMainPage, JoinedIsInertAndJoiningFromTheNoticeBringsTheConversation) {
  PagesRig rig;
  GroupMainPageDesktop* member = rig.open(rig.demoGroup(1));
  // This student is a member already, so the button reads "Joined" and a tap on it must send no
  // action.
  click(member->membershipButton());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.requests("POST", "/api/groups/action/" + rig.demoGroup(1).slug.toStdString()).empty());
  delete member;

  // Group 10 is closed but takes a member at once.
  const Group closed = rig.demoGroup(10);
  // The case depends on this demo group being closed, so a change in the demo data shows up here
  // and not as a puzzling failure further down.
  ASSERT_EQ(closed.groupType, QStringLiteral("closed"));
  // Holds the join at a gate, so that the time while the request is under way can be looked at.
  rig.groupAction->holding = true;
  GroupMainPageDesktop* page = rig.open(closed);
  ASSERT_TRUE(page->privateNotice()->isVisible());
  click(page->joinGroupButton());
  ASSERT_TRUE(eventually([&] { return rig.groupAction->gates.size() == 1; }));
  // Only the button that was pressed shows the wait.
  EXPECT_TRUE(page->joinGroupButton()->isLoading());
  // The header's button does not look busy.
  EXPECT_FALSE(page->membershipButton()->isLoading());
  // Holding is turned off before the gate opens, so the waiting join runs on and later actions are
  // not stopped.
  rig.groupAction->holding = false;
  rig.groupAction->gates.front()->open();
  // The same page changes over without being opened again: the notice goes, and the conversation
  // and the composer come.
  ASSERT_TRUE(eventually([&] { return page->membershipButton()->text() == QStringLiteral("Joined"); }));
  EXPECT_FALSE(page->privateNotice()->isVisible());
  EXPECT_TRUE(page->conversation()->isVisible());
  EXPECT_TRUE(page->composer()->isVisible());
}

TEST(GroupProfilePage, ShowsTheFactsAndJoinsOnce) {
  PagesRig rig;
  {
    // A member: facts, no join block but its room.
    auto* profile = new GroupProfile(QStringLiteral("1"), rig.demoGroup(1).slug, rig.holders(), rig.scope);
    profile->resize(420, 720);
    profile->show();
    ASSERT_TRUE(eventually([&] { return profile->showing() == GroupProfile::Showing::card; }));
    EXPECT_FALSE(profile->joinButton()->isVisible());
    auto* about = profile->findChild<AboutGroupTab*>();
    ASSERT_NE(about, nullptr);
    QStringList labels, values;
    // Labels and values are gathered in the order of the rows, so the comparisons below fix the
    // order of the facts too.
    for (InfoList* row : about->rows()) {
      labels << row->label();
      values << row->value();
    }
    // Read from the service for the expected values, so the date and the member count are not
    // written into the test.
    const Group group = rig.demoGroup(1);
    EXPECT_EQ(labels, (QStringList{"Institution", "Created on", "Members", "Group type"}));
    EXPECT_EQ(values, (QStringList{"--", formatDate(group.createdAt), QString::number(group.membersCount), "open"}));
    EXPECT_EQ(profile->tabs()->tabText(2), QStringLiteral("Gallery"));
    delete profile;
  }
  // A non-member of group 10 joins: the service's word, and the details are read again.
  auto* profile = new GroupProfile(QStringLiteral("10"), rig.demoGroup(10).slug, rig.holders(), rig.scope);
  profile->resize(420, 720);
  profile->show();
  ASSERT_TRUE(eventually([&] { return profile->showing() == GroupProfile::Showing::card; }));
  ASSERT_TRUE(profile->joinButton()->isVisible());
  const std::string detailsPath = "/api/groups/" + rig.demoGroup(10).slug.toStdString();
  // The details were read at least once to show the card, so the read that follows the join is
  // told by one more than this.
  const std::size_t reads = rig.requests("GET", detailsPath).size();
  click(profile->joinButton());
  ASSERT_TRUE(eventually([&] { return rig.snack() == QStringLiteral("You have joined the group"); }));
  ASSERT_TRUE(eventually([&] { return rig.requests("GET", detailsPath).size() >= reads + 1; }));
  // Waited for on its own: the request being in the log does not mean that its answer has reached
  // the card.
  ASSERT_TRUE(eventually([&] { return !profile->joinButton()->isVisible(); }));
  delete profile;
}

// A join from the group's profile, opened from the group page's menu as a student opens it: the
// snack bar says what the service made of it, and the button and the member count follow what
// the service then holds (a member's count one more and no button; an applicant's button says the
// request went and takes no second tap).
TEST(GroupProfilePage, AfterAJoinTheButtonAndTheCountFollowTheService) {
  // `told` is the snack bar's text, and `member` says whether the student is in the group right
  // after the tap or has only applied.
  struct Row {
    const char* name;
    int groupId;
    QString told;
    bool member;
  };
  const Row rows[] = {
      {"an open group", 3, QStringLiteral("You have joined the group"), true},
      {"a closed group that takes members at once", 10, QStringLiteral("You have joined the group"), true},
      {"a closed group whose admin approves", 5, QStringLiteral("Your request to join has been sent to the admin"),
       false},
  };
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (dark ? " dark" : " light"));
      // A new rig for each case and look, because a join changes what the service holds: in the
      // dark round the student would otherwise be a member already and the button would be
      // missing.
      PagesRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      const Group group = rig.demoGroup(row.groupId);
      ASSERT_FALSE(group.isMember);
      GroupMainPageDesktop* page = rig.open(group);
      click(page->menuButton());
      // Entry 0 is "About Group", which puts the profile on top of the page.
      click(page->menuEntries().at(0));
      auto* profile = qobject_cast<GroupProfile*>(rig.top());
      ASSERT_NE(profile, nullptr);
      ASSERT_TRUE(eventually([&] { return profile->showing() == GroupProfile::Showing::card; }));
      // Kept as shown, so an applicant's count can be compared with it after the request: applying
      // must not raise the number.
      const QString before = profile->count()->text();
      EXPECT_EQ(before, QString::number(group.membersCount) + QStringLiteral(" Members"));
      ASSERT_TRUE(profile->joinButton()->isVisible());
      EXPECT_EQ(profile->joinButton()->text(), QStringLiteral("Join Group"));
      click(profile->joinButton());
      ASSERT_TRUE(eventually([&] { return !rig.snack().isEmpty(); }));
      EXPECT_EQ(rig.snack().toStdString(), row.told.toStdString());
      if (row.member) {
        // While the details are read again the card gives way to the skeleton: the card back, without the button.
        ASSERT_TRUE(eventually([&] {
          // isHidden() is true when the button itself was hidden, whereas !isVisible() would also
          // hold while the card around it is out of sight. Together with the card showing, this
          // means the button was really taken away.
          return profile->showing() == GroupProfile::Showing::card && profile->joinButton()->isHidden();
        })) << profile->joinButton()->text().toStdString();
        // The joiner is counted: a group that said "12 Members" before says "13 Members" now.
        EXPECT_EQ(profile->count()->text().toStdString(),
                  (QString::number(group.membersCount + 1) + QStringLiteral(" Members")).toStdString());
      } else {
        ASSERT_TRUE(eventually([&] {
          return profile->showing() == GroupProfile::Showing::card &&
                 profile->joinButton()->text() == QStringLiteral("Request Sent");
        })) << profile->joinButton()->text().toStdString();
        // The button stays on show for an applicant, but disabled and with its new words.
        EXPECT_TRUE(profile->joinButton()->isDisabled());
        EXPECT_EQ(profile->count()->text(), before);
        // A second tap sends nothing.
        ASSERT_TRUE(settled(rig.window.get()));
        const std::string path = "/api/groups/action/" + group.slug.toStdString();
        click(profile->joinButton());
        ASSERT_TRUE(settled(rig.window.get()));
        // Still the one request from the first tap.
        EXPECT_EQ(rig.requests("POST", path).size(), 1u);
      }
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_EQ(profile->showing(), GroupProfile::Showing::card);
      // Cleared away so that it does not cover part of the picture. It may have gone by itself in
      // the meantime, hence the check for null.
      if (SnackBar::current()) SnackBar::current()->dismiss();
      rig.shoot(QStringLiteral("group-profile-joined-%1").arg(row.groupId), dark);
    }
  }
}

// The box under "Join Group" holds what the student chose, and the join request carries it.
TEST(GroupProfilePage, TheShareBoxHoldsItsValueAndTheJoinSendsIt) {
  // `taps` is how often the box is clicked, starting from ticked: 0 leaves it ticked, 1 unticks
  // it, 2 brings the tick back. `sent` is the value the request should carry.
  struct Row {
    const char* name;
    int groupId;
    int taps;
    bool ticked;
    const char* sent;
  };
  const Row rows[] = {
      {"left ticked", 3, 0, true, "1"}, {"unticked", 7, 1, false, "0"}, {"ticked again", 8, 2, true, "1"}};
  // One rig serves the three rows; each joins another group, so the count of posts to a group's
  // path starts at zero in each.
  PagesRig rig;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Group group = rig.demoGroup(row.groupId);
    ASSERT_FALSE(group.isMember);
    auto* profile = new GroupProfile(QString::number(group.id), group.slug, rig.holders(), rig.scope);
    profile->resize(420, 720);
    profile->show();
    ASSERT_TRUE(eventually([&] { return profile->showing() == GroupProfile::Showing::card; }));
    ASSERT_TRUE(profile->shareBox()->isVisible());
    // A new profile starts ticked, also right after the row that unticked its own box: the choice
    // is not carried over.
    EXPECT_TRUE(profile->shareBox()->value());
    for (int i = 0; i < row.taps; ++i) click(profile->shareBox());
    EXPECT_EQ(profile->shareBox()->value(), row.ticked);
    const std::string path = "/api/groups/action/" + group.slug.toStdString();
    click(profile->joinButton());
    ASSERT_TRUE(eventually([&] { return rig.requests("POST", path).size() == 1; }));
    // The whole body is compared, so an extra field or a changed order of the fields fails too.
    EXPECT_EQ(rig.requests("POST", path).front().body, std::string("btn_action=join_group&share_contact=") + row.sent);
    ASSERT_TRUE(eventually([&] { return rig.snack() == QStringLiteral("You have joined the group"); }));
    // The next row waits for the same words, and a message left standing would end that wait
    // before its own join was answered.
    SnackBar::current()->dismiss();
    // The groups bloc is shared by the rows, so the action is let finish before this profile is
    // deleted and the next one is made.
    ASSERT_TRUE(eventually([&] { return !std::holds_alternative<GroupActionLoading>(rig.groups->state()); }));
    delete profile;
  }
}

// Scrolls the sheet down a screen at a time, as a student does, until `done`.
bool scrollSheetUntil(GroupDetailsSheet* sheet, const std::function<bool()>& done) {
  // Each try moves on by one page step, stopping at the maximum, and then asks `done`. When more
  // rows come in the maximum grows and the next try goes further down. False means that the time
  // ran out first.
  return eventually([&] {
    QScrollBar* bar = sheet->scrollArea()->verticalScrollBar();
    bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
    return done();
  });
}

// Group 2 has 29 members and 30 pictures, 10 and 6 a page: the sheets reach the twenty-third and
// the last by scrolling, in the service's order, asking each further page at the link it gave.
TEST(GroupMembersAndGallery, TheSheetsReachTheTwentyThirdAndTheLastByScrolling) {
  PagesRig rig;
  const Group group = rig.demoGroup(2);
  const std::string detailsPath = "/api/groups/" + group.slug.toStdString();
  {
    auto* sheet = new GroupMembersPage(group.slug, rig.holders(), rig.scope);
    sheet->setGeometry(0, 0, 420, 720);
    sheet->show();
    ASSERT_TRUE(eventually([&] { return sheet->rows().size() >= 10; }));
    // All 29 need three pages, 10 + 10 + 9, and the second and third come only as the sheet is
    // scrolled.
    ASSERT_TRUE(scrollSheetUntil(sheet, [&] { return sheet->rows().size() == 29; })) << sheet->rows().size();
    // The members in the order the service keeps them: ids 100 to 128, one account since deleted.
    QList<qint64> ids;
    for (GroupMemberRow* row : sheet->rows()) ids << row->member().userId;
    // Positions count from 0, so the twenty-third member is at 22 and has id 100 + 22 = 122.
    EXPECT_EQ(ids.at(22), 122);
    // The deleted account keeps its place in the list, where 102 would stand, but its user id is
    // 0.
    EXPECT_EQ(ids.at(2), 0);
    EXPECT_EQ(ids.last(), 128);
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("GroupViewAll")), nullptr);
    std::vector<std::optional<std::string>> pages;
    for (const RecordedRequest& r : rig.requests("GET", detailsPath)) pages.push_back(r.queryValue("members_page"));
    // The first read names no page; the others carry the numbers from the links. Comparing the
    // full list also shows that no page was asked for twice.
    EXPECT_EQ(pages, (std::vector<std::optional<std::string>>{std::nullopt, "2", "3"}));
    delete sheet;
  }
  {
    auto* sheet = new GroupGalleryPage(group.slug, rig.holders(), rig.scope);
    sheet->setGeometry(0, 0, 420, 720);
    sheet->show();
    // The grid is null until the details are in, so it is checked before its thumbnails are
    // counted.
    ASSERT_TRUE(eventually([&] { return sheet->grid() && sheet->grid()->thumbnails().size() >= 6; }));
    ASSERT_TRUE(scrollSheetUntil(sheet, [&] { return sheet->grid()->thumbnails().size() == 30; }))
        << sheet->grid()->thumbnails().size();
    // The twenty-third picture is the fifth of the fourth page; the pager opens on it.
    PhotoPager* pager = sheet->grid()->openAt(22);
    // Index 22 is 3 x 6 + 4: three full pages of six, then the fifth picture of the next.
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->count(), 30);
    EXPECT_EQ(pager->currentIndex(), 22);
    EXPECT_EQ(pager->page(22)->property("heroTag").toString(), QStringLiteral("group-2-photo-5.png"));
    // The pager was opened from the sheet's grid, so it is closed before the sheet is deleted.
    rig.host()->closeTop();
    std::vector<std::optional<std::string>> pages;
    // Both sheets used the same path in this rig. Leaving out the requests that name only a
    // members page drops the members' pages 2 and 3; the two reads without a page are the first
    // read of each sheet, followed by gallery pages 2 to 5.
    for (const RecordedRequest& r : rig.requests("GET", detailsPath))
      if (r.queryValue("images_page") || !r.queryValue("members_page")) pages.push_back(r.queryValue("images_page"));
    EXPECT_EQ(pages, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "2", "3", "4", "5"}));
    delete sheet;
  }
}

// The members and gallery sheets scrolled past their first pages, light and dark.
TEST(GroupMembersAndGallery, TheSheetsPastTheirFirstPagesLookRightInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    for (const char* which : {"members", "gallery"}) {
      SCOPED_TRACE(std::string(which) + (dark ? " dark" : " light"));
      PagesRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      // The demo service's gallery pictures, as it serves them.
      rig.service.handlePrefix("GET", "/storage/comments/", [](const RecordedRequest& request) {
        // Only the last part of the path is used to find the file, so whatever folders stand
        // before it in the request make no difference.
        const QString name = QFileInfo(QString::fromStdString(request.path)).fileName();
        QFile file(QString::fromUtf8(sourceFolder()) + QStringLiteral("/tools/fake_service/data/storage/comments/") +
                   name);
        if (!file.open(QIODevice::ReadOnly)) return FakeReply::json(404, R"({"message":"Not found"})");
        return FakeReply::text(200, file.readAll().toStdString(), "image/png");
      });
      const Group group = rig.demoGroup(2);
      // Compared as a std::string, since == on two char pointers would compare addresses.
      const bool members = std::string(which) == "members";
      GroupDetailsSheet* sheet = nullptr;
      // Lets the rest of the round treat both sheets alike: one counts its rows, the other its
      // thumbnails, and the gallery gives 0 while its grid is not there yet.
      std::function<int()> count;
      if (members) {
        auto* page = new GroupMembersPage(group.slug, rig.holders());
        count = [page] { return static_cast<int>(page->rows().size()); };
        sheet = page;
      } else {
        auto* page = new GroupGalleryPage(group.slug, rig.holders());
        count = [page] { return page->grid() ? static_cast<int>(page->grid()->thumbnails().size()) : 0; };
        sheet = page;
      }
      rig.host()->showSideSheet(sheet, theme.surface());
      ASSERT_TRUE(scrollSheetUntil(sheet, [&] { return count() == (members ? 29 : 30); })) << count();
      ASSERT_TRUE(settled(rig.window.get()));
      ASSERT_TRUE(eventually([&] { return picturesIn(rig.window.get()); }));
      ASSERT_TRUE(
          rig.window->grab().toImage().save(folder + QStringLiteral("group-%1-paged").arg(QLatin1String(which)) +
                                            (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
      // Judged after the pictures are in, so the findings are about the finished sheet.
      const std::vector<LookFinding> findings = lookCheck(rig.window.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
      // `count` holds a bare pointer to the sheet, so it is not called again after this.
      rig.host()->closeTop();
    }
  }
}

// "View all" after the first page in the profile's tabs opens the whole list on its route.
TEST(GroupProfileTabs, ViewAllOpensTheWholeListOnItsRoute) {
  struct Row {
    const char* name;
    const char* route;
  };
  for (const Row& row : {Row{"members", "/groups/member/"}, Row{"gallery", "/groups/gallery/"}}) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    const Group group = rig.demoGroup(2);
    // The details are loaded before the tab is made: the tab takes its rows from the bloc, and
    // "View all" is looked up right after construction.
    awaitTask(rig.details->getGroup(GroupParam{group.slug}));
    ASSERT_TRUE(std::holds_alternative<GroupDetailsLoaded>(rig.details->state()));
    QWidget* tab = nullptr;
    QWidget* viewAll = nullptr;
    if (std::string(row.name) == "members") {
      auto* members = new MemberGroupTab(rig.holders(), rig.scope);
      tab = members;
      viewAll = members->viewAll();
    } else {
      auto* gallery = new GalleryGroupTab(rig.holders(), rig.scope);
      tab = gallery;
      viewAll = gallery->grid()->findChild<QWidget*>(QStringLiteral("GroupViewAll"));
    }
    // In a scrolling column on the page shown, as the profile is, scrolled to "View all"; the
    // route replaces that page (and the column with it).
    QPointer<QScrollArea> area = new QScrollArea(rig.router->currentPage());
    // The area takes ownership of the tab through setWidget, so deleting the area deletes the tab
    // as well.
    area->setWidgetResizable(true);
    area->setWidget(tab);
    area->setGeometry(0, 0, 420, 720);
    area->show();
    area->raise();
    ASSERT_NE(viewAll, nullptr);
    ASSERT_TRUE(settled(rig.window.get()));
    // Every scrolling column around it, the innermost first.
    for (QWidget* up = viewAll->parentWidget(); up; up = up->parentWidget())
      if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(viewAll);
    ASSERT_TRUE(settled(rig.window.get()));
    ASSERT_TRUE(viewAll->isVisible());
    // isVisible() stays true for a widget that is scrolled out of sight; a visible region that is
    // not empty shows that some of it is really on view.
    ASSERT_FALSE(viewAll->visibleRegion().isEmpty());
    click(viewAll);
    ASSERT_TRUE(eventually([&] {
      // The route is the prefix followed by the slug, for example /groups/member/ and then the
      // group's slug.
      return rig.router->currentLocation() == QString::fromLatin1(row.route) + group.slug;
    })) << rig.router->currentLocation().toStdString();
    if (std::string(row.name) == "members") {
      auto* page = qobject_cast<GroupMembersPage*>(rig.router->currentPage());
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(eventually([&] { return page->rows().size() >= 10; }));
    } else {
      ASSERT_TRUE(eventually([&] {
        QWidget* shown = rig.router->currentPage();
        // The page shown may be the gallery itself or a widget that holds it, so the cast is tried
        // first and the search among its children second.
        auto* page = qobject_cast<GroupGalleryPage*>(shown);
        if (!page && shown) page = shown->findChild<GroupGalleryPage*>();
        return page && page->grid() && page->grid()->thumbnails().size() >= 6;
      }));
    }
    // If the route has already taken the area away with its page, the QPointer is null and the
    // delete does nothing.
    delete area.data();
  }
}

TEST(GroupAdminCard, ShowsTheAdminAsSentAndOnlyOffersADmWithAnId) {
  struct Row {
    const char* name;
    Json user;
    QString fullName;
    QString handle;
    bool dm;
  };
  // The three kinds of admin: one with an id but no display name, whose handle is a bare "@"; one
  // with names but no id, who cannot be sent a direct message; and none at all, where both texts
  // fall back to "--".
  const Row rows[] = {
      {"no display name",
       Json{{"id", 58},
            {"user_id", 58},
            {"first_name", "Chioma"},
            {"last_name", "Eze"},
            {"display_name", nullptr},
            {"phone", "0803"},
            {"email", "c@example.com"},
            {"image", ""}},
       "Chioma Eze", "@", true},
      {"no user id", Json{{"first_name", "Bola"}, {"last_name", "Ade"}, {"display_name", "bola"}}, "Bola Ade", "@bola",
       false},
      {"no admin", nullptr, "--", "--", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    Json group = groupJson(900);
    group["slug"] = "custom-group";
    group["user"] = row.user;
    // The reply is set up before the details are asked for, and the slug in the path has to match
    // the one in getGroup.
    rig.service.on("GET", "/api/groups/custom-group", FakeReply::json(200, customDetails(group, 0, false, 0, false)));
    awaitTask(rig.details->getGroup(GroupParam{QStringLiteral("custom-group")}));
    ASSERT_TRUE(std::holds_alternative<GroupDetailsLoaded>(rig.details->state()));
    // Made on the stack after the rig, so the card and the tab below are gone before the blocs
    // they use.
    GroupAdminProfile card(QStringLiteral("1"), rig.holders());
    ASSERT_NE(card.name(), nullptr);
    EXPECT_EQ(card.name()->text(), row.fullName);
    EXPECT_EQ(card.handle()->text(), row.handle);
    EXPECT_EQ(card.dmButton() != nullptr, row.dm);
    MemberGroupTab tab(rig.holders());
    ASSERT_NE(tab.adminBlock(), nullptr);
    // The two buttons follow different rules: the contact button needs an admin, while the message
    // button needs the admin's id. The row without a user id has the first and not the second.
    EXPECT_EQ(tab.adminBlock()->contactButton() != nullptr, !row.user.is_null());
    EXPECT_TRUE(tab.rows().isEmpty());
  }
}

// The admin block in the profile at a side sheet's width: the name reads (whole, or elided with
// the whole of it in the tooltip) and both buttons show in full, light and dark.
TEST(GroupAdminBlock, TheNameReadsAndBothButtonsShowAtTheSheetsWidth) {
  const AppPaletteGuard restore;
  struct Row {
    const char* name;
    std::string displayName;
    bool whole;
  };
  // The short name fits beside the buttons and is expected whole; the long one is expected to be
  // cut with an ellipsis.
  const Row rows[] = {{"short", "Member58", true},
                      {"long", "Oluwaseunfunmilayo.Adebayo-Okonkwo.the.class.captain.of.ss3", false}};
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (dark ? " dark" : " light"));
      PagesRig rig;
      Json group = groupJson(900);
      group["slug"] = "custom-group";
      group["user"] = Json{{"id", 58},
                           {"user_id", 58},
                           {"first_name", "Chioma"},
                           {"last_name", "Eze"},
                           {"display_name", row.displayName},
                           {"image", ""}};
      rig.service.on("GET", "/api/groups/custom-group", FakeReply::json(200, customDetails(group, 0, false, 0, false)));
      GroupProfile profile(QStringLiteral("900"), QStringLiteral("custom-group"), rig.holders(), rig.scope);
      profile.setStyleSheet(theme.styleSheet);
      // The width of the side sheet, on which the outcome depends: a wider profile might show the
      // long name whole.
      profile.resize(476, 720);
      profile.show();
      ASSERT_TRUE(eventually([&] { return profile.showing() == GroupProfile::Showing::card; }));
      GroupAdminBlock* block = nullptr;
      ASSERT_TRUE(eventually([&] {
        // Looked up afresh on each try, as the tab appears only when the details are in. The
        // button must have a visible region too, so its place on the sheet has been given.
        auto* about = profile.findChild<AboutGroupTab*>();
        block = about ? about->adminBlock() : nullptr;
        return block && block->isVisible() && block->contactButton() &&
               !block->contactButton()->visibleRegion().isEmpty();
      }));
      settleLayouts();
      const QString displayName = QString::fromStdString(row.displayName);
      // Checked for both names: the tooltip carries the whole name even where the text is not cut.
      EXPECT_EQ(planted::readToolTip(block->name()->toolTip()), displayName);
      if (row.whole)
        EXPECT_EQ(block->name()->text(), displayName);
      else
        EXPECT_TRUE(block->name()->text().endsWith(QChar(0x2026))) << block->name()->text().toStdString();
      for (QWidget* button :
           {static_cast<QWidget*>(block->contactButton()), static_cast<QWidget*>(block->profileButton())}) {
        ASSERT_NE(button, nullptr);
        // At least the size hint means that the label has its room; the next check, that the
        // visible part is the full rectangle, means that nothing clips the button at an edge.
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << button->objectName().toStdString();
      }
      ASSERT_TRUE(profile.grab().toImage().save(
          folder + QStringLiteral("group-admin-block-%1-%2.png").arg(row.name, dark ? "dark" : "light")));
      LookOptions options;
      options.reachability = false;
      options.cutText = true;
      // Only findings of cut text count here; anything else the look check reports about the
      // profile is left aside.
      std::vector<LookFinding> cut;
      for (const LookFinding& finding : lookCheck(&profile, options))
        if (finding.kind == LookFinding::Kind::cutText) cut.push_back(finding);
      EXPECT_TRUE(cut.empty()) << describe(cut).toStdString();
    }
  }
}

TEST(GroupGallery, NoPhotosAndViewAllOnlyInTheTabWithANextLink) {
  struct Row {
    const char* name;
    int pictures;
    bool next;
    bool tabViewAll;
  };
  // The first row has a next link but no pictures, and even then the tab offers no "View all": it
  // takes both a picture and a link.
  for (const Row& row : {Row{"none, next link", 0, true, false}, Row{"pictures, next link", 3, true, true},
                         Row{"pictures, last page", 3, false, false}}) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    Json group = groupJson(901);
    group["slug"] = "gallery-group";
    rig.service.on("GET", "/api/groups/gallery-group",
                   FakeReply::json(200, customDetails(group, row.pictures, row.next, 0, false)));
    // The sheet loads the details by itself. The tab is made after that has happened, so it finds
    // them in the shared bloc.
    GroupGalleryPage sheet(QStringLiteral("gallery-group"), rig.holders());
    ASSERT_TRUE(eventually([&] { return sheet.grid() != nullptr; }))
        << (std::holds_alternative<GroupDetailsError>(rig.details->state())
                ? std::get<GroupDetailsError>(rig.details->state()).message.toStdString()
                : std::string("not loaded"));
    GalleryGroupTab tab(rig.holders());
    ASSERT_NE(tab.grid(), nullptr);
    for (GroupThumbnailGrid* grid : {sheet.grid(), tab.grid()}) {
      EXPECT_EQ(grid->thumbnails().size(), row.pictures);
      // The "no photos" label and the thumbnails exclude each other, in the sheet as well as in
      // the tab.
      EXPECT_EQ(grid->findChild<QLabel*>(QStringLiteral("GroupNoPhotos")) != nullptr, row.pictures == 0);
    }
    EXPECT_EQ(tab.grid()->findChild<QWidget*>(QStringLiteral("GroupViewAll")) != nullptr, row.tabViewAll);
    // The sheet shows the whole list already, so it has no "View all" even with a next link.
    EXPECT_EQ(sheet.grid()->findChild<QWidget*>(QStringLiteral("GroupViewAll")), nullptr);
  }
}

TEST(GroupGallery, EveryPictureOfThePagerZoomsOutAsFarAsTheFirst) {
  PagesRig rig;
  Json group = groupJson(902);
  group["slug"] = "ten-pictures";
  // Ten pictures in one page without a next link, so the pager has them all without any scrolling.
  rig.service.on("GET", "/api/groups/ten-pictures", FakeReply::json(200, customDetails(group, 10, false, 0, false)));
  auto* sheet = new GroupGalleryPage(QStringLiteral("ten-pictures"), rig.holders(), rig.scope);
  sheet->setGeometry(0, 0, 420, 720);
  sheet->show();
  ASSERT_TRUE(eventually([&] { return sheet->grid() != nullptr; }));
  ASSERT_EQ(sheet->grid()->thumbnails().size(), 10);
  PhotoPager* pager = sheet->grid()->openAt(9);
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->currentIndex(), 9);
  // The pager counts from 0 and the file names from 1, so page 9 is custom-10.png.
  EXPECT_EQ(pager->page(9)->property("heroTag").toString(), QStringLiteral("custom-10.png"));
  const PhotoZoom first = pager->page(0)->zoom();
  const PhotoZoom tenth = pager->page(9)->zoom();
  // A bound is a factor on a basis, so equal factors mean the same zoom only when the basis is the
  // same too.
  EXPECT_EQ(first.minimum.basis, tenth.minimum.basis);
  EXPECT_DOUBLE_EQ(first.minimum.factor, 0.5);
  EXPECT_DOUBLE_EQ(tenth.minimum.factor, first.minimum.factor);
  EXPECT_DOUBLE_EQ(tenth.maximum.factor, 4.1);
  // The pager goes first, then the sheet whose grid opened it.
  rig.host()->closeTop();
  delete sheet;
}

}  // namespace group_pages_test
