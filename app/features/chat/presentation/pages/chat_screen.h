#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/entities/user.h"
#include "core/common/model/block_status.h"

Q_DECLARE_METATYPE(User)

class AppTextField;
class AuthBloc;
class BlockCubit;
class ChatBubble;
struct Message;
class MessageCubit;
class NotificationsCubit;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class KitButton;
class StatusListView;

// What the conversation page asks of the service beside the message holder; the block status by
// default comes from the shared client.
struct ChatScreenServices {
  std::shared_ptr<MessageCubit> messages;
  std::shared_ptr<AuthBloc> auth;
  std::shared_ptr<BlockCubit> block;
  std::shared_ptr<NotificationsCubit> notifications;
};

// One private conversation in the hub's right pane: the partner's header, the messages from the
// bottom up, and at the bottom the composer or, where a block stands, the notice.
class ChatScreen : public QWidget {
  Q_OBJECT

 public:
  enum class BottomBar { none, blockedByPartner, blockedByMember, composer };
  // How many of the newest messages get their bubbles at once: a long conversation shows at once,
  // and older bubbles are built a batch at a time as the member scrolls up to them.
  static constexpr int kBubbleBatch = 16;

  // Reads the holders provided above `parent`.
  ChatScreen(QString friendId, User user, QWidget* parent = nullptr);
  ChatScreen(QString friendId, User user, ChatScreenServices services, QWidget* parent = nullptr);

  // The partner's id, none when the route's text is no decimal id.
  std::optional<qint64> partnerId() const { return partner_; }
  BottomBar bottomBar() const;
  BlockStatus blockStatus() const { return blockStatus_; }
  // The bubbles built, oldest first (the newest at the bottom); the oldest messages of a long
  // conversation may have none yet.
  QList<ChatBubble*> bubbles() const { return shown_; }
  // How many older messages above the bubbles have no bubble yet.
  qsizetype olderNotBuilt() const { return olderNotBuilt_; }
  // Whether the "No messages yet" text stands in for the list.
  bool showsNoMessagesYet() const;
  // Whether a guest sees the sign-in prompt in place of the messages.
  bool showsSignInPrompt() const;
  // Shown in place of an empty conversation whose load failed: the offline page, or the
  // service's message; both with "Try Again".
  StatusListView* failureView() const { return failure_; }
  bool showsLoadFailure() const;
  AppTextField* field() const { return field_; }
  QToolButton* pictureButton() const { return pictureButton_; }
  QToolButton* sendButton() const { return send_; }
  QWidget* thumbnail() const { return thumbnail_; }
  QToolButton* removePictureButton() const { return removePicture_; }
  KitButton* unblockButton() const { return unblock_; }
  QToolButton* moreButton() const { return more_; }
  QScrollArea* messageArea() const { return scroll_; }
  std::optional<QString> pickedPicture() const { return image_; }
  // Whether a send of this page is on its way.
  bool isSending() const { return sending_; }

  // Takes a picked picture as the picture sheet does.
  void setPicture(std::optional<QString> path);
  // The send button's action.
  void send();
  // Reads the block status again.
  void refreshBlockStatus();
  // Reloads the conversation without emptying it (pull-to-refresh).
  void reload();

 signals:
  // A send finished: true when the service took it.
  void sendFinished(bool delivered);
  void blockStatusRead();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<> sendMessage(QString text);
  QCoro::Task<> readBlockStatus();
  void renderMessages();
  void placeMessages();
  void buildOlder();
  ChatBubble* makeBubble(const Message& message, bool clock);
  void dropBubble(ChatBubble* bubble);
  void renderBottomBar();
  void giveFieldTheKeys();
  void openMore();
  void openActions(qint64 messageId);
  void openPictureSheet();
  void openProfile();

  QString friendIdText_;
  std::optional<qint64> partner_;
  User user_;
  ChatScreenServices services_;
  BlockStatus blockStatus_;
  std::optional<QString> image_;
  bool sending_ = false;
  // The bar's "Unblock" was pressed and its outcome is still to be told.
  bool unblockAsked_ = false;
  // The message field had the keyboard once, as the conversation opened.
  bool fieldHadKeys_ = false;
  QStackedLayout* area_;
  QLabel* noMessages_;
  StatusListView* failure_;
  QScrollArea* scroll_;
  QWidget* column_;
  QVBoxLayout* columnLayout_;
  QStackedLayout* bottom_;
  QWidget* blockedByPartner_;
  QWidget* blockedByMember_;
  QWidget* composer_;
  QWidget* empty_;
  KitButton* unblock_;
  AppTextField* field_;
  QToolButton* pictureButton_;
  QWidget* thumbnail_;
  QLabel* thumbnailImage_;
  QToolButton* removePicture_;
  QToolButton* send_;
  QToolButton* more_;
  QWidget* headerPicture_ = nullptr;
  QWidget* guestPrompt_ = nullptr;
  // The bubbles on the column in the order shown, and what they were drawn for: a new state
  // changes only the bubbles whose message differs.
  QList<ChatBubble*> shown_;
  qint64 shownMe_ = 0;
  QString shownFriendImage_;
  QString shownMyImage_;
  // How many of the newest messages have bubbles at least, and how many older ones have none.
  qsizetype depth_ = kBubbleBatch;
  qsizetype olderNotBuilt_ = 0;
  bool olderQueued_ = false;
  // While older bubbles come in above: the distance of the view from the bottom, kept so that what
  // is on view stays where it is.
  std::optional<int> holdFromBottom_;
};
