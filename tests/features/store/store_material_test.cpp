// The two study-material catalogues over the demo store: the page reader, the queries, and the
// app-wide holder's list through refreshes, catalogue switches, late replies and failed pages.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "features/store/data/models/material_model.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "store_fixture.h"
#include "support/settle.h"

namespace store_material_test {

// Drives one StoreMaterialCubit, which serves both catalogues from a single state, against the
// demo store or pages made by servePage. CountingMaterialRepository stands between the cubit and
// the real repository, so a row can wait for a reply even when the cubit drops it and publishes
// nothing. The materialsPage and bookletsPage helpers ask and wait for such a reply; rows that
// look at a loading state or expect no request call the cubit directly. The constant is the
// opening of an unreadable page's failure text.
const QString kUnexpected = QStringLiteral("Unexpected Error ");

// The real repository, counting the replies that came back, so that a test can tell when a
// reply it let go has reached the holder.
class CountingMaterialRepository : public StoreMaterialRepository {
 public:
  std::shared_ptr<StoreMaterialRepository> inner =
      std::make_shared<StoreMaterialRepositoryImpl>(std::make_shared<StoreMaterialsRemoteDataSourceImpl>());
  // Shared rather than a plain int, because each pending call keeps its own hold on the counter.
  std::shared_ptr<int> answered = std::make_shared<int>(0);

  QCoro::Task<Result<MaterialData>> getMaterials(QString categoryId, QString course, QString school, int page,
                                                 QString keyword) override {
    // The arguments are taken by value and moved on, so the pending request never refers to the
    // caller's strings.
    return count(
        inner->getMaterials(std::move(categoryId), std::move(course), std::move(school), page, std::move(keyword)),
        answered);
  }
  QCoro::Task<Result<MaterialData>> getPostUTME(int page, QString keyword, QString school) override {
    return count(inner->getPostUTME(page, std::move(keyword), std::move(school)), answered);
  }

 private:
  // Static, with the counter passed in, so a call still waiting for its reply does not touch the
  // repository object. Failed results are counted as well, since they come back as values.
  static QCoro::Task<Result<MaterialData>> count(QCoro::Task<Result<MaterialData>> task,
                                                 std::shared_ptr<int> answered) {
    Result<MaterialData> result = co_await std::move(task);
    // The count rises before the result is passed on, so reaching a number does not by itself
    // prove that the holder has dealt with the reply; the row on overtaken replies also waits for
    // settled().
    ++*answered;
    co_return result;
  }
};

// Member order matters: the cubit is built from `materials`, and the base has already pointed the
// service address at the fake service.
struct MaterialFixture : StoreFixture {
  std::shared_ptr<CountingMaterialRepository> materials = std::make_shared<CountingMaterialRepository>();
  // Both use cases share one repository, so a single count covers replies of either catalogue.
  StoreMaterialCubit cubit{std::make_shared<GetMaterials>(materials), std::make_shared<GetUtmeMaterials>(materials)};

  int answered() const { return *materials->answered; }
  // Asks and waits until `replies` more replies came back.
  void materialsPage(int page, bool refresh = false, QString keyword = {}, int replies = 1) {
    // Read before asking, so that the wait is for new replies: with 2 counted so far and `replies`
    // 1, it ends at 3. A call that sends no request would run into the time limit and fail.
    const int before = answered();
    cubit.getMaterials(GetMaterialsParam{page, std::move(keyword)}, refresh);
    EXPECT_TRUE(eventually([&] { return answered() >= before + replies; }));
  }
  // Shares the counter with the materials, so a materials reply landing meanwhile would end this
  // wait too; rows must hold or finish those first.
  void bookletsPage(int page, bool refresh = false) {
    const int before = answered();
    cubit.getUTMEMaterials(GetUtmeMaterialsParam{page}, refresh);
    EXPECT_TRUE(eventually([&] { return answered() > before; }));
  }
  // Throws if the cubit is in another state, which makes it a check as well. The reference points
  // into the current state, so use it before the next one is published.
  const StoreMaterialLoaded& loaded() const { return std::get<StoreMaterialLoaded>(cubit.state()); }
  const StorePastMaterialLoaded& pastLoaded() const { return std::get<StorePastMaterialLoaded>(cubit.state()); }

