/*
 * Builds the sections of the home page (headers, simulator shortcuts, quick links, news, events)
 * and the helpers that open sheets and routes from it. Each list section looks up its holders from
 * the parent's scope, connects to their change signal, and draws itself once in its constructor so
 * that it need not wait for a first change. Shortcuts, quick links and news remember what they
 * last drew and return early when a change brings nothing new. Widgets that are replaced are
 * hidden at once but deleted through the event loop, so for a moment old and new ones exist side
 * by side.
 */
#include "features/home/presentation/widgets/home_sections.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/common/widgets/cards/news_card.h"
#include "core/common/widgets/cards/quick_link_cards.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/utils/app_tables.h"
#include "core/utils/enum_traits.h"
#include "core/utils/member_text.h"
#include "core/utils/mobile_app_featured.h"
#include "core/utils/text_utils.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/events/presentation/widgets/event_cards.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/widgets/setup/simulator_card.h"

namespace {

// Without a holder the result is nullopt, which compares unequal to an empty list; the rebuild()
// methods therefore redraw when an empty list takes its place.
std::optional<QList<int>> switchedOff(const std::shared_ptr<AppCustomizationCubit>& customization) {
  return customization ? disabledFeatures(customization->state()) : std::nullopt;
}

void styleLabel(QLabel* label, const TextStyle& style, const QColor& color) {
  label->setFont(style.font);
  label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(color)));
}

// A flat text button that reacts to a tap.
QPushButton* textAction(const QString& text, std::function<void()> action, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // Reached with Tab, but a mouse click does not move the focus here.
  button->setFocusPolicy(Qt::TabFocus);
  QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
    if (action) action();
  });
  return button;
}

}  // namespace

// A signed-in member whose name is blank, say two spaces, is trimmed to nothing and gets the same
// " Hello" as a guest.
QString homeGreeting(bool signedIn, const QString& name) {
  const QString trimmed = name.trimmed();
  if (!signedIn || trimmed.isEmpty()) return QStringLiteral(" Hello");
  // A name cannot turn the greeting around, nor run longer than a greeting can show.
  return QStringLiteral(" Hello, ") + isolatedName(StringExtension::capitalize(trimmed)) + QStringLiteral(" ");
}

void openHomeSignIn(QWidget* context) { showAuthModal(context); }

void openUpdateSheet(QWidget* context, const QString& version) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  // The close callback is needed to construct the sheet, before there is a sheet to point to. Both
  // sides share this slot, which is filled right after construction. The QPointer in it turns null
  // when the sheet is deleted, so a late call closes nothing.
  auto holder = std::make_shared<QPointer<QWidget>>();
  QPointer<OverlayHost> owner(host);
  auto* sheet = new UpdateAvailable(
      [owner, holder] {
        if (owner && *holder) owner->close(*holder);
      },
      version);
  *holder = sheet;
  host->showBottomSheet(sheet);
}

// Acts only on a successful sign-in whose username is absent or empty; any other state leaves the
// page where it is.
void askForUsernameAfterSignIn(QWidget* page, const AuthBloc& auth) {
  const auto* success = std::get_if<AuthSuccess>(&auth.state());
  if (!success || !success->user.username.value_or(QString()).isEmpty()) return;
  QPointer<QWidget> self(page);
  // The zero timer moves the navigation to the next turn of the event loop, after the caller has
  // finished. With `page` as its context, it does not fire once the page is destroyed.
  QTimer::singleShot(0, page, [self] {
    if (!self) return;
    try {
      navigationOf(self).goNamed(QString::fromLatin1(routes::kSetUsername));
    } catch (const std::invalid_argument& error) {
      qWarning("No username page: %s", error.what());
    }
  });
}

// A route the navigation rejects with invalid_argument is logged and the page stays. The exception
// has to stop here, because callers such as the "View All" click run inside a Qt signal, which
// exceptions must not cross.
void pushHomeRoute(QWidget* context, const QString& name, const QVariantMap& params) {
  try {
    navigationOf(context).pushNamed(name, params);
  } catch (const std::invalid_argument& error) {
    qWarning("The home page cannot open the route %s: %s", qPrintable(name), error.what());
  }
}

