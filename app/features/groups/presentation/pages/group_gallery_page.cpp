#include "features/groups/presentation/pages/group_gallery_page.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/info/section_header.h"
#include "core/state/start_detached.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

GroupGalleryPage::GroupGalleryPage(QString slug, GroupHolders holders, QWidget* parent)
    : QWidget(parent), slug_(std::move(slug)), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("GroupGalleryPage"));
  group_pages::followSurface(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(16);
  column->addWidget(group_pages::sheetTopRow(QStringLiteral("Gallery"), this));
  stack_ = new QStackedWidget(this);
  nothing_ = new QWidget(stack_);
  stack_->addWidget(nothing_);
  loading_ = new Loader(stack_);
  stack_->addWidget(loading_);
  auto* scroll = new QScrollArea(stack_);
  scroll->setObjectName(QStringLiteral("GroupGalleryScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll_ = scroll;
  stack_->addWidget(scroll_);
  column->addWidget(stack_, 1);
  if (holders_.details) {
    connect(holders_.details.get(), &StateNotifier::changed, this, &GroupGalleryPage::render);
    startDetached(holders_.details->getGroup(GroupParam{slug_}), this, QStringLiteral("group gallery"));
  }
  render();
}

bool GroupGalleryPage::isLoading() const { return stack_->currentWidget() == loading_; }

void GroupGalleryPage::render() {
  const GroupDetailsState* state = holders_.details ? &holders_.details->state() : nullptr;
  grid_ = nullptr;
  auto* scroll = static_cast<QScrollArea*>(scroll_);
  if (const auto* loaded = state ? std::get_if<GroupDetailsLoaded>(state) : nullptr) {
    auto* holder = new QWidget;
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    // The side sheet shows the first page only, and never "View all".
    grid_ = new GroupThumbnailGrid(loaded->commentImages.data, false, holder);
    rows->addWidget(grid_);
    rows->addStretch(1);
    scroll->setWidget(holder);
    stack_->setCurrentWidget(scroll_);
  } else if (state && std::holds_alternative<GroupDetailsLoading>(*state)) {
    stack_->setCurrentWidget(loading_);
  } else {
    // A failure leaves the sheet empty below its title.
    stack_->setCurrentWidget(nothing_);
  }
}

GalleryGroupTab::GalleryGroupTab(GroupHolders holders, QWidget* parent)
    : QWidget(parent), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("GalleryGroupTab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->addStretch(1);
  if (holders_.details) connect(holders_.details.get(), &StateNotifier::changed, this, &GalleryGroupTab::render);
  render();
}

void GalleryGroupTab::render() {
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
    grid_ = nullptr;
  }
  const auto* loaded = holders_.details ? std::get_if<GroupDetailsLoaded>(&holders_.details->state()) : nullptr;
  if (!loaded) return;
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("GalleryGroupTabBlock"));
  content_->setFixedHeight(kHeight);
  auto* rows = new QVBoxLayout(content_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  rows->addWidget(new SectionHeader(QStringLiteral("Gallery"), nullptr, content_));
  const GroupImageData& page = loaded->commentImages;
  const bool viewAll = !page.data.isEmpty() && page.nextPageUrl.has_value();
  auto* scroll = new QScrollArea(content_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget;
  auto* gridColumn = new QVBoxLayout(holder);
  gridColumn->setContentsMargins(0, 0, 0, 0);
  grid_ = new GroupThumbnailGrid(page.data, viewAll, holder);
  gridColumn->addWidget(grid_);
  gridColumn->addStretch(1);
  scroll->setWidget(holder);
  rows->addWidget(scroll, 1);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, content_);
}