  // Serves one page of project materials with these rows and next-page address.
  void servePage(const Json& rows, const Json& next, const Json& extra = Json::object()) {
    // Page number and total stay the same whatever page is asked for. What rows steer is the list
    // and `next`, which decides `hasMore`. Courses are an object keyed by the id as text, unlike
    // the list of categories, so "11" has to be read as a number.
    Json data{
        {"materials",
         {{"current_page", 1}, {"data", rows}, {"next_page_url", next}, {"prev_page_url", nullptr}, {"total", 9}}},
        {"categories", Json::array({{{"id", 1}, {"title", "Engineering"}}})},
        {"faculties", Json::array()},
        {"courses", {{"11", "Computer Science"}}}};
    // Replaces whole top-level keys: an `extra` with other courses leaves none of the default
    // ones.
    data.update(extra);
    service.on("GET", StoreRoutes::kMaterialsPath, FakeReply::json(200, Json{{"data", data}}.dump()));
  }
  // The failure's text of a page of project materials answered with `reply`.
  QString pageFailure(FakeReply reply) {
    // Goes to the repository without the cubit, so the cubit's state is untouched. The text for a
    // success matches no expected failure and reads clearly in the test's output.
    service.on("GET", StoreRoutes::kMaterialsPath, std::move(reply));
    const Result<MaterialData> page = awaitTask(materials->getMaterials("0", "0", "0", 1, ""));
    return page ? QStringLiteral("(succeeded)") : page.error().message;
  }
};

Json material(qint64 id) { return Json{{"id", id}, {"title", "Material " + std::to_string(id)}, {"price", 100}}; }

QList<qint64> ids(const QList<Material>& materials) {
  QList<qint64> out;
  for (const Material& m : materials) out << m.id;
  return out;
}

// Both ends are included: range(1, 3) is 1, 2, 3.
QList<qint64> range(qint64 from, qint64 to) {
  QList<qint64> out;
  for (qint64 id = from; id <= to; ++id) out << id;
  return out;
}

// The same name is used in the sibling tests; the namespace keeps the types apart when they are
// linked into one program.
struct Row {
  const char* name;
  std::function<void(MaterialFixture&)> check;
};

class StoreMaterials : public ::testing::TestWithParam<Row> {};

TEST_P(StoreMaterials, Hold) {
  MaterialFixture f;
  GetParam().check(f);
}

const Row kRows[] = {
    {"PagesFollowTheNextPageAddressAndNothingIsAskedAfterTheLast",
     [](MaterialFixture& f) {
       f.materialsPage(1);
       EXPECT_EQ(ids(f.loaded().materials), range(1, 20));
       EXPECT_TRUE(f.loaded().hasMore);
       EXPECT_EQ(f.loaded().categories.size(), 4);
       EXPECT_EQ(f.loaded().courses.size(), 5);
       EXPECT_EQ(f.loaded().courses[0], (Dropdown{{QStringLiteral("Computer Science"), 11}}));
       f.materialsPage(2);
       f.materialsPage(3);
       // Three demo pages of 20 rows each, appended in order.
       EXPECT_EQ(ids(f.loaded().materials), range(1, 60));
       EXPECT_FALSE(f.loaded().hasMore);
       EXPECT_EQ(f.loaded().courses.size(), 5);  // the first page's lists stay
       const std::size_t asked = f.requestsFor(StoreRoutes::kMaterialsPath).size();
       // Not materialsPage, which would wait for a reply that must not come. settled() then gives
       // a wrongly sent request time to show up in the count.
       f.cubit.getMaterials(GetMaterialsParam{4}, false);
       ASSERT_TRUE(settled());
       EXPECT_EQ(f.requestsFor(StoreRoutes::kMaterialsPath).size(), asked);
     }},
    {"APageAddsOnlyMaterialsNotListedYet",
     [](MaterialFixture& f) {
       f.servePage(Json::array({material(1), material(2), material(3)}), "next");
       f.materialsPage(1);
       // Of 3, 4, 2, 5, the list already has 3 and 2, so 4 and 5 are appended in the order they
       // came.
       f.servePage(Json::array({material(3), material(4), material(2), material(5)}), "next");
       f.materialsPage(2);
       EXPECT_EQ(ids(f.loaded().materials), (QList<qint64>{1, 2, 3, 4, 5}));
       // Nothing on this page is new, yet the list ends because the next address is null, not
       // because no rows were added.
       f.servePage(Json::array({material(5), material(1)}), nullptr);
       f.materialsPage(3);
       EXPECT_EQ(ids(f.loaded().materials), (QList<qint64>{1, 2, 3, 4, 5}));
       EXPECT_FALSE(f.loaded().hasMore);
     }},
    {"AMaterialWithoutPriceOrSchoolGetsTheDefaults",
     [](MaterialFixture& f) {
       f.materialsPage(1);
       const Material& noPrice = f.loaded().materials[12];  // demo material 13
       EXPECT_EQ(noPrice.id, 13);
       EXPECT_EQ(noPrice.price, 0);
       const Material& noSchool = f.loaded().materials[10];  // demo material 11
       EXPECT_EQ(noSchool.institution.id, 0);
       EXPECT_EQ(noSchool.institution.title, "");
       EXPECT_EQ(f.loaded().materials[0].institution.acronym, "UI");
       // This publishes a booklets state in place of the materials, so the references taken above
       // must not be used past here.
       f.bookletsPage(1);
       EXPECT_EQ(f.pastLoaded().institutions.size(), 4);
       EXPECT_EQ(f.pastLoaded().institutions[0].id, 5);
       EXPECT_EQ(f.pastLoaded().institutions[0].acronym, "");
     }},
    {"ABadKeyOrTypeFailsTheWholePage",
     [](MaterialFixture& f) {
       // "x1" is no number. One bad course key spoils the page although its material is fine, and
       // with no rows listed yet the holder publishes a failure state.
       f.servePage(Json::array({material(1)}), nullptr, Json{{"courses", {{"x1", "Bad"}}}});
       f.materialsPage(1);
       const QString message = std::get<StoreMaterialFailure>(f.cubit.state()).message;
       EXPECT_TRUE(message.startsWith(kUnexpected)) << message.toStdString();
       f.servePage(Json::array({material(1)}), nullptr, Json{{"categories", Json::array({{{"title", "No id"}}})}});
       EXPECT_TRUE(awaitTask(f.materials->getMaterials("0", "0", "0", 1, "")).error().message.startsWith(kUnexpected));
       // A fractional id is refused, not cut down to 1.
       f.servePage(Json::array({Json{{"id", 1.5}, {"title", "Half"}}}), nullptr);
       EXPECT_TRUE(awaitTask(f.materials->getMaterials("0", "0", "0", 1, "")).error().message.startsWith(kUnexpected));
       // The body is not JSON, so the failure is about reading it; the two JSON replies below give
       // the status text and the service's own message.
       const QString notJson = f.pageFailure(FakeReply::text(503, "<html>busy</html>"));
       EXPECT_TRUE(notJson.startsWith(kUnexpected)) << notJson.toStdString();
       EXPECT_GT(notJson.size(), kUnexpected.size());
       EXPECT_EQ(f.pageFailure(FakeReply::json(404, "{}")), "Not found");
       EXPECT_EQ(f.pageFailure(FakeReply::json(500, R"({"message":"Busy"})")), "Busy");
     }},
    {"TheQueriesLeaveOutNoFilterAndTheMaterialsEmptyKeyword",
     [](MaterialFixture& f) {
       // "0" stands for no category, course or school and is left out of the address. The booklets
       // call takes its arguments in another order: page, keyword, school.
       awaitTask(f.materials->getMaterials("0", "0", "0", 1, ""));
       awaitTask(f.materials->getMaterials("2", "11", "5", 2, "solar dryer"));
       awaitTask(f.materials->getPostUTME(1, "", "0"));
       awaitTask(f.materials->getPostUTME(2, "UI", "8"));
       const std::vector<RecordedRequest> materials = f.requestsFor(StoreRoutes::kMaterialsPath);
       EXPECT_EQ(materials.at(0).target, "/api/materials?page=1");
       // Compared as text, so the order of the parameters and the %20 for the space are part of
       // what is checked.
       EXPECT_EQ(materials.at(1).target,
                 "/api/materials?page=2&keyword=solar%20dryer&category_id=2&course=11&school=5");
       const std::vector<RecordedRequest> booklets = f.requestsFor(StoreRoutes::kBookletsPath);
       // The booklets send `keyword=` even when it is empty, while the materials leave it out.
       EXPECT_EQ(booklets.at(0).target, "/api/materials/post-utme-past-questions?page=1&keyword=");
       EXPECT_EQ(booklets.at(1).target, "/api/materials/post-utme-past-questions?page=2&keyword=UI&school=8");
       for (const RecordedRequest& request : materials) EXPECT_EQ(request.header("Authorization"), std::nullopt);
     }},
    {"ARefreshShowsLoadingThenTheFirstPageAlone",
     [](MaterialFixture& f) {
       f.materialsPage(1);
       f.materialsPage(2);
       ASSERT_EQ(f.loaded().materials.size(), 40);
       // Called directly because the loading state is published at once; materialsPage would
       // return only after it had gone.
       f.cubit.getMaterials(GetMaterialsParam{1}, true);
       EXPECT_TRUE(holds<StoreMaterialLoading>(f.cubit.state()));
       ASSERT_TRUE(eventually([&] { return holds<StoreMaterialLoaded>(f.cubit.state()); }));
       EXPECT_EQ(ids(f.loaded().materials), range(1, 20));
     }},
    {"EitherCatalogueReplacesTheOther",
     [](MaterialFixture& f) {
       f.materialsPage(1);
       // Not a refresh, yet loading appears, because the rows shown belong to the other catalogue.
       f.cubit.getUTMEMaterials(GetUtmeMaterialsParam{1}, false);
       EXPECT_TRUE(holds<StorePastMaterialLoading>(f.cubit.state()));
       ASSERT_TRUE(eventually([&] { return holds<StorePastMaterialLoaded>(f.cubit.state()); }));
       // Booklet ids start at 101, so a row left over from the materials would stand out.
       EXPECT_EQ(ids(f.pastLoaded().materials), range(101, 120));
       f.bookletsPage(2);
       EXPECT_EQ(ids(f.pastLoaded().materials), range(101, 140));
       EXPECT_FALSE(f.pastLoaded().hasMore);
       // A materials page 2 after the booklets starts the materials afresh.
       f.cubit.getMaterials(GetMaterialsParam{2}, false);
       EXPECT_TRUE(holds<StoreMaterialLoading>(f.cubit.state()));
       ASSERT_TRUE(eventually([&] { return holds<StoreMaterialLoaded>(f.cubit.state()); }));
       // Page 2 was asked for, but ids 1 to 20 are the first page: continuing would have left a
       // gap at the top.
       EXPECT_EQ(ids(f.loaded().materials), range(1, 20));
     }},
    {"AReplyOvertakenByAnotherCatalogueOrSearchIsDropped",
     [](MaterialFixture& f) {
       // Held replies stay at the service until released, which lets later requests overtake this
       // one.
       f.routes.hold(StoreRoutes::materialsKey(1));
       f.cubit.getMaterials(GetMaterialsParam{1}, true);
       ASSERT_TRUE(eventually([&] { return f.routes.heldCount(StoreRoutes::materialsKey(1)) == 1; }));
       f.bookletsPage(1);
       ASSERT_TRUE(holds<StorePastMaterialLoaded>(f.cubit.state()));
       // A search asked while the plain list's first page is still on its way.
       f.cubit.getMaterials(GetMaterialsParam{1, QStringLiteral("solar")}, true);
       // The key names the page but not the keyword, so the search is held under it too: one plain
       // request and one search make 2.
       ASSERT_TRUE(eventually([&] { return f.routes.heldCount(StoreRoutes::materialsKey(1)) == 2; }));
       const int before = f.answered();
       f.routes.release(StoreRoutes::materialsKey(1));
       // Both replies are awaited, including the one to be dropped; stopping at the first could
       // miss a late overwrite.
       ASSERT_TRUE(eventually([&] { return f.answered() == before + 2; }));
       ASSERT_TRUE(settled());
       for (const Material& m : f.loaded().materials) EXPECT_TRUE(m.title.startsWith(QStringLiteral("Solar")));
       // Also makes sure that the loop above did not pass merely because the list was empty.
       EXPECT_EQ(f.loaded().materials.size(), 6);
     }},
    {"AFailedLaterPageKeepsTheRowsForARetry",
     [](MaterialFixture& f) {
       f.materialsPage(1);
       f.routes.fail(StoreRoutes::materialsKey(2), FakeReply::json(500, R"({"message":"Server busy"})"));
       f.materialsPage(2);
       // With rows already listed, the failure goes into `pageError` of the loaded state instead
       // of replacing the list.
       EXPECT_EQ(f.loaded().materials.size(), 20);
       EXPECT_EQ(f.loaded().pageError, QStringLiteral("Server busy"));
       f.routes.heal();
       // Page 2 can be asked for again because the failed attempt did not count as loaded; success
       // also clears the error.
       f.materialsPage(2);
       EXPECT_EQ(ids(f.loaded().materials), range(1, 40));
       EXPECT_EQ(f.loaded().pageError, std::nullopt);
       f.routes.fail(StoreRoutes::materialsKey(3), FakeReply::json(500, "{}"));
       f.materialsPage(3);
       f.routes.heal();
       const int before = f.answered();
       // Takes no page number: the cubit itself knows that page 3 failed. The failure is lifted
       // first, so this attempt can succeed.
       f.cubit.retryPage();
       ASSERT_TRUE(eventually([&] { return f.answered() > before; }));
       EXPECT_EQ(ids(f.loaded().materials), range(1, 60));
     }},
    {"APageAfterTheDetailsSheetContinuesTheList",
     [](MaterialFixture& f) {
       f.materialsPage(1);
       // A copy, because setMaterial replaces the state that the list element lives in.
       const Material chosen = f.loaded().materials[4];
       f.cubit.setMaterial(chosen);
       EXPECT_EQ(std::get<StoreDetailMaterialLoaded>(f.cubit.state()).material, chosen);
       f.materialsPage(2);
       // The details state carries the chosen material, yet page 2 still adds to the 20 rows
       // loaded before it.
       EXPECT_EQ(ids(f.loaded().materials), range(1, 40));
     }},
};

// Names the tests after their rows, so a single one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Store, StoreMaterials, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace store_material_test
