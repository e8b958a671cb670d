/*
 * Holds the fixed data for the home page, the menus and the subjects as function-local statics,
 * and looks up entries in it. Each table function builds its list on the first call and then hands
 * out a reference to that same list, so later changes of colours or addresses do not show in it.
 * Icons pass from a shape constant through icon20 or icon24, which wrap it, and inked, which fills
 * in the colours. The simulator shortcuts are derived from simulatorContents(), and the lookups
 * scan their table from the front.
 */
#include "core/utils/app_tables.h"

#include "core/apis/build_addresses.h"
#include "core/theme/app_theme.h"

namespace {

// The public web site, where the pages meant for a browser live (the account deletion).
QString webSiteAddress() { return buildAddresses::webSiteHost(); }

// An icon's shapes with the theme's artwork colours in place of their names.
QString inked(const char* body) {
  // Both readers of the palette in these tables, inked and quickCardItems, pass false, so icon
  // inks and card colours come from one set of roles. Changing one call alone would mix two sets.
  const ThemeRoles& roles = AppTheme::roles(false);
  // name() writes a colour as "#rrggbb", so stroke="{quick}" turns into something like
  // stroke="#333333"; alpha is not carried over. A placeholder that the shape does not use changes
  // nothing, but a misspelt one would stay in the SVG as an invalid colour, so the names must
  // match the shape constants exactly.
  return QString::fromUtf8(body)
      .replace(QStringLiteral("{quick}"), roles.quickIconInk.name())
      .replace(QStringLiteral("{glyph}"), roles.glyphInk.name())
      .replace(QStringLiteral("{white}"), roles.onColour.name());
}

// Our own simple icon artwork; each is drawn single-colour and tinted by the view.
QString icon20(const char* body) {
  // The root's fill="none" is inherited by the shapes, which SVG would otherwise fill with black.
  // That keeps stroked paths as outlines; a shape that should be solid sets its own fill, as the
  // triangle in kPlay does. The body must be drawn on a 20 by 20 grid, because the viewBox spans
  // just that.
  return QStringLiteral(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20" fill="none">)") +
         inked(body) + QStringLiteral("</svg>");
}

// Takes shapes drawn on a 24 by 24 grid. One meant for icon20 would appear here without an error,
// but too small and shifted to the top left.
QString icon24(const char* body) {
  return QStringLiteral(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none">)") +
         inked(body) + QStringLiteral("</svg>");
}

// Single-colour shapes: dark grey for the quick cards, black for menus and socials; views tint
// them with svgColor where a view wants another colour.
constexpr const char* kBook =
    R"(<path d="M3 4h6a2 2 0 0 1 2 2v10a2 2 0 0 0-2-2H3z M17 4h-6v12a2 2 0 0 1 2-2h4z" stroke="{quick}" )"
    R"(stroke-width="1.5"/>)";
constexpr const char* kBag =
    R"(<path d="M4 7h12l-1 10H5z M7 7V5a3 3 0 0 1 6 0v2" stroke="{quick}" stroke-width="1.5"/>)";
constexpr const char* kPlay =
    R"(<rect x="2" y="4" width="16" height="12" rx="2" stroke="{quick}" stroke-width="1.5"/><path d="M8 7l5 3-5 3z" )"
    R"(fill="{quick}"/>)";
constexpr const char* kNovel =
    R"(<path d="M5 3h9a2 2 0 0 1 2 2v12H7a2 2 0 0 1-2-2z M5 15a2 2 0 0 1 2-2h9" stroke="{quick}" stroke-width="1.5"/>)";
// Shared by the brochure card and both syllabus cards, so a change here shows on cards 5, 6 and 7.
constexpr const char* kDocument =
    R"(<path d="M5 2h7l4 4v12H5z M12 2v4h4 M8 10h5 M8 13h5" stroke="{quick}" stroke-width="1.5"/>)";
constexpr const char* kPerson =
    R"(<circle cx="10" cy="7" r="3.5" stroke="{quick}" stroke-width="1.5"/><path d="M3 18a7 7 0 0 1 14 0" )"
    R"(stroke="{quick}" stroke-width="1.5"/>)";
// Adjacent raw strings join with nothing between them, so the blank at the end of a piece is part
// of the path: "M7 " and "10h6" give "M7 10h6". Without it the numbers would run together as
// "M710h6". The same holds for the other shapes that are split inside a path.
constexpr const char* kNotes =
    R"(<rect x="4" y="2" width="12" height="16" rx="2" stroke="{quick}" stroke-width="1.5"/><path d="M7 6h6 M7 )"
    R"(10h6 M7 )"
    R"(14h3" stroke="{quick}" stroke-width="1.5"/>)";
