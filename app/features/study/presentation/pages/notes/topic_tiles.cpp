/*
 * Supplies the topic rows, link tiles, contents button and pull-up sheet that the notes pages
 * share. buildRTopicTile turns a topic tree into nested widgets, used both in a page's pane and in
 * the sheet; a tap ends in openTopicNote, which navigates from the page rather than from the tile.
 * openTopicMenu builds the sheet from the topics the cubit holds at that moment and gives it to
 * the overlay host. The tiles and the button paint themselves with the current theme's colours.
 */
#include "features/study/presentation/pages/notes/topic_tiles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/study/presentation/pages/notes/topic_tree.h"

namespace {

constexpr int kArrow = 16;

// Pixel sizes are whole numbers in QFont, so 14.5 becomes 15. The font is a copy and the caller's
// stays as it was.
QFont sized(QFont font, qreal pixels, int weight) {
  font.setPixelSize(qRound(pixels));
  font.setWeight(QFont::Weight(weight));
  return font;
}

}  // namespace

void openTopicNote(QWidget* context, qint64 topicId, const QString& title) {
  // The id travels as text, which TopicDetailsPage turns back into a number; both keys must match
  // those its route builder reads.
  navigationOf(context).pushNamed(
      QString::fromLatin1(routes::kStudyNoteContent),
      {{QStringLiteral("topic_id"), QString::number(topicId)}, {QStringLiteral("topic_title"), title}});
}

// --- TopicTileRow ---

TopicTileRow::TopicTileRow(QString title, int depth, QWidget* parent) : QWidget(parent), depth_(depth) {
  setObjectName(QStringLiteral("TopicTileRow"));
  setCursor(Qt::PointingHandCursor);
  const TopicTileStyle style = topicTileStyle(depth);
  auto* row = new QHBoxLayout(this);
  // The right margin keeps the text clear of the chevron: its 16 pixels and a gap of 8 are added
  // to the style's own padding.
  row->setContentsMargins(style.paddingLeft, 12, style.paddingRight + kArrow + 8, 12);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("title"));
  // Topic titles come from the service: shown as written.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setFont(sized(font(), style.fontSize, style.fontWeight));
  // Lets presses and releases on the text go straight to the row, which decides what a tap is.
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(title_, 1);
  restyle();
}

QString TopicTileRow::title() const { return title_->text(); }

void TopicTileRow::restyle() {
  const QString sheet = QStringLiteral("color: %1;").arg(kitCss(topicTileColour(depth_, this)));
  // Setting a style sheet makes Qt style the label again, so an unchanged colour is skipped.
  if (title_->styleSheet() != sheet) title_->setStyleSheet(sheet);
}

void TopicTileRow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

void TopicTileRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  // Elevation 1: a faint outline stands for the card's shadow.
  p.setPen(QPen(theme.roles.cardBorder, 1));
  p.setBrush(theme.cardColor);
  // The half-pixel inset keeps the one-pixel outline inside the widget: at width 200 it runs from
  // 0.5 to 199.5.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  // In a row 300 wide and 44 high the chevron starts at x = 300 - 12 - 16 = 272 and y = 22 - 8 =
  // 14, so it stays centred when the title wraps.
  paintKitGlyph(p, KitGlyph::chevron, QRectF(width() - 12 - kArrow, height() / 2.0 - kArrow / 2.0, kArrow, kArrow),
                topicTileColour(depth_, this));
}

void TopicTileRow::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the row cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}

// --- buildRTopicTile ---

