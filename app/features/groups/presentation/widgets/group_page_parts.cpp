/*
 * Holds the building blocks of the group pages and the frame of their side sheets. Taps on the
 * admin's buttons and on a member row go through openRoute(), which closes a surrounding sheet
 * before it navigates. The thumbnail grid keeps its images and thumbnails in two lists of the same
 * order, so one index serves for placing, for finding the tapped picture and for the pager. In the
 * sheet frame, a subclass calls start() last in its constructor; from then on each change of the
 * details' state runs render(), which calls dropped() and, for loaded details, buildLoaded().
 */
#include "features/groups/presentation/widgets/group_page_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/paging/end_of_list_watcher.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/photo/photo_pager.h"
#include "core/di/look_up.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/member_text.h"
#include "core/utils/plain_phrases.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

namespace {

// The round stand-in for a picture that cannot be had.
QWidget* personPlaceholder(int side, QWidget* context) {
  const ThemeData& theme = kitTheme(context);
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("GroupPicturePlaceholder"));
  label->setAlignment(Qt::AlignCenter);
  // The glyph takes half the side but at least 12: a side of 40 gives 20, while a side of 16 would
  // give 8 and is raised to 12.
  label->setPixmap(kitGlyphPixmap(KitGlyph::person, std::max(12, side / 2), theme.roles.mutedText));
  label->setStyleSheet(
      QStringLiteral("background: %1; border-radius: %2px;").arg(kitCss(theme.roles.iconWell)).arg(side / 2));
  return label;
}

// A missing and an empty text both come out as dashes; a text of spaces is kept as it is.
QString orDashes(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : QStringLiteral("--"); }

}  // namespace

GroupHolders GroupHolders::of(const QWidget* context) {
  // Matched by position, so the order must follow the fields of GroupHolders.
  return {lookUp<GroupBloc>(context), lookUp<GroupDetailsCubit>(context), lookUp<CommentBloc>(context),
          lookUp<AuthBloc>(context)};
}

namespace group_pages {

std::optional<qint64> decimalId(const QString& text) {
  // Eighteen digits at most keep toLongLong() within range, as the largest qint64 has nineteen.
  // The digit test below refuses signs, spaces and digits of other scripts: "-5" gives nullopt,
  // while "007" passes and gives 7.
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return text.toLongLong();
}

void openRoute(QWidget* from, const QString& name, const QVariantMap& params, const QVariant& extra) {
  // The router is fetched while `from` is still in its view tree, since closing the sheet may take
  // it out.
  Navigation& router = navigationOf(from);
  if (OverlayHost* host = OverlayHost::of(from)) host->close(from);
  router.pushNamed(name, params, {}, extra);
}

// The caller still has to set the storage path and, if wanted, the object name.
NetworkImage* roundPicture(int side, QWidget* parent) {
  auto* picture = new NetworkImage(parent);
  picture->setFixedSize(side, side);
  picture->setFit(NetworkImage::Fit::cover);
  picture->setCornerRadius(side / 2);
  picture->setErrorWidget(personPlaceholder(side, parent));
  return picture;
}

QByteArray rowIcon(const char* body) {
  // `body` is put in as it stands, so it must be well-formed SVG shapes drawn for a 24 by 24 box;
  // they inherit the stroke and the empty fill from the outer element.
  return QByteArray(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='black' "
             "stroke-width='1.6' stroke-linecap='round' stroke-linejoin='round'>") +
         body + "</svg>";
}

User chatPartnerOf(const User& admin) {
  User partner;
  partner.firstName = admin.firstName;
  partner.lastName = admin.lastName;
  // The partner's display name is set in either case, to an empty string when the admin has none.
  // Fields not copied here keep their defaults.
  partner.displayName = admin.displayName.value_or(QString());
  partner.userId = admin.userId;
  partner.image = admin.image;
  return partner;
}

// The top row of the group's side sheets: back and the title.
QWidget* sheetTopRow(const QString& title, QWidget* parent) {
  auto* top = new QWidget(parent);
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, top));
  auto* label = new QLabel(title, top);
  label->setObjectName(QStringLiteral("GroupSheetTitle"));
  QFont font = label->font();
  font.setPixelSize(18);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  row->addWidget(label, 1);
  return top;
}

// The page's fill follows the look.
void followSurface(QWidget* page) {
  // A plain child widget does not paint its window colour by itself, so without this the palette
  // set below would not show.
  page->setAutoFillBackground(true);
  kitFollowLook(page, [page] {
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, kitTheme(page).surface());
    page->setPalette(palette);
  });
}

}  // namespace group_pages

