/*
 * Shows one comment with its replies and a box to answer it. Three shared state holders drive the
 * page: the reply cubit fills the card, the action cubit follows a post, and the thread bloc tells
 * when to reload. Since other pages use them too, replies are checked against `id_` and post
 * outcomes against `comment_.id`. A post runs from send() through onAction(), which reloads the
 * replies on success.
 */
#include "features/comment/presentation/pages/comment_reply_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/paging/end_of_list_watcher.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/modal/page_loader.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/page_state.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/cubit/comment_action_cubit.h"
#include "features/comment/presentation/cubit/comment_reply_cubit.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_reply_card.h"

// The state holders are looked up from `context`, but the page is created without a parent, so the
// caller has to place it.
CommentReplyPage* CommentReplyPage::create(QString id, QString startId, comments::Comment comment, QWidget* context) {
  return new CommentReplyPage(std::move(id), std::move(startId), std::move(comment), lookUp<CommentReplyCubit>(context),
                              lookUp<CommentActionCubit>(context), lookUp<CommentBloc>(context),
                              lookUp<AuthBloc>(context));
}

CommentReplyPage::CommentReplyPage(QString id, QString startId, comments::Comment comment,
                                   std::shared_ptr<CommentReplyCubit> replies,
                                   std::shared_ptr<CommentActionCubit> action, std::shared_ptr<CommentBloc> bloc,
                                   std::shared_ptr<AuthBloc> auth, QWidget* parent)
    : QWidget(parent),
      id_(std::move(id)),
      startId_(std::move(startId)),
      comment_(std::move(comment)),
      replies_(std::move(replies)),
      action_(std::move(action)),
      bloc_(std::move(bloc)),
      auth_(std::move(auth)) {
  setObjectName(QStringLiteral("commentReplyPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 8);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  title_ = new QLabel(QStringLiteral("Replies "), this);
  title_->setObjectName(QStringLiteral("repliesTitle"));
  title_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
  header->addWidget(title_, 1);
  column->addLayout(header);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("repliesScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("repliesContent"));
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 4, 0);
  card_ = new CommentReplyCard(comment_.comment, comment_.createdAt, comment_.postedBy.imageUrl,
                               comment_.postedBy.displayName, comment_.images, comment_.id, comment_.userId, {}, bloc_,
                               content);
  // The card fills the side sheet; on a wide page it reads no wider than a column of text.
  card_->setMaximumWidth(720);
  auto* cardRow = new QHBoxLayout;
  // The stretches of 1, 100 and 1 give the card nearly the whole row until it reaches its maximum
  // width; the rest is then shared by the sides. A row of 1000 pixels leaves about 140 on each
  // side of a 720 pixel card.
  cardRow->addStretch(1);
  cardRow->addWidget(card_, 100);
  cardRow->addStretch(1);
  contentColumn->addLayout(cardRow);
  contentColumn->addStretch(1);
  scroll_->setWidget(content);
  // The end of the replies asks their next page.
  auto* end = new EndOfListWatcher(scroll_);
  connect(end, &EndOfListWatcher::reachedEnd, this, [this] {
    // The cubit may by now hold another comment's replies, and scrolling here must not extend that
    // list.
    if (replies_ && replies_->state().commentId == id_.toLongLong()) replies_->getMoreReplies();
  });
  column->addWidget(scroll_, 1);

  box_ = new CommentBox(auth_, QStringLiteral("Write your comment"), false, this);
  // Paths gather in `images_` until a post succeeds.
  connect(box_, &CommentBox::filePicked, this, [this](const QString& path) { images_.append(path); });
  connect(box_, &CommentBox::sendRequested, this, &CommentReplyPage::send);
  column->addWidget(box_);
  PageState::of(this).keepText(QStringLiteral("reply"), box_).keepPaths(QStringLiteral("pictures"), &images_);

  if (replies_) connect(replies_.get(), &StateNotifier::changed, this, &CommentReplyPage::onReplies);
  if (action_) connect(action_.get(), &StateNotifier::changed, this, &CommentReplyPage::onAction);
  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, &CommentReplyPage::onThread);
  // The signals are connected first, so that no state of this request is missed. The direct
  // onReplies() call then shows what the cubit holds even if nothing was signalled.
  reloadReplies();
  onReplies();
}

CommentReplyPage::~CommentReplyPage() {
  // A page closed while its reply was on its way takes the overlay with it.
  if (posting_) PageLoader::dismiss();
}

void CommentReplyPage::reloadReplies(bool refresh) {
  if (!replies_) return;
  // A `startId_` of "0" means from the first reply and is sent as none; "42" starts the list at
  // reply 42.
  const std::optional<qint64> start =
      startId_ == QStringLiteral("0") ? std::nullopt : std::optional<qint64>(startId_.toLongLong());
  replies_->getReplies(id_.toLongLong(), refresh, start);
}

void CommentReplyPage::onReplies() {
  if (!replies_) return;
  const CommentReplyState& state = replies_->state();
  // Another comment's list is never shown here; until this comment's arrives the loader shows.
  if (state.commentId != id_.toLongLong()) {
    card_->setReplies({}, true);
    return;
  }
  // After an error the card is told that no more replies follow, even if `hasMore` is still set.
  card_->setReplies(state.replies, state.isLoading, state.hasMore && state.error.isEmpty(), state.total);
}

void CommentReplyPage::onAction() {
  // Only this page's own reply: another page's post is its own business.
  const CommentActionState& state = action_->state();
  // `posting_` rejects outcomes that arrive while this page has no post under way, and the parent
  // id those that answer another comment.
  if (!posting_ || state.parentId != comment_.id) return;
  if (state.loading) {
    PageLoader::show(this);
    return;
  }
  if (state.success) {
    posting_ = false;
    PageLoader::dismiss();
    // A silent reload: the replies on show stay until the list with the new one arrives.
    reloadReplies(true);
    showSnackBar(this, QStringLiteral("Comment Posted successfully"));
    images_.clear();
    // Only this page's composer: the text typed in a composer elsewhere stays.
    box_->clear();
    // Asks onThread() for one more reload when the shared thread is next loaded.
    awaitingLoaded_ = true;
  }
  if (!state.error.isEmpty()) {
    // Lets send() accept the reply again; the typed text and the pictures are kept for that.
    posting_ = false;
    PageLoader::dismiss();
    showSnackBar(this, state.error, MessageType::error);
  }
}

void CommentReplyPage::onThread() {
  const CommentState& state = bloc_->state();
  if (std::holds_alternative<CommentRateSuccess>(state)) {
    // Ratings do not change the replies held here, so new counts have to be read from the service,
    // silently.
    reloadReplies(true);
    return;
  }
  if (awaitingLoaded_ && std::holds_alternative<CommentLoaded>(state)) {
    // Lowered before the reload, so that one post causes only one such reload, this time with the
    // loading state.
    awaitingLoaded_ = false;
    reloadReplies();
  }
}

void CommentReplyPage::send(const QString& text) {
  // A second send is ignored while the first is under way.
  if (posting_ || !action_) return;
  // A comment whose kind word names no kind has no thread to reply in: the text stays.
  const std::optional<Commentable> kind = mapStringToCommentable(comment_.commentableType);
  if (!kind) return;
  // Must be set before onSaveComment(), because onAction() ignores every state, the loading one
  // included, while it is false.
  posting_ = true;
  SaveComment record;
  // The reply is addressed to the commented item, and `parentId` names the comment: answering
  // comment 42 on item 7 sends id 7 with parent 42. onAction() later finds its own outcome by that
  // 42.
  record.id = comment_.commentableId;
  record.comment = text;
  record.commentable = *kind;
  record.parentId = comment_.id;
  // A copy, so clearing `images_` later does not touch the record.
  record.images = images_;
  record.parent = comment_;
  action_->onSaveComment(std::move(record));
}
