#include "features/main/presentation/pages/desktop/desktop_main_page.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/sidebars/account_drawer_item.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/common/widgets/sidebars/sidebar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/mobile_app_featured.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/main/presentation/download/download_announcer.h"

namespace {

AppBarActionsBuilder& appBarActionsBuilder() {
  static AppBarActionsBuilder builder;
  return builder;
}

// A 24 by 24 line drawing; the item tints it.
QString icon24(const char* body) {
  return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
                        R"(fill="none" stroke="%1" stroke-width="1.5" stroke-linecap="round" )"
                        R"(stroke-linejoin="round">)")
             .arg(AppTheme::roles(false).menuIcon.name()) +
         QString::fromLatin1(body) + QStringLiteral("</svg>");
}

QString colorCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

// A 1-pixel rule between groups of account entries.
QFrame* rule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QStringLiteral("accountRule"));
  line->setFixedHeight(1);
  return line;
}

}  // namespace

void setAppBarActionsBuilder(AppBarActionsBuilder builder) { appBarActionsBuilder() = std::move(builder); }

// One entry of the account panel; an empty key marks "Logout".
struct DesktopMainPage::AccountEntry {
  QString label;
  MobileAppFeatured feature;
  QString icon;
  QString route;
  QString key;
  QString title;
  int group = 0;
  AccountDrawerItem* item = nullptr;
  // Holds the item: hidden while the service switches its feature off.
  FeatureGate* gate = nullptr;
};

DesktopMainPage::DesktopMainPage(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("desktopMainPage"));
  authBloc_ = read<AuthBloc>(this);
  activeRoute_ = read<DesktopActiveRouteCubit>(this);
  notifications_ = read<NotificationsCubit>(this);

  sidebar_ = new Sidebar(this);
  auto* right = new QWidget(this);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildHeader();
  header_->setParent(right);
  column->addWidget(header_);
  if (child_) {
    child_->setParent(right);
    column->addWidget(child_, 1);
  } else {
    column->addStretch(1);
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(sidebar_);
  row->addWidget(right, 1);

  buildPanel();
  refreshPanel();
  // The frame outlives a switch of the look: its fixed colours follow it.
  kitFollowLook(this, [this] { restyle(); });
  connect(activeRoute_.get(), &StateNotifier::changed, this, &DesktopMainPage::refreshPanel);
  // The title slot follows the active entry and stays empty.
  connect(activeRoute_.get(), &StateNotifier::changed, title_, [this] { title_->setText(QString()); });

  DownloadAnnouncer::instance().attach(this);
  // The counts are asked for once per frame, only for a member; nobody waits for them.
  if (authBloc_->isSignedIn()) {
    startDetached(notifications_->getNotificationCount(), this, QStringLiteral("loading the notification count"));
  }
}

DesktopMainPage::~DesktopMainPage() = default;

void DesktopMainPage::buildHeader() {
  header_ = new QFrame(this);
  header_->setObjectName(QStringLiteral("desktopHeader"));
  header_->setFixedHeight(kHeaderHeight);
  title_ = new QLabel(QString(), header_);
  QFont font = title_->font();
  font.setPixelSize(16);
  font.setWeight(QFont::Medium);
  title_->setFont(font);
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(16, 0, 16, 0);
  row->addWidget(title_);
  row->addStretch(1);
  if (const AppBarActionsBuilder& builder = appBarActionsBuilder()) {
    QPointer<DesktopMainPage> self(this);
    if (QWidget* actions = builder(header_, [self] {
          if (self) self->togglePanel();
        })) {
      row->addWidget(actions);
    }
  }
}