GroupAdminBlock::GroupAdminBlock(const std::optional<User>& admin, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GroupAdminBlock"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  picture_ = group_pages::roundPicture(40, this);
  picture_->setObjectName(QStringLiteral("GroupAdminPicture"));
  picture_->setStoragePath(QStringLiteral("members/cache"), admin ? admin->image : QString());
  row->addWidget(picture_, 0, Qt::AlignTop);
  // The buttons go under the name: beside it, a side sheet left the name a few letters.
  auto* column = new QVBoxLayout;
  // The top margin is set again once the name's font is final, because it is worked out from the
  // line height: a line spacing of 18 gives (40 - 18) / 2 = 11.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  row->addLayout(column, 1);
  // A name longer than the sheet is wide ends in an ellipsis, whole in its tooltip.
  name_ = new ClampedLabel(admin ? isolatedName(orDashes(admin->displayName)) : QStringLiteral("--"), 1, this);
  name_->setObjectName(QStringLiteral("GroupAdminName"));
  name_->setTextFormat(Qt::PlainText);
  QFont bold = name_->font();
  bold.setWeight(QFont::DemiBold);
  name_->setFont(bold);
  // With the width hint ignored, a long name is elided instead of widening the sheet.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  column->addWidget(name_);
  // The name's line sits in the middle of the picture's height.
  column->setContentsMargins(0, std::max(0, (40 - name_->fontMetrics().lineSpacing()) / 2), 0, 0);
  // Without an admin there is no card to open.
  if (!admin) return;
  auto open = [this] {
    group_pages::openRoute(this, QStringLiteral("groups-admin-profile"), {{QStringLiteral("id"), QStringLiteral("1")}});
  };
  // Created after the early return above, so contactButton() and profileButton() are null for a
  // group without an admin.
  contact_ = new KitButton(QStringLiteral("Contact Admin"), KitButton::Kind::secondary, 36, this);
  contact_->setObjectName(QStringLiteral("GroupContactAdmin"));
  contact_->setOnPressed(open);
  profile_ = new KitButton(QStringLiteral("View Profile"), KitButton::Kind::primary, 36, this);
  profile_->setObjectName(QStringLiteral("GroupViewAdminProfile"));
  profile_->setOnPressed(open);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(12);
  buttons->addWidget(contact_);
  buttons->addWidget(profile_);
  buttons->addStretch(1);
  column->addLayout(buttons);
}

// The initialiser moves `member` away, so the body must read member_ instead.
GroupMemberRow::GroupMemberRow(GroupMember member, QWidget* parent) : QWidget(parent), member_(std::move(member)) {
  setObjectName(QStringLiteral("GroupMemberRow"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 12);
  row->setSpacing(12);
  picture_ = group_pages::roundPicture(kRadius * 2, this);
  picture_->setObjectName(QStringLiteral("GroupMemberPicture"));
  picture_->setStoragePath(QStringLiteral("members"), member_.image);
  row->addWidget(picture_);
  // One line, elided, the whole name (to the kit's bound) in its tooltip.
  auto* name = new ClampedLabel(shownNameOr({member_.displayName, member_.lastName}), 1, this);
  name->setObjectName(QStringLiteral("GroupMemberName"));
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(name, 1);
  auto* chevron = new QLabel(this);
  chevron->setObjectName(QStringLiteral("GroupMemberChevron"));
  row->addWidget(chevron);
  // The glyph's colour is baked into the pixmap, so a change of look has to draw it again.
  kitFollowLook(this, [this, chevron] {
    chevron->setPixmap(kitGlyphPixmap(KitGlyph::chevron, 14, kitTheme(this).roles.mutedText));
  });
}

void GroupMemberRow::mouseReleaseEvent(QMouseEvent* event) {
  // Other releases end here without reaching the base class, so they stay accepted and do not go
  // on to the parent.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  group_pages::openRoute(this, QStringLiteral("user-profile"),
                         {{QStringLiteral("id"), QString::number(member_.userId)}});
}

GroupThumbnailGrid::GroupThumbnailGrid(QList<GroupImage> images, std::function<void()> viewAll, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("GroupThumbnailGrid"));
  // An empty first page ends the construction here: `viewAll` is then dropped even when given, and
  // append() does not bring it back.
  if (images.isEmpty()) {
    auto* none = new QLabel(QStringLiteral("No photos"), this);
    none->setObjectName(QStringLiteral("GroupNoPhotos"));
    none_ = none;
    return;
  }
  // Nothing is positioned yet; the first resizeEvent() does that through place().
  for (const GroupImage& image : images) addThumbnail(image);
  if (viewAll) viewAll_ = new GroupViewAll(std::move(viewAll), this);
}

