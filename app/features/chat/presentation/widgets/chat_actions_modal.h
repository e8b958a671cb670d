#pragma once

#include <QCoroTask>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "core/common/widgets/modal/sheet_surface.h"

class KitButton;
class MessageCubit;

// The actions on one of the member's own messages: only "Delete", with no confirmation; a
// successful delete reloads the open conversation (without emptying it) and closes the sheet.
class ChatActionsModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 130;

  ChatActionsModal(std::function<void()> onClose, qint64 friendId, qint64 messageId,
                   std::shared_ptr<MessageCubit> messages, QWidget* parent = nullptr);

  KitButton* deleteButton() const { return delete_; }
  bool isDeleting() const { return deleting_; }
  // The bin icon's or the button's action.
  void startDelete();

 signals:
  // A delete finished: true when the service removed the message.
  void deleteFinished(bool deleted);

 private:
  QCoro::Task<> deleteMessage();

  std::function<void()> onClose_;
  qint64 friendId_;
  qint64 messageId_;
  std::shared_ptr<MessageCubit> messages_;
  bool deleting_ = false;
  KitButton* delete_;
};