void DesktopMainPage::buildPanel() {
  using F = MobileAppFeatured;
  accountEntries_ = {
      {"Exam History", F::examHistory,
       icon24(R"(<path d="M7 3h7l4 4v13a1 1 0 0 1-1 1H7a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1z"/><path d="M9 11h6M9 15h6"/>)"),
       "account-exam-history", "exam-history", "Exam History", 0},
      {"Saved questions", F::savedQuestions, icon24(R"(<path d="M6 3h12v18l-6-4-6 4z"/>)"), "account-saved-questions",
       "saved-questions", "Saved questions", 0},
      {"Performance Analysis", F::performanceAnalysis, icon24(R"(<path d="M4 20h16M7 16v-5M12 16V6M17 16v-8"/>)"),
       "account-perfomance", "performance", "Performance", 0},
      {"Reminders", F::reminders, icon24(R"(<circle cx="12" cy="13" r="8"/><path d="M12 9v4l2.5 2M9 2h6"/>)"),
       "account-reminders", "reminders", "Reminders", 1},
      {"My Orders", F::orderHistory,
       icon24(
           R"(<path d="M3 4h2l2.5 11h10L20 7H6.5"/><circle cx="9" cy="19" r="1.5"/><circle cx="17" cy="19" r="1.5"/>)"),
       "account-order-history", "order-history", "My Orders", 1},
      {"Groups", F::groups,
       icon24(R"(<circle cx="9" cy="8" r="3"/><circle cx="16" cy="9" r="2.5"/><path d="M3 20c0-3.5 2.7-6 6-6s6 2.5 6 )"
              R"(6M15 )"
              R"(14c3 0 6 2 6 5"/>)"),
       "account-groups", "groups", "Groups", 2},
      {"Friends", F::friends,
       icon24(R"(<circle cx="12" cy="7" r="2.5"/><circle cx="5.5" cy="10" r="2"/><circle cx="18.5" cy="10" r="2"/>)"
              R"(<path d="M7.5 20c0-3 2-5 4.5-5s4.5 2 4.5 5M2 19c0-2 1.5-3.5 3.5-3.5M22 19c0-2-1.5-3.5-3.5-3.5"/>)"),
       "account-friends", "friends", "Friends", 2},
      {"Profile Settings", F::profileSettings,
       icon24(R"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7"/>)"), "profile",
       "profile-settings", "Profile settings", 3},
      {"App Settings", F::appSettings,
       icon24(R"(<circle cx="12" cy="12" r="3"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1)"
              R"(M4.9 19.1 7 17M17 7l2.1-2.1"/>)"),
       "app-settings", "app-settings", "App settings", 3},
      {"Change Password", F::changePassword,
       icon24(R"(<path d="M12 2 4 5v6c0 5 3.5 9.5 8 11 4.5-1.5 8-6 8-11V5z"/><circle cx="12" cy="10" r="1.8"/><path )"
              R"(d="M12 12v3.5"/>)"),
       "account-settings-password", "change-password", "Change password", 3},
      {"Logout", F::logout, icon24(R"(<path d="M15 4.5A8 8 0 1 0 15 19.5M10 12h11M18 9l3 3-3 3"/>)"), "", "", "", 3},
  };

  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("accountPanel"));
  panelShadow_ = new QGraphicsDropShadowEffect(panel_);
  panelShadow_->setBlurRadius(24);
  panelShadow_->setOffset(0, 4);
  panel_->setGraphicsEffect(panelShadow_);

  auto* scroll = new QScrollArea(panel_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget(scroll);
  list->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  int group = 0;
  for (AccountEntry& entry : accountEntries_) {
    // The rules between groups stay when entries are left out.
    if (entry.group != group) {
      column->addWidget(rule(list));
      group = entry.group;
    }
    std::function<void()> onTap;
    if (entry.key.isEmpty()) {
      onTap = [this] { logout(); };
    } else {
      onTap = [this, route = entry.route, key = entry.key, title = entry.title] {
        // The router may replace this frame: keep what is needed after it.
        auto active = activeRoute_;
        AppRouter::of(this).replaceNamed(route);
        startDetached(active->updateRoute(key, title), active.get(), QStringLiteral("marking the active route"));
      };
    }
    entry.item = new AccountDrawerItem(entry.icon, entry.label, std::move(onTap), false, list);
    entry.gate = new FeatureGate(entry.feature, entry.item, list);
    column->addWidget(entry.gate);
  }
  column->addStretch(1);
  scroll->setWidget(list);
  auto* inset = new QVBoxLayout(panel_);
  inset->setContentsMargins(16, 16, 16, 16);
  inset->addWidget(scroll);
  panel_->hide();
}

namespace {
// A sheet set again re-polishes the widget's children and puts back their first palettes.
void setSheet(QWidget* widget, const QString& sheet) {
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}
}  // namespace

void DesktopMainPage::restyle() {
  const ThemeRoles& roles = kitTheme(this).roles;
  const QString surface = colorCss(surfaceColor(this));
  setSheet(header_, QStringLiteral("QFrame#desktopHeader { background: %1; border: none; "
                                   "border-bottom: 1px solid %2; }")
                        .arg(surface, colorCss(roles.headerRule)));
  setSheet(panel_, QStringLiteral("QFrame#accountPanel { background: %1; border: 1px solid %2; border-radius: 16px; }")
                       .arg(surface, colorCss(roles.buttonBorder)));
  panelShadow_->setColor(kitWithAlpha(roles.shadowTint, 30));
  const QString ruleSheet =
      QStringLiteral("QFrame#accountRule { background: %1; border: none; }").arg(colorCss(roles.buttonBorder));
  for (QFrame* line : panel_->findChildren<QFrame*>(QStringLiteral("accountRule"))) setSheet(line, ruleSheet);
}

void DesktopMainPage::refreshPanel() {
  // What the service switches off, the entries' gates hide.
  const QString& active = activeRoute_->activeName();
  for (AccountEntry& entry : accountEntries_) {
    entry.item->setActive(!entry.key.isEmpty() && entry.key == active);
  }
}

void DesktopMainPage::placePanel() {
  panel_->setGeometry(width() - kPanelRight - kPanelWidth, kPanelTop, kPanelWidth,
                      std::max(0, height() - kPanelTop - kPanelBottom));
}

void DesktopMainPage::togglePanel() {
  panelOpen_ = !panelOpen_;
  if (panelOpen_) {
    placePanel();
    panel_->show();
    panel_->raise();
  } else {
    panel_->hide();
  }
}

void DesktopMainPage::closePanel() {
  if (panelOpen_) togglePanel();
}

void DesktopMainPage::logout() {
  closePanel();
  auto bloc = authBloc_;
  AppRouter& router = AppRouter::of(this);
  bloc->add(AuthLoggedOut{});
  router.goNamed(routes::kLogin);
}

AccountDrawerItem* DesktopMainPage::accountItem(const QString& label) const {
  for (const AccountEntry& entry : accountEntries_) {
    if (entry.label == label) return entry.item;
  }
  return nullptr;
}

QStringList DesktopMainPage::shownAccountItems() const {
  QStringList labels;
  for (const AccountEntry& entry : accountEntries_) {
    if (!entry.gate->isHidden()) labels << entry.label;
  }
  return labels;
}

void DesktopMainPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

void DesktopMainPage::mousePressEvent(QMouseEvent* event) {
  // A tap that no control took: drop the keyboard focus and close the panel.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  closePanel();
  event->accept();
}

void registerDesktopFrame(AppRouter& router) {
  router.setFrameBuilder(
      [](QWidget* page, const RouteMatch& match) -> QWidget* { return new DesktopMainPage(page, match.host); });
}
