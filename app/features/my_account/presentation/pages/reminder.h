#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

#include "features/events/domain/entities/event.h"

class AccountListArea;
class MemberAccountCubit;
class NoInternetPage;
class QGridLayout;
class QLabel;

namespace events {
class EventCard;
}

namespace my_account {

// The events the member set a reminder for ("account-reminders"), each as the events' picture
// card, from the member-account holder. While a new list is on its way the one held shows.
class Reminder : public QWidget {
  Q_OBJECT

 public:
  // Null: the holder the view tree provides.
  explicit Reminder(QWidget* parent = nullptr, std::shared_ptr<MemberAccountCubit> account = nullptr);

  // The picture a reminder's card shows: its event's news post picture, empty without a post.
  static QString pictureOf(const ::Reminder& reminder);

  QList<events::EventCard*> cards() const;
  NoInternetPage* offlineView() const;
  bool showsOffline() const;
  bool showsSpinner() const;
  bool showsEmpty() const;
  bool showsList() const;
  QLabel* heading() const { return heading_; }

  void refetch();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void placeCards();

  std::shared_ptr<MemberAccountCubit> account_;
  AccountListArea* area_ = nullptr;
  QWidget* list_ = nullptr;
  QLabel* heading_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QList<events::EventCard*> cards_;
  QList<::Reminder> shown_;
  int columns_ = 0;
};

}  // namespace my_account
