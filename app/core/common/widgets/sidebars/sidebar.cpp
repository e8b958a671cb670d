#include "core/common/widgets/sidebars/sidebar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/look_logo.h"
#include "core/common/widgets/furniture/staged_build.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/lists/drag_scroll.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/drawer_item.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/common/widgets/sidebars/sidebar_icons.h"
#include "core/customization/customization_view.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/session/member_session.h"
#include "core/state/start_detached.h"
#include "core/utils/all_images.h"
#include "core/utils/app_tables.h"

namespace {

// Stand-in chooser until the study-material feature provides its own.
std::function<void(QWidget*)>& pastQuestionOpener() {
  static std::function<void(QWidget*)> opener;
  return opener;
}

void openStandInPastQuestionSheet(QWidget* context) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  auto* content = new QLabel(QStringLiteral("Study Past Questions"));
  content->setObjectName(QStringLiteral("pastQuestionSheet"));
  content->setAlignment(Qt::AlignCenter);
  content->setMinimumHeight(200);
  host->showBottomSheet(content, true);
}

// The application's own logo, 113 by 24.
QLabel* assetLogo(QWidget* parent) {
  auto* logo = new LookLogo(AllImages::instance().kelvora, AllImages::instance().logoDark, QSize(113, 24), parent);
  logo->setObjectName(QStringLiteral("assetLogo"));
  return logo;
}

// A section's toggle mark: a chevron pointing down when closed, up when open.
QPixmap chevron(bool open, const QColor& colour) {
  const QString svg =
      QStringLiteral(
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16" fill="none">)"
          R"(<path d="%1" stroke="%2" stroke-width="1.5" stroke-linecap="round" )"
          R"(stroke-linejoin="round"/></svg>)")
          .arg(open ? QStringLiteral("M4 10l4-4 4 4") : QStringLiteral("M4 6l4 4 4-4"), colour.name());
  // Drawn once per look and direction for every frame's sections.
  return menuIcon(svg);
}

}  // namespace

// ---- CollapsibleSection

CollapsibleSection::CollapsibleSection(const QString& title, QList<QWidget*> entries, bool expanded, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("collapsibleSection"));
  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("sectionHeader"));
  header_->setCursor(Qt::PointingHandCursor);
  header_->installEventFilter(this);
  // The title row is a control of its own: Tab stops there and Space or Enter opens or closes the
  // group, so that the entries of a closed group are within the keyboard's reach too.
  tapsOnKeys(header_, [this] {
    toggle();
    emit toggledByTap(expanded_);
  });
  title_ = new QLabel(title, header_);
  TextStyle style = textBoldSm(this, 500);
  title_->setFont(style.font);
  mark_ = new QLabel(header_);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(16, 8, 16, 8);
  headerRow->addWidget(title_, 1);
  headerRow->addWidget(mark_);

  body_ = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  for (QWidget* entry : entries) bodyColumn->addWidget(entry);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header_);
  column->addWidget(body_);
  expanded_ = !expanded;
  setExpanded(expanded);
  // The title and the chevron follow every turn of the look, an application-wide one included.
  kitFollowLook(this, [this] {
    restyle();
    mark_->setPixmap(chevron(expanded_, kitTheme(this).roles.sectionChevron));
  });
}

void CollapsibleSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

void CollapsibleSection::restyle() {
  const QColor colour = kitTheme(this).roles.mutedText;
  QPalette palette = title_->palette();
  if (palette.color(QPalette::WindowText) == colour) return;
  palette.setColor(QPalette::WindowText, colour);
  title_->setPalette(palette);
}

QString CollapsibleSection::title() const { return title_->text(); }

void CollapsibleSection::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  if (expanded) emit aboutToOpen();
  expanded_ = expanded;
  body_->setVisible(expanded);
  mark_->setPixmap(chevron(expanded, kitTheme(this).roles.sectionChevron));
}