// Empties a layout at every depth. takeAt() hands over the item but not its widget, so widgets
// need their own deletion. A nested layout is its own item: it is emptied first and then freed by
// the `delete` below. Spacers match neither branch and are simply freed. The hidden widgets remain
// children of their parent until the event loop deletes them, which the cards() methods of news
// and events allow for.
void clearHomeLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clearHomeLayout(inner);
    }
    delete item;
  }
}

// --- headers ---

HomeSectionHeader::HomeSectionHeader(QString title, Look look, QString actionLabel, std::function<void()> action,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("homeSectionHeader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("homeSectionTitle"));
  // Shows any markup in a title as typed instead of interpreting it.
  title_->setTextFormat(Qt::PlainText);
  row->addWidget(title_, 1);
  QPushButton* button = nullptr;
  // An empty label means no button: `action` is then dropped, and the null `button` makes the
  // styling callback below skip its part.
  if (!actionLabel.isEmpty()) {
    button = textAction(actionLabel, std::move(action), this);
    button->setObjectName(QStringLiteral("homeSectionAction"));
    row->addWidget(button, 0, Qt::AlignVCenter);
    action_ = button;
  }
  kitFollowLook(this, [this, look, button] {
    const ThemeData& theme = kitTheme(this);
    if (look == Look::feed) {
      styleLabel(title_, theme.displaySmall(), theme.roles.titleInk);
    } else {
      TextStyle bold = theme.bodyLarge();
      bold.font.setBold(true);
      styleLabel(title_, bold, theme.roles.titleInk);
    }
    if (button) {
      QFont font = theme.bodyMedium().font;
      font.setBold(look == Look::side);
      // Has to come after setBold(), which also sets the weight: with the two swapped,
      // setBold(false) would turn the feed's DemiBold back to normal.
      font.setWeight(look == Look::side ? QFont::Bold : QFont::DemiBold);
      button->setFont(font);
      const QColor ink = look == Look::side ? theme.brand() : theme.roles.strongText;
      button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;padding:4px 6px;}"
                                           "QPushButton:hover{text-decoration:underline;}")
                                .arg(kitCss(ink)));
    }
  });
}

// --- simulator shortcuts ---

