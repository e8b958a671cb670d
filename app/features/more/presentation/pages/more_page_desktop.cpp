/*
 * Frames the account area's pages beside a side menu and registers those pages with the router.
 * The router calls the layout builder with a page it has made, and the frame takes that page in to
 * the right of the menu and a thin rule. The frame shares the sign-in state holder, and its change
 * signal drives both redrawing and the move to the home page at sign-out.
 */
#include "features/more/presentation/pages/more_page_desktop.h"

#include <QFrame>
#include <QHBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/sidebars/more_sidebar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/my_account/presentation/pages/account_page.h"
#include "features/my_account/presentation/pages/friends_page.h"
#include "features/my_account/presentation/pages/groups_page.h"
#include "features/my_account/presentation/pages/order_history.h"
#include "features/my_account/presentation/pages/profile_edit_page.h"
#include "features/my_account/presentation/pages/profile_page.h"
#include "features/store/presentation/bloc/store_data_bloc.h"

MorePageDesktop::MorePageDesktop(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("MorePageDesktop"));
  // Both lookups start from this widget and may find nothing: without an AuthBloc the sign-out
  // handling is never connected.
  authBloc_ = read<AuthBloc>(this);
  if (auto store = read<StoreDataBloc>(this)) store->add(FetchStoreData{});

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  sidebar_ = new MoreSidebar(this);
  sidebar_->setFixedWidth(MoreSidebar::kWidth);
  row->addWidget(sidebar_);
  auto* rule = new QFrame(this);
  rule->setObjectName(QStringLiteral("MorePageRule"));
  rule->setFixedWidth(1);
  // A plain child widget does not paint its palette's Window colour by itself, so the rule would
  // stay invisible without this.
  rule->setAutoFillBackground(true);
  kitFollowLook(rule, [rule] {
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, kitTheme(rule).dividerColor);
    rule->setPalette(palette);
  });
  row->addWidget(rule);
  if (child_) {
    // The frame becomes the page's Qt parent, so deleting the frame deletes the page too.
    child_->setParent(this);
    row->addWidget(child_, 1);
  } else {
    row->addStretch(1);
  }
  // The account pages are the member's: at sign-out the frame on show gives way to the home page,
  // so that nothing of the member stays on a shared computer's screen.
  if (authBloc_) connect(authBloc_.get(), &StateNotifier::changed, this, &MorePageDesktop::onAuthState);
}

void MorePageDesktop::onAuthState() {
  update();
  if (!std::holds_alternative<AuthInitial>(authBloc_->state()) || !isVisible()) return;
  AppRouter& router = AppRouter::of(this);
  QWidget* current = router.currentPage();
  // The router's current page may be this frame, a widget around it or the page inside it; for any
  // other page the frame leaves navigation alone.
  if (!current || !(current == this || current->isAncestorOf(this) || isAncestorOf(current))) return;
  // Disconnecting first keeps a further state change from starting a second navigation while this
  // one runs.
  disconnect(authBloc_.get(), nullptr, this, nullptr);
  router.goNamed(routes::kMain, {{QStringLiteral("tab"), QStringLiteral("0")}});
}

void registerMorePages(AppRouter& router) {
  router.setLayoutBuilder(QStringLiteral("MorePageDesktop"),
                          [](QWidget* page, const RouteMatch& match, const QString&) -> QWidget* {
                            return new MorePageDesktop(page, match.host);
                          });
  router.setPageBuilder(QStringLiteral("AccountPage"),
                        [](const RouteMatch& match) -> QWidget* { return new AccountPage(match.host); });
  router.setPageBuilder(QStringLiteral("ProfilePage"),
                        [](const RouteMatch& match) -> QWidget* { return new ProfilePage(match.host); });
  registerFriendsPage(router);
  registerGroupsPage(router);
  registerAccountListPages(router);
  // A section's "Edit" opens the editing page on its tab in the side sheet.
  setSectionEditOpener([](QWidget* context, const QString& tab) { ProfileEditPage::open(context, tab); });
  router.setPageBuilder(QStringLiteral("ProfileEditPage"), [](const RouteMatch& match) -> QWidget* {
    // A route without a tab gives an invalid QVariant and so nullopt, while a tab that is present
    // but empty is passed on as an empty string.
    const QVariant tab = match.params.value(QStringLiteral("tab"));
    return new ProfileEditPage(tab.isValid() ? std::optional<QString>(tab.toString()) : std::nullopt, match.host);
  });
}
