// The brochure's offline copy, its repository and both holders, on a temporary database and
// the fake service.
#include <gtest/gtest.h>

#include "brochure_fixture.h"

namespace brochure_data_test {

// A page's text, or its failure marked as one, so rows compare in one expectation.
QString outcome(const Result<QString>& result) {
  return result ? *result : QStringLiteral("failed: ") + result.error().message;
}

// The pointer leads into rows, so the vector has to outlive it. An id without a row gives null,
// which is why the tests assert the pointer before they read through it.
const CourseData* courseRow(const std::vector<CourseData>& rows, qint64 id) {
  for (const CourseData& row : rows)
    if (row.id == id) return &row;
  return nullptr;
}

TEST(BrochureCache, KeepsACourseOnceWithItsFirstFacultyAndEveryCategory) {
  BrochureFixture f;
  f.store(sampleBrochure());
  const std::vector<CourseData> courses = f.courses();
  ASSERT_EQ(courses.size(), 5u);
  const CourseData* shared = courseRow(courses, 10);
  ASSERT_TRUE(shared);
  // Course 10 is listed under faculty 1 as "History" and again under faculty 2 as "History again".
  // The first faculty and title stay, and the second listing only adds its category after a comma,
  // so six listed courses make five rows.
  EXPECT_EQ(shared->facultyId, 1);
  EXPECT_EQ(shared->title, "History");
  EXPECT_EQ(shared->category, std::optional<QString>("university,polytechnic"));
  EXPECT_EQ(shared->content, std::nullopt);
}

TEST(BrochureCache, AFacultyListedTwiceKeepsItsLastCategory) {
  BrochureFixture f;
  f.store(brochureReply({facultyJson(1, "Arts")}, {facultyJson(1, "Arts")}, {facultyJson(1, "Arts")}));
  // This download no longer lists faculty 1, yet its row stays, hence two rows below. Faculty 2 is
  // listed under university and polytechnic, and the later list wins.
  f.store(brochureReply({facultyJson(2, "Law")}, {facultyJson(2, "Law")}, {}));
  const std::vector<FacultyData> faculties = f.faculties();
  ASSERT_EQ(faculties.size(), 2u);
  EXPECT_EQ(faculties[0].category, "education");
  EXPECT_EQ(faculties[1].category, "polytechnic");
}

TEST(BrochureCache, DownloadingAgainKeepsPagesAndDeletesNothing) {
  BrochureFixture f;
  f.store(sampleBrochure());
  awaitTask(f.local->setBrochureDetails(QStringLiteral("<h1>History</h1>"), 10));
  // No course has the id 999, so there is no row to take this page. The write neither fails nor
  // adds a course, as the count of five and the empty read of 999 below show.
  awaitTask(f.local->setBrochureDetails(QStringLiteral("<p>nobody</p>"), 999));
  // A reply with one faculty and one course updates the title of course 10 but leaves its stored
  // page alone, along with the four courses and six faculties it does not mention.
  f.store(brochureReply({facultyJson(1, "Arts", {courseJson(10, "History renamed")})}, {}, {}));
  const std::vector<CourseData> courses = f.courses();
  EXPECT_EQ(courses.size(), 5u);
  EXPECT_EQ(f.faculties().size(), 7u);
  ASSERT_TRUE(courseRow(courses, 10));
  EXPECT_EQ(courseRow(courses, 10)->title, "History renamed");
  EXPECT_EQ(awaitTask(f.local->getBrochureDetails(10)), std::optional<QString>("<h1>History</h1>"));
  EXPECT_EQ(awaitTask(f.local->getBrochureDetails(11)), std::nullopt);
  EXPECT_EQ(awaitTask(f.local->getBrochureDetails(999)), std::nullopt);
}

TEST(BrochureCache, ReadsEveryFacultyPerListButTheHiddenEducationOnes) {
  BrochureFixture f;
  f.store(sampleBrochure());
  const Brochure cached = awaitTask(f.local->getBrochure());
  // Rows come in the table's order, which is by id.
  const QList<qint64> all{1, 2, 3, 4, 6, 7, 9};
  // A faculty's own category does not filter these two lists: all seven stored faculties appear in
  // both, and the categories of the courses decide what each faculty holds.
  EXPECT_EQ(facultyIds(cached.university), all);
  EXPECT_EQ(facultyIds(cached.polytechnic), all);
  EXPECT_EQ(facultyIds(cached.education), (QList<qint64>{1, 2, 3, 4}));
  // The shared course sits under its first faculty in both of its lists, never under the second.
  EXPECT_EQ(courseIds(cached.university[0].courses), (QList<qint64>{10, 11}));
  EXPECT_EQ(courseIds(cached.polytechnic[0].courses), (QList<qint64>{10}));
  EXPECT_EQ(courseIds(cached.polytechnic[1].courses), (QList<qint64>{20}));
  // Index 1 is faculty 2: its course 20 is a polytechnic one, and course 10 went to faculty 1.
  // Index 3 is faculty 4, which has no courses. Both stay listed, with nothing under them.
  EXPECT_TRUE(cached.university[1].courses.isEmpty());
  EXPECT_TRUE(cached.university[3].courses.isEmpty());
  EXPECT_EQ(courseIds(cached.education[2].courses), (QList<qint64>{30}));
}

TEST(BrochureCache, ARefusedRowRollsTheWholeBrochureBack) {
  BrochureFixture f;
  f.store(brochureReply({facultyJson(1, "Arts", {courseJson(10, "History")})}, {}, {}));
  // RAISE(ABORT) undoes just the statement that meets it. Rows written by earlier statements
  // vanish only if setBrochure does all its writing in one transaction.
  awaitTask(f.database->customStatement(QStringLiteral(
      "CREATE TRIGGER refuse_course BEFORE INSERT ON course WHEN NEW.id = 77 BEGIN SELECT RAISE(ABORT, 'no'); END")));
  f.service.on("GET", kBrochurePath,
               FakeReply::json(200, brochureReply({facultyJson(1, "Arts changed", {courseJson(10, "History")}),
                                                   facultyJson(5, "New", {courseJson(77, "Refused")})},
                                                  {}, {})));
  // The reply is fetched outside the expectation and without store(), so an exception caught below
  // can come from the write alone.
  const Brochure fresh = awaitTask(BrochureSyllabusRemoteDataSourceImpl().getBrochure());
  EXPECT_ANY_THROW(awaitTask(f.local->setBrochure(fresh)));
  const std::vector<FacultyData> faculties = f.faculties();
  // The changed title of faculty 1 and the new faculty 5 belong to the same write as the refused
  // course, so neither may remain.
  ASSERT_EQ(faculties.size(), 1u);
  EXPECT_EQ(faculties[0].title, "Arts");
  EXPECT_EQ(f.courses().size(), 1u);
}

TEST(BrochureRemote, ReadsTheRepliesAndTheirFailures) {
  struct Row {
    const char* name;
    std::string reply;
    QString error;  // empty: the call succeeds
  };
  // A faculty without a title or a reply without the education list fails the whole brochure with
  // the general message. A course is read more leniently: its missing title and null slug become
  // empty strings. A refusal (status 0) passes on the service's own message.
  const Row rows[] = {
      {"refused", R"({"status":0,"message":"Brochure closed","data":null})", "Brochure closed"},
      {"faculty without a title", brochureReply({Json{{"id", 1}, {"slug", "a"}, {"courses", Json::array()}}}, {}, {}),
       "An unexpected error occurred"},
      {"no education list", R"({"status":1,"data":{"category_faculties":{"university":[],"polytechnic":[]}}})",
       "An unexpected error occurred"},
      {"not JSON", "<html>", "An unexpected error occurred"},
      {"course without title or slug",
       brochureReply({facultyJson(1, "Arts", {Json{{"id", 5}, {"slug", nullptr}}})}, {}, {}), ""},
  };
  for (const Row& row : rows) {
    BrochureFixture f;
    // The status code does not count: the envelope decides.
    f.service.on("GET", kBrochurePath, FakeReply::json(500, row.reply));
    const Result<Brochure> result = awaitTask(f.repository->getBrochure());
    if (row.error.isEmpty()) {
      ASSERT_TRUE(result) << row.name << ": " << result.error().message.toStdString();
      EXPECT_EQ(result->university[0].courses[0], (Course{5, "", ""})) << row.name;
    } else {
      ASSERT_FALSE(result) << row.name;
      EXPECT_EQ(result.error().message, row.error) << row.name;
    }
  }
  BrochureFixture f;
  // The connectivity answer is left as it was and the service drops the call, so this message
  // comes from the failed request, not from the check that precedes it.
  f.service.on("GET", kBrochurePath, FakeReply::dropped());
  const Result<Brochure> dropped = awaitTask(f.repository->getBrochure());
  ASSERT_FALSE(dropped);
  EXPECT_EQ(dropped.error().message, "No internet connection");
}

TEST(BrochureRemote, AsksWithoutATokenAndNamesTheExamination) {
  BrochureFixture f;
  f.service.on("GET", coursePagePath("education", 3, 30), FakeReply::json(200, htmlReply("<p>page</p>")));
  f.service.on("GET", "/api/classroom/subject_syllabus_html/4", FakeReply::json(200, htmlReply("<p>syllabus</p>")));
  EXPECT_EQ(outcome(awaitTask(f.repository->getBrochureDetail(QStringLiteral("education"), 3, 30))), "<p>page</p>");
  EXPECT_EQ(outcome(awaitTask(f.repository->getSyllabusDetail(ExamType::jamb, 4))), "<p>syllabus</p>");
  const std::vector<RecordedRequest> requests = f.service.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const RecordedRequest& request : requests) EXPECT_FALSE(request.header("Authorization")) << request.path;
  EXPECT_EQ(requests[1].queryValue("exam_type"), std::optional<std::string>("jamb"));
}