SimulatorShortcuts::SimulatorShortcuts(Arrangement arrangement, QWidget* parent)
    : QWidget(parent),
      arrangement_(arrangement),
      links_(homeProvided<QuickLinkCubit>(parent)),
      customization_(homeProvided<AppCustomizationCubit>(parent)) {
  setObjectName(QStringLiteral("simulatorShortcuts"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (links_) connect(links_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  if (customization_) connect(customization_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  // The first run always draws, because shown_ is still empty.
  rebuild();
}

QList<QWidget*> SimulatorShortcuts::cards() const {
  QList<QWidget*> shown;
  if (!body_) return shown;
  // Searches body_ and not the whole widget: a body that was just replaced is still a child of
  // this widget until it is deleted, and its cards must not be counted.
  for (SimulatorCard* card : body_->findChildren<SimulatorCard*>()) shown << card;
  return shown;
}

void SimulatorShortcuts::rebuild() {
  // The holders publish at every opening of the page: cards that show the same shortcuts stay.
  std::pair<QList<int>, std::optional<QList<int>>> wanted{{}, switchedOff(customization_)};
  if (links_)
    for (const QuickModel& shortcut : links_->cardSItems()) wanted.first << shortcut.id;
  // The pair holds the shortcut ids in order and the switched-off features. Whatever else the
  // cards come to depend on has to join it, or a change there would leave the old cards up.
  if (shown_ && *shown_ == wanted) return;
  shown_ = wanted;
  if (body_) {
    // Hidden, the old body takes no room in the outer layout while it waits for its deletion.
    body_->hide();
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  layout()->addWidget(body_);
  // The casts give both branches one type; the two layout pointers have no common type that the
  // conditional operator could pick.
  QBoxLayout* box = arrangement_ == Arrangement::row ? static_cast<QBoxLayout*>(new QHBoxLayout(body_))
                                                     : static_cast<QBoxLayout*>(new QVBoxLayout(body_));
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  // The cards need the sign-in state and the exam set-up holder; without them no card shows.
  auto auth = homeProvided<AuthBloc>(this);
  auto classroom = homeProvided<ClassroomCubit>(this);
  if (!links_ || !auth || !classroom) return;
  const std::optional<QList<int>> off = switchedOff(customization_);
  const QList<SimulatorContent>& contents = simulatorContents();
  for (const QuickModel& shortcut : links_->cardSItems()) {
    // Ids count from 1 and the table from 0, so id 1 reads entry 0. With five entries, ids 0 and 6
    // are both skipped, which keeps at() within its range.
    if (shortcut.id < 1 || shortcut.id > contents.size()) continue;
    const SimulatorContent& content = contents.at(shortcut.id - 1);
    // A switched-off simulator leaves an empty slot of no size.
    if (isFeatureDisabled(off, content.feature)) continue;
    auto* slot = new QWidget(body_);
    auto* inner = new QVBoxLayout(slot);
    // The layout's own spacing is 0, so the gaps come from these margins: 12 below each card and,
    // side by side, 12 to its right as well, the last card included.
    inner->setContentsMargins(0, 0, arrangement_ == Arrangement::row ? 12 : 0, 12);
    auto* card = new SimulatorCard(content.title, content.summary, content.routeName, enumName(content.simulator), slot,
                                   auth, classroom);
    // Side by side, two cards share the main column, which beside the side column of a 1280-wide
    // window is narrower than two cards of their usual width.
    if (arrangement_ == Arrangement::row) card->setMinimumWidth(kRowCardMinimumWidth);
    inner->addWidget(card);
    box->addWidget(slot, 1);
  }
  body_->show();
}

// --- quick links ---

QuickLinkTile::QuickLinkTile(const QuickCardModel& card, bool switchedOff, bool dimmed, bool emptySlot, QWidget* parent)
    : QWidget(parent), card_(card), switchedOff_(switchedOff) {
  setObjectName(QStringLiteral("quickLinkTile"));
  // Turns a label broken over two lines into one line for screen readers. The pair of space and
  // line break goes first: "A \nB" becomes "A B", where replacing the break alone would leave two
  // spaces.
  setAccessibleName(QString(card.label).replace(QStringLiteral(" \n"), QStringLiteral(" ")).replace('\n', ' '));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  // A switched-off tile takes no taps, keys or hand cursor. With `emptySlot` it shows an
  // EmptySlot, without it face_ stays null and nothing is drawn; in both cases the tile still
  // fills its cell of the grid.
  if (switchedOff) {
    if (emptySlot) {
      face_ = new EmptySlot(this);
      box->addWidget(face_);
    }
    return;
  }
  setCursor(Qt::PointingHandCursor);
  // Keys emit the same signal as the mouse, so the grid handles both in one place.
  tapsOnKeys(this, [this] { Q_EMIT tapped(); });
  face_ = new QuickBoxCard(card.label, card.iconColor, card.startColor, card.endColor, card.icon, this);
  box->addWidget(face_, 0, Qt::AlignTop);
  // Dimming changes only the looks: a dimmed tile still emits tapped(), and what follows is up to
  // the grid's onTap_.
  if (dimmed) {
    dim_ = new QGraphicsOpacityEffect(this);
    dim_->setOpacity(0.4);
    // The tile takes ownership of the effect here; dim_ only keeps a pointer for tileOpacity().
    setGraphicsEffect(dim_);
  }
}

void QuickLinkTile::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A tile lower than the card's own height gets a lower card rather than a cut one.
  if (face_) {
    const int high = std::min(QuickBoxCard::kHeight, height());
    // Equal minimum and maximum fix the face's height; both are set again on every resize, so the
    // card grows back when the tile does.
    face_->setMinimumHeight(high);
    face_->setMaximumHeight(high);
  }
}

qreal QuickLinkTile::tileOpacity() const { return dim_ ? dim_->opacity() : 1.0; }

void QuickLinkTile::mousePressEvent(QMouseEvent* event) {
  // Taken, so that the release comes back to this tile.
  if (!switchedOff_ && event->button() == Qt::LeftButton) event->accept();
}

void QuickLinkTile::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the tile is no tap, so dragging off it before letting go cancels.
  if (!switchedOff_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Q_EMIT tapped();
}

QuickLinkGrid::QuickLinkGrid(Variant variant, std::function<void(const QuickCardModel&)> onTap, QWidget* parent)
    : QWidget(parent),
      variant_(variant),
      onTap_(std::move(onTap)),
      links_(homeProvided<QuickLinkCubit>(parent)),
      customization_(homeProvided<AppCustomizationCubit>(parent)),
      auth_(homeProvided<AuthBloc>(parent)) {
  setObjectName(QStringLiteral("quickLinkGrid"));
  // The vertical policy is fixed because place() alone decides the height.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (links_) connect(links_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  if (customization_) connect(customization_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  // Sign-in matters here because links that require it are dimmed for guests.
  if (auth_) connect(auth_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

int QuickLinkGrid::windowWidth() const {
  const QWidget* top = window();
  return top ? top->width() : width();
}

int QuickLinkGrid::columns() const {
  // In the narrow form a window 600 wide still gets two columns, one of 601 gets four.
  if (variant_ == Variant::narrow) return windowWidth() > 600 ? 4 : 2;
  return 4;
}

// Works out the size all tiles share: the width from the grid, the shape from the window. In the
// desktop forms a 1280-wide window gives a ratio of 1.0 and square tiles; at 1920 the ratio is
// 1.5, so a tile 300 wide is 200 high. The caps further down may lower that height, never the
// width.
QSize QuickLinkGrid::tileSize() const {
  const int cols = columns();
  // Four columns have three gaps between them. The floor of 1 covers a grid that is still narrower
  // than its gaps, where the result would be zero or negative.
  const int tileWidth = std::max(1, (width() - (cols - 1) * kSpacing) / cols);
  double ratio = 1.0;  // width over height
  if (variant_ == Variant::narrow) {
    ratio = cols == 4 ? 1.3 : 1.0;
  } else {
    // The floor keeps the division below away from zero; it takes effect for windows narrower than
    // 128.
    ratio = std::max(0.1, windowWidth() / 1280.0);
  }
  int tileHeight = std::max(1, int(tileWidth / ratio));
  // A grid of a fixed height shows its one row whole rather than cut at the grid's edge.
  if (variant_ == Variant::desktop) tileHeight = std::min(tileHeight, kDesktopHeight);
  if (variant_ == Variant::narrow && cols == 4) tileHeight = std::min(tileHeight, 150);
  // Two rows and the gap between them fit in 360, as one row fits in 150 above. Both numbers
  // repeat the heights in place() and have to change with them; either way four tiles fit.
  if (variant_ == Variant::narrow && cols == 2) tileHeight = std::min(tileHeight, (360 - kSpacing) / 2);
  return {tileWidth, tileHeight};
}

void QuickLinkGrid::rebuild() {
  // The holders publish at every opening of the page: tiles that show the same links stay.
  std::tuple<QList<int>, std::optional<QList<int>>, bool> wanted{
      {}, switchedOff(customization_), !(auth_ && auth_->isSignedIn())};
  if (links_)
    for (const QuickModel& link : links_->cardItems()) std::get<0>(wanted) << link.id;
  // The guest flag is part of the comparison because it decides the dimming; without it, signing
  // in would leave tiles dimmed.
  if (shown_ && *shown_ == wanted) return;
  shown_ = wanted;
  // Deferred deletion keeps a tile alive if this change was set off by its own tap, whose signal
  // is then still being delivered.
  for (QuickLinkTile* tile : tiles_) {
    tile->hide();
    tile->deleteLater();
  }
  tiles_.clear();
  if (!links_) return;
  const std::optional<QList<int>> off = switchedOff(customization_);
  const bool guest = !(auth_ && auth_->isSignedIn());
  const QList<QuickCardModel>& cards = quickCardItems();
  for (const QuickModel& link : links_->cardItems()) {
    auto found = std::find_if(cards.begin(), cards.end(), [&](const QuickCardModel& c) { return c.id == link.id; });
    // A link without an entry in the card table gets no tile, so there may be fewer tiles than
    // links; place() therefore counts the tiles.
    if (found == cards.end()) continue;
    const bool disabled = isFeatureDisabled(off, found->feature);
    auto* tile =
        new QuickLinkTile(*found, disabled, found->requiresAuth && guest, variant_ != Variant::desktopPlain, this);
    // The tap handler outlives this loop, so it captures a copy of the card and not the iterator.
    QuickCardModel card = *found;
    connect(tile, &QuickLinkTile::tapped, this, [this, card] {
      if (onTap_) onTap_(card);
    });
    tiles_ << tile;
    // The tiles sit in no layout, and a child added to a widget that is already visible stays
    // hidden until it is shown.
    tile->show();
  }
  place();
}

// Sets the grid's height and puts each tile in its cell by hand. It runs after a rebuild, on the
// grid's own resize and on the window's.
void QuickLinkGrid::place() {
  const int cols = columns();
  const QSize tile = tileSize();
  // Rounds up: five tiles in four columns give (5 + 3) / 4 = 2 rows, and no tiles give 3 / 4 = 0.
  const int rows = (int(tiles_.size()) + cols - 1) / cols;
  int height = 0;
  switch (variant_) {
    case Variant::desktop: height = kDesktopHeight; break;
    // Zero rows are treated apart, as (rows - 1) gaps would otherwise make the height negative.
    case Variant::desktopPlain: height = rows == 0 ? 0 : rows * tile.height() + (rows - 1) * kSpacing; break;
    case Variant::narrow: height = cols == 4 ? 150 : 360; break;
  }
  // Setting the height can resize the grid and so call place() again; the check ends that after
  // one round. The minimum is compared too, because the grid may happen to have the right height
  // without being fixed to it.
  if (this->height() != height || minimumHeight() != height) setFixedHeight(height);
  for (int i = 0; i < tiles_.size(); ++i) {
    // With four columns, index 5 lands in row 1, column 1, both counted from 0.
    const int row = i / cols;
    const int col = i % cols;
    tiles_[i]->setGeometry(col * (tile.width() + kSpacing), row * (tile.height() + kSpacing), tile.width(),
                           tile.height());
  }
}

void QuickLinkGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The grid may be built before its parents are put into their final window, so the filter moves
  // along whenever a resize finds another window on top.
  if (window() != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    if (watchedWindow_) watchedWindow_->installEventFilter(this);
  }
  place();
}

bool QuickLinkGrid::eventFilter(QObject* watched, QEvent* event) {
  // The tiles follow the window's width, which may change without this grid changing width.
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

// --- news ---

QWidget* homeListErrorView(const QString& message, std::function<void()> retry, QWidget* parent) {
  // `retry` is used for network errors alone; any other failure leaves a blank gap of 50 without
  // its message.
  if (isNetworkError(message)) return new NoInternetPage(std::move(retry), parent);
  auto* gap = new QWidget(parent);
  gap->setObjectName(QStringLiteral("homeListErrorGap"));
  gap->setFixedHeight(50);
  return gap;
}

HomeNewsSection::HomeNewsSection(QWidget* parent) : QWidget(parent), bloc_(homeProvided<NewsBloc>(parent)) {
  setObjectName(QStringLiteral("homeNewsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new HomeSectionHeader(
      QStringLiteral("News"), HomeSectionHeader::Look::side, QStringLiteral("View All"),
      [this] { pushHomeRoute(this, QStringLiteral("news")); }, this));
  column->addSpacing(20);
  // A layout of its own below the header, so render() can clear the posts without touching the
  // title.
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(12);
  column->addLayout(body_);
  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, [this] { render(); });
  render();
}

QList<QWidget*> HomeNewsSection::cards() const {
  QList<QWidget*> shown;
  // Cards that clearHomeLayout() removed are still children until the event loop deletes them;
  // being hidden sets them apart.
  for (NewsCard* card : findChildren<NewsCard*>())
    if (!card->isHidden()) shown << card;
  return shown;
}

// Draws the bloc's present state: a loader, the cards or the error view. Any state that is none of
// these leaves the body empty.
void HomeNewsSection::render() {
  if (!bloc_) return;
  const NewsState& state = bloc_->state();
  // The bloc is shared with the news pages; a state about a single post says nothing about this
  // list, so the cards stay.
  if (isNewsDetail(state)) return;
  const auto* loaded = std::get_if<NewsLoaded>(&state);
  // The first posts only: a page kept under the news pages must not build a card for every post
  // they have loaded.
  const QList<News> posts =
      loaded ? loaded->posts.first(std::min<qsizetype>(loaded->posts.size(), kPosts)) : QList<News>();
  // A list read again at every opening mostly brings the same posts: their cards stay.
  if (loaded && shownPosts_ && *shownPosts_ == posts) return;
  // Forgets the posts before anything else is drawn. Otherwise loaded, loading and loaded again
  // with the same posts would return early at the last step and leave the loader standing.
  shownPosts_.reset();
  clearHomeLayout(body_);
  if (std::holds_alternative<NewsLoading>(state)) {
    body_->addWidget(new Loader(this), 0, Qt::AlignHCenter);
  } else if (loaded) {
    shownPosts_ = posts;
    for (const News& post : posts) {
      const QString category = post.categories.isEmpty() ? QString() : post.categories.first().title;
      body_->addWidget(
          new NewsCard(post.id, post.title, category, post.datePosted, post.image, post.commentsCount, this));
    }
  } else if (const auto* failed = std::get_if<NewsErrors>(&state)) {
    // The view keeps the retry callback, and a weak pointer there does not prolong the bloc's
    // life; once the bloc is gone, a retry does nothing.
    std::weak_ptr<NewsBloc> weak = bloc_;
    body_->addWidget(homeListErrorView(
        failed->message,
        [weak] {
          if (auto bloc = weak.lock()) bloc->add(GetNews{kPosts, 0});
        },
        this));
  }
}

// --- events ---

HomeEventsList::HomeEventsList(Form form, QWidget* parent)
    : QWidget(parent), form_(form), bloc_(homeProvided<EventBloc>(parent)) {
  setObjectName(QStringLiteral("homeEventsList"));
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(0, 0, 0, 0);
  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, [this] { render(); });
  render();
}

QList<QWidget*> HomeEventsList::cards() const {
  QList<QWidget*> shown;
  for (event_main::EventCard* card : findChildren<event_main::EventCard*>())
    if (!card->isHidden()) shown << card;
  return shown;
}

// Rebuilds the list for each state except those about reminders. There is no loader here: any
// state that is neither loaded nor failed leaves the list empty.
void HomeEventsList::render() {
  if (!bloc_) return;
  const EventState& state = bloc_->state();
  if (isReminderState(state)) return;
  clearHomeLayout(body_);
  // Undoes the fixed height of an earlier loaded list, so that an error view can take the height
  // it needs.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  if (const auto* loaded = std::get_if<EventLoaded>(&state)) {
    const int height = form_ == Form::horizontal ? kHorizontalHeight : kVerticalHeight;
    setFixedHeight(height);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("homeEventsScroll"));
    // Not a stop of its own: Tab goes from card to card, each scrolled into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The selector names the strip by its object name, so it has to match the name set below.
    scroll->setStyleSheet(QStringLiteral("QScrollArea,#homeEventsStrip{background:transparent;}"));
    // Parented from the start, so the cards built into it take the look they are shown in.
    auto* strip = new QWidget(scroll);
    strip->setObjectName(QStringLiteral("homeEventsStrip"));
    QBoxLayout* box = nullptr;
    if (form_ == Form::horizontal) {
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      box = new QHBoxLayout(strip);
      box->setSpacing(0);
    } else {
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      box = new QVBoxLayout(strip);
      box->setSpacing(12);
    }
    box->setContentsMargins(0, 0, 0, 0);
    for (const Event& event : loaded->events) {
      auto* card = new event_main::EventCard(event.title, event.eventDate, event.slug, event, strip);
      // Down the page the cards fill the list's width, so any width limits of their own are
      // lifted; in a row they keep them.
      if (form_ == Form::vertical) {
        card->setMinimumWidth(0);
        card->setMaximumWidth(QWIDGETSIZE_MAX);
      }
      box->addWidget(card);
    }
    // Takes up the spare room at the end, so that a few cards stay together at the start instead
    // of spreading out.
    box->addStretch(1);
    // Comes after the strip has its layout, as QScrollArea requires; the scroll area owns the
    // strip from here on.
    scroll->setWidget(strip);
    body_->addWidget(scroll);
  } else if (const auto* failed = std::get_if<EventErrors>(&state)) {
    std::weak_ptr<EventBloc> weak = bloc_;
    body_->addWidget(homeListErrorView(
        failed->message,
        [weak] {
          if (auto bloc = weak.lock()) bloc->add(GetEvents{6, 0});
        },
        this));
  }
}
