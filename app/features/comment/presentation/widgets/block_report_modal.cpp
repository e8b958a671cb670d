/*
 * Builds a bottom sheet with two rows: one reports a member or a comment, the other blocks or
 * unblocks the member. Both taps go through the sign-in gate and continue in a callback that
 * checks a QPointer, since the sheet may be gone by then. Reporting leads to the contact route or
 * to a second sheet. Blocking may first ask in a confirm sheet, then starts a BlockCubit call
 * whose outcome returns through onBlockState, where acted_ tells this sheet's own request from a
 * state change caused elsewhere.
 */
#include "features/comment/presentation/widgets/block_report_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/member_text.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_card_parts.h"
#include "features/comment/presentation/widgets/report_modal.h"
#include "features/my_account/presentation/cubit/block_cubit.h"

namespace {

// A round sign with a bar across it: the block question's badge.
QByteArray blockSvg(const QColor& stroke) {
  return QStringLiteral(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' stroke-width='1.6' "
             "stroke-linecap='round'><circle cx='12' cy='12' r='9'/><path d='M5.6 5.6l12.8 12.8'/></svg>")
      .arg(stroke.name())
      .toUtf8();
}

// The label takes the stretch, so a widget appended to the row's layout later, such as the
// progress ring, sits at the trailing edge.
QWidget* row(QLabel* text, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setMinimumHeight(48);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(20, 0, 20, 0);
  line->addWidget(text, 1);
  return box;
}

}  // namespace

BlockReportModal* BlockReportModal::open(QWidget* context, std::function<void()> onDone, QString username,
                                         qint64 userId, qint64 commentId, ReportType type, bool isBlocked) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  // The sheet starts without a parent and is handed to the host to show. The cubit and bloc are
  // looked up from `context`, not from the sheet, which is not yet in a widget tree.
  auto* sheet = new BlockReportModal(std::move(onDone), std::move(username), userId, commentId, type, isBlocked,
                                     lookUp<BlockCubit>(context), lookUp<CommentBloc>(context), context);
  host->showBottomSheet(sheet);
  return sheet;
}

BlockReportModal::BlockReportModal(std::function<void()> onDone, QString username, qint64 userId, qint64 commentId,
                                   ReportType type, bool isBlocked, std::shared_ptr<BlockCubit> block,
                                   std::shared_ptr<CommentBloc> comments, QWidget* context, QWidget* parent)
    : SheetSurface(false, parent),
      onDone_(std::move(onDone)),
      username_(std::move(username)),
      userId_(userId),
      commentId_(commentId),
      type_(type),
      isBlocked_(isBlocked),
      block_(std::move(block)),
      comments_(std::move(comments)),
      context_(context) {
  setObjectName(QStringLiteral("blockReportModal"));
  setFixedSize(kWidth, kHeight);
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 16);
  column->setSpacing(8);
  auto* handle = new QWidget(this);
  handle->setObjectName(QStringLiteral("sheetHandle"));
  handle->setFixedSize(48, 5);
  handle->setAttribute(Qt::WA_StyledBackground);
  handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(theme.roles.neutralGrey.name()));
  column->addWidget(handle, 0, Qt::AlignHCenter);
  column->addSpacing(12);

  const QString member = QStringLiteral("@") + isolatedName(username_);
  reportText_ =
      new QLabel(QStringLiteral("Report ") + (type_ == ReportType::user ? member : QStringLiteral("comment")), this);
  reportText_->setObjectName(QStringLiteral("reportRowText"));
  // QLabel would otherwise guess the format, and a username such as "<b>x</b>" would be drawn as
  // markup instead of as typed.
  reportText_->setTextFormat(Qt::PlainText);
  reportText_->setStyleSheet(QStringLiteral("font-size: 15px;"));
  reportRow_ = row(reportText_, this);
  reportRow_->setObjectName(QStringLiteral("reportRow"));
  comment_parts::onClick(reportRow_, [this] { onReport(); });
  column->addWidget(reportRow_);

  blockText_ = new QLabel((isBlocked_ ? QStringLiteral("Unblock ") : QStringLiteral("Block ")) + member, this);
  blockText_->setObjectName(QStringLiteral("blockRowText"));
  blockText_->setTextFormat(Qt::PlainText);
  blockText_->setStyleSheet(QStringLiteral("font-size: 15px; color: %1;").arg(theme.brandTextOnCard.name()));
  blockRow_ = row(blockText_, this);
  blockRow_->setObjectName(QStringLiteral("blockRow"));
  progress_ = new ProgressRing(blockRow_, theme.roles.neutralGrey);
  progress_->setObjectName(QStringLiteral("blockProgress"));
  blockRow_->layout()->addWidget(progress_);
  comment_parts::onClick(blockRow_, [this] { onBlock(); });
  column->addWidget(blockRow_);
  column->addStretch(1);

  if (block_) connect(block_.get(), &StateNotifier::changed, this, &BlockReportModal::onBlockState);
  // The cubit may already be loading when the sheet opens, and no change signal would tell of
  // that, so the first visibility comes from its current state. Without a cubit the ring stays
  // hidden.
  progress_->setVisible(block_ && std::holds_alternative<BlockUserActionLoading>(block_->state()));
}