QWidget* buildRTopicTile(const TopicEntityWithChildren& node, QList<qint64> path, int depth, QWidget* context,
                         bool shouldPop) {
  path.append(node.id);
  auto* tile = new QWidget;
  tile->setObjectName(QStringLiteral("TopicTile"));
  // These properties let a tile be identified from outside without a class of its own.
  tile->setProperty("topicId", node.id);
  tile->setProperty("depth", depth);
  auto* column = new QVBoxLayout(tile);
  const TopicTileStyle style = topicTileStyle(depth);
  column->setContentsMargins(style.marginLeft, 0, 0, style.marginBottom);
  column->setSpacing(style.marginBottom);
  auto* row = new TopicTileRow(node.title, depth, tile);
  column->addWidget(row);
  // The tile may outlive the page, so the page is checked before navigating. Id and title are
  // captured as copies because the tree passed in is not kept.
  QPointer<QWidget> page(context);
  QObject::connect(row, &TopicTileRow::tapped, tile, [row, page, shouldPop, id = node.id, title = node.title] {
    // The sheet goes first, so the note opens over the page rather than under the sheet.
    if (shouldPop) {
      if (OverlayHost* host = OverlayHost::of(row)) host->close(row);
    }
    if (page) openTopicNote(page, id, title);
  });
  // The recursion ends at topics without children. Each level adds 8 pixels on top of its style's
  // margin, so a topic at depth 2 is inset by 16 from these layouts alone.
  if (!node.children.isEmpty()) {
    auto* children = new QVBoxLayout;
    children->setContentsMargins(8, 0, 0, 0);
    children->setSpacing(0);
    for (const TopicEntityWithChildren& child : node.children)
      children->addWidget(buildRTopicTile(child, path, depth + 1, context, shouldPop));
    column->addLayout(children);
  }
  return tile;
}

// --- the table-of-contents sheet ---

TopicMenuSheet::TopicMenuSheet(const QList<TopicEntityWithChildren>& tree, int windowHeight, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TopicMenuSheet"));
  setFixedWidth(kWidth);
  // Both limits are taken from the window height at opening and are not updated if the window is
  // resized. The sheet opens at the shorter one.
  shortest_ = qRound(windowHeight * kMinHeight);
  tallest_ = qRound(windowHeight * kMaxHeight);
  setFixedHeight(shortest_);
  setCursor(Qt::OpenHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 0);
  column->setSpacing(12);
  auto* heading = new QLabel(QStringLiteral("Table of Contents"), this);
  heading->setObjectName(QStringLiteral("heading"));
  heading->setFont(textBoldLg(this).font);
  column->addWidget(heading);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setObjectName(QStringLiteral("divider"));
  column->addWidget(divider);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("topicMenuScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* tiles = new QVBoxLayout(list);
  tiles->setContentsMargins(0, 0, 0, 16);
  tiles->setSpacing(0);
  // The tiles get the page as their context, not the sheet, because they navigate after the sheet
  // has been closed. The true makes them close it first.
  for (const TopicEntityWithChildren& node : tree) tiles->addWidget(buildRTopicTile(node, {}, 0, parent, true));
  tiles->addStretch(1);
  scroll->setWidget(list);
  scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
}

void TopicMenuSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).cardColor);
  // The host centres a sheet narrower than the window, so every corner rounds.
  p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  // The grip that says the sheet can be pulled.
  p.setBrush(kitWithAlpha(kitTheme(this).onSurface(), 60));
  // The grip is 40 by 4 pixels, 8 below the top edge, so it ends at 12 and fits inside the
  // column's top margin of 20.
  p.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
}

void TopicMenuSheet::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Global coordinates are used because resizing can move the sheet under the pointer, which would
  // shift local ones. A set dragFromY_ is also what marks a drag as running for the two handlers
  // below.
  dragFromY_ = event->globalPosition().y();
  dragFromHeight_ = height();
  setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void TopicMenuSheet::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFromY_) return QWidget::mouseMoveEvent(event);
  // Pulling up lowers y and so raises the height: from 400, a move from y = 700 to 650 asks for
  // 450.
  const int wanted = dragFromHeight_ + qRound(*dragFromY_ - event->globalPosition().y());
  // std::clamp needs its limits in order, so kMinHeight must not exceed kMaxHeight.
  const int next = std::clamp(wanted, shortest_, tallest_);
  if (next != height()) setFixedHeight(next);
  event->accept();
}

