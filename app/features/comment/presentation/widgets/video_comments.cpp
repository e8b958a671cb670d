/*
 * Shows the first page of one thread under a title row and keeps it in step with the comment
 * holder. The constructor builds the widgets, derives the thread key, subscribes to the holder and
 * then asks for the page. From there `onState` drives the display: it drops states of other
 * threads, clears the area and fills it again for the new phase. Posts and ratings lead back to
 * `fetch` through the event loop, so the block reloads from the service instead of patching its
 * cards.
 */
#include "features/comment/presentation/widgets/video_comments.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/navigation.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_rate_listener.h"

// `context` serves only to look up the holder and does not become the parent. The block is
// returned without one, so the caller owns it until it is put into a layout or given a parent.
VideoComments* VideoComments::create(qint64 id, qint64 commentCount, Commentable commentable, QWidget* context,
                                     bool canViewReplies) {
  std::shared_ptr<CommentBloc> bloc;
  if (context) {
    try {
      // A `std::logic_error` from this lookup leaves `bloc` null, which sends control on to the
      // registered holder. Any other exception leaves `create`.
      bloc = read<CommentBloc>(context);
    } catch (const std::logic_error&) {
    }
  }
  // With neither source the block is still built, but with a null holder: it shows its title and
  // an empty area.
  if (!bloc && serviceLocator().isRegistered<CommentBloc>()) bloc = serviceLocator().get<CommentBloc>();
  return new VideoComments(id, commentCount, commentable, std::move(bloc), canViewReplies);
}

VideoComments::VideoComments(qint64 id, qint64 commentCount, Commentable commentable, std::shared_ptr<CommentBloc> bloc,
                             bool canViewReplies, QWidget* parent)
    : QWidget(parent), id_(id), commentCount_(commentCount), commentable_(commentable), bloc_(std::move(bloc)) {
  Q_UNUSED(canViewReplies);
  setObjectName(QStringLiteral("videoComments"));
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(12);
  auto* titleRow = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Comments"), this);
  title->setObjectName(QStringLiteral("videoCommentsTitle"));
  title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
  titleRow->addWidget(title, 1);
  // The host's count decides, not the loaded thread's.
  if (commentCount_ > kViewAllAbove) {
    // A count of 15 gives no button and 16 does; without it `viewAll_` stays null.
    viewAll_ = new QPushButton(QStringLiteral("View All"), this);
    viewAll_->setObjectName(QStringLiteral("viewAllComments"));
    viewAll_->setCursor(Qt::PointingHandCursor);
    viewAll_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 13px; padding: 4px 14px; background: %1; color: %2;"
                       " font-size: 12px; font-weight: 600; }")
            .arg(theme.primary().name(), theme.colorScheme.onPrimary.name()));
    connect(viewAll_, &QPushButton::clicked, this, [this] {
      navigationOf(this).pushNamed(QStringLiteral("discussions"), {{QStringLiteral("id"), QString::number(id_)},
                                                                   {QStringLiteral("type"), enumName(commentable_)}});
    });
    titleRow->addWidget(viewAll_);
  }
  column->addLayout(titleRow);
  area_ = new QWidget(this);
  area_->setObjectName(QStringLiteral("videoCommentsArea"));
  areaColumn_ = new QVBoxLayout(area_);
  areaColumn_->setContentsMargins(0, 0, 0, 0);
  areaColumn_->setSpacing(12);
  column->addWidget(area_, 1);

  FetchComments start;
  start.id = id_;
  start.commentable = commentable_;
  start.refetch = true;
  start.sort = Sort::oldest;
  // Later states are compared with this key, so `start` has to hold the same values that `fetch`
  // sends. A sort changed in one place only could make the block ignore its own replies.
  key_ = start.key();
  // Connected before the first fetch, so that a state change caused by that request is not missed.
  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, &VideoComments::onState);
  // A rating from one of the cards repeats the start step, after the block has shown the outcome.
  rateListener_ = new CommentRateListener(bloc_, this, [this] { fetchSoon(); });
  rateListener_->setKey(key_);
  // Comes last because a reply handled by `onState` needs the area, its layout and the key.
  fetch();
}

