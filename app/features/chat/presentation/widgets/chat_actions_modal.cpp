/*
 * Shows a small sheet whose bin icon and button both delete one message. Either click ends in
 * startDelete, which sets deleting_ and starts the deleteMessage coroutine; that clears the flag
 * once the service has answered. On success the coroutine reloads the conversation, emits
 * deleteFinished and closes the sheet through onClose_, while a failure leaves the sheet open. The
 * sheet can be destroyed while the coroutine waits, so members are used only after checking that
 * it still exists.
 */
#include "features/chat/presentation/widgets/chat_actions_modal.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/apis/quick_api.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/error/server_exception.h"
#include "core/state/start_detached.h"
#include "features/chat/presentation/cubit/message_cubit.h"

namespace {

// A bin in outline: lid, handle and body with two ribs.
QPixmap binPixmap(const QColor& ink) {
  QPixmap pixmap(56, 56);
  // At ratio 2 the 56 device pixels count as 28 logical ones, so the coordinates below lie between
  // 0 and 28, matching the button's icon size. It has to be set before the painter opens on the
  // pixmap.
  pixmap.setDevicePixelRatio(2);
  // A new pixmap's pixels are undefined until filled; transparent lets the sheet show around the
  // outline.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(5, 8), QPointF(23, 8));
  painter.drawPolyline(QPolygonF({QPointF(11, 8), QPointF(11, 5), QPointF(17, 5), QPointF(17, 8)}));
  painter.drawPolyline(QPolygonF({QPointF(7, 8), QPointF(8.5, 24), QPointF(19.5, 24), QPointF(21, 8)}));
  painter.drawLine(QPointF(12, 12), QPointF(12.5, 20));
  painter.drawLine(QPointF(16, 12), QPointF(15.5, 20));
  return pixmap;
}

}  // namespace

ChatActionsModal::ChatActionsModal(std::function<void()> onClose, qint64 friendId, qint64 messageId,
                                   std::shared_ptr<MessageCubit> messages, QWidget* parent)
    : SheetSurface(false, parent),
      onClose_(std::move(onClose)),
      friendId_(friendId),
      messageId_(messageId),
      messages_(std::move(messages)) {
  setObjectName(QStringLiteral("ChatActionsModal"));
  setFixedSize(kWidth, kHeight);
  const ThemeData& theme = kitTheme(this);
  auto* close = new Close(
      [this] {
        if (onClose_) onClose_();
      },
      this);
  close->setObjectName(QStringLiteral("ChatActionsClose"));
  // Placed by hand and not added to the column, so it takes no row and the bin and button stay
  // centred.
  close->setGeometry(12, 12, 34, 34);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 24, 12, 16);
  column->setSpacing(4);
  auto* bin = new QToolButton(this);
  bin->setObjectName(QStringLiteral("ChatActionsBin"));
  bin->setIcon(QIcon(binPixmap(theme.brandTextOnCard)));
  bin->setIconSize(QSize(28, 28));
  bin->setToolTip(QStringLiteral("Delete"));
  bin->setAutoRaise(true);
  bin->setCursor(Qt::PointingHandCursor);
  connect(bin, &QToolButton::clicked, this, &ChatActionsModal::startDelete);
  delete_ = new KitButton(QStringLiteral("Delete"), KitButton::Kind::secondary, 34, this);
  delete_->setObjectName(QStringLiteral("ChatActionsDelete"));
  delete_->setFixedWidth(107);
  // No fill: only the brand-red word.
  delete_->setColor(Qt::transparent);
  delete_->setTextColor(theme.brandTextOnCard);
  connect(delete_, &RoundedButton::clicked, this, &ChatActionsModal::startDelete);
  column->addWidget(bin, 0, Qt::AlignHCenter);
  column->addWidget(delete_, 0, Qt::AlignHCenter);
  close->raise();
}

void ChatActionsModal::startDelete() {
  // A second click on either control while a delete runs does nothing, so the service gets one
  // request at a time.
  if (deleting_) return;
  deleting_ = true;
  delete_->setIsLoading(true);
  startDetached(deleteMessage(), this, QStringLiteral("deleting a message"));
}

QCoro::Task<> ChatActionsModal::deleteMessage() {
  // Becomes null when the sheet is destroyed, which may happen during either co_await below.
  QPointer<ChatActionsModal> self(this);
  // A local copy keeps the cubit alive for the reload even if the sheet and its own pointer go
  // away in the meantime.
  auto messages = messages_;
  const qint64 friendId = friendId_;
  QuickApi api;
  // Null means success. The handler therefore swaps a null error message for a non-null one, or a
  // failure without text would pass as a successful delete.
  QString failure;
  try {
    co_await api.deleteMessage(messageId_);
  } catch (const ServerException& error) {
    failure = error.message.isNull() ? QStringLiteral("") : error.message;
  }
  if (!self) co_return;
  deleting_ = false;
  delete_->setIsLoading(false);
  if (!failure.isNull()) {
    // The sheet stays open with the message in place; it says why.
    if (isVisible()) showSnackBar(this, failure, MessageType::error);
    emit deleteFinished(false);
    co_return;
  }
  if (messages) {
    MessageParam param{500, 0, friendId};
    co_await messages->fetchMessage(param, false);
    // Closed during the reload: there is no sheet left to emit the signal or to close.
    if (!self) co_return;
  }
  emit deleteFinished(true);
  // Comes last because closing may take the sheet away; no member is used after it.
  if (onClose_) onClose_();
}