void TopicMenuSheet::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragFromY_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Worked out again without the clamp, because the sheet's real height never falls below
  // shortest_ during a drag and could not show how far down the pull went.
  const int wanted = dragFromHeight_ + qRound(*dragFromY_ - event->globalPosition().y());
  dragFromY_.reset();
  setCursor(Qt::OpenHandCursor);
  event->accept();
  // Only a pull of more than kCloseDrag below the shortest height closes the sheet; a smaller one
  // leaves it there.
  if (wanted < shortest_ - kCloseDrag) {
    // The host's OverlaySheet is looked for among the ancestors, and the nearest one is closed. If
    // there is none, nothing happens.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
      if (auto* sheet = qobject_cast<OverlaySheet*>(up)) {
        sheet->close();
        break;
      }
    }
  }
}

// Does nothing without a cubit, a host or a host window. The tree is a snapshot: topics that
// change while the sheet is open do not reach it.
void openTopicMenu(QWidget* context) {
  const std::shared_ptr<TopicCubit> cubit = read<TopicCubit>(context);
  if (!cubit) return;
  OverlayHost* host = OverlayHost::of(context);
  if (!host || !host->window()) return;
  const QList<TopicEntityWithChildren> tree = generateTopics(cubit->current().topics);
  // The page is passed as parent because the sheet hands that pointer to its tiles as their
  // navigation context.
  host->showBottomSheet(new TopicMenuSheet(tree, host->window()->height(), context));
}

// --- TopicLinkTile ---

TopicLinkTile::TopicLinkTile(QString title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TopicLinkTile"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  // As in TopicTileRow, the right side leaves room for the chevron: 16 + 16 + 8 = 40.
  row->setContentsMargins(16, 14, 16 + kArrow + 8, 14);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("title"));
  // Topic titles come from the service: shown as written.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setFont(sized(font(), 16, 600));
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(title_, 1);
}

QString TopicLinkTile::title() const { return title_->text(); }

void TopicLinkTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  p.setPen(QPen(theme.roles.cardBorder, 1));
  p.setBrush(theme.cardColor);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  paintKitGlyph(p, KitGlyph::chevron, QRectF(width() - 16 - kArrow, height() / 2.0 - kArrow / 2.0, kArrow, kArrow),
                theme.onSurface());
}

void TopicLinkTile::mouseReleaseEvent(QMouseEvent* event) {
  // Counts as a tap only when the left button comes up inside the tile.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}

// --- TopicMenuButton ---

TopicMenuButton::TopicMenuButton(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("TopicMenuButton"));
  setToolTip(QStringLiteral("Table of Contents"));
  setAccessibleName(QStringLiteral("Table of Contents"));
  setCursor(Qt::PointingHandCursor);
  // NoteTitleBar::titleWidth reserves 36 for each of the bar's two buttons, so a change of this
  // size must be made there as well.
  setFixedSize(36, 36);
  setFlat(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  loader_ = new Loader(this);
  layout->addWidget(loader_, 0, Qt::AlignCenter);
  loader_->hide();
}

// Swaps the icon for the loader. The button stays enabled and still emits clicked, so the pages
// check the cubit's loading flag themselves. Repeated calls with the same value return early, as
// render makes one on each state change.
void TopicMenuButton::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  loader_->setVisible(loading);
  update();
}

void TopicMenuButton::paintEvent(QPaintEvent*) {
  // The loader is a child widget that draws itself, so the icon must be left out beneath it.
  if (loading_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  if (underMouse() || hasFocus()) {
    p.setPen(Qt::NoPen);
    p.setBrush(theme.roles.pressOverlay);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  // The contents icon: three bullets with their lines.
  p.setPen(QPen(theme.onSurface(), 2, Qt::SolidLine, Qt::RoundCap));
  // At 36 pixels wide the bullets sit at x = 9 and the lines run from 14 to 27; the rows fall at y
  // = 12, 18 and 24.
  const qreal left = width() / 2.0 - 9, right = width() / 2.0 + 9;
  for (int i = -1; i <= 1; ++i) {
    const qreal y = height() / 2.0 + i * 6;
    // With a round cap, a point drawn by the two-pixel pen comes out as a dot.
    p.drawPoint(QPointF(left, y));
    p.drawLine(QPointF(left + 5, y), QPointF(right, y));
  }
}