TEST(BrochureRepository, OfflineBrochureFailsWhileNothingIsCachedAndTheHolderKeepsItsState) {
  BrochureFixture f;
  f.connection->online = false;
  const std::optional<Failure> failure = awaitTask(f.brochure->getBrochure());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "No internet connection");
  EXPECT_TRUE(std::holds_alternative<BrochureInitial>(f.brochure->state()));
  // This has to be checked before store(), which sends a request of its own.
  EXPECT_TRUE(f.service.requests().empty());

  // store() uses the data sources directly and never asks for the connectivity answer, so it can
  // fill the cache while the repository counts as offline.
  f.store(sampleBrochure());
  EXPECT_FALSE(awaitTask(f.brochure->getBrochure()));
  const auto& loaded = std::get<BrochureLoaded>(f.brochure->state());
  // These ids show that the cache answered: the reply's education list holds 3, 6, 7 and 9, the
  // cached one 1 to 4.
  EXPECT_EQ(facultyIds(loaded.brochure->education), (QList<qint64>{1, 2, 3, 4}));
}

TEST(BrochureRepository, CoursePagesOfflineComeOnlyFromAnEarlierOnlineVisit) {
  BrochureFixture f;
  // The courses have to be stored first, because a page is saved into its course's row and does
  // not create one.
  f.store(sampleBrochure());
  f.service.on("GET", coursePagePath("university", 1, 10), FakeReply::json(200, htmlReply("<h1>History</h1>")));
  f.service.on("GET", coursePagePath("university", 1, 11),
               FakeReply::json(200, R"({"status":0,"message":"Page withdrawn"})"));
  awaitTask(f.brochure->getBrochureDetails({QStringLiteral("university"), 1, 10}));
  EXPECT_EQ(std::get<BrochureLoaded>(f.brochure->state()).data, "<h1>History</h1>");
  awaitTask(f.brochure->getBrochureDetails({QStringLiteral("university"), 1, 11}));
  // A refusal does not clear the state: the page of course 10 stays in data beside the new error,
  // so data alone does not tell whether the last request succeeded.
  const auto& refused = std::get<BrochureLoaded>(f.brochure->state());
  EXPECT_EQ(refused.error, "Page withdrawn");
  EXPECT_EQ(refused.data, "<h1>History</h1>");
  EXPECT_FALSE(refused.isLoading);
  // The copy is written behind the reply's back.
  ASSERT_TRUE(waitUntil([&] { return awaitTask(f.local->getBrochureDetails(10)).has_value(); }));

  f.connection->online = false;
  struct Row {
    qint64 course;
    const char* expected;
  };
  // Course 10 has a saved page. Course 11 was visited but refused and course 20 was not opened, so
  // both have a row without a page and fail.
  const Row rows[] = {
      {10, "<h1>History</h1>"}, {11, "failed: No internet connection"}, {20, "failed: No internet connection"}};
  for (const Row& row : rows)
    EXPECT_EQ(outcome(awaitTask(f.repository->getBrochureDetail(QStringLiteral("university"), 1, row.course))),
              row.expected)
        << row.course;
}