constexpr const char* kMonitor =
    R"(<rect x="2" y="3" width="16" height="11" rx="1.5" stroke="{quick}" stroke-width="1.5"/><path d="M7 17h6 M10 )"
    R"(14v3" stroke="{quick}" stroke-width="1.5"/>)";
constexpr const char* kTrophy =
    R"(<path d="M6 3h8v5a4 4 0 0 1-8 0z M6 5H3a3 3 0 0 0 3 3 M14 5h3a3 3 0 0 1-3 3 M10 12v3 M7 17h6" stroke="{quick}" )"
    R"(stroke-width="1.5"/>)";

constexpr const char* kMenuChart =
    R"(<path d="M4 20V10 M10 20V4 M16 20v-7 M22 20H2" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuHistory =
    R"(<circle cx="12" cy="12" r="9" stroke="{glyph}" stroke-width="1.5"/><path d="M12 7v5l3 3" stroke="{glyph}" )"
    R"(stroke-width="1.5"/>)";
constexpr const char* kMenuBookmark = R"(<path d="M6 3h12v18l-6-4-6 4z" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuBag =
    R"(<path d="M4 8h16l-1.5 13h-13z M8 8V6a4 4 0 0 1 8 0v2" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuGroup =
    R"(<circle cx="9" cy="8" r="3.5" stroke="{glyph}" stroke-width="1.5"/><path d="M2 20a7 7 0 0 1 14 0 M16 4.5a3.5 )"
    R"(3.5 0 0 1 0 7 M18 14a6 6 0 0 1 4 6" stroke="{glyph}" stroke-width="1.5"/>)";
// Serves two tables: Reminders in menuItems() and Notifications in settingsMenuItems().
constexpr const char* kMenuBell =
    R"(<path d="M6 16V11a6 6 0 0 1 12 0v5l2 2H4z M10 21h4" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuFriends =
    R"(<circle cx="8" cy="8" r="3" stroke="{glyph}" stroke-width="1.5"/><circle cx="16" cy="8" r="3" stroke="{glyph}" )"
    R"(stroke-width="1.5"/><path d="M2 20a6 6 0 0 1 12 0 M10 20a6 6 0 0 1 12 0" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuBlock =
    R"(<circle cx="12" cy="12" r="9" stroke="{glyph}" stroke-width="1.5"/><path d="M5.6 5.6l12.8 12.8" )"
    R"(stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuUser =
    R"(<circle cx="12" cy="8" r="4" stroke="{glyph}" stroke-width="1.5"/><path d="M4 21a8 8 0 0 1 16 0" )"
    R"(stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuLock =
    R"(<rect x="5" y="10" width="14" height="11" rx="2" stroke="{glyph}" stroke-width="1.5"/><path d="M8 10V7a4 4 0 0 )"
    R"(1 8 0v3" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuLogout =
    R"(<path d="M10 4H5v16h5 M15 8l4 4-4 4 M19 12H9" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuTrash =
    R"(<path d="M4 7h16 M9 7V4h6v3 M6 7l1 14h10l1-14" stroke="{glyph}" stroke-width="1.5"/>)";
// The arc's large-arc and sweep flags are both 1, so from (20,12) it goes the long way round,
// through the bottom and the left, to (17.7,6.3). With the first flag at 0, only a short arc
// between the two points would be drawn.
constexpr const char* kMenuRefresh =
    R"(<path d="M20 12a8 8 0 1 1-2.3-5.7 M20 4v4h-4" stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuPalette =
    R"(<path d="M12 3a9 9 0 1 0 0 18c1 0 1.5-.8 1.5-1.5S13 18 13 17a2 2 0 0 1 2-2h2a4 4 0 0 0 4-4c0-4.4-4-8-9-8z" )"
    R"(stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuStar =
    R"(<path d="M12 3l2.8 5.7 6.2.9-4.5 4.4 1 6.2L12 17.3 6.5 20.2l1-6.2L3 9.6l6.2-.9z" stroke="{glyph}" )"
    R"(stroke-width="1.5"/>)";
