#include "features/main/presentation/pages/desktop/desktop_main_page.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/account_drawer_item.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/common/widgets/sidebars/more_sidebar.h"
#include "core/common/widgets/sidebars/sidebar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/router/back_requests.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/main/presentation/download/download_announcer.h"

namespace {

// The account panel keeps Tab among its own entries while open, as a menu does: the page beneath
// would take the keys with the panel still open over it. Escape closes it.
class AccountPanel : public QFrame {
 public:
  AccountPanel(std::function<void()> onEscape, QWidget* parent) : QFrame(parent), onEscape_(std::move(onEscape)) {}

 protected:
  // Escape where no page lies behind to go back to (the home page): the back requests leave it alone.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return QFrame::keyPressEvent(event);
    if (onEscape_) onEscape_();
  }

  bool focusNextPrevChild(bool next) override {
    QList<QWidget*> stops = keyboardStops(this);
    stops.removeIf([](QWidget* stop) { return !stop->isVisible() || !stop->isEnabled(); });
    if (stops.isEmpty()) return true;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }

 private:
  std::function<void()> onEscape_;
};

AppBarActionsBuilder& appBarActionsBuilder() {
  static AppBarActionsBuilder builder;
  return builder;
}

QString colorCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

}  // namespace

void setAppBarActionsBuilder(AppBarActionsBuilder builder) { appBarActionsBuilder() = std::move(builder); }

std::optional<std::pair<QString, QString>> menuEntryOfPage(const QString& pattern, const QVariantMap& params) {
  using Entry = std::pair<QString, QString>;
  // Pages under a path that one entry leads to, longest first where paths nest.
  static const std::vector<std::pair<QString, Entry>> byPrefix{
      {QStringLiteral("/chats"), {QStringLiteral("chats"), QStringLiteral("Chats")}},
      {QStringLiteral("/groups-chats"), {QStringLiteral("chats"), QStringLiteral("Chats")}},
      {QStringLiteral("/groups/gallery/"), {QStringLiteral("chats"), QStringLiteral("Chats")}},
      {QStringLiteral("/user/questions"), {QStringLiteral("chats"), QStringLiteral("Chats")}},
      {QStringLiteral("/question/"), {QStringLiteral("chats"), QStringLiteral("Chats")}},
      {QStringLiteral("/custom/"), {QStringLiteral("custom-simulator-page"), QStringLiteral("custom simulator page")}},
      {QStringLiteral("/jamb/"), {QStringLiteral("jamb-simulator-page"), QStringLiteral("JAMB simulator page")}},
      {QStringLiteral("/waec/"), {QStringLiteral("waec-simulator-page"), QStringLiteral("WAEC simulator page")}},
      {QStringLiteral("/neco/"), {QStringLiteral("neco-simulator-page"), QStringLiteral("NECO simulator page")}},
      {QStringLiteral("/challenge/"),
       {QStringLiteral("challenge-simulator-page"), QStringLiteral("Challenge simulator page")}},
      {QStringLiteral("/novels"), {QStringLiteral("novels"), QStringLiteral("Novels")}},
      {QStringLiteral("/study/novels/"), {QStringLiteral("novels"), QStringLiteral("Novels")}},
      {QStringLiteral("/study/video-lessons/"), {QStringLiteral("video-lessons"), QStringLiteral("Video Lessons")}},
      {QStringLiteral("/study-v/video-lessons"), {QStringLiteral("video-lessons"), QStringLiteral("Video Lessons")}},
      {QStringLiteral("/study/notes/"), {QStringLiteral("lesson-notes"), QStringLiteral("Lesson Notes")}},
      // The reader the past-question chooser leads to marks the entry that opens the chooser.
      {QStringLiteral("/study/past-questions"),
       {QStringLiteral("study-past-questions"), QStringLiteral("Study Past Questions")}},
      {QStringLiteral("/study/jamb-brochure"), {QStringLiteral("jamb-brochure"), QStringLiteral("JAMB Brochure")}},
      {QStringLiteral("/study/brochure/"), {QStringLiteral("jamb-brochure"), QStringLiteral("JAMB Brochure")}},
      {QStringLiteral("/study/jamb-syllabus"), {QStringLiteral("jamb-syllabus"), QStringLiteral("JAMB Syllabus")}},
      {QStringLiteral("/study/waec-syllabus"), {QStringLiteral("weac-syllabus"), QStringLiteral("WEAC Syllabus")}},
      {QStringLiteral("/events"), {QStringLiteral("events"), QStringLiteral("Events")}},
      {QStringLiteral("/news"), {QStringLiteral("news"), QStringLiteral("News")}},
      {QStringLiteral("/store"), {QStringLiteral("store"), QStringLiteral("Store")}},
      {QStringLiteral("/account/exam-history"), {QStringLiteral("exam-history"), QStringLiteral("Exam History")}},
      {QStringLiteral("/account/saved-questions"),
       {QStringLiteral("saved-questions"), QStringLiteral("Saved questions")}},
      {QStringLiteral("/account/perfomance"), {QStringLiteral("performance"), QStringLiteral("Performance")}},
      {QStringLiteral("/account/reminder"), {QStringLiteral("reminders"), QStringLiteral("Reminders")}},
      {QStringLiteral("/account/order-history"), {QStringLiteral("order-history"), QStringLiteral("My Orders")}},
      {QStringLiteral("/account/groups"), {QStringLiteral("groups"), QStringLiteral("Groups")}},
      {QStringLiteral("/account/friends"), {QStringLiteral("friends"), QStringLiteral("Friends")}},
      {QStringLiteral("/account/profile"), {QStringLiteral("profile-settings"), QStringLiteral("Profile settings")}},
      {QStringLiteral("/account/settings/password"),
       {QStringLiteral("change-password"), QStringLiteral("Change password")}},
      {QStringLiteral("/account/settings/users"), {QStringLiteral("blocked-users"), QStringLiteral("Blocked Users")}},
      {QStringLiteral("/account/settings"), {QStringLiteral("app-settings"), QStringLiteral("App settings")}},
      {QStringLiteral("/app-settings"), {QStringLiteral("app-settings"), QStringLiteral("App settings")}},
      {QStringLiteral("/system-users"), {QString(), QString()}},
      {QStringLiteral("/test"), {QStringLiteral("test"), QStringLiteral("Test")}},
  };
  if (pattern == QLatin1String("/main/:tab")) {
    const QString tab = params.value(QStringLiteral("tab")).toString();
    if (tab == QLatin1String("novels")) return Entry{QStringLiteral("novels"), QStringLiteral("Novels")};
    if (tab == QLatin1String("profile")) return std::nullopt;
    return Entry{QStringLiteral("home"), QStringLiteral("Home")};
  }
  if (pattern == QLatin1String("/study/syllabus/:id/:exam_type")) {
    if (params.value(QStringLiteral("exam_type")).toString().compare(QLatin1String("waec"), Qt::CaseInsensitive) == 0)
      return Entry{QStringLiteral("weac-syllabus"), QStringLiteral("WEAC Syllabus")};
    return Entry{QStringLiteral("jamb-syllabus"), QStringLiteral("JAMB Syllabus")};
  }
  for (const auto& [prefix, entry] : byPrefix)
    if (pattern.startsWith(prefix)) return entry;
  // The groups' pages and the WAEC/NECO instructions belong to more than one entry.
  return std::nullopt;
}