void GroupThumbnailGrid::addThumbnail(const GroupImage& image) {
  auto* thumb = new NetworkImage(this);
  thumb->setObjectName(QStringLiteral("GroupThumbnail"));
  thumb->setFit(NetworkImage::Fit::cover);
  thumb->setCornerRadius(kRadius);
  thumb->setCursor(Qt::PointingHandCursor);
  thumb->setProperty("heroTag", image.filename);
  thumb->setStoragePath(QStringLiteral("comments"), image.filename);
  // The grid handles the taps itself, in eventFilter(), where the watched thumbnail tells which
  // picture was meant.
  thumb->installEventFilter(this);
  // Both lists grow together and must keep the same order: an index found in thumbnails_ is used
  // to open the picture at that index in images_.
  images_.append(image);
  thumbnails_.append(thumb);
}

void GroupThumbnailGrid::append(const QList<GroupImage>& images) {
  // An empty further page changes nothing, so a "No photos" label stays.
  if (images.isEmpty()) return;
  if (none_) {
    // Hidden at once because deleteLater() waits for the event loop. The pointer has to be null
    // before place() runs, which otherwise lays out the label alone and returns.
    none_->hide();
    none_->deleteLater();
    none_ = nullptr;
  }
  for (const GroupImage& image : images) {
    addThumbnail(image);
    // A child added to a parent that is already visible stays hidden until it is shown; those made
    // in the constructor appear together with the grid.
    thumbnails_.back()->show();
  }
  // Tells the parent layout that the wanted height may have changed. place() is still called
  // directly, since a resize need not follow: going from 3 to 4 thumbnails without "View all"
  // keeps two rows and the same height.
  updateGeometry();
  place();
}

GroupViewAll::GroupViewAll(std::function<void()> onTap, QWidget* parent)
    : SectionHeader(QStringLiteral("View all"), nullptr, parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("GroupViewAll"));
  setCursor(Qt::PointingHandCursor);
  // Lets the title take focus by Tab as well as by click, without which keyPressEvent() would not
  // be reached from the keyboard.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("View all"));
}

void GroupViewAll::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  SectionHeader::mousePressEvent(event);
}

void GroupViewAll::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the title cancels the tap, and without a callback the event goes to the base
  // class.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
    return;
  }
  SectionHeader::mouseReleaseEvent(event);
}

void GroupViewAll::keyPressEvent(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && onTap_) {
    onTap_();
    return;
  }
  SectionHeader::keyPressEvent(event);
}

// Must use the same cell sizes as place(), or the last row is cut off or followed by a gap. For a
// width of 300 with five thumbnails and "View all" there are 6 cells: the side is (300 - 10) / 2 =
// 145, the rows are 3, and the height is 3 * 145 + 2 * 10 = 455.
int GroupThumbnailGrid::heightForWidth(int width) const {
  const int cells = static_cast<int>(thumbnails_.size()) + (viewAll_ ? 1 : 0);
  if (cells == 0) return none_ ? none_->sizeHint().height() : 0;
  const int side = std::max(0, (width - kGap) / 2);
  // Rounds up, so an odd last cell still gets a row of its own.
  const int rows = (cells + 1) / 2;
  return rows * side + (rows - 1) * kGap;
}

// The width of 300 is only a nominal one; a layout that honours height for width asks again with
// the real width.
QSize GroupThumbnailGrid::sizeHint() const { return {300, heightForWidth(300)}; }

void GroupThumbnailGrid::resizeEvent(QResizeEvent*) { place(); }

void GroupThumbnailGrid::place() {
  if (none_) {
    none_->setGeometry(0, 0, width(), none_->sizeHint().height());
    return;
  }
  const int side = std::max(0, (width() - kGap) / 2);
  QList<QWidget*> cells(thumbnails_.begin(), thumbnails_.end());
  // Added last at each placing, so "View all" moves behind the pictures that append() brings in.
  if (viewAll_) cells.append(viewAll_);
  // Cells fill row by row: at a width of 300, i = 3 gives column 1 and row 1, so x and y are both
  // 145 + 10 = 155.
  for (int i = 0; i < cells.size(); ++i) {
    const int column = i % 2;
    const int row = i / 2;
    QWidget* cell = cells.at(i);
    const int x = column * (side + kGap);
    const int y = row * (side + kGap);
    // "View all" keeps its own text height at the top of its cell, though heightForWidth() counts
    // it as a full square.
    if (cell == viewAll_)
      cell->setGeometry(x, y, side, cell->sizeHint().height());
    else
      cell->setGeometry(x, y, side, side);
  }
}