// Sends the start request, for the first load and for every reload. Without a holder it does
// nothing and the phase stays `nothing`.
void VideoComments::fetch() {
  if (!bloc_) return;
  FetchComments start;
  start.id = id_;
  start.commentable = commentable_;
  start.refetch = true;
  start.sort = Sort::oldest;
  bloc_->add(std::move(start));
}

// The queued call runs in a later turn of the event loop, not inside the holder's change signal
// that is still being delivered. Qt drops it if the block is destroyed first.
void VideoComments::fetchSoon() { QMetaObject::invokeMethod(this, &VideoComments::fetch, Qt::QueuedConnection); }

// Empties the layout from the front until `takeAt` returns null. `takeAt` hands over the layout
// item, so it is deleted here, while its widget goes through `deleteLater` because the clearing
// can happen during a signal that the widget itself set off. A stretch has no widget and loses
// only its item.
void VideoComments::clearArea() {
  while (QLayoutItem* item = areaColumn_->takeAt(0)) {
    if (QWidget* shown = item->widget()) shown->deleteLater();
    delete item;
  }
  // The label was among the widgets just given up, so the pointer must not outlast them.
  message_ = nullptr;
}

// Reads the cards from the layout, in display order. The stretch, the loader and a message label
// fail the cast and are left out, so outside the `comments` phase the list is empty.
QList<CommentCard*> VideoComments::cards() const {
  QList<CommentCard*> found;
  for (int i = 0; i < areaColumn_->count(); ++i)
    if (auto* card = qobject_cast<CommentCard*>(areaColumn_->itemAt(i)->widget())) found.append(card);
  return found;
}

QString VideoComments::message() const { return message_ ? message_->text() : QString(); }

void VideoComments::onState() {
  const CommentState& state = bloc_->state();
  // Every page shares the one holder: what belongs to another thread leaves this block as it was.
  if (const CommentAction* action = asCommentAction(state)) {
    // Actions are matched by commentable and id alone, whereas the load states below must match
    // the whole key.
    if (!action->key.isOf(commentable_, id_)) return;
    clearArea();
    phase_ = Phase::nothing;
    // The video page posts through the shared holder and fetches nothing afterwards, so the
    // block asks its first page again once a post to this thread is through, and says why one failed.
    if (std::holds_alternative<CommentActionSuccess>(state)) {
      // An action that has neither succeeded nor failed skips both branches and leaves the area
      // empty until its outcome arrives.
      fetchSoon();
    } else if (const auto* failed = std::get_if<CommentActionError>(&state)) {
      showSnackBar(this, failed->message, MessageType::error);
      // The cards were cleared above, so a failed action needs a reload too, to bring them back.
      fetchSoon();
    }
    return;
  }
  if (const auto* loaded = std::get_if<CommentLoaded>(&state)) {
    if (loaded->key != key_) return;
    clearArea();
    if (loaded->data.data.isEmpty()) {
      phase_ = Phase::empty;
      message_ = new QLabel(QStringLiteral("No comments yet."), area_);
      areaColumn_->addWidget(message_);
      return;
    }
    phase_ = Phase::comments;
    // Only the first page: the block asks for no further pages.
    for (const comments::Comment& comment : loaded->data.data)
      areaColumn_->addWidget(new CommentCard(comment, bloc_, area_), 0, Qt::AlignLeft);
    // Each card keeps its own height; the room below them stays empty.
    areaColumn_->addStretch(1);
    return;
  }
  if (const auto* loading = std::get_if<CommentLoading>(&state)) {
    if (loading->key != key_) return;
    clearArea();
    phase_ = Phase::loading;
    areaColumn_->addWidget(new Loader(area_), 0, Qt::AlignCenter);
    return;
  }
  if (const auto* error = std::get_if<CommentError>(&state)) {
    if (error->key != key_) return;
    clearArea();
    phase_ = Phase::failed;
    message_ = new QLabel(error->message, area_);
    // A `QLabel` otherwise detects rich text by itself; this shows any markup in the message
    // literally.
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    areaColumn_->addWidget(message_);
  }
}