TEST(BrochureRepository, ReadsStoredSyllabusesOffline) {
  struct Row {
    const char* name;
    qint64 subject;
    ExamType type;
    const char* expected;
  };
  // A subject without a row succeeds with an empty text, while a row whose column is NULL fails.
  // Subject 2 does have a WAEC text, but it does not stand in for the JAMB one.
  const Row rows[] = {
      {"jamb column", 1, ExamType::jamb, "<p>jamb</p>"},
      {"waec column", 1, ExamType::waec, "<p>waec</p>"},
      {"no row", 42, ExamType::jamb, ""},
      {"NULL column", 2, ExamType::jamb, "failed: No internet connection"},
  };
  BrochureFixture f;
  f.storeSubject(1, QStringLiteral("<p>jamb</p>"), QStringLiteral("<p>waec</p>"));
  f.storeSubject(2, std::nullopt, QStringLiteral("<p>only waec</p>"));
  f.connection->online = false;
  for (const Row& row : rows)
    EXPECT_EQ(outcome(awaitTask(f.repository->getSyllabusDetail(row.type, row.subject))), row.expected) << row.name;
  // Any examination name but "jamb" reads the WAEC column.
  EXPECT_EQ(awaitTask(f.local->getSyllabusDetails(1, QStringLiteral("other"))), std::optional<QString>("<p>waec</p>"));
}

