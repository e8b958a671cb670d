/*
 * Builds the fixed table of account destinations that MoreSidebar turns into rows. Some rows are
 * written out in full with their own line drawings; others borrow label and icon, and where needed
 * the address, from the application's menu tables, so those stay the same in both places. The
 * table is filled on the first call and shared from then on. Its order is the order on screen, and
 * each row's action decides which of its strings MoreSidebar uses when it is tapped.
 */
#include "core/common/widgets/sidebars/more_entries.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_tables.h"

namespace {

// A 24 by 24 line drawing; the item tints it.
QString icon24(const char* body) {
  // The colour is filled into the opening tag before the body is appended, so the body is never
  // searched for placeholders. The body must hold complete SVG elements, as the closing tag
  // follows it directly.
  return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
                        R"(fill="none" stroke="%1" stroke-width="1.5" stroke-linecap="round" )"
                        R"(stroke-linejoin="round">)")
             .arg(AppTheme::roles(false).menuIcon.name()) +
         QString::fromLatin1(body) + QStringLiteral("</svg>");
}

}  // namespace

// The reference stays valid for the rest of the program, since the list is a function-local
// static. Later calls return the same list, so changes to the menu tables after the first call do
// not reach it.
const QList<MoreEntry>& moreEntries() {
  using F = MobileAppFeatured;
  // Without an explicit action the row replaces the current page, so it needs a route. Its name
  // must equal the active route's name for the row to be marked; an empty name is never marked.
  const auto entry = [](const char* label, F feature, const char* icon, const char* route, const char* name,
                        const char* title, int group, MoreEntry::Action action = MoreEntry::Action::replaceRoute) {
    return MoreEntry{QString::fromUtf8(label), feature, icon24(icon), QString::fromUtf8(route), QString::fromUtf8(name),
                     QString::fromUtf8(title), group,   action};
  };
  // The account menu's own entries, with its icons and the deletion page's address.
  const auto fromMenu = [](F feature, const char* name, const char* title, int group, MoreEntry::Action action) {
    // The first match wins, and this table is searched before the settings one. The address is
    // kept only for the two actions that read it: a pushRoute or webPage row found here carries
    // item.route, while a rate row gets an empty route.
    for (const MenuItem& item : menuItems())
      if (item.feature == feature)
        return MoreEntry{
            item.label,
            feature,
            item.icon,
            action == MoreEntry::Action::webPage || action == MoreEntry::Action::pushRoute ? item.route : QString(),
            QString::fromUtf8(name),
            QString::fromUtf8(title),
            group,
            action};
    // A match here leaves the route empty whatever the action, so a row that must open a page or
    // an address has to be found in the first table.
    for (const MenuItem& item : settingsMenuItems())
      if (item.feature == feature)
        return MoreEntry{item.label, feature, item.icon, QString(), QString::fromUtf8(name), QString::fromUtf8(title),
                         group,      action};
    // Reached when neither table lists the feature. The result is a default row with no label or
    // icon, in group 0 and with the home feature, so each feature passed in should be present in
    // one of the tables.
    return MoreEntry{};
  };
  // Rows of one group must stand together: MoreSidebar draws a rule wherever the group differs
  // from the row before. The groups 0 to 3 hold 3, 2, 3 and 6 rows, which gives three rules.
  // Labels should stay distinct, because MoreSidebar::item() returns the first row with the label
  // asked for.
  static const QList<MoreEntry> table{
      entry("Exam History", F::examHistory,
            R"(<path d="M7 3h7l4 4v13a1 1 0 0 1-1 1H7a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z"/><path d="M9 11h6M9 15h6"/>)",
            "account-exam-history", "exam-history", "Exam History", 0),
      entry("Saved questions", F::savedQuestions, R"(<path d="M6 3h12v18l-6-4-6 4z"/>)", "account-saved-questions",
            "saved-questions", "Saved questions", 0),
      entry("Performance Analysis", F::performanceAnalysis, R"(<path d="M4 20h16M7 16v-5M12 16V6M17 16v-8"/>)",
            "account-perfomance", "performance", "Performance", 0),
      entry("Reminders", F::reminders, R"(<circle cx="12" cy="13" r="8"/><path d="M12 9v4l2.5 2M9 2h6"/>)",
            "account-reminders", "reminders", "Reminders", 1),
      entry("My Orders", F::orderHistory,
            R"(<path d="M3 4h2l2.5 11h10L20 7H6.5"/><circle cx="9" cy="19" r="1.5"/><circle cx="17" cy="19" r="1.5"/>)",
            "account-order-history", "order-history", "My Orders", 1),
      entry("Groups", F::groups,
            R"(<circle cx="9" cy="8" r="3"/><circle cx="16" cy="9" r="2.5"/><path d="M3 20c0-3.5 2.7-6 6-6s6 2.5 6 )"
            R"(6M15 14c3 0 6 2 6 5"/>)",
            "account-groups", "groups", "Groups", 2),
      entry("Friends", F::friends,
            R"(<circle cx="12" cy="7" r="2.5"/><circle cx="5.5" cy="10" r="2"/><circle cx="18.5" cy="10" r="2"/>)"
            R"(<path d="M7.5 20c0-3 2-5 4.5-5s4.5 2 4.5 5M2 19c0-2 1.5-3.5 3.5-3.5M22 19c0-2-1.5-3.5-3.5-3.5"/>)",
            "account-friends", "friends", "Friends", 2),
      // Full-window pages and sheets: pushed or opened over the page, never marked.
      fromMenu(F::blockUser, "blocked-users", "Blocked Users", 2, MoreEntry::Action::pushRoute),
      entry("Profile Settings", F::profileSettings,
            R"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7"/>)", "profile",
            "profile-settings", "Profile settings", 3),
      entry("App Settings", F::appSettings,
            R"(<circle cx="12" cy="12" r="3"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1)"
            R"(M4.9 19.1 7 17M17 7l2.1-2.1"/>)",
            "app-settings", "app-settings", "App settings", 3),
      fromMenu(F::rateApp, "", "", 3, MoreEntry::Action::rate),
      entry("Change Password", F::changePassword,
            R"(<path d="M12 2 4 5v6c0 5 3.5 9.5 8 11 4.5-1.5 8-6 8-11V5z"/><circle cx="12" cy="10" r="1.8"/><path )"
            R"(d="M12 12v3.5"/>)",
            "account-settings-password", "change-password", "Change password", 3),
      entry("Logout", F::logout, R"(<path d="M15 4.5A8 8 0 1 0 15 19.5M10 12h11M18 9l3 3-3 3"/>)", "", "", "", 3,
            MoreEntry::Action::signOut),
      fromMenu(F::deleteAccount, "", "", 3, MoreEntry::Action::webPage),
  };
  return table;
}
