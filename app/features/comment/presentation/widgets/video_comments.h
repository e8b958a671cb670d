#pragma once

#include <QWidget>
#include <memory>

#include "core/utils/enums.h"
#include "features/comment/domain/entities/thread_key.h"

class CommentBloc;
class CommentCard;
class CommentRateListener;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The "Comments" block under a video lesson or a past-question video: the first page of the
// video's thread, oldest first, with "View All" to the discussion page when the thread is long.
// It does not scroll by itself; the video page scrolls it and puts the composer under it, posting
// through the shared comment holder. A post to this thread shows here once it has gone through.
//
// A video page hosts it with `VideoComments::create(videoId, commentCount, Commentable::video,
// this)` (or Commentable::topic_video) and adds it to its scrolling column.
class VideoComments : public QWidget {
  Q_OBJECT

 public:
  // What the thread area shows.
  enum class Phase { nothing, loading, comments, empty, failed };

  static constexpr int kViewAllAbove = 15;

  // `canViewReplies` is taken for the video pages' sake and changes nothing.
  VideoComments(qint64 id, qint64 commentCount, Commentable commentable, std::shared_ptr<CommentBloc> bloc,
                bool canViewReplies = false, QWidget* parent = nullptr);
  // Takes the comment holder provided above `context`, else the registered one.
  static VideoComments* create(qint64 id, qint64 commentCount, Commentable commentable, QWidget* context,
                               bool canViewReplies = false);

  Phase phase() const { return phase_; }
  QPushButton* viewAllButton() const { return viewAll_; }  // null for a short thread
  QList<CommentCard*> cards() const;
  QString message() const;  // the failure's or the empty thread's text

 private:
  void fetch();
  // The start step once the state shown now has been handled by every view.
  void fetchSoon();
  void onState();
  void clearArea();

  qint64 id_;
  qint64 commentCount_;
  Commentable commentable_;
  std::shared_ptr<CommentBloc> bloc_;
  ThreadKey key_;
  Phase phase_ = Phase::nothing;
  QPushButton* viewAll_ = nullptr;
  QWidget* area_;
  QVBoxLayout* areaColumn_;
  QLabel* message_ = nullptr;
  CommentRateListener* rateListener_;
};
