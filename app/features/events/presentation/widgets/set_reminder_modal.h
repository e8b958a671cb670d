#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Button;
class Close;
class DateField;
class EventBloc;
class QLabel;

// The sheet in which a signed-in member picks the day the service should remind them of an
// event: the date field (today onwards) and "Set Reminder", which sends the trimmed date and the
// event's slug to the app-wide EventBloc on every tap. On the service's acceptance the button
// reads "Reminder Set", the sheet shows "Reminder set" and then closes itself; a refusal leaves it open for another try
// (the page beneath shows the message).
class ReminderModal : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 560;

  // `bloc` null: the registered one. `today` none: the clock's.
  ReminderModal(std::function<void()> onClose, QString title, QString slug, std::shared_ptr<EventBloc> bloc = nullptr,
                std::optional<QDate> today = std::nullopt, QWidget* parent = nullptr);

  // Shows the sheet over the window of `context`, with the holder `context` reads; its close
  // action closes it.
  static ReminderModal* open(QWidget* context, const QString& title, const QString& slug,
                             std::optional<QDate> today = std::nullopt);

  QString title() const { return title_; }
  QString slug() const { return slug_; }
  DateField* dateField() const { return date_; }
  Button* submitButton() const { return submit_; }
  Close* closeButton() const { return close_; }
  QLabel* subtitleLabel() const { return subtitle_; }

  // What "Set Reminder" does.
  void submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onState();

  std::function<void()> onClose_;
  QString title_;
  QString slug_;
  std::shared_ptr<EventBloc> bloc_;
  Close* close_;
  QLabel* subtitle_;
  DateField* date_;
  Button* submit_;
  bool closing_ = false;
};