DesktopMainPage::DesktopMainPage(const RouteMatch& match, QWidget* parent) : DesktopMainPage(nullptr, parent) {
  entry_ = menuEntryOfPage(match.pattern, match.params);
}

DesktopMainPage::DesktopMainPage(QWidget* child, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("desktopMainPage"));
  authBloc_ = read<AuthBloc>(this);
  activeRoute_ = read<DesktopActiveRouteCubit>(this);
  notifications_ = read<NotificationsCubit>(this);

  sidebar_ = new Sidebar(this);
  right_ = new QWidget(this);
  column_ = new QVBoxLayout(right_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  buildHeader();
  column_->addWidget(header_);
  if (child) setChild(child);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(sidebar_);
  row->addWidget(right_, 1);

  // The frame outlives a switch of the look: its fixed colours follow it.
  kitFollowLook(this, [this] { restyle(); });
  // The title slot follows the active entry and stays empty.
  connect(activeRoute_.get(), &StateNotifier::changed, title_, [this] { title_->setText(QString()); });

  DownloadAnnouncer::instance().attach(this);
  // The counts are asked for once per frame, only for a member; nobody waits for them.
  if (authBloc_->isSignedIn()) {
    startDetached(notifications_->getNotificationCount(), this, QStringLiteral("loading the notification count"));
  }
}

DesktopMainPage::~DesktopMainPage() = default;

void DesktopMainPage::setChild(QWidget* child) {
  if (!child || child_) return;
  child_ = child;
  // Built under pageHost(), the page stays where it is: moving it would restyle all of it.
  column_->addWidget(child_, 1);
}

