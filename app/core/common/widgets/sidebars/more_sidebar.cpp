#include "core/common/widgets/sidebars/more_sidebar.h"

#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/lists/drag_scroll.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/account_drawer_item.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/session/member_session.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"

MoreSidebar::MoreSidebar(QWidget* parent, std::function<void()> onLogout)
    : QWidget(parent), onLogout_(std::move(onLogout)) {
  setObjectName(QStringLiteral("moreSidebar"));
  session_ = read<MemberSession>(this);
  activeRoute_ = read<DesktopActiveRouteCubit>(this);

  auto* scroll = new QScrollArea(this);
  // Not a stop of its own: Tab goes from entry to entry, each coming into view as it takes the keyboard.
  scroll->setFocusPolicy(Qt::NoFocus);
  hoverFollowsScroll(scroll);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* list = new QWidget(scroll);
  list_ = list;
  list->setAutoFillBackground(false);
  list->installEventFilter(this);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  int group = moreEntries().isEmpty() ? 0 : moreEntries().first().group;
  for (const MoreEntry& entry : moreEntries()) {
    // The rules between groups stay when entries are left out.
    if (entry.group != group) {
      auto* line = new QFrame(list);
      line->setObjectName(QStringLiteral("accountRule"));
      line->setFixedHeight(1);
      column->addWidget(line);
      group = entry.group;
    }
    Shown shown{entry};
    shown.item = new AccountDrawerItem(
        entry.icon, entry.label, [this, entry] { open(entry); }, false, list);
    shown.gate = new FeatureGate(entry.feature, shown.item, list);
    column->addWidget(shown.gate);
    shown_.push_back(shown);
  }
  column->addStretch(1);
  scroll->setWidget(list);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  refresh();
  connect(activeRoute_.get(), &StateNotifier::changed, this, &MoreSidebar::refresh);
  kitFollowLook(this, [this] { restyle(); });
}

MoreSidebar::~MoreSidebar() = default;

void MoreSidebar::signOut() {
  if (onLogout_) onLogout_();
  // Every "Logout" ends alike, on the login page alone: the router takes this sidebar's frame away.
  auto session = session_;
  Navigation& router = navigationOf(this);
  if (session) session->endSession();
  router.goNamed(routes::kLogin);
}

void MoreSidebar::open(const MoreEntry& entry) {
  if (entry.signsOut()) {
    signOut();
    return;
  }
  switch (entry.action) {
    case MoreEntry::Action::rate: {
      OverlayHost* host = OverlayHost::of(this);
      if (!host) return;
      QPointer<OverlayHost> guard(host);
      auto shown = std::make_shared<QPointer<QWidget>>();
      auto* modal = new RatingModal([guard, shown] {
        if (guard && *shown) guard->close(*shown);
      });
      *shown = modal;
      host->showBottomSheet(modal);
      return;
    }
    case MoreEntry::Action::webPage:
      // The link rule opens only http(s) addresses, in the system's browser.
      startDetached(openLink(entry.route), this, QStringLiteral("opening the account-deletion page"));
      return;
    case MoreEntry::Action::pushRoute:
      // A page of the whole window: back leads to where the student was.
      navigationOf(this).pushNamed(entry.route);
      return;
    default: break;
  }
  // The router may replace the frame that holds this sidebar: keep what is needed after it.
  auto active = activeRoute_;
  navigationOf(this).replaceNamed(entry.route);
  startDetached(active->updateRoute(entry.name, entry.title), active.get(), QStringLiteral("marking the active route"));
}

void MoreSidebar::refresh() {
  const QString& active = activeRoute_->activeName();
  for (Shown& shown : shown_) shown.item->setActive(!shown.entry.name.isEmpty() && shown.entry.name == active);
}

void MoreSidebar::restyle() {
  const QString sheet = QStringLiteral("QFrame#accountRule { background: %1; border: none; }")
                            .arg(kitTheme(this).roles.buttonBorder.name(QColor::HexArgb));
  for (QFrame* line : findChildren<QFrame*>(QStringLiteral("accountRule")))
    if (line->styleSheet() != sheet) line->setStyleSheet(sheet);
}

bool MoreSidebar::eventFilter(QObject* watched, QEvent* event) {
  // A gate shown or hidden asks the list to lay itself out again.
  if (watched == list_ && event->type() == QEvent::LayoutRequest) emit entriesChanged();
  return QWidget::eventFilter(watched, event);
}

int MoreSidebar::wholeEntriesHeight(int available) const {
  // Measured as the list lays itself out: its rows one under another, without spacing.
  list_->ensurePolished();
  QLayout* column = list_->layout();
  int end = 0;
  int fitting = 0;
  for (int i = 0; i < column->count(); ++i) {
    QLayoutItem* row = column->itemAt(i);
    if (!row->widget()) continue;  // the closing stretch
    end += row->sizeHint().height();
    if (end > available) return fitting;
    fitting = end;
  }
  return available;
}

AccountDrawerItem* MoreSidebar::item(const QString& label) const {
  for (const Shown& shown : shown_)
    if (shown.entry.label == label) return shown.item;
  return nullptr;
}

QStringList MoreSidebar::shownLabels() const {
  QStringList labels;
  for (const Shown& shown : shown_)
    if (shown.gate->isOpen()) labels << shown.entry.label;
  return labels;
}
