#pragma once

#include <QString>
#include <QWidget>

#include "features/events/domain/entities/event.h"

class Navigation;
class NetworkImage;
class RoundedButton;

// The pieces every event view shares: the date chip, the picture, the glyphs, the "Set Reminder"
// button and the way an event is opened.

// A small calendar mark followed by the event's date in the orange-to-blue ramp, in a pill.
class EventDateChip : public QWidget {
  Q_OBJECT

 public:
  explicit EventDateChip(QString date, QWidget* parent = nullptr);
  QString date() const { return date_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString date_;
};

// The picture of an event's news post from the service's blog folder, covering its box; a grey
// box while it loads, when it fails and when there is no file name. A tap reports `tapped`.
class EventPicture : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kFolder = QStringLiteral("blog");

  EventPicture(QString image, int radius, QWidget* parent = nullptr);
  // Whether the picture itself shows (else the grey box).
  bool showsPicture() const;
  NetworkImage* image() const { return image_; }

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int radius_;
  NetworkImage* image_;
};

// The small single-colour marks of the event views.
class EventGlyph : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { bell, checkCircle };

  EventGlyph(Kind kind, int size, QColor colour, QWidget* parent = nullptr);
  Kind kind() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  QColor colour_;
};

// The image file name of an event's news post; empty without one.
QString eventImage(const Event& event);

// "Set Reminder": a pill with a bell before the label. A member gets the set-reminder sheet for
// the event, a guest the sign-in sheet.
RoundedButton* setReminderButton(const QString& title, const QString& slug, QWidget* parent);
// What that button does.
void openReminder(QWidget* context, const QString& title, const QString& slug);

// Opening an event: the event is selected in the app-wide EventBloc, then "event-details" is
// pushed with its slug. `router` none: the router of the view tree.
void openEvent(QWidget* context, const Event& event, Navigation* router = nullptr);

// The inert "Reminder set" pill of a reminder already set, a check mark after the label.
QWidget* reminderSetPill(QWidget* parent);
