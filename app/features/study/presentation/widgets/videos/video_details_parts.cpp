/*
 * Makes the shared parts of the video details pages and runs the posting of a comment. The box's
 * send signal leads to send(), which hands a SaveComment event to the comment bloc, and the bloc's
 * state changes come back through onCommentState(). The posting flag joins the two: it is set on
 * sending and cleared by a success or an error for the current target.
 */
#include "features/study/presentation/widgets/videos/video_details_parts.h"

#include <QLabel>
#include <QStackedWidget>
#include <QWidget>

#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"

namespace video_details {

QLabel* buildTitle(QWidget* parent) {
  auto* title = new QLabel(parent);
  title->setObjectName(QStringLiteral("videoTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setWordWrap(true);
  QFont titleFont = title->font();
  titleFont.setPixelSize(22);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  return title;
}

PillTabBar* buildTabs(QWidget* parent) {
  auto* tabs = new PillTabBar(PillTabBar::Shape::pill, parent);
  tabs->setObjectName(QStringLiteral("videoTabs"));
  tabs->addTab(QStringLiteral("Description"));
  tabs->addTab(QStringLiteral("Comments"));
  return tabs;
}

void replaceView(QStackedWidget* views, QWidget* old, QWidget* fresh, int current) {
  // Inserting at the old view's index pushes that view one place on, and removing it brings the
  // rest back: A, old, C becomes A, fresh, old, C and then A, fresh, C. The current index is set
  // last, since both steps can shift it.
  views->insertWidget(views->indexOf(old), fresh);
  views->removeWidget(old);
  // removeWidget() does not delete the view; deleting it later lets a signal handler of that view
  // finish first.
  old->deleteLater();
  views->setCurrentIndex(current);
}

}  // namespace video_details

VideoCommentComposer::VideoCommentComposer(QWidget* page, std::shared_ptr<AuthBloc> auth,
                                           std::shared_ptr<CommentBloc> comments, const QString& hint, Commentable kind,
                                           std::function<std::optional<qint64>()> target)
    : QObject(page), page_(page), comments_(std::move(comments)), kind_(kind), target_(std::move(target)) {
  box_ = new CommentBox(std::move(auth), hint, false, page);
  box_->hide();
  connect(box_, &CommentBox::filePicked, this, [this](const QString& path) { files_.append(path); });
  connect(box_, &CommentBox::sendRequested, this, &VideoCommentComposer::send);
  // Without a comment bloc the box can still be shown, but send() does nothing.
  if (comments_) connect(comments_.get(), &StateNotifier::changed, this, &VideoCommentComposer::onCommentState);
}

void VideoCommentComposer::place(bool shows) {
  box_->setVisible(shows);
  if (!shows) return;
  const int height = box_->sizeHint().height();
  // The box is in no layout and this uses the page's size of the moment, so the page has to call
  // place() again after a resize.
  box_->setGeometry(0, page_->height() - height, page_->width(), height);
  box_->raise();
}

void VideoCommentComposer::send(const QString& text) {
  // A second tap while the post runs would post it twice.
  const std::optional<qint64> id = target_();
  // The target is asked at each send, so a comment goes to the video shown now; with none shown
  // nothing is posted.
  if (posting_ || !id || !comments_) return;
  posting_ = true;
  SaveComment event;
  event.id = *id;
  event.comment = text;
  event.commentable = kind_;
  // A copy, so the picked pictures are still in files_ if the post fails.
  event.images = files_;
  comments_->add(std::move(event));
}

void VideoCommentComposer::onCommentState() {
  const std::optional<qint64> id = target_();
  if (!posting_ || !id) return;
  const CommentAction* action = asCommentAction(comments_->state());
  // The bloc may report on another thread, so only an action whose key has this kind and video id
  // counts.
  if (!action || !action->key.isOf(kind_, *id)) return;
  if (std::holds_alternative<CommentActionSuccess>(comments_->state())) {
    // Posted: the composer and its pictures are emptied, and the thread is read again.
    posting_ = false;
    box_->clear();
    files_.clear();
    emit posted();
  } else if (std::holds_alternative<CommentActionError>(comments_->state())) {
    // Clearing the flag is what lets send() run again; states that are neither success nor error
    // leave it set.
    posting_ = false;
  }
}
