/*
 * Builds the service's brochure and page replies as JSON text and runs the study data classes
 * against them. The helpers nest courses in faculties and faculties in the three lists of a reply;
 * the fixture serves it, and the holders reach it through the use cases, the repository and the
 * remote data source, while the local one keeps the copy in SQLite. Members are initialised in the
 * order declared, so the folder and the service have to stand before the database and the address
 * that use them.
 */
#pragma once

// The brochure and syllabus data over real parts: a SQLite file in a temporary folder and the
// fake service on loopback, with both holders on top. Only the connectivity answer is the test's.

#include <memory>
#include <string>
#include <vector>

#include "features/study/data/datasources/brochure_syllabus_local_datasource_impl.h"
#include "features/study/data/datasources/brochure_syllabus_remote_data_source_impl.h"
#include "features/study/data/repositories/brochure_syllabus_repository_impl.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "features/study/presentation/cubit/syllabus_cubit.h"
#include "features/test/question_bank_fixture.h"

inline const std::string kBrochurePath = "/api/classroom/brochure";

// The path has to match the request exactly for the reply to be served: "education", 3 and 30 give
// "/api/classroom/course_brochure_html/education/3/30".
inline std::string coursePagePath(const std::string& category, int faculty, int course) {
  return "/api/classroom/course_brochure_html/" + category + "/" + std::to_string(faculty) + "/" +
         std::to_string(course);
}

inline Json courseJson(qint64 id, const std::string& title) {
  return Json{{"id", id}, {"title", title}, {"slug", "course-" + std::to_string(id)}};
}

inline Json facultyJson(qint64 id, const std::string& title, std::vector<Json> courses = {}) {
  Json list = Json::array();
  for (Json& course : courses) list.push_back(std::move(course));
  return Json{{"id", id}, {"title", title}, {"slug", "faculty-" + std::to_string(id)}, {"courses", list}};
}

inline std::string brochureReply(std::vector<Json> university, std::vector<Json> polytechnic,
                                 std::vector<Json> education) {
  auto array = [](std::vector<Json> items) {
    // Starting from Json::array() makes a list without faculties come out as [] and not as null,
    // so an empty list stays different from a missing one.
    Json list = Json::array();
    for (Json& item : items) list.push_back(std::move(item));
    return list;
  };
  Json data{{"category_faculties",
             {{"university", array(std::move(university))},
              {"polytechnic", array(std::move(polytechnic))},
              {"education", array(std::move(education))}}}};
  return Json{{"status", 1}, {"data", data}}.dump();
}

inline std::string htmlReply(const std::string& html) { return Json{{"status", 1}, {"data", {{"html", html}}}}.dump(); }

// Faculty 1 (university) and 2 (polytechnic) share course 10; faculties 6, 7 and 9 list
// education courses, as does 3.
inline std::string sampleBrochure() {
  // The two listings of course 10 carry different titles so that a test can tell which was kept.
  // In all there are seven faculties and five different courses.
  return brochureReply(
      {facultyJson(1, "Arts", {courseJson(10, "History"), courseJson(11, "Music")}), facultyJson(4, "Law")},
      {facultyJson(2, "Engineering", {courseJson(10, "History again"), courseJson(20, "Welding")})},
      {facultyJson(3, "Education", {courseJson(30, "Teaching")}), facultyJson(6, "Six", {courseJson(60, "Sixty")}),
       facultyJson(7, "Seven"), facultyJson(9, "Nine")});
}

struct BrochureFixture {
  TestDir dir;
  FakeService service;
  // The remote data source is built without an address, so this override is what leads its
  // requests to the fake service. It has to last as long as requests can be made.
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  std::shared_ptr<Database> database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("brochure.db"))));
  std::shared_ptr<BrochureSyllabusLocalDatasourceImpl> local =
      std::make_shared<BrochureSyllabusLocalDatasourceImpl>(database);
  std::shared_ptr<FixedConnection> connection = std::make_shared<FixedConnection>();
  std::shared_ptr<BrochureSyllabusRepositoryImpl> repository = std::make_shared<BrochureSyllabusRepositoryImpl>(
      std::make_shared<BrochureSyllabusRemoteDataSourceImpl>(), local, connection);
  std::shared_ptr<BrochureCubit> brochure = std::make_shared<BrochureCubit>(
      std::make_shared<GetBrochure>(repository), std::make_shared<GetBrochureDetails>(repository));
  std::shared_ptr<SyllabusCubit> syllabus =
      std::make_shared<SyllabusCubit>(std::make_shared<GetSyllabusDetails>(repository));

  // The cache writes that online loads leave behind finish before the folder goes: the worker
  // runs statements in arrival order, so one more read waits for them.
  ~BrochureFixture() { awaitTask(database->customSelect(QStringLiteral("SELECT 1"))); }

  // Serves the brochure and stores it as a download would have, waiting for the write.
  Brochure store(const std::string& reply) {
    // The reply stays registered after the call, so a later online load of the same fixture
    // receives it too, and a further store() replaces it. The fetch also counts among the
    // service's recorded requests.
    service.on("GET", kBrochurePath, FakeReply::json(200, reply));
    Brochure parsed = awaitTask(BrochureSyllabusRemoteDataSourceImpl().getBrochure());
    awaitTask(local->setBrochure(parsed));
    return parsed;
  }
  void storeSubject(qint64 id, std::optional<QString> jamb, std::optional<QString> waec) {
    // Designated initialisers have to follow the order in which the fields are declared, so WAEC
    // comes before JAMB here, the reverse of the parameters. An examination given as nullopt
    // leaves its column NULL.
    SubjectCompanion row{.id = id,
                         .title = QStringLiteral("Subject"),
                         .slug = QStringLiteral("subject"),
                         .short_ = QStringLiteral("SUB"),
                         .waecSyllabus = std::move(waec),
                         .jambSyllabus = std::move(jamb)};
    awaitTask(database->insert(database->subject(), row));
  }
  std::vector<CourseData> courses() { return awaitTask(database->select(database->course()).get()); }
  std::vector<FacultyData> faculties() { return awaitTask(database->select(database->faculty()).get()); }
};

// The ids keep the order of the list, so comparing them checks the order as well as the content.
inline QList<qint64> facultyIds(const QList<CategoryFaculty>& faculties) {
  QList<qint64> ids;
  for (const CategoryFaculty& faculty : faculties) ids.append(faculty.id);
  return ids;
}

inline QList<qint64> courseIds(const QList<Course>& courses) {
  QList<qint64> ids;
  for (const Course& course : courses) ids.append(course.id);
  return ids;
}