constexpr const char* kMenuMail =
    R"(<rect x="3" y="5" width="18" height="14" rx="2" stroke="{glyph}" stroke-width="1.5"/><path d="M3 7l9 6 9-6" )"
    R"(stroke="{glyph}" stroke-width="1.5"/>)";
constexpr const char* kMenuInfo =
    R"(<circle cx="12" cy="12" r="9" stroke="{glyph}" stroke-width="1.5"/><path d="M12 11v6 M12 7.5v.5" )"
    R"(stroke="{glyph}" stroke-width="1.5"/>)";

// The triangle comes after the plate because SVG paints in document order; the other way round the
// plate would cover it. This is the one shape that uses {white}.
constexpr const char* kYoutube =
    R"(<rect x="2" y="5" width="20" height="14" rx="4" fill="{glyph}"/><path d="M10 9l5 3-5 3z" fill="{white}"/>)";
constexpr const char* kFacebook = R"(<path d="M14 8h3V4h-3a4 4 0 0 0-4 4v2H7v4h3v8h4v-8h3l1-4h-4V8z" fill="{glyph}"/>)";
constexpr const char* kX =
    R"(<path d="M4 3h4.5l4 5.6L17.5 3H20l-6.3 7.2L21 21h-4.5l-4.4-6.1L6.5 21H4l7-8z" fill="{glyph}"/>)";
constexpr const char* kInstagram =
    R"(<rect x="3" y="3" width="18" height="18" rx="5" stroke="{glyph}" stroke-width="2"/><circle cx="12" cy="12" )"
    R"(r="4" stroke="{glyph}" stroke-width="2"/><circle cx="17.5" cy="6.5" r="1.2" fill="{glyph}"/>)";
constexpr const char* kTiktok =
    R"(<path d="M14 3h3a4 4 0 0 0 4 4v3a7 7 0 0 1-4-1.3V15a6 6 0 1 1-6-6v3a3 3 0 1 0 3 3z" fill="{glyph}"/>)";

// Builds the row through the model's own JSON reader, so the keys must be spelled as fromJson
// expects them, with "short" for the short name. Anything else fromJson may look for is absent
// from these rows.
SubjectModel subjectRow(qint64 id, const char* title, const char* slug, const char* shortName) {
  Json row = {{"id", id}, {"title", title}, {"slug", slug}, {"short", shortName}};
  return SubjectModel::fromJson(row);
}

// The third member is 1 for each entry made here, and sQuickLinksItems() passes the same value;
// only id, label and selection differ.
QuickModel quick(int id, const char* label, bool selected) {
  return QuickModel{id, QString::fromUtf8(label), 1, selected};
}

}  // namespace

