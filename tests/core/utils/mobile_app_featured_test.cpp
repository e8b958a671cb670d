// Feature switches by numeric id and the test that hides a whole menu section.
#include "core/utils/mobile_app_featured.h"

#include <gtest/gtest.h>

#include <set>

namespace mobile_app_featured_test {

// Checks the feature ids and labels, then the two questions put to a list of disabled ids: whether
// one feature is off, and whether a menu section has nothing left to show. Ids are not positions
// in the enumeration, since 45 features are spread over 20 to 70, so the conversion is tested in
// both directions and at the gaps. The section test works on plain numbers and also counts an id
// that no feature carries.
TEST(MobileAppFeaturedTest, IdsRunFrom20To70InOrderWithGaps) {
  const std::vector<MobileAppFeatured> all = enumValues<MobileAppFeatured>();
  ASSERT_EQ(all.size(), 45u);
  std::set<int> ids;
  // One below the lowest id, so that the first feature passes the same check. Strictly rising ids
  // also rule out duplicates.
  int previous = 19;
  for (const MobileAppFeatured f : all) {
    EXPECT_GT(value(f), previous) << qPrintable(enumName(f));
    previous = value(f);
    ids.insert(value(f));
    EXPECT_EQ(mobileAppFeaturedFromValue(value(f)), f);
  }
  EXPECT_EQ(*ids.begin(), 20);
  EXPECT_EQ(*ids.rbegin(), 70);
  // These are all the gaps: 20 to 70 spans 51 numbers, and 45 features leave six. A feature that
  // takes one of them must also leave this list.
  for (const int missing : {52, 60, 61, 62, 63, 64}) {
    EXPECT_FALSE(ids.contains(missing)) << missing;
    EXPECT_EQ(mobileAppFeaturedFromValue(missing), std::nullopt);
  }
}

TEST(MobileAppFeaturedTest, SomeIdsAndLabels) {
  struct Row {
    MobileAppFeatured feature;
    int id;
    QString label;
  };
  const std::vector<Row> rows{{MobileAppFeatured::home, 20, "Home"},
                              {MobileAppFeatured::kelvoraStore, 32, "Kelvora Store"},
                              {MobileAppFeatured::orderHistory, 37, "My Orders"},
                              {MobileAppFeatured::promosBanner, 51, "Promos and Banners"},
                              {MobileAppFeatured::blockUser, 53, "Block User"},
                              {MobileAppFeatured::questionUpdates, 55, "Question updates"},
                              {MobileAppFeatured::aboutApp, 59, "About App"},
                              {MobileAppFeatured::notificationsSettings, 65, "Notifications Settings"},
                              {MobileAppFeatured::challengeSimulator, 70, "Challenge Simulator"}};
  for (const Row& row : rows) {
    EXPECT_EQ(value(row.feature), row.id) << qPrintable(enumName(row.feature));
    EXPECT_EQ(label(row.feature), row.label);
  }
}

TEST(MobileAppFeaturedTest, IsFeatureDisabled) {
  for (const MobileAppFeatured f : enumValues<MobileAppFeatured>()) {
    // No list at all and an empty list mean the same: nothing is disabled.
    EXPECT_FALSE(isFeatureDisabled(std::nullopt, f));
    EXPECT_FALSE(isFeatureDisabled(QList<int>{}, f));
    // A single id switches off its own feature and leaves the others on.
    EXPECT_EQ(isFeatureDisabled(QList<int>{32}, f), f == MobileAppFeatured::kelvoraStore) << qPrintable(enumName(f));
    // An id without a named feature changes nothing.
    EXPECT_FALSE(isFeatureDisabled(QList<int>{52, 60}, f));
  }
}

TEST(MobileAppFeaturedTest, HasNoChildWhenEverySectionIdIsDisabled) {
  struct Row {
    QString section;
    QList<int> disabled;
    bool hidden;
  };
  // Built from the named features, so it lacks 52; that is why the "more_mobile" row using it
  // still expects a visible section.
  QList<int> everyFeature;
  for (const MobileAppFeatured f : enumValues<MobileAppFeatured>()) everyFeature.append(value(f));
  // A section is hidden only when each of its ids is in the list; order and extra ids such as 99
  // make no difference. Pairs of rows that differ by one id, such as "study" with and without 29,
  // show that this id belongs to the section. Section names match exactly, so "More" and "unknown"
  // stay visible whatever is disabled here.
  const std::vector<Row> rows{
      {"more", {30, 31, 32}, true},
      {"more", {30, 31}, false},
      {"more", {32, 31, 30, 99}, true},
      {"more", {}, false},
      {"test", {22, 23}, true},
      {"test", {23}, false},
      {"study", {24, 25, 26, 27, 28, 29}, true},
      {"study", {24, 25, 26, 27, 28}, false},
      {"profile", {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43}, true},
      {"profile", {33, 34, 35, 36, 37, 38, 39, 40, 41, 42}, false},
      {"quick_links", {32, 24, 26, 25, 27, 28, 40, 29}, true},
      {"home", {32, 24, 26, 25, 27, 28, 40, 29, 23, 22, 48, 49}, false},
      {"home", {32, 24, 26, 25, 27, 28, 40, 29, 23, 22, 48, 49, 51}, true},
      {"home_mobile", {23, 22, 48, 49, 51, 32, 24, 26, 25, 27, 28, 40, 29}, true},
      // 52 has no named feature but counts for this section.
      {"more_mobile", {30, 31, 32, 41}, false},
      {"more_mobile", {30, 31, 32, 41, 52}, true},
      {"more_mobile", everyFeature, false},
      {"unknown", everyFeature, false},
      {"More", {30, 31, 32}, false},
  };
  for (const Row& row : rows) EXPECT_EQ(hasNoChild(row.section, row.disabled), row.hidden) << qPrintable(row.section);
}

}  // namespace mobile_app_featured_test