// isHidden() reads the ring's own flag, whereas isVisible() would also be false while a parent is
// not on screen.
bool BlockReportModal::showsProgress() const { return !progress_->isHidden(); }

// The opener can be destroyed while the sheet is up; the QPointer then reads null and the sheet
// itself serves as the context.
QWidget* BlockReportModal::askingView() { return context_ ? context_.data() : this; }

void BlockReportModal::onReport() {
  QPointer<BlockReportModal> self(this);
  requireSignIn(askingView(), [self] {
    if (!self) return;
    if (self->type_ == ReportType::user) {
      // The contact page opens over the sheet, which stays below it.
      navigationOf(self->askingView()).pushNamed(QStringLiteral("contact"));
      return;
    }
    OverlayHost* host = OverlayHost::of(self);
    if (!host) return;
    // closeForm has to be passed to the form's constructor before the form exists, so it captures
    // a shared slot that is filled in right after construction. The slot holds a QPointer, so it
    // neither owns the form nor dangles once the form is deleted.
    auto form = std::make_shared<QPointer<ReportModal>>();
    QPointer<OverlayHost> guardedHost(host);
    auto closeForm = [guardedHost, form] {
      if (guardedHost && *form) guardedHost->close(*form);
    };
    auto* modal = new ReportModal(
        closeForm,
        [guardedHost, closeForm, self] {
          // The form on top closes first, then this sheet beneath it.
          closeForm();
          if (guardedHost && self) guardedHost->close(self);
        },
        self->commentId_, self->comments_);
    *form = modal;
    host->showBottomSheet(modal);
  });
}

void BlockReportModal::onBlock() {
  QPointer<BlockReportModal> self(this);
  requireSignIn(askingView(), [self] {
    if (!self || !self->block_) return;
    // Unblocking skips the question, and so does blocking when asksBeforeBlocking_ is off.
    if (!self->isBlocked_ && self->asksBeforeBlocking_)
      self->askBeforeBlocking();
    else
      self->block();
  });
}

void BlockReportModal::askBeforeBlocking() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  QPointer<BlockReportModal> self(this);
  QPointer<OverlayHost> guardedHost(host);
  // Same shared slot as for the report form: `close` is needed by the constructor and learns of
  // the question afterwards.
  auto question = std::make_shared<QPointer<ConfirmModal>>();
  auto close = [guardedHost, question] {
    if (guardedHost && *question) guardedHost->close(*question);
  };
  // A block ends the conversation both ways, so it is asked about; this menu stays under the question.
  auto* modal = new ConfirmModal(
      close,
      [close, self] {
        // The question goes away before the call starts, which uncovers the progress ring in this
        // sheet's block row. If the sheet is gone by now, confirming merely closes the question.
        close();
        if (self) self->block();
      },
      QStringLiteral("Block @") + isolatedName(username_) +
          QStringLiteral("? Neither of you can send the other a message until you unblock."),
      QStringLiteral("Block"), QStringLiteral("Cancel"), blockSvg(kitTheme(this).roles.alertRed));
  modal->setObjectName(QStringLiteral("blockConfirmModal"));
  *question = modal;
  host->showBottomSheet(modal);
}

void BlockReportModal::block() {
  if (!block_) return;
  // Set before the call starts, because a state change sent while it starts would already reach
  // onBlockState and be ignored there with acted_ still false.
  acted_ = true;
  if (isBlocked_)
    startDetached(block_->unblockedUser(UnBlockUserParams{userId_}), this, QStringLiteral("unblocking a member"));
  else
    startDetached(block_->blockUser(BlockUserParams{userId_}), this, QStringLiteral("blocking a member"));
}

void BlockReportModal::onBlockState() {
  const BlockState& state = block_->state();
  progress_->setVisible(std::holds_alternative<BlockUserActionLoading>(state));
  // The outcome of a block asked from this sheet; a block running elsewhere only shows its progress.
  if (!acted_) return;
  // Loading matches neither branch, so acted_ survives it. One block runs like this: the tap sets
  // acted_, loading shows the ring, loaded hides it, clears acted_ and calls onDone_ once; a later
  // loaded state from elsewhere stops at the check above.
  if (std::holds_alternative<BlockUserActionLoaded>(state)) {
    // Cleared ahead of onDone_, since that callback may close the sheet or set off another state
    // change; no member is touched after it returns.
    acted_ = false;
    if (onDone_) onDone_();
  } else if (const auto* failed = std::get_if<BlockUserActionLoadedError>(&state)) {
    acted_ = false;
    showSnackBar(this, failed->message, MessageType::error);
  }
}