// The rows are not sorted by id: 22 to 26 follow 2, and 29 stands between 4 and 5. The ids are
// unique but have gaps, for example 13, 15 and 35, so an id is no index into the list. A new row
// needs an unused id, because the lookups stop at the first match. The static is initialised once,
// even when several threads make the first call.
const QList<SubjectModel>& subjects() {
  static const QList<SubjectModel> table{
      subjectRow(1, "Mathematics", "mathematics", "Maths"),
      subjectRow(2, "English Language", "english-language", "Eng"),
      subjectRow(22, "Fine Arts", "fine-arts", "Fine-Arts"),
      subjectRow(23, "Music", "music", "Music"),
      subjectRow(24, "French", "french", "French"),
      subjectRow(25, "Animal Husbandry", "animal-husbandry", "Ani-Hus"),
      subjectRow(26, "Insurance", "insurance", "Insurance"),
      subjectRow(3, "Chemistry", "chemistry", "Chem"),
      subjectRow(4, "Physics", "physics", "Phy"),
      subjectRow(29, "Yoruba", "yoruba", "YOR"),
      subjectRow(5, "Biology", "biology", "Bio"),
      subjectRow(6, "Geography", "geography", "Geo"),
      subjectRow(7, "Literature in English", "literature-in-english", "Lit"),
      subjectRow(8, "Economics", "economics", "Econs"),
      subjectRow(9, "Commerce", "commerce", "Comm"),
      subjectRow(10, "Accounts - Principles of Accounts", "accounts-principles-of-accounts", "Acc"),
      subjectRow(11, "Government", "government", "Govt"),
      subjectRow(30, "Igbo", "igbo", "Igbo"),
      subjectRow(12, "Christian Religious Knowledge (CRK)", "christian-religious-knowledge-crk", "Crk"),
      subjectRow(14, "Agricultural Science", "agricultural-science", "Agric"),
      subjectRow(16, "Islamic Religious Knowledge (IRK)", "islamic-religious-knowledge-irk", "Irk"),
      subjectRow(17, "History", "history", "History"),
      subjectRow(27, "Civic Education", "civic-education", "Civic"),
      subjectRow(28, "Further Mathematics", "further-mathematics", "F-maths"),
      subjectRow(31, "Arabic", "arabic", "Arabic"),
      subjectRow(32, "Home Economics", "home-economics", "Home Econ"),
      subjectRow(33, "Hausa", "hausa", "Hausa"),
      subjectRow(34, "Book Keeping", "book-keeping", "BK"),
      subjectRow(36, "Data Processing", "data-processing", "Data Pro."),
      subjectRow(37, "Catering Craft Practice", "catering-craft-practice", "CCP"),
      subjectRow(38, "Computer Studies", "computer-studies", "Computer"),
      subjectRow(39, "Marketing", "marketing", "Mkt"),
      subjectRow(40, "Physical Education", "physical-education", "PHE"),
      subjectRow(41, "Office Practice", "office-practice", "Office Pra"),
      subjectRow(42, "Technical Drawing", "technical-drawing", "TD"),
      subjectRow(43, "Food and Nutrition", "food-and-nutrition", "Food & Nut"),
      subjectRow(44, "Home Management", "home-management", "Home mgmt"),
  };
  return table;
}

// Holds its own copy of the row with id 2 in subjects(), not a reference to it, so a change to the
// title, slug or short name has to be made in both places. LitInEnglish() repeats the row with id
// 7 in the same way.
const Subject& English() {
  static const Subject subject(2, QStringLiteral("English Language"), QStringLiteral("english-language"),
                               QStringLiteral("Eng"));
  return subject;
}

const Subject& LitInEnglish() {
  static const Subject subject(7, QStringLiteral("Literature in English"), QStringLiteral("literature-in-english"),
                               QStringLiteral("Lit"));
  return subject;
}

// Entries are filled by position, and several neighbours are strings, so swapping two of them
// compiles without an error. The row order matters too, because sQuickLinksItems() numbers its
// shortcuts by it. Ids, routes and features agree with quick cards 10 to 14 and have to be changed
// together.
const QList<SimulatorContent>& simulatorContents() {
  static const QList<SimulatorContent> table{
      {10,
       QStringLiteral("CBT Simulator"),
       QStringLiteral("Create and set up a CBT environment to practice for any CBT exam."),
       QStringLiteral("Create and practice in a real computer-based testing environment for any exam. Customize "
                      "subjects, set timing, and take unlimited mock tests just like the real thing. Also great for "
                      "school exams, professional tests, scholarships, etc."),
       {QStringLiteral("Customizable"), QStringLiteral("Mock Tests"), QStringLiteral("All Exams")},
       Simulator::custom,
       QStringLiteral("custom-simulator-page"),
       MobileAppFeatured::cbtSimulator},
      {11,
       QStringLiteral("JAMB CBT Simulator"),
       QStringLiteral("Practice JAMB CBT with real UTME past questions in CBT format."),
       QStringLiteral("Prepare for JAMB UTME with a realistic CBT platform that mirrors the official exam "
                      "environment. Practice with authentic past questions, timed mock tests, and performance "
                      "analysis to boost your score."),
       {QStringLiteral("JAMB"), QStringLiteral("UTME"), QStringLiteral("Past Questions")},
       Simulator::jamb,
       QStringLiteral("jamb-simulator-page"),
       MobileAppFeatured::jambCbtSimulator},
      {12,
       QStringLiteral("WAEC CBT Simulator"),
       QStringLiteral("Practice WAEC past questions in a real CBT exam environment."),
       QStringLiteral("Get exam-ready with the WAEC CBT Simulator. Practice with real WAEC past questions in a "
                      "timed, computer-based environment, track your performance, and master the subjects that "
                      "matter most."),
       {QStringLiteral("WAEC"), QStringLiteral("Past Questions")},
       Simulator::waec,
       QStringLiteral("waec-simulator-page"),
       MobileAppFeatured::waecSimulator},
      {13,
       QStringLiteral("NECO CBT Simulator"),
       QStringLiteral("Prepare for NECO exams using real past questions in CBT mode."),
       QStringLiteral("Master your NECO exam preparation with the NECO CBT Simulator. Take mock exams with real "
                      "past questions, experience timed practice sessions, and review detailed solutions to improve "
                      "performance."),
       {QStringLiteral("NECO"), QStringLiteral("Past Questions")},
       Simulator::neco,
       QStringLiteral("neco-simulator-page"),
       MobileAppFeatured::necoSimulator},
      {14,
       QStringLiteral("Challenge Simulator"),
       QStringLiteral("Compete against other students and climb Kelvora's Leaderboard."),
       QStringLiteral("Compete with other students in real-time CBT challenges, climb the Kelvora leaderboard, and "
                      "even win exciting prizes. The Challenge Simulator turns exam prep into a competition where "
                      "you test your skills and earn recognition."),
       {QStringLiteral("Challenge"), QStringLiteral("Leaderboard"), QStringLiteral("Competition")},
       Simulator::challenge,
       QStringLiteral("challenge-simulator-page"),
       MobileAppFeatured::challengeSimulator},
  };
  return table;
}