bool CollapsibleSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && header_->rect().contains(mouse->position().toPoint())) {
      toggle();
      emit toggledByTap(expanded_);
      return true;
    }
  }
  if (watched == header_ && event->type() == QEvent::MouseButtonPress) return true;  // taken: a control
  return QWidget::eventFilter(watched, event);
}

CollapsibleSection* buildCollapsibleSection(QList<QWidget*> entries, QWidget* context, const QString& title,
                                            bool expanded) {
  return new CollapsibleSection(title, std::move(entries), expanded, context);
}

void setPastQuestionSheetOpener(std::function<void(QWidget*)> opener) { pastQuestionOpener() = std::move(opener); }

// ---- Sidebar

// One menu entry as the sidebar builds it.
struct Sidebar::Entry {
  QString label;
  MobileAppFeatured feature;
  QString icon;
  QString activeIcon;
  bool memberOnly = false;
  QString key;
  // Where the entry leads; it sets the active entry itself when it should.
  std::function<void(Sidebar*)> action;
  QString group;  // "" for the top entries, else "test", "study" or "more"
  DrawerItem* item = nullptr;
  // Holds the item: hidden while the service switches its feature off.
  FeatureGate* gate = nullptr;
};

namespace {

// Navigates with the router of the sidebar's view, then sets the active entry (the sidebar's
// updateRoute). The holder is taken first: after the navigation nothing of the sidebar is touched.
std::function<void(Sidebar*)> then(std::function<void(Navigation&)> navigate, QString key, QString title) {
  return [navigate = std::move(navigate), key = std::move(key), title = std::move(title)](Sidebar* sidebar) {
    auto active = read<DesktopActiveRouteCubit>(sidebar);
    navigate(navigationOf(sidebar));
    startDetached(active->updateRoute(key, title), active.get(), QStringLiteral("marking the active entry"));
  };
}

// An entry opens its place anew, above the page on show, which Back then leads to; the router
// keeps the history bounded.
std::function<void(Navigation&)> pushPath(QString path) {
  return [path = std::move(path)](Navigation& router) { router.push(path); };
}
std::function<void(Navigation&)> pushName(QString name, QVariantMap params = {}) {
  return [name = std::move(name), params = std::move(params)](Navigation& router) { router.pushNamed(name, params); };
}
std::function<void(Navigation&)> goName(QString name) {
  return [name = std::move(name)](Navigation& router) { router.goNamed(name); };
}

}  // namespace

Sidebar::Sidebar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sidebar"));
  setFixedWidth(kWidth);
  setAutoFillBackground(false);
  session_ = read<MemberSession>(this);
  activeRoute_ = read<DesktopActiveRouteCubit>(this);
  customization_ = read<CustomizationView>(this);
  notifications_ = read<NotificationsCubit>(this);
  staged_ = new StagedBuild(this);

  addEntries();
  // The logo, then the scrolling menu.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 1, 0);  // the right rule
  column->setSpacing(0);
  column->addWidget(buildLogoSlot());
  column->addSpacing(8);
  column->addWidget(buildMenu(), 1);

  refresh();
  watchHolders();
}

