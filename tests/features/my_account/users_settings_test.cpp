// The blocked-users page over real HTTP against the demo block routes: the count, the empty
// list, one busy row, the list read again after an unblock and a refused unblock; and the page
// at 1280 x 720 in both looks, saved to <build>/screenshots.

#include "features/settings/presentation/pages/users_settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "core/apis/service_address.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/network/remote_call.h"
#include "core/theme/app_theme.h"
#include "fake_service/block_routes.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "support/app_palette_guard.h"
#include "support/fake_service.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace users_settings_test {

// Events are processed while it polls, so replies and repaints can arrive. It gives false after 20
// seconds.
bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

class UsersSettingsTest : public ::testing::Test {
 protected:
  UsersSettingsTest() {
    setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-ada"); });
  }
  // The window goes first and its deferred deletions are sent at once, while the cubit, the routes
  // and the service still exist. Members are destroyed after this body, so nothing in the page
  // outlives what it uses. The token source is process-wide and is emptied for the next test.
  ~UsersSettingsTest() override {
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setTokenSource({});
  }

  // Builds the real chain from data source through repository and use cases to the cubit, so a
  // click in the page ends in an HTTP call to service_. A test may call it again for a new window
  // and cubit, and pointers from the earlier page are then no longer valid.
  UsersSettings* open() {
    auto repository =
        std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
    block_ = std::make_shared<BlockCubit>(std::make_shared<GetBlockedUsers>(repository),
                                          std::make_shared<UnBlockUser>(repository),
                                          std::make_shared<BlockUser>(repository));
    window_ = std::make_unique<QWidget>();
    // The provider reads block_ through `this` when it is asked, so the fixture has to outlive the
    // window.
    auto* scope = new ProviderScope(std::vector<Provider>{Provider::of<BlockCubit>([this] { return block_; })}, nullptr,
                                    window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    auto* page = new UsersSettings(scope);
    scope->setChild(page);
    window_->resize(1280, 720);
    window_->show();
    return page;
  }

  // With no bar on show this is an empty string, so a wait can compare the text without a null
  // check.
  QString snack() const {
    SnackBar* bar = OverlayHost::of(window_.get())->currentSnackBar();
    return bar ? bar->message() : QString();
  }

  static QStringList names(UsersSettings* page) {
    QStringList out;
    for (const BlockedUser& user : page->users()) out << user.targetUser.firstName;
    return out;
  }

  // Phase, rows and badge must all agree, so a wait on this does not stop at a page that is half
  // updated.
  static bool listed(UsersSettings* page, int count) {
    return page->listView()->phase() == StatusListView::Phase::content && page->rows().size() == count &&
           page->badge()->text() == QString::number(count);
  }

  // The order of these members matters: the address and the routes are both made from service_, so
  // it must be built before them, and being declared first it is also destroyed last.
  FakeService service_;
  ServiceAddress::Override address_{QString::fromStdString(service_.baseUrl())};
  BlockRoutes blocks_{service_};
  std::shared_ptr<BlockCubit> block_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(UsersSettingsTest, AMemberWithoutBlocksSeesZeroAndTheEmptyText) {
  // Set after the fixture's demo routes and before the page opens, so the first listing already
  // gets the empty answer.
  service_.on("GET", "/api/members/v2/blocked-users", FakeReply::json(200, R"({"status":1,"data":[]})"));
  UsersSettings* page = open();
  // Read before any events are processed, so no reply can have arrived: "--" means not yet known,
  // as against the "0" that follows.
  EXPECT_EQ(page->badge()->text(), "--");
  ASSERT_TRUE(eventually([&] { return page->listView()->phase() == StatusListView::Phase::empty; }));
  EXPECT_EQ(page->badge()->text(), "0");
  // The text must be on a visible label, since one that exists but is hidden would tell the member
  // nothing.
  bool shown = false;
  for (QLabel* label : page->findChildren<QLabel*>())
    shown = shown || (label->text() == UsersSettings::kEmptyText && label->isVisible());
  EXPECT_TRUE(shown);
}

TEST_F(UsersSettingsTest, AnUnblockBusiesItsRowAndReadsTheListAgain) {
  UsersSettings* page = open();
  ASSERT_TRUE(eventually([&] { return listed(page, 3); }));
  EXPECT_EQ(names(page), (QStringList{"Funke", "Gbemi", "Hassan"}));
  // These row pointers are for the checks right after the click. Once the list is read again its
  // rows are built anew, so later checks ask the page for them.
  const QList<UserBlockedList*> rows = page->rows();
  const qint64 gbemi = rows[1]->memberId();
  EXPECT_EQ(gbemi, 63);

  // Forgets the requests of the first listing, so that requests[0] below is the unblock.
  service_.clearRequests();
  QTest::mouseClick(rows[1]->unblockButton(), Qt::LeftButton);
  // No events run between the click and these checks, so the row has to turn busy within the click
  // itself. The other rows stay usable.
  EXPECT_TRUE(rows[1]->isBusy());
  EXPECT_FALSE(rows[1]->unblockButton()->isEnabled());
  EXPECT_FALSE(rows[0]->isBusy());
  EXPECT_TRUE(rows[2]->unblockButton()->isEnabled());
  EXPECT_EQ(page->rows().size(), 3);  // the list stays while the unblock runs

  ASSERT_TRUE(eventually([&] { return listed(page, 2); }));
  EXPECT_EQ(names(page), (QStringList{"Funke", "Hassan"}));
  // The rows on show are those of the list read again, not the rows built before it.
  ASSERT_TRUE(eventually([&] {
    QList<qint64> shown;
    for (UserBlockedList* row : page->rows())
      if (row->isVisible()) shown << row->memberId();
    std::sort(shown.begin(), shown.end());
    return shown == QList<qint64>{62, 64};
  }));
  EXPECT_EQ(snack(), "User unblocked");
  // The calls to the service, without the rows' pictures.
  std::vector<RecordedRequest> requests;
  // rfind with position 0 matches just at the start of the path. Pictures load in their own time
  // and could fall between the two calls whose order is checked.
  for (const RecordedRequest& request : service_.requests())
    if (request.path.rfind("/storage/", 0) != 0) requests.push_back(request);
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/api/members/v2/unblock");
  EXPECT_EQ(requests[0].body, "user_id=63");
  // The list must be asked for after the unblock, or it could still contain the member just
  // unblocked.
  EXPECT_EQ(requests[1].path, "/api/members/v2/blocked-users");
}

TEST_F(UsersSettingsTest, ARefusedUnblockShowsItsMessageAndKeepsTheList) {
  // Replaces the demo route, so the unblock is refused with a message of its own.
  service_.on("POST", "/api/members/v2/unblock", FakeReply::json(403, R"({"message":"You cannot do that now"})"));
  UsersSettings* page = open();
  ASSERT_TRUE(eventually([&] { return listed(page, 3); }));
  QTest::mouseClick(page->rows()[0]->unblockButton(), Qt::LeftButton);
  // Three rows were listed before the click too, so the message is the sign that the refusal has
  // arrived. The list and the row are checked after it.
  ASSERT_TRUE(eventually([&] { return snack() == "You cannot do that now"; }));
  EXPECT_TRUE(listed(page, 3));
  // The row has to be free again, or the member could not retry.
  EXPECT_FALSE(page->rows()[0]->isBusy());
}

TEST_F(UsersSettingsTest, ReadsWellInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  // Saving a picture does not create its folder, so the folder is made first.
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    UsersSettings* page = open();
    // The sheet comes after open() because that is what creates window_, whereas the palette is
    // already in place when the page is built.
    window_->setStyleSheet(theme.styleSheet);
    ASSERT_TRUE(eventually([&] { return listed(page, 3); }));
    // Rows can be listed while the window is still changing, so the picture and the look check
    // wait until it has settled.
    ASSERT_TRUE(settled(window_.get()));
    window_->grab().save(folder + QStringLiteral("blocked-users-%1.png").arg(dark ? "dark" : "light"));
    const std::vector<LookFinding> findings = lookCheck(window_.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    // The window is dropped before the next palette is set, so the second look starts with a page
    // of its own.
    window_.reset();
  }
}

}  // namespace users_settings_test