bool GroupThumbnailGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The cast pointer is only compared with the list's entries; an object that is not a thumbnail
    // gives -1 and goes to the base class.
    const int index = static_cast<int>(thumbnails_.indexOf(static_cast<NetworkImage*>(watched)));
    if (index >= 0 && mouse->button() == Qt::LeftButton) {
      openAt(index);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

PhotoPager* GroupThumbnailGrid::openAt(int index) {
  // Built in the order of images_, so that `index` means the same picture in the pager and page i
  // can take its tag from images_.at(i).
  QList<QUrl> pictures;
  for (const GroupImage& image : images_)
    pictures.append(NetworkImage::storageUrl(QStringLiteral("comments"), image.filename));
  PhotoPager* pager = PhotoPager::open(this, pictures, index, PhotoPager::galleryZoom);
  if (!pager) return nullptr;
  pager->setObjectName(QStringLiteral("GroupPhotoPager"));
  // The tag a shared-element move would match each picture by.
  for (int i = 0; i < pager->count(); ++i) pager->page(i)->setProperty("heroTag", images_.at(i).filename);
  return pager;
}

// Only builds the frame. It cannot ask for the content itself, because buildLoaded() belongs to
// the subclass, which does not exist yet at this point.
GroupDetailsSheet::GroupDetailsSheet(const QString& objectName, const QString& title, QString slug,
                                     GroupHolders holders, QWidget* parent)
    : QWidget(parent), slug_(std::move(slug)), holders_(std::move(holders)) {
  setObjectName(objectName);
  group_pages::followSurface(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(16);
  column->addWidget(group_pages::sheetTopRow(title, this));
  stack_ = new QStackedWidget(this);
  nothing_ = new QWidget(stack_);
  // The first widget added becomes the current one, so the sheet is empty until start() renders.
  stack_->addWidget(nothing_);
  loading_ = new Loader(stack_);
  stack_->addWidget(loading_);
  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(objectName + QStringLiteral("Scroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Leaves the viewport unpainted, so the sheet's own surface colour shows behind the content.
  scroll_->viewport()->setAutoFillBackground(false);
  stack_->addWidget(scroll_);
  column->addWidget(stack_, 1);
  // The end of the content asks the next page of the list shown.
  auto* end = new EndOfListWatcher(scroll_);
  connect(end, &EndOfListWatcher::reachedEnd, this, [this] { more(); });
}

void GroupDetailsSheet::fillLater() {
  // After the layout has placed the content: a page too short to scroll asks the next at once.
  QTimer::singleShot(0, this, [this] {
    // A maximum of 0 means that the content fits without scrolling, so the end could never be
    // reached by hand. The current page is tested too, since the state may have changed before the
    // timer fired. This checks once per call: if the next page is still too short, fillLater() has
    // to be called again.
    if (stack_->currentWidget() == scroll_ && scroll_->verticalScrollBar()->maximum() == 0) more();
  });
}

void GroupDetailsSheet::start() {
  if (holders_.details) {
    // Connected before the request goes out, so that a state set at its very start is not missed.
    connect(holders_.details.get(), &StateNotifier::changed, this, &GroupDetailsSheet::render);
    startDetached(holders_.details->getGroup(GroupParam{slug_}), this, objectName());
  }
  // Shows the state as it stands now, without waiting for a change; without a details holder this
  // leaves the sheet empty.
  render();
}

bool GroupDetailsSheet::isLoading() const { return stack_->currentWidget() == loading_; }

void GroupDetailsSheet::render() {
  const GroupDetailsState* state = holders_.details ? &holders_.details->state() : nullptr;
  // Runs before setWidget() deletes the old content, so a subclass can let go of its pointers into
  // it in time. It also runs for loading and failure, where the old content stays in the hidden
  // scroll area until the next load replaces it.
  dropped();
  if (const auto* loaded = state ? std::get_if<GroupDetailsLoaded>(state) : nullptr) {
    // Made without a parent because setWidget() takes ownership of it and destroys the widget it
    // held before.
    auto* holder = new QWidget;
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(buildLoaded(*loaded));
    // Takes up the spare height, so that short content stays at the top instead of being
    // stretched.
    rows->addStretch(1);
    scroll_->setWidget(holder);
    stack_->setCurrentWidget(scroll_);
  } else if (state && std::holds_alternative<GroupDetailsLoading>(*state)) {
    stack_->setCurrentWidget(loading_);
  } else {
    // A failure leaves the sheet empty below its title: only the profile tells of it.
    stack_->setCurrentWidget(nothing_);
  }
}
