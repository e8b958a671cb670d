// The fixed tables: counts, orders, exact rows and the lookups over them.
#include "core/utils/app_tables.h"

#include <gtest/gtest.h>
#include <kelvora/build_settings.h>

#include <QSvgRenderer>

#include "core/utils/all_images.h"

namespace app_tables_test {

// Pins the app's fixed tables, so that an added, dropped or moved row shows up as a failure. The
// sizes come first, then the order and chosen rows of each table, and then the lookups that search
// them by id or by Simulator. Icons are loaded as SVG to prove that they parse, and the last test
// covers reading and writing QuickModel as JSON. Several tests pick rows by position, so
// reordering a table means changing them too.
TEST(AppTablesTest, Counts) {
  EXPECT_EQ(subjects().size(), 37);
  EXPECT_EQ(simulatorContents().size(), 5);
  EXPECT_EQ(quickCardItems().size(), 14);
  EXPECT_EQ(quickLinksItems().size(), 9);
  EXPECT_EQ(sQuickLinksItems().size(), 5);
  EXPECT_EQ(menuItems().size(), 12);
  EXPECT_EQ(settingsMenuItems().size(), 6);
  EXPECT_EQ(socials().size(), 5);
  EXPECT_EQ(reportCategories().size(), 5);
}

// Table order is not id order: 22 to 26 come right after 2, and 3 only after them.
TEST(AppTablesTest, SubjectsInTableOrderWithUniqueIds) {
  QList<qint64> ids;
  for (const SubjectModel& s : subjects()) ids.append(s.id());
  EXPECT_EQ(ids, (QList<qint64>{1,  2,  22, 23, 24, 25, 26, 3,  4,  29, 5,  6,  7,  8,  9,  10, 11, 30, 12,
                                14, 16, 17, 27, 28, 31, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 43, 44}));
  // A position is not an id: row 15, counted from 0, holds id 10.
  const SubjectModel& accounts = subjects().at(15);
  EXPECT_EQ(accounts.title(), "Accounts - Principles of Accounts");
  // The slug is the title in lower case with hyphens for spaces, and the dash between its two
  // parts leaves a single hyphen.
  EXPECT_EQ(accounts.slug(), "accounts-principles-of-accounts");
  EXPECT_EQ(accounts.shortName(), "Acc");
  EXPECT_EQ(subjects().last().shortName(), "Home mgmt");
  EXPECT_EQ(subjects().at(35).shortName(), "Food & Nut");
  // Image and question count are optional and stay unset in this row, which differs from an empty
  // text or a zero.
  EXPECT_FALSE(accounts.image().has_value());
  EXPECT_FALSE(accounts.questionCount().has_value());
}

TEST(AppTablesTest, SubjectLookups) {
  EXPECT_EQ(getNewSubjectById(36).title(), "Data Processing");
  // The result has one entry per id asked for, in the order asked, so a repeated id is repeated.
  const QList<Subject> list = subjectIdsToSubjects({2, 2, 7});
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0].title(), "English Language");
  EXPECT_EQ(list[1].title(), "English Language");
  EXPECT_EQ(list[2].title(), "Literature in English");
  // kind() tells which model type the Subject was made from.
  EXPECT_EQ(list[0].kind(), typeid(SubjectModel));
  EXPECT_TRUE(subjectIdsToSubjects({}).isEmpty());
  EXPECT_EQ(English().id(), 2);
  EXPECT_EQ(English().shortName(), "Eng");
  EXPECT_EQ(LitInEnglish().id(), 7);
  EXPECT_EQ(LitInEnglish().shortName(), "Lit");

  // Ids the table lacks: a placeholder that keeps the id, one entry per id.
  for (const qint64 missing : {13, 15, 18, 19, 20, 21, 35}) {
    // These seven ids are all the gaps between 1 and 44, which leaves the 37 subjects of the
    // table. The result is kept as a copy, so it does not matter where the placeholder lives.
    const SubjectModel placeholder = getNewSubjectById(missing);
    EXPECT_EQ(placeholder.id(), missing);
    EXPECT_TRUE(placeholder.title().isEmpty());
    EXPECT_TRUE(placeholder.shortName().isEmpty());
  }
  // An unknown id keeps its place in the list and is not dropped, so positions still match the ids
  // passed in.
  const QList<Subject> mixed = subjectIdsToSubjects({13, 1});
  ASSERT_EQ(mixed.size(), 2);
  EXPECT_EQ(mixed[0].id(), 13);
  EXPECT_EQ(mixed[1].title(), "Mathematics");
}