// Cards 1 to 9 share their ids with quickLinksItems(), and cards 10 to 14 with
// simulatorContents(), so a renumbering has to cover those tables as well. The auth flag is set on
// cards 1, 3 and 8.
const QList<QuickCardModel>& quickCardItems() {
  using F = MobileAppFeatured;
  // Read on each call but used only while the table is built: the static below copies the colours
  // once, and later calls return the list without touching them.
  const ThemeRoles& c = AppTheme::roles(false);
  const std::optional<QMap<QString, QString>> none;
  const auto card = [](int id, const char* label, const char* icon, QColor plate, QColor start, QColor end, bool auth,
                       const char* route, std::optional<QMap<QString, QString>> params, F feature) {
    // params is the lambda's own copy, so it can be moved into the card while the shared none
    // stays intact for the next one.
    return QuickCardModel{id,   QString::fromUtf8(label), icon20(icon),      plate,  start, end,
                          auth, QString::fromUtf8(route), std::move(params), feature};
  };
  // Labels carry their own line breaks, so "Lesson \nNotes" does not equal the "Lesson Notes" of
  // quickLinksItems(); compare ids, not texts.
  static const QList<QuickCardModel> table{
      card(1, "Study Past \nQuestions", kBook, c.onColour, c.quickMintStart, c.quickMintEnd, true,
           "study-past-questions-page", none, F::studyPastQuestions),
      card(2, "Kelvora \nStore", kBag, c.quickPlateGreen, c.quickMintStart, c.quickMintEnd, false, "store", none,
           F::kelvoraStore),
      card(3, "Video \nLessons", kPlay, c.quickPlateViolet, c.quickLimeStart, c.quickLimeEnd, true,
           "study-video-lesson", QMap<QString, QString>{{QStringLiteral("id"), QStringLiteral("0")}}, F::videoLessons),
      card(4, "Novels", kNovel, c.quickPlateViolet, c.quickSky, c.quickSky, false, "novels", none, F::novels),
      card(5, "JAMB \nBrochure", kDocument, c.quickPlateOrange, c.quickSandStart, c.quickSandEnd, false,
           "study-jamb-brochure", none, F::jambBrochure),
      card(6, "JAMB \nSyllabus", kDocument, c.quickPlateTeal, c.quickAquaStart, c.quickAquaEnd, false,
           "study-jamb-syllabus", none, F::jambSyllabus),
      card(7, "WAEC \nSyllabus", kDocument, c.onColour, c.quickRoseStart, c.quickRoseEnd, false, "study-waec-syllabus",
           none, F::waecSyllabus),
      card(8, "My Account", kPerson, c.quickPlateOrange, c.quickSandStart, c.quickSandEnd, true, "account", none,
           F::profileSettings),
      card(9, "Lesson \nNotes", kNotes, c.quickPlatePink, c.quickRoseStart, c.quickRoseEnd, false,
           "study-notes-subjects", none, F::lessonNotes),
      card(10, "CBT \nSimulator", kMonitor, c.quickPlatePink, c.quickRoseStart, c.quickRoseEnd, false,
           "custom-simulator-page", none, F::cbtSimulator),
      card(11, "JAMB \nSimulator", kMonitor, c.quickPlatePink, c.quickRoseStart, c.quickRoseEnd, false,
           "jamb-simulator-page", none, F::jambCbtSimulator),
      card(12, "WAEC \nSimulator", kMonitor, c.quickPlatePink, c.quickRoseStart, c.quickRoseEnd, false,
           "waec-simulator-page", none, F::waecSimulator),
      card(13, "NECO \nSimulator", kMonitor, c.quickPlatePink, c.quickRoseStart, c.quickRoseEnd, false,
           "neco-simulator-page", none, F::necoSimulator),
      card(14, "Challenge \nSimulator", kTrophy, c.quickPlatePink, c.quickRoseStart, c.quickRoseEnd, false,
           "challenge-simulator-page", none, F::challengeSimulator),
  };
  return table;
}

