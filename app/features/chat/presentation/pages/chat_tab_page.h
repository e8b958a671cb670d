#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "features/chat/domain/entities/friend.h"

class AuthBloc;
class ChatBloc;
class QStackedLayout;
class StatusListView;

// The conversations tab of the social hub: a guest's profile card, or the member's conversation
// list from the app-wide chat holder (skeleton rows, the rows, the empty text, the offline page,
// or blank space for other failures), with pull-to-refresh.
class ChatTabPage : public QWidget {
  Q_OBJECT

 public:
  // Reads the chat and sign-in holders provided above `parent`.
  explicit ChatTabPage(QWidget* parent = nullptr);
  ChatTabPage(std::shared_ptr<ChatBloc> chat, std::shared_ptr<AuthBloc> auth, QWidget* parent = nullptr);

  // The moment the rows' times are measured to; the clock when unset.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  // Asks for the list when a member is signed in; nothing for a guest.
  void fetch();

  StatusListView* list() const { return list_; }
  QWidget* guestCard() const { return guest_; }
  QWidget* setUpButton() const { return setUp_; }

 private:
  void render();
  void openConversation(const Friend& entry);

  std::shared_ptr<ChatBloc> chat_;
  std::shared_ptr<AuthBloc> auth_;
  std::function<QDateTime()> clock_;
  QList<Friend> friends_;
  QStackedLayout* stack_;
  QWidget* guest_;
  QWidget* setUp_;
  StatusListView* list_;
  bool wasSignedIn_ = false;
};
