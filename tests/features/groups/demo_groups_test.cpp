// The demo service's groups, driven through the application's own group client and holders:
// every demo group reads, the query narrows and orders the directory, the details carry their
// next links, a join makes the demo member a member of an open group and an applicant of a
// closed one, and a created group shows up in the directory.
#include <gtest/gtest.h>

#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "group_fixture.h"

namespace demo_groups_test {

// Runs the real group client and holder against a fake service filled with demo groups, signed in
// as the demo member. The helpers read the directory page by page, and the tests compare the rows
// with the filter, school or keyword they asked for. Joins go through the holder and are then read
// back from the service, so both the published state and the stored record are checked.
struct DemoGroups : GroupFixture {
  DemoGroupRoutes routes{service};
  DemoGroups() { storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken)); }

  // The limit of 22 has to match the step and the short-page check in all(): with a smaller limit,
  // a full first page would already look like the last one.
  QList<Group> page(std::optional<GroupSort> filter, std::optional<qint64> school, qint64 offset,
                    std::optional<QString> keyword) {
    return awaitTask(groupRemote->getGroups(filter, school, 22, offset, std::move(keyword))).groups;
  }
  QList<Group> all(std::optional<GroupSort> filter = std::nullopt, std::optional<qint64> school = std::nullopt,
                   std::optional<QString> keyword = std::nullopt) {
    QList<Group> rows;
    // Walks on until a page comes back short: 50 rows arrive as 22, 22 and 6 at offsets 0, 22 and
    // 44. An exact multiple of 22 costs one more request, whose empty page ends the loop.
    for (qint64 offset = 0;; offset += 22) {
      const QList<Group> next = page(filter, school, offset, keyword);
      rows.append(next);
      if (next.size() < 22) return rows;
    }
  }
  Group bySlug(const QString& slug) {
    QString s = slug;
    return awaitTask(groupRemote->getGroup(std::move(s))).group;
  }
};

TEST(DemoGroupService, TheDirectoryReadsWholeAndItsQueryNarrowsAndOrders) {
  DemoGroups f;
  const QList<Group> groups = f.all();
  ASSERT_EQ(groups.size(), DemoGroupRoutes::kGroupCount);
  auto count = [&groups](auto test) { return std::count_if(groups.begin(), groups.end(), test); };
  EXPECT_GT(count([](const Group& g) { return g.groupType == "closed"; }), 0);
  EXPECT_GT(count([](const Group& g) { return !g.institution; }), 0);
  EXPECT_GT(count([](const Group& g) { return g.image.isEmpty(); }), 0);
  EXPECT_GT(count([](const Group& g) { return !g.user; }), 0);
  EXPECT_GT(count([](const Group& g) { return g.achievedCommentsAt.has_value(); }), 0);
  EXPECT_EQ(groups[0].id, 1);
  EXPECT_TRUE(groups[0].isMember);

  for (const Group& g : f.all(std::nullopt, std::nullopt, QStringLiteral("physics")))
    EXPECT_TRUE(g.title.contains(QStringLiteral("Physics"))) << g.title.toStdString();
  const QList<Group> atSchool = f.all(std::nullopt, 3);
  // An empty answer would let the loop below pass without comparing anything, so at least one row
  // is required first.
  ASSERT_FALSE(atSchool.isEmpty());
  for (const Group& g : atSchool) EXPECT_EQ(g.institution->id, 3);
  const QList<Group> popular = f.all(GroupSort::mostPopular);
  // The comparison is strict, so groups with equal counts may stand in either order.
  EXPECT_TRUE(std::is_sorted(popular.begin(), popular.end(),
                             [](const Group& a, const Group& b) { return a.membersCount > b.membersCount; }));
  const QList<Group> newest = f.all(GroupSort::newest);
  EXPECT_TRUE(std::is_sorted(newest.begin(), newest.end(),
                             [](const Group& a, const Group& b) { return a.createdAt > b.createdAt; }));
  EXPECT_LT(f.all(GroupSort::allFeatured).size(), groups.size());
  EXPECT_LT(f.all(GroupSort::allKelvora).size(), groups.size());
}

TEST(DemoGroupService, DetailsCarryTheirPagesAndAJoinDependsOnTheGroupsType) {
  DemoGroups f;
  const QList<Group> groups = f.all();
  // The member must not be in this group yet, because its count is expected to rise by one. The
  // result is dereferenced at once, so the demo data has to contain such a group.
  const Group open =
      *std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.groupType == "open" && !g.isMember; });
  const Group closed =
      *std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.groupType == "closed"; });

  const GroupData first = awaitTask(f.groupRemote->getGroup(groups[0].slug));
  EXPECT_EQ(first.group, groups[0]);
  EXPECT_TRUE(first.members.nextPageUrl.has_value());
  EXPECT_TRUE(first.commentImages.nextPageUrl.has_value());
  EXPECT_EQ(first.members.data.size(), 10);

  StateLog<GroupBloc> log{*f.groups};
  f.groups->add(FetchGroups{});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<GroupLoaded>(f.groups->state()); }));
  f.groups->add(GroupActionEvent{open.slug});
  // While the join runs the state is not a GroupLoaded and get_if gives null, so the wait goes on
  // until a list shows the row as joined.
  ASSERT_TRUE(eventually([&] {
    const auto* loaded = std::get_if<GroupLoaded>(&f.groups->state());
    return loaded && std::any_of(loaded->groups.begin(), loaded->groups.end(),
                                 [&](const Group& g) { return g.slug == open.slug && g.isMember; });
  }));
  EXPECT_EQ(f.bySlug(open.slug).membersCount, open.membersCount + 1);

  f.groups->add(GroupActionEvent{closed.slug});
  // Its outcome passes, then the list returns.
  ASSERT_TRUE(eventually([&] {
    // Searches the log because the success state is soon replaced by the list and could be gone
    // when the current state is polled.
    return std::any_of(log.states.begin(), log.states.end(), [&](const GroupState& state) {
      const auto* s = std::get_if<GroupActionSuccess>(&state);
      return s && s->target.isJoinOf(closed.slug);
    });
  }));
  const GroupData applied = awaitTask(f.groupRemote->getGroup(closed.slug));
  EXPECT_TRUE(applied.hasApplied);
  EXPECT_FALSE(applied.group.isMember);
}

TEST(DemoGroupService, ACreatedGroupJoinsTheDirectory) {
  DemoGroups f;
  QString title = QStringLiteral("Further Maths Circle");
  QString description = QStringLiteral("Vectors and matrices");
  EXPECT_EQ(awaitTask(f.groupRemote->createGroup(std::move(title), std::move(description), 7, GroupType::closed, true,
                                                 false, std::nullopt)),
            QStringLiteral("Group created successfully"));
  // The keyword is in lower case and the title is not, so the match has to ignore case; 7 is the
  // school given at creation.
  const QList<Group> found = f.all(std::nullopt, 7, QStringLiteral("further maths"));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].groupType, QStringLiteral("closed"));
  EXPECT_TRUE(found[0].isMember);
  EXPECT_EQ(found[0].membersCount, 1);
}

}  // namespace demo_groups_test