// The first four entries start selected and the other five do not. The order is not that of the
// ids: Lesson Notes, id 9, comes fifth, before the entries with ids 5 to 8.
const QList<QuickModel>& quickLinksItems() {
  static const QList<QuickModel> table{
      quick(1, "Study Past Question", true), quick(2, "Kelvora Store", true),
      quick(3, "Video Lessons", true),       quick(4, "Novels", true),
      quick(9, "Lesson Notes", false),       quick(5, "JAMB Brochure", false),
      quick(6, "JAMB Syllabus", false),      quick(7, "WAEC Syllabus", false),
      quick(8, "My Account", false),
  };
  return table;
}

const QList<QuickModel>& sQuickLinksItems() {
  // The lambda is called on the spot, so the loop can fill the list before it becomes const, and
  // it runs once. Its call to simulatorContents() makes sure the source table is built first.
  static const QList<QuickModel> table = [] {
    QList<QuickModel> items;
    const QList<SimulatorContent>& simulators = simulatorContents();
    // Ids here are positions plus one, not the simulators' own ids: the first entry, 10 in
    // simulatorContents(), becomes 1, and the last, 14, becomes 5. Subtracting one gives the index
    // back. The test i < 2 preselects the first two, the custom and the JAMB simulator.
    for (int i = 0; i < simulators.size(); ++i) items.append(QuickModel{i + 1, simulators[i].title, 1, i < 2});
    return items;
  }();
  return table;
}

const QList<MenuItem>& menuItems() {
  using F = MobileAppFeatured;
  // The last member is fixed to true, so each entry of this menu carries the auth flag, which
  // settingsMenuItems() sets per entry. The route is a QString because the deletion entry joins
  // its address at run time.
  const auto item = [](F feature, const char* label, const char* icon, QString route) {
    return MenuItem{feature, QString::fromUtf8(label), icon24(icon), std::move(route), true};
  };
  // Two routes are not page names: Logout holds "#" and Delete Account a full web address. Code
  // that hands these routes to the router has to treat both apart.
  static const QList<MenuItem> table{
      item(F::performanceAnalysis, "Performance Analysis", kMenuChart, QStringLiteral("account-perfomance")),
      item(F::examHistory, "Exam History", kMenuHistory, QStringLiteral("account-exam-history")),
      item(F::savedQuestions, "Saved Questions", kMenuBookmark, QStringLiteral("account-saved-questions")),
      item(F::orderHistory, "My Orders", kMenuBag, QStringLiteral("account-order-history")),
      item(F::groups, "Groups", kMenuGroup, QStringLiteral("account-groups")),
      item(F::reminders, "Reminders", kMenuBell, QStringLiteral("account-reminders")),
      item(F::friends, "Friends", kMenuFriends, QStringLiteral("account-friends")),
      item(F::blockUser, "Blocked Users", kMenuBlock, QStringLiteral("account-settings-users")),
      item(F::profileSettings, "View Profile", kMenuUser, QStringLiteral("profile")),
      item(F::changePassword, "Change Password", kMenuLock, QStringLiteral("account-settings-password")),
      item(F::logout, "Logout", kMenuLogout, QStringLiteral("#")),
      item(F::deleteAccount, "Delete Account", kMenuTrash, webSiteAddress() + QStringLiteral("/member/account/delete")),
  };
  return table;
}

