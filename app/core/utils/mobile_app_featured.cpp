/*
 * Maps each feature to its numeric id and display name through one constant table, and answers
 * whether a feature or a whole menu section is switched off. The enum's value is the row's
 * position in that table, so lookups by feature index it directly while lookups by id scan it. The
 * section test works on raw ids and never goes through the enum. Nothing here changes after it is
 * built; the disabled list comes from the caller each time.
 */
#include "core/utils/mobile_app_featured.h"

#include <QHash>
#include <array>
#include <utility>

namespace {

struct FeatureRow {
  int id;
  const char* label;
};

// In declaration order; ids 52 and 60 to 64 have no named feature.
constexpr std::array<FeatureRow, 45> kFeatures{{
    {20, "Home"},
    {21, "Chat"},
    {22, "JAMB CBT Simulator"},
    {23, "CBT Simulator"},
    {24, "Study Past Questions"},
    {25, "Novels"},
    {26, "Video Lessons"},
    {27, "JAMB Brochure"},
    {28, "JAMB Syllabus"},
    {29, "WAEC Syllabus"},
    {30, "Events"},
    {31, "News"},
    {32, "Kelvora Store"},
    {33, "Exam History"},
    {34, "Saved Questions"},
    {35, "Performance Analysis"},
    {36, "Reminders"},
    {37, "My Orders"},
    {38, "Groups"},
    {39, "Friends"},
    {40, "Profile Settings"},
    {41, "App Settings"},
    {42, "Change Password"},
    {43, "Logout"},
    {44, "Leaderboard"},
    {45, "Cart"},
    {46, "Notifications"},
    {47, "User"},
    {48, "Latest News"},
    {49, "Upcoming Events"},
    {50, "System Users"},
    {51, "Promos and Banners"},
    {53, "Block User"},
    {54, "Delete Account"},
    {55, "Question updates"},
    {56, "Appearance Settings"},
    {57, "Rate App"},
    {58, "Contact"},
    {59, "About App"},
    {65, "Notifications Settings"},
    {66, "Mobile Leaderboard"},
    {67, "Lesson Notes"},
    {68, "WAEC Simulator"},
    {69, "NECO Simulator"},
    {70, "Challenge Simulator"},
}};

// Rows must keep the order of the enumerators, counted from 0: a row moved or inserted alone gives
// later features another's id and name. An index past the table throws std::out_of_range.
const FeatureRow& rowOf(MobileAppFeatured feature) { return kFeatures.at(static_cast<std::size_t>(feature)); }

// The feature ids of each menu section, as the service's switches group them.
const QHash<QString, QList<int>>& sections() {
  // Built on the first call. An id may stand in several sections, and 52 in "more_mobile" has no
  // named feature, so that section counts as disabled only when the list holds 52 too.
  static const QHash<QString, QList<int>> table{
      {QStringLiteral("test"), {23, 22}},
      {QStringLiteral("study"), {24, 25, 26, 27, 28, 29}},
      {QStringLiteral("profile"), {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43}},
      {QStringLiteral("more"), {30, 31, 32}},
      {QStringLiteral("quick_links"), {32, 24, 26, 25, 27, 28, 40, 29}},
      {QStringLiteral("home"), {32, 24, 26, 25, 27, 28, 40, 29, 23, 22, 48, 49, 51}},
      {QStringLiteral("more_mobile"), {30, 31, 32, 52, 41}},
      {QStringLiteral("home_mobile"), {23, 22, 48, 49, 51, 32, 24, 26, 25, 27, 28, 40, 29}},
  };
  return table;
}

}  // namespace

static_assert(kFeatures.size() == 45);

int value(MobileAppFeatured feature) { return rowOf(feature).id; }

QString label(MobileAppFeatured feature) { return QString::fromUtf8(rowOf(feature).label); }

std::optional<MobileAppFeatured> mobileAppFeaturedFromValue(int id) {
  for (std::size_t i = 0; i < kFeatures.size(); ++i) {
    // The position found becomes the enumerator: id 53 sits at index 32, which is blockUser, since
    // 52 is skipped.
    if (kFeatures[i].id == id) return static_cast<MobileAppFeatured>(i);
  }
  return std::nullopt;
}

bool isFeatureDisabled(const std::optional<QList<int>>& disabledIds, MobileAppFeatured feature) {
  return disabledIds && disabledIds->contains(value(feature));
}

bool hasNoChild(const QString& section, const QList<int>& disabledIds) {
  const auto it = sections().constFind(section);
  if (it == sections().constEnd()) return false;
  for (const int id : *it) {
    // One id still enabled settles it: "test" with only 22 disabled gives false because of 23.
    if (!disabledIds.contains(id)) return false;
  }
  return true;
}
