#pragma once

#include <QString>
#include <QWidget>

#include "features/groups/presentation/widgets/group_page_parts.h"

// A group's gallery in a side sheet (and on its hub route): back, "Gallery", and the thumbnails of
// every picture, read afresh from the first page when it opens, the next page when the grid is
// scrolled to its end.
class GroupGalleryPage : public GroupDetailsSheet {
  Q_OBJECT

 public:
  GroupGalleryPage(QString slug, GroupHolders holders, QWidget* parent = nullptr);

  // The grid on show, or null while the details are not loaded.
  GroupThumbnailGrid* grid() const { return grid_; }

 protected:
  QWidget* buildLoaded(const GroupDetailsLoaded& loaded) override;
  void dropped() override { grid_ = nullptr; }
  void more() override;

 private:
  // Adds the pictures of the pages that came since the grid was built.
  void showMore();

  GroupThumbnailGrid* grid_ = nullptr;
  QString slug_;
  int shown_ = 0;
};

// The profile's gallery tab, 327 high: "Gallery" and the thumbnails of the first page, with "View
// all" after them, which opens the whole gallery, when the service has more; nothing unless the
// details are loaded.
class GalleryGroupTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 327;

  explicit GalleryGroupTab(GroupHolders holders, QWidget* parent = nullptr);

  GroupThumbnailGrid* grid() const { return grid_; }

 private:
  void render();

  GroupHolders holders_;
  QWidget* content_ = nullptr;
  GroupThumbnailGrid* grid_ = nullptr;
};