const QList<MenuItem>& settingsMenuItems() {
  using F = MobileAppFeatured;
  const auto item = [](F feature, const char* label, const char* icon, const char* route, bool auth) {
    return MenuItem{feature, QString::fromUtf8(label), icon24(icon), QString::fromUtf8(route), auth};
  };
  static const QList<MenuItem> table{
      item(F::questionUpdates, "Updates", kMenuRefresh, "question-updates", true),
      item(F::appearanceSettings, "Appearance", kMenuPalette, "account-settings-appearance", false),
      item(F::notificationsSettings, "Notifications", kMenuBell, "account-settings-notification", false),
      item(F::rateApp, "Rate App", kMenuStar, "", false),
      item(F::contact, "Contact Us", kMenuMail, "contact", false),
      item(F::aboutApp, "About App", kMenuInfo, "about", false),
  };
  return table;
}

// The addresses are complete https links with a host, the form that openLink() passes to the
// browser without consulting the route check.
const QList<Social>& socials() {
  static const QList<Social> table{
      {QStringLiteral("Youtube"), QStringLiteral("https://www.youtube.com/@kelvora"), icon24(kYoutube)},
      {QStringLiteral("Facebook"), QStringLiteral("https://www.facebook.com/kelvora"), icon24(kFacebook)},
      {QStringLiteral("x"), QStringLiteral("https://x.com/kelvora"), icon24(kX)},
      {QStringLiteral("Instagram"), QStringLiteral("https://www.instagram.com/kelvora"), icon24(kInstagram)},
      {QStringLiteral("Tiktok"), QStringLiteral("https://www.tiktok.com/@kelvora"), icon24(kTiktok)},
  };
  return table;
}

// The last category has a null description, so code that shows the texts must cope with an empty
// one.
const QList<ReportCategoryEntity>& reportCategories() {
  static const QList<ReportCategoryEntity> table{
      {1, QStringLiteral("Spam or Scam"), QStringLiteral("Selling illegal goods, money scams etc.")},
      {2, QStringLiteral("False or fake information"),
       QStringLiteral("News or information that may mislead other users")},
      {3, QStringLiteral("Violence"), QStringLiteral("Bullying, harassing or threatening an individual or group")},
      {4, QStringLiteral("Sexual activity"), QStringLiteral("Promotes nudity, sex or adult contents")},
      {5, QStringLiteral("Others"), QString()},
  };
  return table;
}

// Returns a reference into the static table, so the entry is not copied and stays valid after the
// call.
const SimulatorContent& getBySimulator(Simulator simulator) {
  for (const SimulatorContent& content : simulatorContents()) {
    if (content.simulator == simulator) return content;
  }
  return simulatorContents().first();  // unreachable: the table covers every simulator
}

// Returns a copy, so the caller may change it without touching the table. For 2 it gives the
// English Language row; 13 is not in the table and gives a subject with id 13 and null texts. No
// error is reported, so a caller that must tell the two apart has to check the texts.
SubjectModel getNewSubjectById(qint64 id) {
  for (const SubjectModel& subject : subjects()) {
    if (subject.id() == id) return subject;
  }
  return SubjectModel(id, QString(), QString(), QString());
}

std::optional<SubjectModel> getSubjectById(qint64 id) {
  for (const SubjectModel& subject : subjects()) {
    if (subject.id() == id) return subject;
  }
  return std::nullopt;
}

// The result has the length and order of ids, so result[i] belongs to ids[i]. For {2, 13, 2} it
// holds English Language, a blank subject with id 13 and English Language again; an empty list
// gives an empty one.
QList<Subject> subjectIdsToSubjects(const QList<qint64>& ids) {
  QList<Subject> result;
  result.reserve(ids.size());
  // The list stores Subject, so each SubjectModel is reduced to its Subject part when appended.
  for (const qint64 id : ids) result.append(getNewSubjectById(id));
  return result;
}
