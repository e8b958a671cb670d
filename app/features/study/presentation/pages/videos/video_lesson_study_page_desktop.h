#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/utils/enums.h"
#include "features/study/presentation/bloc/video_bloc.h"
#include "features/study/presentation/widgets/videos/video_card_rows.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class StatusListView;
class VideosCardDesktop;

// The lesson videos of one subject (id "0": all subjects) in a paged grid: the subjects on the
// left (the page's own highlighted), the order on top, two cards a row (one at tablet widths).
// Scrolling to the end asks the next page; a card opens the video's details in the side sheet.
class VideoLessonStudyPageDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 399;
  static constexpr int kSpacing = 10;

  explicit VideoLessonStudyPageDesktop(QString id, QWidget* parent = nullptr,
                                       std::shared_ptr<VideoBloc> bloc = nullptr);

  int page() const { return page_; }
  int subjectId() const { return subjectId_; }
  DiscussionVideoFilters sort() const { return sort_; }
  // The grid's columns at the page's width.
  int columns() const;
  StatusListView* grid() const { return grid_; }
  QComboBox* orderBox() const { return order_; }
  // The subject entries shown, in order; empty while the column shows "Loading".
  QList<QWidget*> subjectEntries() const { return entries_; }
  QWidget* highlightedEntry() const;
  QLabel* subjectsLoading() const { return subjectsLoading_; }
  // The cards built so far, in order.
  QList<VideosCardDesktop*> cards() const;
  // Whether the grid's foot shows the progress ring.
  bool showsMoreRing() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void getVideos();
  void render();
  void showSubjects(const QList<VideoData>& subjects);
  void chooseOrder(int index);
  void retry();
  void openDetails(qint64 id);
  VideoQuery query() const;
  bool holdsMyList() const;

  QString id_;
  std::shared_ptr<VideoBloc> bloc_;
  int page_ = 1;
  int subjectId_ = 0;
  DiscussionVideoFilters sort_ = DiscussionVideoFilters::new_first;
  QList<Video> videos_;
  QList<VideoData> subjects_;
  bool started_ = false;

  QStackedWidget* subjectStack_;
  QWidget* subjectList_;
  QVBoxLayout* subjectColumn_;
  QLabel* subjectsLoading_;
  QList<QWidget*> entries_;
  QComboBox* order_;
  StatusListView* grid_;
  std::unique_ptr<VideoCardRows> rows_;
};