TEST(AppTablesTest, SimulatorsAndLookup) {
  // The rows stand in table order, and each id is 10 plus the position: the first is 10, the fifth
  // 14.
  const std::vector<std::tuple<Simulator, int, QString, QString, MobileAppFeatured>> rows{
      {Simulator::custom, 10, "CBT Simulator", "custom-simulator-page", MobileAppFeatured::cbtSimulator},
      {Simulator::jamb, 11, "JAMB CBT Simulator", "jamb-simulator-page", MobileAppFeatured::jambCbtSimulator},
      {Simulator::waec, 12, "WAEC CBT Simulator", "waec-simulator-page", MobileAppFeatured::waecSimulator},
      {Simulator::neco, 13, "NECO CBT Simulator", "neco-simulator-page", MobileAppFeatured::necoSimulator},
      {Simulator::challenge, 14, "Challenge Simulator", "challenge-simulator-page",
       MobileAppFeatured::challengeSimulator},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& [simulator, id, title, route, feature] = rows[i];
    const SimulatorContent& content = getBySimulator(simulator);
    // Compares addresses, so the lookup has to return the table's own row and not a copy of it.
    EXPECT_EQ(&content, &simulatorContents().at(int(i)));
    EXPECT_EQ(content.id, id);
    EXPECT_EQ(content.title, title);
    EXPECT_EQ(content.routeName, route);
    EXPECT_EQ(content.feature, feature);
  }
  EXPECT_EQ(getBySimulator(Simulator::jamb).tags, (QStringList{"JAMB", "UTME", "Past Questions"}));
  EXPECT_EQ(getBySimulator(Simulator::challenge).summary,
            "Compete against other students and climb Kelvora's Leaderboard.");
}

TEST(AppTablesTest, QuickCardsAndLinks) {
  // Ids start at 1 and positions at 0, so row 2 here is id 3.
  const QuickCardModel& video = quickCardItems().at(2);
  EXPECT_EQ(video.id, 3);
  EXPECT_EQ(video.label, "Video \nLessons");
  EXPECT_TRUE(video.requiresAuth);
  EXPECT_EQ(video.routeName, "study-video-lesson");
  // The route needs an id, so the card supplies a fixed "0". A card whose route needs none has an
  // unset optional, not an empty map, as the store card shows.
  EXPECT_EQ(video.pathParameters, (QMap<QString, QString>{{"id", "0"}}));
  EXPECT_EQ(video.iconColor.rgba(), 0xFFCC79FFu);
  EXPECT_EQ(video.startColor.rgba(), 0xFFF4F9ECu);
  EXPECT_EQ(video.endColor.rgba(), 0xFFEEF9ECu);

  const QuickCardModel& store = quickCardItems().at(1);
  EXPECT_FALSE(store.requiresAuth);
  EXPECT_FALSE(store.pathParameters.has_value());
  EXPECT_EQ(store.feature, MobileAppFeatured::kelvoraStore);
  EXPECT_EQ(quickCardItems().last().routeName, "challenge-simulator-page");
  for (const QuickCardModel& card : quickCardItems()) {
    // The icon field holds the SVG text itself, not a path, so its bytes go straight to the
    // renderer. Text that does not parse leaves the renderer invalid.
    EXPECT_TRUE(QSvgRenderer(card.icon.toUtf8()).isValid()) << card.id;
  }

  QList<int> linkIds;
  for (const QuickModel& q : quickLinksItems()) {
    linkIds.append(q.id);
    EXPECT_EQ(q.order, 1);
    // The first four ids start selected and the rest do not; id 9 stands fifth in the list but is
    // still unselected.
    EXPECT_EQ(q.isSelected, q.id <= 4);
  }
  EXPECT_EQ(linkIds, (QList<int>{1, 2, 3, 4, 9, 5, 6, 7, 8}));
  EXPECT_EQ(quickLinksItems().first().label, "Study Past Question");

  const QList<QuickModel> simulators{{1, "CBT Simulator", 1, true},
                                     {2, "JAMB CBT Simulator", 1, true},
                                     {3, "WAEC CBT Simulator", 1, false},
                                     {4, "NECO CBT Simulator", 1, false},
                                     {5, "Challenge Simulator", 1, false}};
  // Compares whole rows, so a change to a label, order or selection fails as well as a changed id.
  EXPECT_EQ(sQuickLinksItems(), simulators);
}

