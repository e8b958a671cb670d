#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/comment/domain/entities/comment.h"
#include "features/comment/domain/entities/thread_key.h"
#include "features/comment/presentation/pages/discussion_request.h"

class AuthBloc;
class CommentBloc;
class CommentBox;
class CommentRateListener;
class NewsBloc;
class NumberedPageBar;
class QComboBox;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QVariantAnimation;
class StatusListView;

// The whole comment thread of one target: sorting, the latest/older split of an archived
// thread, page-by-page loading while scrolling, a numbered page bar and the composer. Shown on
// its route and in the side sheet.
class DiscussionPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kNotFound = QStringLiteral("Not found");
  // Leads the service's message when the thread cannot be read.
  static inline const QString kNotLoaded = QStringLiteral("This discussion could not be loaded: ");
  static inline const QString kNoComments = QStringLiteral("No comments yet.");
  // An archived thread whose comments all lie before the archive mark, read on its latest side.
  static inline const QString kNoneSinceArchive = QStringLiteral(
      "No new comments since this post was archived. Its earlier comments are under \"Older Comments\".");
  // A thread that counts comments but shows none in this view of it.
  static inline const QString kNoneHere = QStringLiteral("No comments to show here.");

  DiscussionPage(DiscussionArgs args, std::shared_ptr<CommentBloc> bloc, std::shared_ptr<NewsBloc> news,
                 std::shared_ptr<AuthBloc> auth, QWidget* parent = nullptr);
  // Takes the holders provided above `context`, else the registered ones.
  static DiscussionPage* create(DiscussionArgs args, QWidget* context);

  const DiscussionArgs& args() const { return args_; }
  QLabel* title() const { return title_; }
  QComboBox* sortBox() const { return sort_; }
  QWidget* markerRow() const { return markerRow_; }
  QPushButton* latestChip() const { return latest_; }
  QPushButton* olderChip() const { return older_; }
  StatusListView* thread() const { return thread_; }
  QLabel* emptyText() const { return emptyText_; }
  CommentBox* commentBox() const { return box_; }
  NumberedPageBar* pageBar() const { return pageBar_; }
  bool showsPager() const { return showPager_; }
  QStringList images() const { return images_; }
  bool isPosting() const { return posting_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fetch(std::optional<int> page = std::nullopt, bool refetch = false);
  void onState();
  void showThread(const comments::CommentData& data, const std::optional<QString>& nextPageError);
  void send(const QString& text);
  void setShowPager(bool show);
  void placePageBar();
  QWidget* buildCard(int index);

  DiscussionArgs args_;
  std::optional<DiscussionTarget> target_;
  std::shared_ptr<CommentBloc> bloc_;
  std::shared_ptr<NewsBloc> news_;
  std::shared_ptr<AuthBloc> auth_;
  Sort sortValue_ = Sort::oldest;
  bool olderValue_ = false;
  std::optional<qint64> marker_;
  std::optional<ThreadKey> requestKey_;
  // The thread's comment count as last read: outcomes and other pages' threads leave it standing.
  std::optional<qint64> knownCount_;
  QStringList images_;
  bool posting_ = false;
  bool showPager_ = false;
  int lastScroll_ = 0;
  QList<comments::Comment> rows_;

  QWidget* header_;
  QLabel* title_;
  QComboBox* sort_;
  QWidget* markerRow_;
  QPushButton* latest_;
  QPushButton* older_;
  StatusListView* thread_;
  QLabel* emptyText_;
  CommentBox* box_;
  NumberedPageBar* pageBar_ = nullptr;
  // The strip above the thread where the page bar rests, so that it covers no card.
  QWidget* pageBarRoom_ = nullptr;
  QGraphicsOpacityEffect* pagerOpacity_;
  int pagerOffset_ = 100;
  // The running fade and slide: a new direction stops them, so an older one cannot end last.
  QPointer<QPropertyAnimation> pagerFade_;
  QPointer<QVariantAnimation> pagerSlide_;
  CommentRateListener* rateListener_;
};