void Sidebar::addEntries() {
  using namespace sidebarIcons;
  const auto simulatorTitle = [](Simulator simulator) { return getBySimulator(simulator).title; };
  const QString custom = AllImages::instance().customSimulator;
  const QString jamb = AllImages::instance().jambSimulator;
  const QString waec = AllImages::instance().waecSimulator;
  const QString neco = AllImages::instance().necoSimulator;
  const QString challenge = AllImages::instance().challengeSimulator;
  auto add = [this](QString label, MobileAppFeatured feature, VectorPair icons, bool memberOnly, QString key,
                    std::function<void(Sidebar*)> action, QString group) {
    entries_.push_back(Entry{std::move(label), feature, std::move(icons.icon), std::move(icons.activeIcon), memberOnly,
                             std::move(key), std::move(action), std::move(group)});
  };
  using F = MobileAppFeatured;
  add("Home", F::home, home(), false, "home", then(pushPath("/main/0"), "home", "Home"), "");
  add("Chat", F::chat, chat(), true, "chats", then(pushPath("/chats"), "chats", "Chats"), "");
  // The landing page with every simulator's card; open to guests, whose cards ask for the sign-in.
  add("All Simulators", F::cbtSimulator, tests(), false, "test", then(pushPath("/test"), "test", "Test"), "test");
  add("CBT Simulator", F::cbtSimulator, {custom, custom}, true, "custom-simulator-page",
      then(goName(routes::kCustomSimulatorPage), "custom-simulator-page", "custom simulator page"), "test");
  add("JAMB CBT Simulator", F::jambCbtSimulator, {jamb, jamb}, true, "jamb-simulator-page",
      then(goName(routes::kJambSimulatorPage), "jamb-simulator-page", "JAMB simulator page"), "test");
  add(simulatorTitle(Simulator::waec), F::waecSimulator, {waec, waec}, true, "waec-simulator-page",
      then(goName(routes::kWaecSimulatorPage), "waec-simulator-page", "WAEC simulator page"), "test");
  add(simulatorTitle(Simulator::neco), F::necoSimulator, {neco, neco}, true, "neco-simulator-page",
      then(goName(routes::kNecoSimulatorPage), "neco-simulator-page", "NECO simulator page"), "test");
  add(simulatorTitle(Simulator::challenge), F::challengeSimulator, {challenge, challenge}, true,
      "challenge-simulator-page",
      then(goName(routes::kChallengeSimulatorPage), "challenge-simulator-page", "Challenge simulator page"), "test");
  // The chooser is a sheet over the page: the active entry stays as it was.
  add(
      "Study Past Questions", F::studyPastQuestions, pastQuestions(), true, "study-past-questions",
      [](Sidebar* sidebar) { sidebar->showPastQuestionModal(); }, "study");
  add("Novels", F::novels, novels(), false, "novels", then(pushPath("/main/novels"), "novels", "Novels"), "study");
  add("Video Lessons", F::videoLessons, videoLessons(), true, "video-lessons",
      then(pushName(routes::kStudyVideoLesson, {{QStringLiteral("id"), QStringLiteral("0")}}), "video-lessons",
           "Video Lessons"),
      "study");
  add("Lesson Notes", F::lessonNotes, lessonNotes(), false, "lesson-notes",
      then(pushName(routes::kStudyNotesSubjects), "lesson-notes", "Lesson Notes"), "study");
  add("JAMB Brochure", F::jambBrochure, brochure(), false, "jamb-brochure",
      then(pushPath("/study/jamb-brochure"), "jamb-brochure", "JAMB Brochure"), "study");
  add("JAMB Syllabus", F::jambSyllabus, syllabus(), false, "jamb-syllabus",
      then(pushPath("/study/jamb-syllabus"), "jamb-syllabus", "JAMB Syllabus"), "study");
  add("WAEC Syllabus", F::waecSyllabus, syllabus(), false, "weac-syllabus",
      then(pushPath("/study/waec-syllabus"), "weac-syllabus", "WEAC Syllabus"), "study");
  add("Events", F::events, events(), false, "events", then(pushPath("/events"), "events", "Events"), "more");
  add("News", F::news, news(), false, "news", then(pushName(routes::kNews), "news", "News"), "more");
  add("Kelvora Store", F::kelvoraStore, store(), false, "store", then(pushPath("/store"), "store", "Store"), "more");
}

QWidget* Sidebar::buildLogoSlot() {
  // Empty until refresh() puts the logo the customisation asks for in it.
  logoSlot_ = new QWidget(this);
  logoLayout_ = new QVBoxLayout(logoSlot_);
  logoLayout_->setContentsMargins(24, 24, 24, 24);
  return logoSlot_;
}

