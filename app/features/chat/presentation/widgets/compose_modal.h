#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "core/common/widgets/modal/sheet_surface.h"

class ChatBloc;
class KitButton;
class MessageCubit;
class ProgressRing;
class QComboBox;
class QLabel;
class TextAreaField;

// Writes a message to a member without opening the conversation: to a contact picked from the
// member's contact list, or to the fixed member the opener names.
class ComposeModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 500;
  static inline const QString kMissingUser = QStringLiteral("User is missing!");

  // `userId`: the fixed addressee, none to let the member pick one (which loads the contacts).
  ComposeModal(std::function<void()> onClose, std::optional<qint64> userId, std::shared_ptr<ChatBloc> chat,
               std::shared_ptr<MessageCubit> messages, QWidget* parent = nullptr);
  // Opens the sheet over the window of `context` with the holders registered for the program.
  static ComposeModal* open(QWidget* context, std::optional<qint64> userId = std::nullopt);

  // Null while the contacts are not loaded or with a fixed addressee.
  QComboBox* addressee() const { return addressee_; }
  QLabel* addresseeLabel() const { return addresseeLabel_; }
  // The addressee's check text; empty while it passes.
  QString addresseeError() const;
  TextAreaField* messageField() const { return message_; }
  KitButton* sendButton() const { return send_; }
  ProgressRing* contactsProgress() const { return progress_; }
  qint64 selectedUserId() const { return selectedUserId_; }
  // The drop-down's closed text.
  QString addresseeText() const;

  // The button's action.
  void submit();

 private:
  void renderContacts();
  void onMessageState();

  std::function<void()> onClose_;
  std::optional<qint64> userId_;
  std::shared_ptr<ChatBloc> chat_;
  std::shared_ptr<MessageCubit> messages_;
  qint64 selectedUserId_ = 0;
  bool submitted_ = false;
  QWidget* addresseeBox_ = nullptr;
  QLabel* addresseeLabel_ = nullptr;
  QComboBox* addressee_ = nullptr;
  QLabel* addresseeError_ = nullptr;
  TextAreaField* message_;
  KitButton* send_;
  ProgressRing* progress_;
};
