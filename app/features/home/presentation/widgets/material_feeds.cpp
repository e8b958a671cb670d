/*
 * Shows one list of the home feed as a column with a single replaceable body. A feed state that
 * differs from the stored one goes through rebuild, which retires the old body and lets the
 * state's type choose the next: nothing, a spinner, the card strip, a text or an error view. The
 * strip and card pointers belong to the current body, so they are reset along with it. A tap on a
 * card goes to open, which first sets the material on the store cubit and then asks the overlay
 * host for a side sheet.
 */
#include "features/home/presentation/widgets/material_feeds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/common/widgets/cards/material_card_slot.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/lists/drag_scroll.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/cubit/store_material_cubit.h"

namespace {
// Merges the lambdas into one callable, so std::visit picks a branch by the state's type and a
// state without a branch fails to compile. There is no deduction guide, so this relies on C++20
// deducing template arguments for aggregates.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
}  // namespace

MaterialFeeds::MaterialFeeds(HomePageFeedState feedState, QString feedKey, std::function<void()> onRetry,
                             QWidget* parent)
    : QWidget(parent), feedState_(std::move(feedState)), feedKey_(std::move(feedKey)), onRetry_(std::move(onRetry)) {
  setObjectName(QStringLiteral("materialFeeds"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 16, 0, 0);
  column_->setSpacing(0);
  rebuild();
}

void MaterialFeeds::setFeedState(HomePageFeedState feedState) {
  // The same feed again (a reply that changed nothing): the cards on show stay.
  if (feedState == feedState_) return;
  feedState_ = std::move(feedState);
  rebuild();
}

void MaterialFeeds::rebuild() {
  // Hidden at once but deleted only from the event loop, because the new state may arrive while a
  // child of this body, such as the offline page's retry, is still handling its click. A hidden
  // widget takes no room in the column meanwhile.
  if (body_ != nullptr) {
    body_->hide();
    body_->deleteLater();
  }
  // Reset before the visit, since only buildStrip fills the strip and the cards again; after every
  // other branch strip() must be null and cards() empty.
  body_ = nullptr;
  strip_ = nullptr;
  cards_.clear();
  body_ = std::visit(Overloaded{
                         [](const HomePageFeedInitial&) -> QWidget* { return nullptr; },
                         [this](const HomePageFeedLoading&) -> QWidget* {
                           auto* holder = new QWidget(this);
                           auto* row = new QHBoxLayout(holder);
                           row->setContentsMargins(0, 0, 0, 0);
                           row->addStretch(1);
                           row->addWidget(new Loader(holder));
                           row->addStretch(1);
                           return holder;
                         },
                         [this](const HomePageFeedLoaded& loaded) -> QWidget* {
                           const QList<Material>& list = feedKey_ == QStringLiteral("materials")
                                                             ? loaded.feeds.materials
                                                             : loaded.feeds.pastQuestions;
                           if (list.isEmpty()) {
                             auto* empty = new QLabel(kEmpty, this);
                             empty->setObjectName(QStringLiteral("materialFeedsEmpty"));
                             return empty;
                           }
                           return buildStrip(list);
                         },
                         [this](const HomePageFeedError& error) -> QWidget* {
                           if (isNetworkError(error.message)) return new NoInternetPage(onRetry_, this);
                           auto* holder = new QWidget(this);
                           auto* column = new QVBoxLayout(holder);
                           column->setContentsMargins(0, 20, 0, 20);
                           auto* message = new QLabel(error.message, holder);
                           message->setObjectName(QStringLiteral("materialFeedsError"));
                           message->setWordWrap(true);
                           // Plain text keeps QLabel from detecting markup in the message and
                           // rendering it.
                           message->setTextFormat(Qt::PlainText);
                           column->addWidget(message);
                           return holder;
                         },
                     },
                     feedState_);
  if (body_ != nullptr) column_->addWidget(body_);
}

// Sets strip_ and appends to cards_ besides returning the body, so rebuild has to clear both
// first.
QWidget* MaterialFeeds::buildStrip(const QList<Material>& materials) {
  strip_ = new QScrollArea(this);
  strip_->setObjectName(QStringLiteral("materialFeedsStrip"));
  strip_->setFrameShape(QFrame::NoFrame);
  strip_->setFixedHeight(kStripHeight);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setWidgetResizable(false);
  auto* row = new QWidget;
  row->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kCardGap);
  // The row takes exactly the size its cards need, and the scroll area leaves it alone because it
  // is not resizable. Three cards make a row 3 x (367 + 8) = 1125 wide, counting the gap after the
  // last one.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* drag = new DragScroll(strip_);
  // Room for the sideways scroll bar under the cards, so it never covers a price.
  const int cardHeight = kStripHeight - strip_->horizontalScrollBar()->sizeHint().height() - 4;
  for (const Material& material : materials) {
    MaterialCardData data{material.title,
                          QStringLiteral("pdf"),
                          material.slug,
                          material.id,
                          material.institution.title,
                          formatCurrency(static_cast<double>(material.price)),
                          static_cast<double>(material.price)};
    // The material is captured by value: the list belongs to the stored state, which setFeedState
    // can replace before the old cards are deleted.
    QWidget* card = MaterialCardSlot::card(
        data, [this, material] { open(material); }, row);
    // With a scroll bar 14 high, for example, the cards are 200 - 14 - 4 = 182 high.
    card->setFixedSize(kCardWidth, cardHeight);
    drag->watch(card);
    layout->addWidget(card);
    cards_.append(card);
  }
  // The gap after the last card as well.
  layout->addSpacing(kCardGap);
  // The scroll area takes ownership of the parentless row here, and Qt needs the row's layout to
  // be set before this call.
  strip_->setWidget(row);
  strip_->viewport()->setAutoFillBackground(false);
  return strip_;
}

// Without an overlay host above this widget the material is still set, but no sheet opens.
void MaterialFeeds::open(const Material& material) {
  // The details page reads the chosen material, so it is handed over before the sheet opens.
  read<StoreMaterialCubit>(this)->setMaterial(material);
  if (OverlayHost* host = OverlayHost::of(this))
    host->showSideSheet(MaterialCardSlot::details(QString::number(material.id)), kitTheme(this).surface());
}
