#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/router/navigation.h"
#include "features/events/domain/entities/event.h"

class EventDateChip;
class EventPicture;
class QLabel;
class RoundedButton;

// One row of the event list: the title (two lines at most) over the date chip and "Set Reminder",
// the picture at the right. A tap on the title or the picture opens the event.
class EventCardDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureWidth = 140;
  static constexpr int kPictureHeight = 112;

  EventCardDesktop(QString title, QString date, QString image, QString slug, Event event, QWidget* parent = nullptr);

  void setRouter(Navigation* router) { router_ = router; }
  const Event& event() const { return event_; }
  QLabel* titleLabel() const { return title_; }
  EventDateChip* dateChip() const { return chip_; }
  RoundedButton* reminderButton() const { return reminder_; }
  EventPicture* picture() const { return picture_; }
  void open();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString slug_;
  Event event_;
  QPointer<Navigation> router_;
  QLabel* title_;
  EventDateChip* chip_;
  RoundedButton* reminder_;
  EventPicture* picture_;
};

namespace events {

// The picture card of the member's reminders: the picture across the card (112 high) with the
// date chip centred on its lower edge, the title, then the inert "Reminder set" pill when the
// reminder is set, else "Set Reminder". A tap on the picture or the title opens the event.
class EventCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureHeight = 112;
  static constexpr int kWidth = 260;

  EventCard(QString title, QString date, QString image, QString slug, bool isReminderSet, Event event,
            QWidget* parent = nullptr);

  void setRouter(Navigation* router) { router_ = router; }
  const Event& event() const { return event_; }
  QLabel* titleLabel() const { return title_; }
  EventDateChip* dateChip() const { return chip_; }
  EventPicture* picture() const { return picture_; }
  // Null when the reminder is set.
  RoundedButton* reminderButton() const { return reminder_; }
  // Null unless the reminder is set.
  QWidget* reminderSetPill() const { return pill_; }
  void open();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeChip();

  QString slug_;
  Event event_;
  QPointer<Navigation> router_;
  EventPicture* picture_;
  EventDateChip* chip_;
  QLabel* title_;
  RoundedButton* reminder_ = nullptr;
  QWidget* pill_ = nullptr;
};

}  // namespace events

namespace event_main {

// The home strip's narrow card: the date chip centred at the top, then the title (two lines at
// most). A tap anywhere opens the event.
class EventCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 220;

  EventCard(QString title, QString date, QString slug, Event event, QWidget* parent = nullptr);

  void setRouter(Navigation* router) { router_ = router; }
  const Event& event() const { return event_; }
  QLabel* titleLabel() const { return title_; }
  EventDateChip* dateChip() const { return chip_; }
  void open();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString slug_;
  Event event_;
  QPointer<Navigation> router_;
  EventDateChip* chip_;
  QLabel* title_;
};

}  // namespace event_main