QScrollArea* Sidebar::buildMenu() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sidebarMenu"));
  // Not a stop of its own: Tab goes from entry to entry, and each comes into view as it takes the
  // keyboard; the menu itself would hold it unseen.
  scroll->setFocusPolicy(Qt::NoFocus);
  hoverFollowsScroll(scroll);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* menu = new QWidget(scroll);
  // In its place before it is filled: moving a filled menu there would restyle each entry again.
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(menu);
  // setWidget turns the menu's own fill on; the entries stand on the sidebar.
  menu->setAutoFillBackground(false);
  auto* list = new QVBoxLayout(menu);
  list->setContentsMargins(12, 12, 12, 12);
  list->setSpacing(0);

  // Every entry is built where it stands (a widget moved once built is restyled again): the top
  // entries straight into the list, the others into their section. A closed section's entries do
  // not show: they come a turn later, or at once when the section opens or is asked for them.
  buildEntries(QString(), menu);
  list->addSpacing(12);
  const struct {
    QString group;
    QString title;
    bool expanded;
    int below;
  } sections[] = {{QStringLiteral("test"), QStringLiteral("Test"), true, 12},
                  {QStringLiteral("study"), QStringLiteral("Study"), false, 12},
                  {QStringLiteral("more"), QStringLiteral("More"), false, 0}};
  bool later = false;
  for (const auto& [group, title, expanded, below] : sections) {
    QWidget* place = addSection(list, group, title, expanded, below);
    CollapsibleSection* built = sections_.back().second;
    if (built->isExpanded()) {
      buildEntries(group, place);
      continue;
    }
    later = true;
    staged_->add([this, group, place] { buildEntries(group, place); });
    connect(built, &CollapsibleSection::aboutToOpen, this, [this] { finishEntries(); });
  }
  if (later)
    staged_->add([this] {
      chainTabs();
      refresh();
    });
  else
    chainTabs();
  list->addSpacing(54);
  list->addStretch(1);

  // Every frame builds its own sidebar: it takes up the menu where the student left it, so that an
  // entry far down (under "Study" or "More") does not slide out of view at each page.
  menu_ = scroll;
  if (const int offset = activeRoute_->sidebarScroll(); offset > 0) wantedScroll_ = offset;
  QScrollBar* bar = scroll->verticalScrollBar();
  connect(bar, &QScrollBar::rangeChanged, this, &Sidebar::schedulePlacing);
  connect(bar, &QScrollBar::valueChanged, this, [this](int offset) {
    // A frame on its way out (hidden under the next page) leaves the remembered place alone.
    if (!isVisible()) return;
    // The student scrolled: the menu stays where they put it.
    if (!placing_) {
      wantedScroll_.reset();
      markToShow_ = false;
    }
    activeRoute_->rememberSidebarScroll(offset);
  });
  return scroll;
}

void Sidebar::schedulePlacing() {
  // After the layouts now under way: the entries' places are known only then.
  if (placingQueued_) return;
  placingQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        placingQueued_ = false;
        placeMenu();
      },
      Qt::QueuedConnection);
}

void Sidebar::placeMenu() {
  if (!menu_) return;
  if (QLayout* layout = menu_->widget()->layout()) layout->activate();
  QScrollBar* bar = menu_->verticalScrollBar();
  placing_ = true;
  if (wantedScroll_) {
    bar->setValue(std::min(*wantedScroll_, bar->maximum()));
    if (bar->maximum() >= *wantedScroll_) wantedScroll_.reset();
  }
  // Once laid out, the marked entry comes into view; not again at every change of the menu's
  // length (a section the student opens), which would pull the menu away from what they look at.
  if (markToShow_) {
    const QString& active = activeRoute_->activeName();
    for (const Entry& entry : entries_) {
      if (entry.key != active || !entry.item || !entry.item->isVisibleTo(menu_->widget()) || entry.item->height() <= 0)
        continue;
      menu_->ensureWidgetVisible(entry.item, 0, 12);
      if (!wantedScroll_) markToShow_ = false;
    }
  }
  placing_ = false;
}

