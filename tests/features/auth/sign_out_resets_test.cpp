// Sign-out empties the holders that keep the member's data (the chat badge's counts, the loaded
// profile) before anyone sees AuthInitial, online and offline, and a reply asked for before the
// sign-out that lands after it is dropped.
#include <gtest/gtest.h>

#include <QCoroSignal>
#include <future>

#include "auth_fixture.h"
#include "core/common/cubits/notifications_cubit.h"

namespace sign_out_resets_test {

const std::string kCounts = R"({"status":1,"data":{"comment_notification_count":2,"inbox_notification_count":3,)"
                            R"("friend_notification_count":1}})";

Profile adaProfile() {
  Profile profile;
  profile.user.username = "ada";
  profile.user.firstName = "Ada";
  return profile;
}

// A profile source that answers only when the test opens it, so a reply can land late.
class GatedProfileRepository : public AppDataRepository {
 public:
  QCoro::Task<Result<QList<AppData>>> getAppData() override { co_return QList<AppData>(); }
  QCoro::Task<Result<Profile>> getProfile(qint64, std::optional<qint64>) override {
    if (gated) co_await qCoro(&gate_, &QObject::objectNameChanged);
    co_return adaProfile();
  }
  void open() { gate_.setObjectName(QStringLiteral("open")); }

  bool gated = false;

 private:
  QObject gate_;
};

// Holds the service's answer to a request until released (also when the test ends early).
struct ServiceGate {
  std::promise<void> promise;
  std::shared_future<void> opened = promise.get_future().share();
  bool released = false;
  void release() {
    if (!released) promise.set_value();
    released = true;
  }
  ~ServiceGate() { release(); }
};

// The holders as the app keeps them for a member, registered for sign-out.
struct MemberHolders {
  std::shared_ptr<GatedProfileRepository> profiles = std::make_shared<GatedProfileRepository>();
  std::shared_ptr<AppDataCubit> appData = std::make_shared<AppDataCubit>(
      std::make_shared<AppDataUsecase>(profiles), std::make_shared<UserProfileUsecase>(profiles));
  std::shared_ptr<NotificationsCubit> notifications = std::make_shared<NotificationsCubit>();
  std::shared_ptr<SignOutResets> resets = std::make_shared<SignOutResets>();

  MemberHolders() {
    resets->add(appData.get(), [holder = appData.get()] { holder->dropProfile(); });
    resets->add(notifications.get(), [holder = notifications.get()] { holder->reset(); });
  }

  bool atFirstStates() const {
    return std::holds_alternative<AppDataInitial>(appData->state()) &&
           notifications->current() == NotificationsInitial{};
  }
};

class SignOutResetsFlow : public ::testing::TestWithParam<bool> {};

TEST_P(SignOutResetsFlow, TheBadgeAndTheProfileAreBackToTheirFirstStatesBeforeAuthInitial) {
  const bool offline = GetParam();
  AuthFixture f;
  f.storeSignedIn();
  f.service.on("GET", "/api/notification_count", FakeReply::json(200, kCounts));
  f.service.on("POST", "/api/members/v2/logout", FakeReply::json(200, R"({"status":1})"));
  MemberHolders holders;
  awaitTask(holders.appData->getProfile(70));
  awaitTask(holders.notifications->getNotificationCount());
  ASSERT_TRUE(std::holds_alternative<AppUserProfile>(holders.appData->state()));
  ASSERT_NE(holders.notifications->current().count, nullptr);
  if (offline) f.goOffline();

  auto bloc = f.bloc(holders.appData, holders.resets);
  StateLog<AuthBloc> log(*bloc);
  std::vector<bool> firstStatesAtInitial;
  QObject::connect(bloc.get(), &StateNotifier::changed, bloc.get(), [&] {
    if (std::holds_alternative<AuthInitial>(bloc->state())) firstStatesAtInitial.push_back(holders.atFirstStates());
  });
  bloc->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return log.states.size() == 1; }));
  bloc->add(AuthLoggedOut{});
  ASSERT_TRUE(eventually([&] { return log.states.size() == 2; }));

  EXPECT_EQ(log.states.at(1), AuthState(AuthInitial{}));
  EXPECT_EQ(firstStatesAtInitial, std::vector<bool>{true});
  EXPECT_EQ(awaitTask(f.session->getToken()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(OnlineAndOffline, SignOutResetsFlow, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Offline" : "Online"; });

TEST(SignOutResets, RepliesAskedForBeforeASignOutAreDroppedWhenTheyLandAfterIt) {
  AuthFixture f;
  f.storeSignedIn();
  ServiceGate serviceGate;
  f.service.handle("GET", "/api/notification_count", [opened = serviceGate.opened](const RecordedRequest&) {
    opened.wait();
    return FakeReply::json(200, kCounts);
  });
  f.service.on("POST", "/api/members/v2/logout", FakeReply::json(200, R"({"status":1})"));
  MemberHolders holders;
  auto bloc = f.bloc(holders.appData, holders.resets);
  StateLog<AuthBloc> log(*bloc);
  bloc->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return log.states.size() == 1; }));

  // Both requests leave while the member is signed in and wait for their answers.
  holders.profiles->gated = true;
  QCoro::Task<> profile = holders.appData->getProfile(70, GetProfileOptions{.refresh = false});
  QCoro::Task<> counts = holders.notifications->getNotificationCount();
  ASSERT_TRUE(eventually([&] { return f.service.requestCount() == 1; }));

  bloc->add(AuthLoggedOut{});
  ASSERT_TRUE(eventually([&] { return log.states.size() == 2; }));
  ASSERT_TRUE(holders.atFirstStates());

  // The answers land after the sign-out: the last member's data stays out.
  holders.profiles->open();
  serviceGate.release();
  awaitTask(std::move(profile));
  awaitTask(std::move(counts));
  EXPECT_TRUE(holders.atFirstStates());

  // A request asked for after the sign-out is published as usual.
  awaitTask(holders.notifications->getNotificationCount());
  EXPECT_EQ(holders.notifications->current().status, Status::success);
}

TEST(SignOutResets, ADestroyedHolderIsDroppedAndTheOthersStillRun) {
  SignOutResets resets;
  std::vector<int> ran;
  auto gone = std::make_unique<QObject>();
  QObject kept;
  resets.add(gone.get(), [&] { ran.push_back(1); });
  resets.add(&kept, [&] { ran.push_back(2); });
  gone.reset();
  const quint64 before = resets.generation();
  resets.run();
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_EQ(resets.generation(), before + 1);
}

}  // namespace sign_out_resets_test
