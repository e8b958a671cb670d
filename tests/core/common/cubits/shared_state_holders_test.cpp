// The small app-wide holders: their state sequences and which states reach listeners.
#include <gtest/gtest.h>

#include <qcorosignal.h>
#include <QObject>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/common/dropdown/dropdown.h"
#include "core/common/entities/subject_model.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "support/await.h"
#include "support/fake_service.h"

namespace shared_state_holders_test {

// Every state the listeners saw, copied when changed() fired.
template <class Holder>
auto record(Holder& holder) {
  using State = std::decay_t<decltype(holder.state())>;
  // The element type is the holder's decayed state type, so one helper serves variant states and
  // plain structs alike. The slot and the test share the vector.
  auto seen = std::make_shared<std::vector<State>>();
  QObject::connect(&holder, &StateNotifier::changed, &holder, [&holder, seen] { seen->push_back(holder.state()); });
  return seen;
}

// Runs the event loop until the holder's state passes `done`.
template <class Holder, class Done>
void waitUntil(Holder& holder, Done done) {
  // The holder and the predicate are passed as parameters, not captured, because a coroutine
  // copies its parameters into its frame while captures stay in the lambda object. The predicate
  // is tested before the first wait, so a holder that is already done returns without needing
  // another signal.
  awaitTask([](Holder* h, Done d) -> QCoro::Task<> {
    while (!d(h->state())) co_await qCoro(h, &StateNotifier::changed);
  }(&holder, std::move(done)));
}

// Four calls must give four states, although the second of each pair repeats the one before it.
// Listeners may therefore use changed() as a sign that a call was made, not that the value
// differs.
TEST(AppUserCubit, EveryCallPublishesAlsoWhenNothingChanges) {
  AppUserCubit cubit;
  auto seen = record(cubit);
  cubit.updateUser();
  cubit.updateUser();
  EXPECT_TRUE(cubit.isLoggedIn());
  cubit.unSetUser();
  cubit.unSetUser();
  EXPECT_EQ(*seen,
            (std::vector<AppUserState>{AppUserLoggedIn{}, AppUserLoggedIn{}, AppUserInitial{}, AppUserInitial{}}));
}

struct ActionRow {
  const char* name;
  // Picks both the cubit method and the service path: add-friend when true, unfriend when false.
  bool follow;
  FakeReply reply;
  // The state after loading, compared as a whole, text included.
  ActionState outcome;
};

// The success text is fixed per action and does not come from the reply. A 200 answer counts as
// success even when its body says status 0, as for a member who is already followed. With a 404
// the body's message is shown, or "Not found" if it has none.
TEST(ActionCubit, ReportsTheOutcomeWithItsFixedText) {
  const std::vector<ActionRow> rows{
      {"follow", true, FakeReply::json(200, R"({"status":1,"data":false})"),
       ActionSuccess{"User Followed Successfully"}},
      {"follow a member already followed", true, FakeReply::json(200, R"({"status":0,"message":"Already friends"})"),
       ActionSuccess{"User Followed Successfully"}},
      {"unfollow", false, FakeReply::json(200, "{}"), ActionSuccess{"User Unfollowed Successfully"}},
      {"refused", true, FakeReply::json(404, R"({"message":"No such member"})"), ActionFailure{"No such member"}},
      {"refused without a message", false, FakeReply::json(404, "{}"), ActionFailure{"Not found"}},
  };
  for (const ActionRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new service for each row lets the request count at the end speak for this one call.
    FakeService service;
    // Needs the running service for its URL, so it is declared after it; being declared later, it
    // is also destroyed first.
    ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
    service.on("POST", row.follow ? "/api/members/add-friend/42" : "/api/members/unfriend/42", row.reply);
    auto repository =
        std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
    ActionCubit cubit(std::make_shared<AddFriend>(repository), std::make_shared<UnFriend>(repository));
    EXPECT_EQ(cubit.state(), ActionState{ActionInitial{}});
    auto seen = record(cubit);
    if (row.follow) {
      cubit.followUser(42);
    } else {
      cubit.unfollowUser(42);
    }
    // The call returns at once; the loading state is already out.
    EXPECT_EQ(cubit.state(), ActionState{ActionLoading{}});
    // followUser and unfollowUser give no task to await, so the end of the call is recognised by
    // the state leaving ActionLoading.
    waitUntil(cubit, [](const ActionState& s) { return !std::holds_alternative<ActionLoading>(s); });
    EXPECT_EQ(*seen, (std::vector<ActionState>{ActionLoading{}, row.outcome}));
    EXPECT_EQ(service.requestCount(), 1u);
  }
}

// Five fetches get the answers refused, counts, refused, refused, counts. Listeners see failure,
// success, failure, success: the fourth fetch repeats the failure state and stays silent, while a
// success is published even when its numbers equal the previous ones.
TEST(NotificationsCubit, KeepsTheLastCountsThroughFailuresAndPublishesEachFetch) {
  FakeService service;
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  const std::string counts = R"({"status":1,"data":{"comment_notification_count":2,"inbox_notification_count":3,)"
                             R"("friend_notification_count":1}})";
  const std::string refused = R"({"status":0,"message":"Unauthorized"})";
  service.onSequence("GET", "/api/notification_count",
                     {FakeReply::json(200, refused), FakeReply::json(200, counts), FakeReply::json(200, refused),
                      FakeReply::json(200, refused), FakeReply::json(200, counts)});
  NotificationsCubit cubit;
  EXPECT_EQ(cubit.current().status, Status::initial);
  auto seen = record(cubit);

  awaitTask(cubit.getNotificationCount());  // failure before any counts
  EXPECT_EQ(cubit.current().status, Status::failure);
  // Null means that no counts have ever arrived, which differs from counts that are all zero.
  EXPECT_EQ(cubit.current().count, nullptr);

  awaitTask(cubit.getNotificationCount());
  ASSERT_EQ(cubit.current().status, Status::success);
  // Kept so that later checks can tell the same object from another one with equal numbers.
  const auto fetched = cubit.current().count;
  ASSERT_NE(fetched, nullptr);
  // The total is the sum of the three counts: 2 + 3 + 1 = 6.
  EXPECT_EQ(fetched->total(), 6);

  awaitTask(cubit.getNotificationCount());  // failure: the counts stay
  EXPECT_EQ(cubit.current().status, Status::failure);
  // A pointer comparison: the failure state carries on the very object of the last success, so a
  // display can go on showing 6 while the status says failure.
  EXPECT_EQ(cubit.current().count, fetched);
  awaitTask(cubit.getNotificationCount());  // the same failure again is not published

  awaitTask(cubit.getNotificationCount());  // equal counts, but a new fetch: published
  EXPECT_EQ(cubit.current().status, Status::success);
  // A new fetch creates a new object, and the next line shows that its values are the same. This
  // difference sets it apart from the repeated failure, which kept its pointer.
  EXPECT_NE(cubit.current().count, fetched);
  EXPECT_EQ(*cubit.current().count, *fetched);

  std::vector<Status> statuses;
  // std::get throws if another alternative was published, so this loop also checks that each
  // recorded state is a NotificationsInitial.
  for (const auto& state : *seen) statuses.push_back(std::get<NotificationsInitial>(state).status);
  EXPECT_EQ(statuses, (std::vector<Status>{Status::failure, Status::success, Status::failure, Status::success}));
  // The silent fourth fetch still reached the service: five requests, four published states.
  EXPECT_EQ(service.requestCount(), 5u);
}

// The subjects that the question repository would give.
class FakeSubjects : public SubjectSource {
 public:
  // Returned by copy on each call until a test replaces it, so one value can serve several loads.
  Result<QList<Subject>> next;
  QCoro::Task<Result<QList<Subject>>> getSubjects() override { co_return next; }
};

// Leaves the slug and the short name empty and sets only what the filters under test look at:
// title, description and challenge flag.
Subject subject(qint64 id, const char* title, std::optional<QString> description, std::optional<bool> challenge) {
  return Subject(id, title, {}, {}, SubjectDetails{.challenge = challenge, .description = std::move(description)});
}

// Subjects already compare by class and id, but plain ids keep the expected lists short; their
// order is compared too.
QList<qint64> ids(const QList<Subject>& subjects) {
  QList<qint64> out;
  for (const Subject& s : subjects) out << s.id();
  return out;
}

// Covers the distinctions the filters make: a description that is filled, empty or absent, and a
// challenge flag that is true, false or not given.
const QList<Subject> kSubjects{subject(1, "English Language", "Grammar and comprehension", true),
                               subject(2, "Mathematics", "", std::nullopt), subject(3, "Physics", std::nullopt, false),
                               subject(4, "Further Mathematics", "Beyond the core", std::nullopt)};

// Each row loads twice through the same call, first with subjects and then with a failure. An
// empty description counts as none, so "only with a description" drops 2 as well as 3. The
// challenge load drops only 3, whose flag is explicitly false.
TEST(SubjectsCubit, LoadsFiltersAndKeepsTheListsOnFailure) {
  struct Row {
    const char* name;
    // Stored as a callable so that the row can repeat exactly the same load for the failing round.
    std::function<QCoro::Task<>(SubjectsCubit&)> load;
    QList<qint64> loaded;
  };
  const std::vector<Row> rows{
      {"all subjects", [](SubjectsCubit& c) { return c.getSubjects(); }, {1, 2, 3, 4}},
      {"only with a description", [](SubjectsCubit& c) { return c.getSubjects(true); }, {1, 4}},
      {"challenge: true or unknown", [](SubjectsCubit& c) { return c.getChallengeSubjects(); }, {1, 2, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto source = std::make_shared<FakeSubjects>();
    source->next = kSubjects;
    SubjectsCubit cubit(std::make_shared<GetSubjects>(source));
    auto seen = record(cubit);
    awaitTask(row.load(cubit));
    // One state for loading and one for the result; the lists and the end of loading arrive
    // together, not as separate publications.
    ASSERT_EQ(seen->size(), 2u);
    EXPECT_TRUE((*seen)[0].loading);
    EXPECT_FALSE(cubit.state().loading);
    EXPECT_EQ(ids(cubit.state().subjects), row.loaded);
    // A load also resets the filtered list to everything that was loaded, so a page that shows the
    // filtered list needs no first filter call.
    EXPECT_EQ(ids(cubit.state().filteredSubjects), row.loaded);

    // From here the source fails. The error must appear and loading must end, yet the subjects
    // from the first round stay in place.
    source->next = std::unexpected(Failure{"No internet connection"});
    awaitTask(row.load(cubit));
    EXPECT_EQ(cubit.state().error, "No internet connection");
    EXPECT_FALSE(cubit.state().loading);
    EXPECT_EQ(ids(cubit.state().subjects), row.loaded);
  }
}

// The rows run one after another on a single cubit, which shows that each filter starts from the
// full list and not from the last result: "math" with descriptions leaves only 4, and the empty
// query after it brings 1 back.
TEST(SubjectsCubit, FilterSubjectKeepsMatchingTitlesInOrder) {
  struct Row {
    const char* query;
    bool onlyWithDescription;
    QList<qint64> kept;
  };
  // The query may stand anywhere in the title and its case does not matter, so both spellings of
  // "math" find 2 and 4. An empty query matches every title, which leaves the description
  // condition to decide.
  const Row rows[] = {{"math", false, {2, 4}}, {"MATH", false, {2, 4}},   {"math", true, {4}},
                      {"", true, {1, 4}},      {"", false, {1, 2, 3, 4}}, {"chemistry", false, {}}};
  auto source = std::make_shared<FakeSubjects>();
  source->next = kSubjects;
  SubjectsCubit cubit(std::make_shared<GetSubjects>(source));
  awaitTask(cubit.getSubjects());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.query);
    cubit.filterSubject(row.query, row.onlyWithDescription);
    EXPECT_EQ(ids(cubit.state().filteredSubjects), row.kept);
    // Filtering must not touch the loaded list, since the next filter works from it.
    EXPECT_EQ(ids(cubit.state().subjects), (QList<qint64>{1, 2, 3, 4}));
  }
}

TEST(SubjectsCubit, CopyWithKeepsWhatIsNotGiven) {
  const SubjectsState state{kSubjects, {}, true, "x"};
  // False is a given value here, not the same as leaving the field out: loading changes while the
  // subjects and the error "x" are carried over.
  const SubjectsState changed = state.copyWith({.loading = false});
  EXPECT_EQ(changed.subjects, kSubjects);
  EXPECT_EQ(changed.error, "x");
  EXPECT_FALSE(changed.loading);
  // A core subject and a plain one of the same id are different subjects.
  EXPECT_NE(state.copyWith({.subjects = QList<Subject>{SubjectModel(1, "English Language", "", "")}}), state);
}

// The upload is passed in as a callable, so the cubit is tested without any service: it publishes
// submitting, awaits the callable and then publishes the outcome.
TEST(ExamSubmitterCubit, SubmitsAndReportsTheOutcome) {
  struct Row {
    const char* name;
    Result<bool> result;
    ExamSubmitterState last;
  };
  const std::vector<Row> rows{
      {"uploaded", true, {.submitted = true}},
      {"refused", std::unexpected(Failure{"Result already submitted"}), {.error = "Result already submitted"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExamSubmitterCubit cubit;
    auto seen = record(cubit);
    Result<bool> result = row.result;
    // The captured result lives in the callable and not in the coroutine's frame, so the callable
    // has to stay alive until the coroutine has read it.
    ExamSubmitterCubit::Upload upload = [result]() -> QCoro::Task<Result<bool>> { co_return result; };
    awaitTask(cubit.submit(std::move(upload)));
    // Fields not named in the expected states have their defaults, so the last state must also
    // have submitting back at its default.
    EXPECT_EQ(*seen, (std::vector<ExamSubmitterState>{{.submitting = true}, row.last}));
  }
}

TEST(Dropdown, IsABaseEntityComparedByValue) {
  // Equality takes in the title and the number: the same title with 1 in place of 0 is another
  // entry.
  const Dropdown all{{"All Faculties", 0}};
  EXPECT_EQ(all, (Dropdown{{"All Faculties", 0}}));
  EXPECT_NE(all, (Dropdown{{"All Faculties", 1}}));
  // A reference to the base, not a copy, so a dropdown can be handed to code that knows only
  // BaseEntity.
  const BaseEntity& base = all;
  EXPECT_EQ(base.title, "All Faculties");
}

}  // namespace shared_state_holders_test
