/*
 * Shows a group's pictures in two ways: a sheet whose grid grows page by page, and a profile tab
 * that stays with the first page. The sheet starts its grid from the pager's rows or from the
 * pictures in the loaded details, and shown_ counts how many are in the grid. When the pager
 * changes, showMore() appends only the rows past that count, while more() asks the pager for
 * further ones. The tab instead rebuilds its whole block whenever the details change.
 */
#include "features/groups/presentation/pages/group_gallery_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/info/section_header.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"
#include "features/groups/presentation/widgets/group_page_parts.h"

GroupGalleryPage::GroupGalleryPage(QString slug, GroupHolders holders, QWidget* parent)
    : GroupDetailsSheet(QStringLiteral("GroupGalleryPage"), QStringLiteral("Gallery"), std::move(slug),
                        std::move(holders), parent) {
  // The parameter hides the method of the same name and has been moved from by now, hence
  // this->holders(). The connection comes before start() so that a change made during that call is
  // not missed.
  if (GroupImagePages* pages = this->holders().details ? this->holders().details->imagePages() : nullptr)
    connect(pages, &PagedListNotifier::changed, this, &GroupGalleryPage::showMore);
  start();
}

QWidget* GroupGalleryPage::buildLoaded(const GroupDetailsLoaded& loaded) {
  // Every picture of the gallery, a page at a time: no "View all" here.
  GroupImagePages* pages = holders().details->imagePages();
  // The pager's rows are used only if it has started, is reading this very group and holds
  // something. Otherwise the grid would show another group's pictures or none, so it begins with
  // those that came with the details.
  const bool same = pages->isStarted() && pages->query() == loaded.group.slug && !pages->rows().isEmpty();
  slug_ = loaded.group.slug;
  const QList<GroupImage>& images = same ? pages->rows() : loaded.commentImages.data;
  shown_ = static_cast<int>(images.size());
  grid_ = new GroupThumbnailGrid(images, nullptr);
  fillLater();
  return grid_;
}

void GroupGalleryPage::showMore() {
  GroupImagePages* pages = holders().details->imagePages();
  // The pager also reports changes that bring no new rows, or that concern another slug, and these
  // leave the grid alone. With 20 pictures shown and 35 held, mid(20) yields the 15 new ones.
  if (!grid_ || pages->query() != slug_ || pages->rows().size() <= shown_) return;
  grid_->append(pages->rows().mid(shown_));
  shown_ = static_cast<int>(pages->rows().size());
  fillLater();
}

void GroupGalleryPage::more() {
  GroupImagePages* pages = holders().details ? holders().details->imagePages() : nullptr;
  if (!grid_ || !pages || pages->query() != slug_) return;
  // A page after the first that failed is asked for again, so that the grid goes on from where it
  // stopped.
  if (pages->failure() && !pages->failedOnFirstPage())
    pages->retry();
  else
    pages->next();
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
  // "View all" opens the whole gallery on its own route.
  std::function<void()> viewAll;
  // Both conditions must hold, or viewAll stays an empty function. The slug is captured by value
  // because the loaded state may be gone by the time of the click.
  if (!page.data.isEmpty() && page.nextPageUrl.has_value()) {
    viewAll = [this, slug = loaded->group.slug] {
      group_pages::openRoute(this, QStringLiteral("group-gallery"), {{QStringLiteral("slug"), slug}});
    };
  }
  auto* scroll = new QScrollArea(content_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  // The holder needs no parent here: setWidget() below makes the scroll area its owner.
  auto* holder = new QWidget;
  auto* gridColumn = new QVBoxLayout(holder);
  gridColumn->setContentsMargins(0, 0, 0, 0);
  grid_ = new GroupThumbnailGrid(page.data, viewAll, holder);
  gridColumn->addWidget(grid_);
  gridColumn->addStretch(1);
  scroll->setWidget(holder);
  rows->addWidget(scroll, 1);
  // Index 0 puts the block above the constructor's stretch, which takes up the height left over.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, content_);
}