TEST(BrochureHolders, AnOlderSlowReplyNeverReplacesTheNewerOne) {
  BrochureFixture f;
  f.store(sampleBrochure());
  awaitTask(f.brochure->getBrochure());
  FakeReply slow = FakeReply::json(200, htmlReply("<p>A</p>"));
  slow.delay = std::chrono::milliseconds(300);
  f.service.on("GET", coursePagePath("university", 1, 10), slow);
  f.service.on("GET", coursePagePath("university", 1, 11), FakeReply::json(200, htmlReply("<p>B</p>")));
  // A QCoro task starts running when it is called, so the request for A is under way before B is
  // asked for. The 300 ms delay then lets the reply for B arrive first.
  QCoro::Task<> a = f.brochure->getBrochureDetails({QStringLiteral("university"), 1, 10});
  awaitTask(f.brochure->getBrochureDetails({QStringLiteral("university"), 1, 11}));
  // Without this wait the check below could pass merely because the reply for A had not arrived
  // yet.
  awaitTask(std::move(a));
  EXPECT_EQ(std::get<BrochureLoaded>(f.brochure->state()).data, "<p>B</p>");
  // The page of A was still copied for offline reading.
  ASSERT_TRUE(waitUntil([&] { return awaitTask(f.local->getBrochureDetails(10)).has_value(); }));

  f.service.on("GET", "/api/classroom/subject_syllabus_html/1", slow);
  f.service.on("GET", "/api/classroom/subject_syllabus_html/2", FakeReply::json(200, htmlReply("<p>B</p>")));
  QCoro::Task<std::optional<Failure>> first = f.syllabus->getDetails({1, ExamType::jamb});
  EXPECT_FALSE(awaitTask(f.syllabus->getDetails({2, ExamType::waec})));
  // The overtaken call reports no failure although its text is not the one in the state, so an
  // empty result does not promise the caller that its own syllabus is loaded.
  EXPECT_FALSE(awaitTask(std::move(first)));
  EXPECT_EQ(f.syllabus->state(), SyllabusState(SyllabusLoaded{"<p>B</p>"}));
}

TEST(BrochureHolders, FailuresPublishNothingButReachTheCaller) {
  BrochureFixture f;
  f.service.on("GET", kBrochurePath, FakeReply::json(200, R"({"status":0,"message":"Closed"})"));
  f.service.on("GET", "/api/classroom/subject_syllabus_html/1", FakeReply::json(200, R"({"status":0,"message":"No"})"));
  int published = 0;
  // Counting the signals also catches a passing loading state, which a look at the final state
  // would miss.
  QObject::connect(f.brochure.get(), &StateNotifier::changed, [&] { ++published; });
  QObject::connect(f.syllabus.get(), &StateNotifier::changed, [&] { ++published; });
  EXPECT_EQ(awaitTask(f.brochure->getBrochure())->message, "Closed");
  EXPECT_EQ(awaitTask(f.syllabus->getDetails({1, ExamType::waec}))->message, "No");
  EXPECT_EQ(published, 0);
  EXPECT_TRUE(std::holds_alternative<BrochureInitial>(f.brochure->state()));
  EXPECT_FALSE(f.brochure->geCourses(QStringLiteral("1"), QStringLiteral("university")));
}

TEST(BrochureHolders, FindsAFacultyOfTheLoadedBrochure) {
  BrochureFixture f;
  f.service.on("GET", kBrochurePath, FakeReply::json(200, sampleBrochure()));
  awaitTask(f.brochure->getBrochure());
  struct Row {
    const char* id;
    const char* slug;
    std::optional<qint64> found;
  };
  // This brochure came from the service, so faculties stand under the lists of the reply: 2 is
  // missing from university and 6 is found under education, both unlike the cached copy. An
  // unknown list name or an id that is not a number finds nothing.
  const Row rows[] = {{"1", "university", 1}, {"2", "polytechnic", 2},        {"2", "university", std::nullopt},
                      {"6", "education", 6},  {"1", "college", std::nullopt}, {"x", "university", std::nullopt}};
  for (const Row& row : rows) {
    const std::optional<CategoryFaculty> faculty = f.brochure->geCourses(row.id, row.slug);
    EXPECT_EQ(faculty ? std::optional<qint64>(faculty->id) : std::nullopt, row.found) << row.id << row.slug;
  }
  // A course page asked for before any brochure starts from an empty one.
  BrochureFixture g;
  g.service.on("GET", coursePagePath("university", 1, 10), FakeReply::json(200, htmlReply("<p>x</p>")));
  awaitTask(g.brochure->getBrochureDetails({QStringLiteral("university"), 1, 10}));
  const auto& loaded = std::get<BrochureLoaded>(g.brochure->state());
  EXPECT_EQ(loaded.data, "<p>x</p>");
  EXPECT_TRUE(loaded.brochure->university.isEmpty());
}

}  // namespace brochure_data_test