QWidget* Sidebar::addSection(QVBoxLayout* list, const QString& group, const QString& title, bool expanded, int below) {
  QWidget* menu = list->parentWidget();
  // Hidden while the service switches off every entry of the group.
  auto* gate = new FeatureGate(group, nullptr, menu);
  // As the student last left it, in whichever frame that was.
  CollapsibleSection* section =
      buildCollapsibleSection({}, gate, title, activeRoute_->sectionOpen(title).value_or(expanded));
  gate->setChild(section);
  connect(section, &CollapsibleSection::toggledByTap, this,
          [active = activeRoute_, title](bool open) { active->rememberSection(title, open); });
  list->addWidget(gate);
  sections_.emplace_back(gate, section);
  // Entries of a section stand 4 below its title row, and `below` above the next section.
  auto* spaced = new QWidget(section->body());
  auto* spacedColumn = new QVBoxLayout(spaced);
  spacedColumn->setContentsMargins(0, 4, 0, below);
  spacedColumn->setSpacing(0);
  section->body()->layout()->addWidget(spaced);
  return spaced;
}

void Sidebar::buildEntries(const QString& group, QWidget* place) {
  for (Entry& entry : entries_) {
    if (entry.group != group || entry.item) continue;
    Sidebar* self = this;
    auto action = entry.action;
    // The landing page of every simulator stays while any of its section's simulators does.
    entry.gate = entry.key == QLatin1String("test") ? new FeatureGate(entry.group, nullptr, place)
                                                    : new FeatureGate(entry.feature, nullptr, place);
    entry.item = new DrawerItem(
        DrawerItem::Fields{entry.icon, entry.activeIcon, entry.label, [self, action] { action(self); }}, entry.gate);
    entry.gate->setChild(entry.item);
    place->layout()->addWidget(entry.gate);
  }
}

void Sidebar::finishEntries() const { staged_->finish(); }

