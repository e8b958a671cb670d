#include "features/groups/presentation/pages/group_gallery_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/info/section_header.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

GroupGalleryPage::GroupGalleryPage(QString slug, GroupHolders holders, QWidget* parent)
    : GroupDetailsSheet(QStringLiteral("GroupGalleryPage"), QStringLiteral("Gallery"), std::move(slug),
                        std::move(holders), parent) {
  start();
}

QWidget* GroupGalleryPage::buildLoaded(const GroupDetailsLoaded& loaded) {
  // The side sheet shows the first page only, and never "View all".
  grid_ = new GroupThumbnailGrid(loaded.commentImages.data, false);
  return grid_;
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
