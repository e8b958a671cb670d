#pragma once

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class OverlaySheet;

// A read-only date input: a tap opens a calendar dialog bounded to the past (1 January 1970 to
// today) or, with `isFuture`, to the future (today to 1 January 2101); the picked date is written
// into the field as "dd-MM-yyyy".
class DateField : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kFormat = QStringLiteral("dd-MM-yyyy");

  DateField(QString hint, QString label, QDateTime initialDate = QDateTime::currentDateTime(), bool isFuture = false,
            QWidget* parent = nullptr);

  // The picked date as text ("dd-MM-yyyy"), empty until a date is picked; the caller parses it.
  QString text() const;
  void setText(const QString& text);
  QLineEdit* lineEdit() const { return edit_; }
  // Invalid until the first pick.
  QDateTime selectedDate() const { return selectedDate_; }
  QDateTime initialDate() const { return initialDate_; }

  // The day the picker's range counts from; tests set one, otherwise the clock's.
  void setToday(const QDate& today) { today_ = today; }
  QDate today() const;
  // The selectable range of the picker, as of today.
  QDate firstDate() const;
  QDate lastDate() const;

  // Opens the date picker on the window's overlay host (what a tap does); the open dialog.
  OverlaySheet* selectDate();
  // The calendar of the open picker; null when none is open.
  QCalendarWidget* pickerCalendar() const;
  // Takes a picked date: a date other than the selected one is stored and written as text.
  void applyPickedDate(const QDate& date);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  QString hint_;
  QString labelText_;
  QDateTime initialDate_;
  bool isFuture_;
  QDateTime selectedDate_;
  QDate today_;
  QLabel* label_;
  QLineEdit* edit_;
  QPointer<OverlaySheet> picker_;
  QPointer<QCalendarWidget> calendar_;
};
