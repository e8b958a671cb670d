/*
 * Shows the member's materials as download cards inside one scrolling page. A stack holds four
 * views, spinner, error, empty and list, and render picks one from the account holder's state each
 * time that holder signals a change. Opening the page and pulling it down both call getMaterial,
 * whose outcome comes back through the same signal. The cards are built from shown_, the list last
 * put on screen, and are replaced only when the holder's materials differ from it.
 */
#include "features/my_account/presentation/pages/member_materials_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/my_account/presentation/widgets/account_list_parts.h"
#include "features/store/presentation/widgets/material_card.h"
#include "features/store/presentation/widgets/store_picture.h"

namespace {
// Applied to each block rather than to the page's column, whose own side margins are 0.
constexpr int kSide = 24;
// The empty view's column: its button fills it, as wide as a sheet rather than the whole window.
constexpr int kEmptyWidth = 420;
}  // namespace

MemberMaterialsPage::MemberMaterialsPage(QWidget* parent, std::shared_ptr<MemberAccountCubit> account)
    : QWidget(parent), account_(account ? std::move(account) : read<MemberAccountCubit>(parent)) {
  setObjectName(QStringLiteral("MemberMaterialsPage"));
  // Without this the widget would not paint the Window colour that the look handler below puts in
  // its palette.
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("MemberMaterialsScroll"));
  // Lets the content follow the viewport's width, so that only its height has to scroll.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll_);

  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("MemberMaterialsContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 16, 0, 40);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(kSide, 0, kSide, 0);
  top->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, content));
  top->addStretch(1);
  column->addLayout(top);
  column->addSpacing(24);
  auto* title = new QLabel(QStringLiteral("All Materials"), content);
  title->setObjectName(QStringLiteral("MemberMaterialsTitle"));
  title->setFont(textBoldLg(this).font);
  title->setContentsMargins(kSide, 0, kSide, 0);
  column->addWidget(title);
  column->addSpacing(24);

  // The views are told apart by their pointers and not by index, so the order in which they are
  // added doesn't matter to render or to the shows methods.
  area_ = new QStackedWidget(content);
  spinner_ = centredSpinner(area_, nullptr);
  spinner_->setObjectName(QStringLiteral("MemberMaterialsSpinner"));
  area_->addWidget(spinner_);

  error_ = new QLabel(kError, area_);
  error_->setObjectName(QStringLiteral("MemberMaterialsError"));
  error_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  area_->addWidget(error_);

  empty_ = new QWidget(area_);
  empty_->setObjectName(QStringLiteral("MemberMaterialsEmpty"));
  auto* emptyRow = new QHBoxLayout(empty_);
  emptyRow->setContentsMargins(kSide, 0, kSide, 0);
  auto* emptyBox = new QWidget(empty_);
  emptyBox->setMaximumWidth(kEmptyWidth);
  auto* emptyColumn = new QVBoxLayout(emptyBox);
  emptyColumn->setContentsMargins(0, 0, 0, 0);
  emptyColumn->setSpacing(0);
  emptyColumn->addWidget(new StorePicture(QStringLiteral("assets/images/empty-sub.svg"), {86, 76}, emptyBox), 0,
                         Qt::AlignHCenter);
  emptyColumn->addSpacing(21);
  auto* emptyText = new QLabel(QStringLiteral("You don't have materials yet"), emptyBox);
  emptyText->setObjectName(QStringLiteral("MemberMaterialsEmptyText"));
  emptyText->setFont(textBoldLg(this).font);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(emptyText);
  emptyColumn->addSpacing(8);
  // Out of the account area and into the store, without the way back here.
  goToStore_ = new Button(
      QStringLiteral("Go to store"), [this] { navigationOf(this).goNamed(QStringLiteral("store")); }, emptyBox);
  goToStore_->setObjectName(QStringLiteral("MemberMaterialsGoToStore"));
  emptyColumn->addWidget(goToStore_);
  emptyColumn->addStretch(1);
  emptyRow->addWidget(emptyBox, 1, Qt::AlignHCenter | Qt::AlignTop);
  area_->addWidget(empty_);

  list_ = new QWidget(area_);
  list_->setObjectName(QStringLiteral("MemberMaterialsList"));
  cardColumn_ = new QVBoxLayout(list_);
  cardColumn_->setContentsMargins(kSide, 0, kSide, 0);
  cardColumn_->setSpacing(12);
  // Keeps a few cards together at the top when the stack is taller than they are; a stack takes
  // its size from its largest view, not just from the one on show.
  cardColumn_->setAlignment(Qt::AlignTop);
  area_->addWidget(list_);
  column->addWidget(area_);
  // Takes up the spare height, so the views stay right under the title in a tall window.
  column->addStretch(1);
  scroll_->setWidget(content);

  // Has to exist before the first render, which asks pull_ whether a refresh is running as soon as
  // the holder has an outcome.
  pull_ = new PullToRefresh(this, scroll_);
  connect(pull_, &PullToRefresh::refreshRequested, this, &MemberMaterialsPage::getMaterial);

  kitFollowLook(this, [this, title, emptyText] {
    const ThemeData& theme = kitTheme(this);
    QPalette palette = this->palette();
    // Only the Window role is changed on a copy of the current palette, so the other colours stay
    // as they are.
    palette.setColor(QPalette::Window, theme.surface());
    setPalette(palette);
    const QString ink = QStringLiteral("color:%1;background:transparent;").arg(kitCss(theme.roles.titleInk));
    title->setStyleSheet(ink + QStringLiteral("font-weight:600;"));
    emptyText->setStyleSheet(ink + QStringLiteral("font-weight:600;"));
    error_->setStyleSheet(ink);
  });
  // The order matters: connect first to hear the load's changes, then draw what the holder already
  // has, then load.
  connect(account_.get(), &StateNotifier::changed, this, &MemberMaterialsPage::render);
  render();
  getMaterial();
}