TEST(AppTablesTest, Menus) {
  const QList<MenuItem>& account = menuItems();
  // Every account entry needs a signed-in user, unlike the settings entries below.
  for (const MenuItem& item : account) EXPECT_TRUE(item.requiresAuth) << qPrintable(item.label);
  EXPECT_EQ(account.first().route, "account-perfomance");
  EXPECT_EQ(account.at(7).label, "Blocked Users");
  EXPECT_EQ(account.at(7).feature, MobileAppFeatured::blockUser);
  EXPECT_EQ(account.at(10).route, "#");
  EXPECT_EQ(account.last().label, "Delete Account");
  // This route is a full web address made from the configured site host, not a route name inside
  // the app.
  EXPECT_EQ(account.last().route,
            QString::fromUtf8(buildSettings::webSiteHost.data(), buildSettings::webSiteHost.size()) +
                "/member/account/delete");

  const QList<MenuItem>& settings = settingsMenuItems();
  QStringList labels;
  for (const MenuItem& item : settings) {
    labels.append(item.label);
    // Compares two conditions, so it holds in both directions: the updates entry needs a signed-in
    // user and no other entry does.
    EXPECT_EQ(item.requiresAuth, item.feature == MobileAppFeatured::questionUpdates);
    EXPECT_TRUE(QSvgRenderer(item.icon.toUtf8()).isValid()) << qPrintable(item.label);
  }
  EXPECT_EQ(labels, (QStringList{"Updates", "Appearance", "Notifications", "Rate App", "Contact Us", "About App"}));
  // Row 3 is "Rate App", which has no route, so code that opens menu entries has to expect an
  // empty one.
  EXPECT_TRUE(settings.at(3).route.isEmpty());
}

TEST(AppTablesTest, SocialsReportCategoriesAndImages) {
  QStringList names;
  for (const Social& s : socials()) {
    names.append(s.name);
    // Tied to the secure scheme, so a plain http address would fail.
    EXPECT_TRUE(s.url.startsWith("https://")) << qPrintable(s.url);
    EXPECT_TRUE(QSvgRenderer(s.icon.toUtf8()).isValid()) << qPrintable(s.name);
  }
  EXPECT_EQ(names, (QStringList{"Youtube", "Facebook", "x", "Instagram", "Tiktok"}));

  // The expected value is a whole entity, so id, title and description are compared at once.
  EXPECT_EQ(reportCategories().at(1),
            (ReportCategoryEntity{2, "False or fake information", "News or information that may mislead other users"}));
  // The last category has an empty description, so a view must cope with a title alone.
  EXPECT_EQ(reportCategories().last(), (ReportCategoryEntity{5, "Others", ""}));

  const AllImages& images = AllImages::instance();
  // Both calls have to return the same object, not an equal copy.
  EXPECT_EQ(&images, &AllImages::instance());
  const QStringList all = images.all();
  // ASSERT, because first(), at() and last() below need a filled list.
  ASSERT_EQ(all.size(), 52);
  EXPECT_EQ(all.first(), "image");
  EXPECT_EQ(all.at(1), "assets/images/kelvora.png");
  EXPECT_EQ(all.last(), "assets/images/screen4.png");
  // File names mix hyphens and underscores, so a path cannot be worked out from its field name;
  // compare logo-light.png with kelvora_white.png.
  EXPECT_EQ(images.logoLight, "assets/images/logo-light.png");
  EXPECT_EQ(images.kelvoraWhite, "assets/images/kelvora_white.png");
  EXPECT_EQ(images.overlay1, "assets/images/overlay-1.png");
  EXPECT_EQ(images.googlePay, "assets/images/google-pay.svg");
  EXPECT_EQ(images.mtn2, "assets/images/mtn-2.png");
}

TEST(AppTablesTest, QuickModelJsonRoundTrip) {
  const Json json = Json::parse(R"({"id": 3, "label": "Video Lessons", "order": 2, "isSelected": false})");
  const QuickModel model = QuickModel::fromJson(json);
  EXPECT_EQ(model, (QuickModel{3, "Video Lessons", 2, false}));
  // Both sides are written out by dump(), so the spacing of the literal above plays no part.
  EXPECT_EQ(model.toJson().dump(), json.dump());

  // Each text breaks one rule: no id, order as a string, a null label, 1.0 where an integer is
  // due, and no isSelected. Reading is strict, so nothing is converted or filled in with a
  // default.
  for (const char* bad :
       {R"({"label": "x", "order": 1, "isSelected": true})",
        R"({"id": 1, "label": "x", "order": "1", "isSelected": true})",
        R"({"id": 1, "label": null, "order": 1, "isSelected": true})",
        R"({"id": 1.0, "label": "x", "order": 1, "isSelected": true})", R"({"id": 1, "label": "x", "order": 1})"}) {
    EXPECT_THROW(QuickModel::fromJson(Json::parse(bad)), JsonError) << bad;
  }
}

}  // namespace app_tables_test
