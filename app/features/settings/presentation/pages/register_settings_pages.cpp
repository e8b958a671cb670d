/*
 * Gives the router a builder for each settings page, stored under the page's name. No page is made
 * here: a builder runs when the router calls it, with the match's host as the parent. Some pages
 * are installed bare and others inside a frame with a back button. The rating card gets a factory
 * of its own, and the small quick-links placeholder is built here too.
 */
#include "features/settings/presentation/pages/register_settings_pages.h"

#include <QLabel>
#include <QVBoxLayout>
#include <functional>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/router/app_router.h"
#include "features/settings/presentation/pages/about.h"
#include "features/settings/presentation/pages/add_settings_page_desktop.h"
#include "features/settings/presentation/pages/appearance_settings.h"
#include "features/settings/presentation/pages/contact.h"
#include "features/settings/presentation/pages/contact_form.h"
#include "features/settings/presentation/pages/notification_app_settings.h"
#include "features/settings/presentation/pages/password_settings.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "features/settings/presentation/pages/users_settings.h"
#include "features/settings/presentation/widgets/settings_parts.h"

namespace {

// A page that fills the window on its own route gets a back button above it.
QWidget* withBack(QWidget* host, const std::function<QWidget*(QWidget*)>& build) {
  // The frame is made under the host before the page is built, and the page gets the frame as its
  // parent. A page that looks up its holders in its constructor, as UsersSettings does, can then
  // search upwards through the frame to the host.
  auto* frame = new QWidget(host);
  frame->setObjectName(QStringLiteral("settingsRouteFrame"));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(0);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, frame);
  back->setObjectName(QStringLiteral("settingsRouteBack"));
  auto* row = new QHBoxLayout;
  row->setContentsMargins(24, 0, 24, 0);
  row->addWidget(back, 0, Qt::AlignLeft);
  column->addLayout(row);
  // The stretch gives the page all the height left below the back row.
  column->addWidget(build(frame), 1);
  return frame;
}

}  // namespace

QuickLinksSetup::QuickLinksSetup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("QuickLinksSetup"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->addWidget(settingsHeading(QStringLiteral("Quick links"), this));
  // Keeps the title at the top instead of in the middle of the page.
  column->addStretch(1);
}

void registerSettingsPages(AppRouter& router) {
  // The router is captured by reference because this helper is used only during the call. The
  // builder handed to the router outlives it, so it owns its copy of the build function.
  const auto page = [&router](const char* name, std::function<QWidget*(QWidget*)> build) {
    router.setPageBuilder(QString::fromLatin1(name), [build = std::move(build)](const RouteMatch& match) -> QWidget* {
      return build(match.host);
    });
  };
  // Differs from the helper above in one step: the page is built inside withBack().
  const auto alone = [&router](const char* name, std::function<QWidget*(QWidget*)> build) {
    router.setPageBuilder(QString::fromLatin1(name), [build = std::move(build)](const RouteMatch& match) -> QWidget* {
      return withBack(match.host, build);
    });
  };
  // These four are installed without the added back row; the settings menu, for one, has a back
  // button in its own frame.
  page("SettingsPage", [](QWidget* host) { return new SettingsPage(host); });
  page("AddSettingsPageDesktop", [](QWidget* host) { return new AddSettingsPageDesktop(host); });
  page("PasswordSettings", [](QWidget* host) { return new PasswordSettings(host); });
  page("ContactForm", [](QWidget* host) { return new ContactForm(host); });
  alone("AppearanceSettings", [](QWidget* host) { return new AppearanceSettings(host); });
  alone("NotificationAppSettings", [](QWidget* host) { return new NotificationAppSettings(host); });
  alone("QuickLinksSetup", [](QWidget* host) { return new QuickLinksSetup(host); });
  alone("Contact", [](QWidget* host) { return new Contact(host); });
  alone("About", [](QWidget* host) { return new About(host); });
  alone("UsersSettings", [](QWidget* host) { return new UsersSettings(host); });
  // The rating card sits over the window, outside the providers: the page finds the registered holders.
  RatingModal::setContactPageFactory([] { return new Contact; });
}