void DesktopMainPage::buildHeader() {
  header_ = new QFrame(right_);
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

QFrame* DesktopMainPage::panel() {
  buildPanel();
  return panel_;
}

void DesktopMainPage::buildPanel() {
  if (panel_) return;
  panel_ = new AccountPanel([this] { closePanel(); }, this);
  panel_->setObjectName(QStringLiteral("accountPanel"));
  panelShadow_ = new QGraphicsDropShadowEffect(panel_);
  panelShadow_->setBlurRadius(24);
  panelShadow_->setOffset(0, 4);
  panel_->setGraphicsEffect(panelShadow_);

  // The account area's own list; here "Logout" closes the panel before the sign-out.
  accountList_ = new MoreSidebar(panel_, [this] { closePanel(); });
  auto* inset = new QVBoxLayout(panel_);
  inset->setContentsMargins(kPanelInset, kPanelInset, kPanelInset, kPanelInset);
  inset->addWidget(accountList_);
  panel_->hide();
  connect(accountList_, &MoreSidebar::entriesChanged, this, [this] {
    if (panelOpen_) placePanel();
  });
  // Escape (or another back request) closes the open panel before it leaves the page.
  panelBack_ = BackRequests::intercept(this, [this] {
    if (!panelOpen_) return false;
    closePanel();
    return true;
  });
  restylePanel();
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
  restylePanel();
}

void DesktopMainPage::restylePanel() {
  if (!panel_) return;
  const ThemeRoles& roles = kitTheme(this).roles;
  setSheet(panel_, QStringLiteral("QFrame#accountPanel { background: %1; border: 1px solid %2; border-radius: 16px; }")
                       .arg(colorCss(surfaceColor(this)), colorCss(roles.buttonBorder)));
  panelShadow_->setColor(kitWithAlpha(roles.shadowTint, 30));
}

void DesktopMainPage::placePanel() {
  if (!panel_) return;
  // On a short window the list scrolls; the panel then ends under the last entry that shows whole
  // rather than cutting one across its foot.
  panel_->ensurePolished();
  const int around = 2 * (kPanelInset + panel_->frameWidth());
  const int list = accountList_->wholeEntriesHeight(std::max(0, height() - kPanelTop - kPanelBottom - around));
  panel_->setGeometry(width() - kPanelRight - kPanelWidth, kPanelTop, kPanelWidth, list + around);
}

void DesktopMainPage::togglePanel() {
  panelOpen_ = !panelOpen_;
  if (panelOpen_) {
    buildPanel();
    placePanel();
    panel_->show();
    panel_->raise();
    // The keyboard goes into the panel, on its first entry, and comes back to what opened it (the
    // avatar) when the panel closes.
    QWidget* focused = QApplication::focusWidget();
    panelOpener_ = focused && !panel_->isAncestorOf(focused) ? focused : nullptr;
    for (QWidget* stop : keyboardStops(panel_))
      if (stop->isVisible() && stop->isEnabled()) {
        stop->setFocus(Qt::OtherFocusReason);
        break;
      }
  } else if (panel_) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && panel_->isAncestorOf(focused) && panelOpener_ && panelOpener_->isVisible())
      panelOpener_->setFocus(Qt::OtherFocusReason);
    panel_->hide();
  }
}

void DesktopMainPage::closePanel() {
  if (panelOpen_) togglePanel();
}

AccountDrawerItem* DesktopMainPage::accountItem(const QString& label) {
  buildPanel();
  return accountList_->item(label);
}

QStringList DesktopMainPage::shownAccountItems() {
  buildPanel();
  return accountList_->shownLabels();
}

void DesktopMainPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

void DesktopMainPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // On screen (opened, or shown again when the page above it went): the menus mark this page's
  // entry, or none for a page no entry leads to.
  if (entry_ && activeRoute_->activeName() != entry_->first)
    startDetached(activeRoute_->updateRoute(entry_->first, entry_->second), activeRoute_.get(),
                  QStringLiteral("marking the page's menu entry"));
}

void DesktopMainPage::mousePressEvent(QMouseEvent* event) {
  // A tap that no control took: drop the keyboard focus and close the panel.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  closePanel();
  event->accept();
}

void registerDesktopFrame(AppRouter& router) {
  router.setFrameBuilder([](const RouteMatch& match) {
    auto* frame = new DesktopMainPage(match, match.host);
    return FramePlace{frame, frame->pageHost(), [frame](QWidget* page) { frame->setChild(page); }};
  });
}
