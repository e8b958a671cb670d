// The four group calls against the fake service: what goes out (path, query in its order,
// headers, form and multipart parts), what a reply turns into, and the texts of their failures.
#include <gtest/gtest.h>

#include <functional>

#include "core/apis/group_apis.h"
#include "group_fixture.h"
#include "support/remote_call_case.h"

namespace group_remote_datasource_test {

using Case = RemoteCallCase<GroupRemoteDatasource>;
using Call = Case::Call;
using Session = CallSession;

// Renders nine fields separated by slashes so that one string comparison covers a whole group. A
// missing image, institution, user or achieved time shows as "-", but a user without a display
// name shows as empty text, which keeps the two situations apart. The review status is printed as
// it is, so an empty one leaves a trailing slash, as in "1/group-1/-/guest/0/-/-/-/". Each arg
// call fills the lowest placeholders still left, so the order of the chain must follow the order
// of the fields.
QString describe(const Group& g) {
  return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
      .arg(g.id)
      .arg(g.slug, g.image.isEmpty() ? QStringLiteral("-") : g.image)
      .arg(g.isMember ? "member" : "guest")
      .arg(g.createdAt)
      .arg(g.institution ? g.institution->title : QStringLiteral("-"),
           g.user ? g.user->displayName.value_or(QString()) : QStringLiteral("-"))
      .arg(g.achievedCommentsAt ? QString::number(*g.achievedCommentsAt) : QStringLiteral("-"), g.reviewStatus);
}

// Joins the rows with "|"; an empty list gives an empty string.
QString describe(const QList<Group>& groups) {
  QStringList rows;
  for (const Group& g : groups) rows << describe(g);
  return rows.join(QLatin1Char('|'));
}

// The flags print as 1 or 0 and an absent next link as "-". The texts go in through a single arg
// call at the end, so a percent sign inside a link or a name is not taken for another placeholder.
QString describe(const GroupData& d) {
  QStringList members;
  // Row id and user id are printed side by side, so mixing them up shows. A row whose user is null
  // comes out as "12:0:::", with user id 0 and three empty texts.
  for (const GroupMember& m : d.members.data)
    members << QStringLiteral("%1:%2:%3:%4:%5").arg(m.id).arg(m.userId).arg(m.lastName, m.displayName, m.image);
  QStringList images;
  for (const GroupImage& i : d.commentImages.data) images << i.filename;
  return QStringLiteral("admin %1 applied %2 strict %3; members [%4] next %5; gallery [%6] next %7; %8")
      .arg(d.isGroupAdmin)
      .arg(d.hasApplied)
      .arg(d.strictMode)
      .arg(members.join(','), d.members.nextPageUrl.value_or("-"), images.join(','),
           d.commentImages.nextPageUrl.value_or("-"), describe(d.group));
}

// Builds a call that asks for a page of 22 groups. The arguments are captured by value because the
// lambda runs after this function has returned. A coroutine lambda reads its captures from the
// closure object, so the Call has to stay alive until its task has finished.
Call list(std::optional<GroupSort> filter, std::optional<qint64> school, qint64 offset,
          std::optional<QString> keyword) {
  return [=](GroupRemoteDatasource& r, const QString&) -> QCoro::Task<QString> {
    const GroupFeatured page = co_await r.getGroups(filter, school, 22, offset, keyword);
    // Both lists are always printed around " || ", so two empty lists give exactly " || " and a
    // group that lands in the wrong list changes the text.
    co_return describe(page.groups) + " || " + describe(page.featuredGroups);
  };
}
Call details(QString slug) {
  return [slug](GroupRemoteDatasource& r, const QString&) -> QCoro::Task<QString> {
    // The captured slug is const inside the lambda and cannot be moved from, so a local copy is
    // handed over. The capture stays intact if the call is run again.
    QString s = slug;
    co_return describe(co_await r.getGroup(std::move(s)));
  };
}
// `picture`: none, the call's picture, or that picture past the sending limit.
enum class Picture { none, small, overTheLimit };
// Everything but the institution and the picture is fixed here: closed type, then true and false,
// which the cases expect as show_email 1 and show_phone 0. The two flags differ so that swapping
// them would fail the cases. With Picture::none the optional stays empty and no image part is
// expected.
Call create(std::optional<qint64> institution, Picture withPicture) {
  return [=](GroupRemoteDatasource& r, const QString& picture) -> QCoro::Task<QString> {
    std::optional<QString> image;
    if (withPicture == Picture::small) image = picture;
    if (withPicture == Picture::overTheLimit) image = pastThePictureLimit(picture);
    QString title = QStringLiteral("Maths & more");
    QString description = QStringLiteral("Practice together");
    co_return co_await r.createGroup(std::move(title), std::move(description), institution, GroupType::closed, true,
                                     false, std::move(image));
  };
}
// The action text is expected in the form body and the slug in the path. The empty third argument
// must add nothing to the body.
Call join(QString slug) {
  return [slug](GroupRemoteDatasource& r, const QString&) -> QCoro::Task<QString> {
    QString action = QStringLiteral("join_group");
    QString s = slug;
    co_return co_await r.groupAction(std::move(action), std::move(s), std::nullopt);
  };
}

// Takes the row by value, so the caller's JSON is untouched. Keys in the changes replace those in
// the row or are added to it; a nested object is replaced as a whole, not merged.
std::string with(Json row, const Json& changes) {
  row.update(changes);
  return row.dump();
}

// Expects rows that are already serialised, as with() returns them, and puts a comma before each
// one but the first. No rows gives a valid empty array. The featured list is always empty here, so
// the second half of the described page is blank.
std::string listOf(const std::vector<std::string>& rows, int status = 1) {
  std::string joined;
  for (const auto& row : rows) joined += (joined.empty() ? "" : ",") + row;
  return R"({"status":)" + std::to_string(status) + R"(,"data":{"groups":[)" + joined + R"(],"featured_groups":[]}})";
}

Json membersPage(const std::vector<Json>& rows, const Json& next) {
  // Starts as an explicit array so that a page without rows carries [] and not null.
  Json data = Json::array();
  for (const Json& r : rows) data.push_back(r);
  return {{"data", data}, {"current_page", 1}, {"next_page_url", next}, {"prev_page_url", nullptr}, {"total", 40}};
}

// The default flags mix kinds on purpose of the expected text: the number 1 reads as applied 1,
// the number 0 as admin 0, and the boolean true as strict 0.
std::string detailsOf(const Json& members, const Json& gallery, const Json& flags = Json::object()) {
  Json data = {{"members", members}, {"comment_images", gallery}, {"group", groupJson(4)},
               {"has_applied", 1},   {"is_group_admin", 0},       {"strict_mode", true}};
  // Applied after the defaults so that a caller's flags win; the default empty object changes
  // nothing.
  data.update(flags);
  return Json{{"status", 1}, {"data", data}}.dump();
}

// The row id 11 and the user id 5 differ, as do the first and last names, so the expected
// "11:5:Ade:Bola:bola.png" shows which field each value was read from.
const Json kMember = {
    {"id", 11},
    {"user",
     {{"id", 5}, {"display_name", "Bola"}, {"first_name", "Bola"}, {"last_name", "Ade"}, {"image", "bola.png"}}},
    {"share_contact", 1},
    {"status", 1}};
// A null user is accepted, unlike a user object that lacks one of its fields.
const Json kGuestRow = {{"id", 12}, {"user", nullptr}, {"share_contact", 0}, {"status", 0}};

// Each row holds the test name, the method and path, the reply, the call to make, the text it must
// produce, and a check of the recorded requests or nullptr. The session and a last flag follow
// where a row needs them. Failures are compared as text too, so a success and an error go through
// the same field. The Offline row has no reply at all.
std::vector<Case> cases() {
  // Laid over group 2 so that one row has every optional field set next to group 1, which has
  // none. It must print as "2/group-2/g.png/member/1700000000/Unilag/Ada Obi/1700000500/approved".
  const Json full = {{"institution", {{"id", 3}, {"title", "Unilag"}, {"acronym", "UNILAG"}}},
                     {"institution_id", 3},
                     {"user", Json::parse(kServiceUser)},
                     {"image", "g.png"},
                     {"is_member", true},
                     {"created_at", 1700000000},
                     {"achieved_comments_at", 1700000500},
                     {"review_status", "approved"}};
  // Holds only its data, without current_page or a next link, and details still succeed with it;
  // the members page is held to more than that.
  const Json gallery = {{"data", Json::array({{{"filename", "c1.png"}, {"comment_id", 9}}})}};
  return {
      {"ListReadsTheNullsAndSendsTheFirstPageQuery", "GET", "/api/groups",
       // The envelope's status is never read: HTTP 200 alone is success.
       FakeReply::json(200, R"({"status":0,"data":{"groups":[)" + groupJson(1).dump() + "," + with(groupJson(2), full) +
                                R"(],"featured_groups":[)" + groupJson(3).dump() + "]}}"),
       list(std::nullopt, 0, 0, QString()),
       "1/group-1/-/guest/0/-/-/-/|2/group-2/g.png/member/1700000000/Unilag/Ada Obi/1700000500/approved || "
       "3/group-3/-/guest/0/-/-/-/",
       [](const auto& requests) {
         // ASSERT leaves the lambda when the count is wrong, so the indexing below never reaches
         // into an empty list.
         ASSERT_EQ(requests.size(), 1u);
         // An empty keyword still goes out; school 0 and no sort order do not.
         EXPECT_EQ(requests[0].target, "/api/groups?limit=22&offset=0&keyword=");
         memberHeaders(requests[0]);
       }},
      {"ListQueryInItsOrder", "GET", "/api/groups", FakeReply::json(200, listOf({})),
       list(GroupSort::mostPopular, 5, 44, QStringLiteral("maths & more")), " || ",
       [](const auto& requests) {
         ASSERT_EQ(requests.size(), 1u);
         // The order is limit, offset, keyword, school, filter. The ampersand inside the keyword
         // must go out as %26, or it would end the keyword and start another parameter.
         EXPECT_EQ(requests[0].target,
                   "/api/groups?limit=22&offset=44&keyword=maths%20%26%20more&school=5&filter=most_popular");
       }},
      {"ListWithoutKeywordSendsNone", "GET", "/api/groups", FakeReply::json(200, listOf({})),
       list(GroupSort::newest, std::nullopt, 22, std::nullopt), " || ",
       [](const auto& r) { EXPECT_EQ(r.at(0).target, "/api/groups?limit=22&offset=22&filter=new"); }},
      {"AGuestSendsBearerNull", "GET", "/api/groups", FakeReply::json(200, listOf({})),
       list(std::nullopt, std::nullopt, 0, std::nullopt), " || ", [](const auto& r) { memberHeaders(r.at(0), "null"); },
       Session::guest},
      {"IsMemberAsANumberFailsTheList", "GET", "/api/groups",
       FakeReply::json(200, listOf({with(groupJson(1), {{"is_member", 1}})})),
       list(std::nullopt, std::nullopt, 0, std::nullopt), "Unexpected Error ", nullptr, Session::signedIn, true},
      {"AnInstitutionIdOfAnotherTypeFailsTheList", "GET", "/api/groups",
       FakeReply::json(200, listOf({with(groupJson(1), {{"institution_id", "3"}})})),
       list(std::nullopt, std::nullopt, 0, std::nullopt), "Unexpected Error ", nullptr, Session::signedIn, true},
      {"ListWithoutFeaturedListFails", "GET", "/api/groups", FakeReply::json(200, R"({"data":{"groups":[]}})"),
       list(std::nullopt, std::nullopt, 0, std::nullopt), "Unexpected Error ", nullptr, Session::signedIn, true},
      {"ListRefusedWithTheServicesMessage", "GET", "/api/groups", FakeReply::json(403, R"({"message":"Banned"})"),
       list(std::nullopt, std::nullopt, 0, std::nullopt), "Banned", nullptr},
      {"DetailsOfAPageWithAMemberWithoutUser", "GET", "/api/groups/group-4",
       FakeReply::json(200, detailsOf(membersPage({kMember, kGuestRow}, "http://x/members?page=2"), gallery)),
       details(QStringLiteral("group-4")),
       // The gallery has no next link whatever the members page says; flags count only as 1.
       "admin 0 applied 1 strict 0; members [11:5:Ade:Bola:bola.png,12:0:::] next http://x/members?page=2; "
       "gallery [c1.png] next -; 4/group-4/-/guest/0/-/-/-/",
       [](const auto& r) { memberHeaders(r.at(0)); }},
      {"TheSlugStaysOneSegment", "GET", "/api/groups/a/b?c",
       FakeReply::json(200, detailsOf(membersPage({}, nullptr), gallery)), details(QStringLiteral("a/b?c")),
       "admin 0 applied 1 strict 0; members [] next -; gallery [c1.png] next -; 4/group-4/-/guest/0/-/-/-/",
       [](const auto& r) { EXPECT_EQ(r.at(0).target, "/api/groups/a%2Fb%3Fc"); }},
      {"DetailsWithoutCurrentPageFail", "GET", "/api/groups/group-4",
       FakeReply::json(200, detailsOf(
                                [] {
                                  // Even with no rows, a members page needs its current_page; the
                                  // missing key fails the whole details call.
                                  Json page = membersPage({}, nullptr);
                                  page.erase("current_page");
                                  return page;
                                }(),
                                gallery)),
       details(QStringLiteral("group-4")), "Unexpected Error", nullptr},
      {"AMemberWithoutFirstNameFails", "GET", "/api/groups/group-4",
       FakeReply::json(200, detailsOf(membersPage({[] {
                                                    // Works on a copy because kMember is const and
                                                    // shared with other cases. The described text never
                                                    // prints the first name, so only the failure reveals
                                                    // that it is required.
                                                    Json m = kMember;
                                                    m["user"].erase("first_name");
                                                    return m;
                                                  }()},
                                                  nullptr),
                                      gallery)),
       details(QStringLiteral("group-4")), "Unexpected Error", nullptr},
      {"CreateWithoutInstitutionOrPicture", "POST", "/api/groups/member/groups",
       FakeReply::json(200, R"({"status":0,"data":{"message":"Group created"}})"), create(std::nullopt, Picture::none),
       "Group created",
       [](const auto& r) {
         ASSERT_EQ(r.size(), 1u);
         // Compares the parts as an ordered list, so order counts as well as content. The part
         // without a file name has nothing after the bar. With no institution the institution_id
         // part is left out rather than sent empty, and the title keeps its plain "&", since
         // multipart values are not percent-encoded.
         EXPECT_EQ(partsOf(r[0]),
                   (std::vector<std::pair<std::string, std::string>>{{"title|", "Maths & more"},
                                                                     {"description|", "Practice together"},
                                                                     {"group_type|", "closed"},
                                                                     {"show_email|", "1"},
                                                                     {"show_phone|", "0"}}));
         memberHeaders(r[0]);
       }},
      {"CreateWithInstitutionAndPicture", "POST", "/api/groups/member/groups",
       FakeReply::json(200, R"({"data":{"message":"Group created"}})"), create(3, Picture::small), "Group created",
       [](const auto& r) {
         // The institution takes its place between the description and the type, and the picture
         // comes last, with its file name after the bar and its bytes as the value.
         EXPECT_EQ(partsOf(r.at(0)),
                   (std::vector<std::pair<std::string, std::string>>{{"title|", "Maths & more"},
                                                                     {"description|", "Practice together"},
                                                                     {"institution_id|", "3"},
                                                                     {"group_type|", "closed"},
                                                                     {"show_email|", "1"},
                                                                     {"show_phone|", "0"},
                                                                     {"image|photo.png", kCallPicture}}));
       }},
      // Refused before a byte of it is read: nothing goes out.
      {"CreateWithAPictureOverTheLimit", "POST", "/api/groups/member/groups",
       FakeReply::json(200, R"({"data":{"message":"Group created"}})"), create(3, Picture::overTheLimit),
       kPictureTooLarge, [](const auto& r) { EXPECT_TRUE(r.empty()); }},
      {"CreateWithoutMessageFails", "POST", "/api/groups/member/groups", FakeReply::json(200, R"({"data":{}})"),
       create(std::nullopt, Picture::none), "Unexpected Error", nullptr},
      {"Join", "POST", "/api/groups/action/group-4", FakeReply::json(200, R"({"data":{"message":"Welcome"}})"),
       join(QStringLiteral("group-4")), "Welcome",
       [](const auto& r) {
         ASSERT_EQ(r.size(), 1u);
         // Compares the whole body, so any additional form field would fail the case.
         EXPECT_EQ(r[0].body, "btn_action=join_group");
         memberHeaders(r[0]);
       }},
      {"JoinWithoutMessageFails", "POST", "/api/groups/action/group-4", FakeReply::json(200, R"({"data":{}})"),
       join(QStringLiteral("group-4")), "Unexpected Error ", nullptr, Session::signedIn, true},
      {"JoinNotFoundWithoutMessage", "POST", "/api/groups/action/group-4", FakeReply::json(404, R"({})"),
       join(QStringLiteral("group-4")), "Not found", nullptr},
      {"Offline", "GET", "/api/groups", std::nullopt, list(std::nullopt, std::nullopt, 0, std::nullopt),
       "No internet connection", nullptr},
  };
}

class GroupCalls : public ::testing::TestWithParam<Case> {};

// Every case gets its own fixture, so no stored session or recorded request is carried from one to
// the next.
TEST_P(GroupCalls, SendAndReadAsTheServiceExpects) {
  const Case& c = GetParam();
  GroupFixture f;
  // Has to happen before the call runs, since the session decides the bearer header: a guest case
  // skips it and expects "null" there.
  if (c.session == Session::signedIn) f.storeSignedIn();
  runRemoteCallCase(c, f, *f.groupRemote);
}

// The case name becomes part of the test name, so names must be unique and made of letters, digits
// and underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Groups, GroupCalls, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// Only builds addresses and sends nothing. The override is set first and stays in scope for both
// checks, because the expected texts start with its host. The slug follows "groups" directly for
// details but comes after "action" for a group action.
TEST(GroupRecords, AddressesOfTheGroupsArea) {
  ServiceAddress::Override host(QStringLiteral("http://127.0.0.1:1"));
  EXPECT_EQ(GroupApis::getGroup(QStringLiteral("maths-club")).toString(), "http://127.0.0.1:1/api/groups/maths-club");
  EXPECT_EQ(GroupApis::groupAction(QStringLiteral("maths-club")).toString(),
            "http://127.0.0.1:1/api/groups/action/maths-club");
}

}  // namespace group_remote_datasource_test