void Sidebar::chainTabs() {
  // Tab walks the menu as it reads: a section's title row before its entries.
  QWidget* previous = nullptr;
  const auto chain = [&previous](QWidget* next) {
    if (!next) return;
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (const Entry& entry : entries_)
    if (entry.group.isEmpty()) chain(entry.item);
  const QString groups[] = {QStringLiteral("test"), QStringLiteral("study"), QStringLiteral("more")};
  for (std::size_t i = 0; i < std::size(groups) && i < sections_.size(); ++i) {
    chain(sections_[i].second->header());
    for (const Entry& entry : entries_)
      if (entry.group == groups[i]) chain(entry.item);
  }
}

void Sidebar::watchHolders() {
  // Rebuilt from the signed-in state, the active entry and the customisation; the badge also
  // from the notification counts.
  connect(&session_->sessionChanges(), &StateNotifier::changed, this, &Sidebar::refresh);
  connect(activeRoute_.get(), &StateNotifier::changed, this, &Sidebar::refresh);
  connect(&customization_->customizationChanges(), &StateNotifier::changed, this, &Sidebar::refresh);
  connect(notifications_.get(), &StateNotifier::changed, this, &Sidebar::refreshBadge);
}

Sidebar::~Sidebar() = default;

void Sidebar::refresh() {
  const bool signedIn = session_->isSignedIn();
  const QString& active = activeRoute_->activeName();
  // What the service switches off, the entries' and sections' gates hide.
  for (Entry& entry : entries_) {
    if (!entry.item) continue;
    entry.item->setActive(entry.key == active);
    entry.item->setRequiresSignIn(entry.memberOnly && !signedIn);
  }
  // The marked entry is never folded away: its section opens when the mark moves into it.
  if (active != openedFor_) {
    openedFor_ = active;
    for (const Entry& entry : entries_) {
      if (entry.key != active || entry.group.isEmpty()) continue;
      const QString title = entry.group == QLatin1String("test")    ? QStringLiteral("Test")
                            : entry.group == QLatin1String("study") ? QStringLiteral("Study")
                                                                    : QStringLiteral("More");
      if (CollapsibleSection* holder = section(title)) holder->setExpanded(true);
    }
    // Once the menu is laid out again (a section may have opened), the mark comes into view.
    markToShow_ = true;
    schedulePlacing();
  }
  refreshBadge();
  buildLogo();
}

void Sidebar::refreshBadge() {
  const NotificationsInitial& counts = notifications_->current();
  const int inbox = counts.count ? static_cast<int>(counts.count->inboxCount) : 0;
  // A top entry: built with the sidebar, whichever sections are still to come.
  for (const Entry& entry : entries_)
    if (entry.item && entry.label == QLatin1String("Chat")) entry.item->setBadgeCount(inbox);
}

void Sidebar::buildLogo() {
  const std::optional<QString> custom = customization_->customLogo();
  const QString path = custom.value_or(QString());
  // Rebuilt only when the logo to show changes: none, or a customisation's logo path.
  const QString shown = custom ? QStringLiteral("custom:") + path : QString();
  if (logoShown_ && shown == logoPath_) return;
  logoShown_ = true;
  logoPath_ = shown;
  if (logo_) {
    logo_->hide();
    logo_->deleteLater();
  }
  QWidget* logo = nullptr;
  if (!custom) {
    logo = assetLogo(logoSlot_);
    logoLayout_->addWidget(logo, 0, Qt::AlignLeft);
  } else {
    // The service's logo through the image cache; the asset logo, centred, when it cannot be had.
    auto* image = new NetworkImage(logoSlot_);
    image->setObjectName(QStringLiteral("customLogo"));
    image->setFixedHeight(60);
    auto* fallback = new QWidget;
    auto* centred = new QHBoxLayout(fallback);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(assetLogo(fallback), 0, Qt::AlignCenter);
    image->setErrorWidget(fallback);
    const QUrl absolute(path);
    if (path.isEmpty() || !absolute.isRelative()) {
      image->setUrl(absolute);
    } else {
      const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
      image->setStoragePath(slash < 0 ? QString() : path.left(slash), path.mid(slash + 1));
    }
    logoLayout_->addWidget(image);
    logo = image;
  }
  logo->setCursor(Qt::PointingHandCursor);
  logo->installEventFilter(this);
  logo_ = logo;
}

bool Sidebar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logo_ && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == logo_ && event->type() == QEvent::MouseButtonRelease) {
    // Home opened anew, without touching the active entry.
    navigationOf(this).push(QStringLiteral("/main/0"));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Sidebar::showPastQuestionModal() {
  if (pastQuestionOpener()) {
    pastQuestionOpener()(this);
  } else {
    openStandInPastQuestionSheet(this);
  }
}

DrawerItem* Sidebar::item(const QString& label) const {
  finishEntries();
  for (const Entry& entry : entries_) {
    if (entry.label == label) return entry.item;
  }
  return nullptr;
}

QStringList Sidebar::shownItems() const {
  finishEntries();
  QStringList labels;
  for (const Entry& entry : entries_) {
    if (!entry.gate->isHidden()) labels << entry.label;
  }
  return labels;
}

CollapsibleSection* Sidebar::section(const QString& title) const {
  for (const auto& [gate, section] : sections_) {
    if (section->title() == title) return section;
  }
  return nullptr;
}

QStringList Sidebar::shownSections() const {
  QStringList titles;
  for (const auto& [gate, section] : sections_) {
    if (!gate->isHidden()) titles << section->title();
  }
  return titles;
}

void Sidebar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), surfaceColor(this));
  painter.fillRect(QRect(width() - 1, 0, 1, height()), kitTheme(this).roles.rule);
}
