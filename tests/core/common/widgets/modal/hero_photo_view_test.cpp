#include <gtest/gtest.h>

#include <QTest>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/modal/hero_photo_view_route_wrapper.h"

TEST(HeroPhotoView, ScaleRunsFromContainedToTwiceCovered) {
  struct Row {
    QSizeF image, page;
    qreal contained, maximum;
  };
  const Row rows[] = {
      {{400, 200}, {800, 800}, 2, 8},       // wide photo on a square page
      {{1000, 2000}, {500, 500}, 0.25, 1},  // tall photo larger than the page
      {{800, 800}, {800, 800}, 1, 2},       // exact fit
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(HeroPhotoViewRouteWrapper::containedScale(row.image, row.page), row.contained);
    EXPECT_DOUBLE_EQ(HeroPhotoViewRouteWrapper::maximumScale(row.image, row.page), row.maximum);
  }
}

TEST(HeroPhotoView, ZoomStaysWithinBoundsAndPanningWithinThePhoto) {
  HeroPhotoViewRouteWrapper view(QUrl(), HeroPhotoViewRouteWrapper::kDefaultHeroTag);
  view.resize(800, 800);
  QImage photo(400, 200, QImage::Format_RGB32);
  photo.fill(Qt::red);
  view.setImage(photo);
  EXPECT_DOUBLE_EQ(view.scale(), 2);  // the whole photo visible
  view.setScale(100);
  EXPECT_DOUBLE_EQ(view.scale(), 8);
  view.setScale(0.01);
  EXPECT_DOUBLE_EQ(view.scale(), 2);
  EXPECT_EQ(view.offset(), QPointF(0, 0));
  // At 4× the photo is 1600 wide: it may move 400 each way across, none up or down.
  view.setScale(4);
  view.show();
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(400, 400));
  QTest::mouseMove(&view, QPoint(790, 790));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(790, 790));
  EXPECT_EQ(view.offset(), QPointF(390, 0));
  EXPECT_EQ(view.heroTag(), QStringLiteral("photo_hero"));
  EXPECT_EQ(view.backButton()->pos(), QPoint(16, 16));
}