// These four read the stack itself, so there is no separate flag to keep in step, and exactly one
// view is current at a time.
bool MemberMaterialsPage::showsSpinner() const { return area_->currentWidget() == spinner_; }
bool MemberMaterialsPage::showsError() const { return area_->currentWidget() == error_; }
bool MemberMaterialsPage::showsEmpty() const { return area_->currentWidget() == empty_; }
bool MemberMaterialsPage::showsList() const { return area_->currentWidget() == list_; }

void MemberMaterialsPage::getMaterial() {
  startDetached(account_->getAccountMaterials(), this, QStringLiteral("loading the member's materials"));
}

// Safe to repeat on every change of the holder, even one that doesn't concern materials: the same
// state picks the same view and leaves the cards alone.
void MemberMaterialsPage::render() {
  const MemberAccountInitial& state = account_->current();
  // Returns before the pull is finished, so a refresh that puts the holder back to initial keeps
  // its indicator until there is an outcome.
  if (state.status == Status::initial) {
    area_->setCurrentWidget(spinner_);
    return;
  }
  // An outcome, good or bad, ends a pull's refresh.
  if (pull_->isRefreshing()) pull_->finishRefresh();
  if (state.status == Status::failure) {
    area_->setCurrentWidget(error_);
    return;
  }
  // Neither this branch nor the failure one touches shown_ or cards_. If the same materials come
  // back after an error, the cards built earlier are simply shown again.
  if (state.materials.isEmpty()) {
    area_->setCurrentWidget(empty_);
    return;
  }
  area_->setCurrentWidget(list_);
  // Keeps the existing cards, and whatever state they hold, when nothing has changed.
  if (state.materials == shown_ && !cards_.isEmpty()) return;
  shown_ = state.materials;
  // Any difference replaces the whole set: going from [A, B] to [A, B, C] drops two cards and
  // builds three. Unlike a paged list, nothing is kept for an unchanged beginning.
  for (MaterialDownloadCard* card : cards_) {
    // A download still running guards its own ending; the file is saved all the same.
    cardColumn_->removeWidget(card);
    // deleteLater takes effect only when control is back in the event loop. Until then the old
    // card is still a child of list_, so it is hidden to keep it from showing beside the new ones.
    card->hide();
    card->deleteLater();
  }
  // The pointers are about to dangle, so they leave the list before cards() can hand them out.
  cards_.clear();
  // One card per material in the same order, so cards_ and shown_ match index by index. Each card
  // is a child of list_, which owns it until a later render replaces it.
  for (const MemberMaterial& material : shown_) {
    auto* card = new MaterialDownloadCard(material.title, material.file, ShopItemType::putme, list_);
    cardColumn_->addWidget(card);
    cards_ << card;
  }
}
