/*
 * Shows a captioned, read-only line and fills it from a calendar dialog. A click on the line or
 * its icon runs selectDate, which shows the calendar on the window's overlay host; OK passes the
 * chosen day to applyPickedDate, which stores it and writes the text. The field holds the dialog
 * and calendar through QPointers, so either may vanish first. restyle needs label_ and edit_ to
 * exist, so the constructor runs it last.
 */
#include "core/common/widgets/fields/date_field.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"

DateField::DateField(QString hint, QString label, QDateTime initialDate, bool isFuture, QWidget* parent)
    : QWidget(parent),
      hint_(std::move(hint)),
      labelText_(std::move(label)),
      initialDate_(std::move(initialDate)),
      isFuture_(isFuture) {
  setObjectName(QStringLiteral("DateField"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  label_ = new QLabel(labelText_, this);
  label_->setObjectName(QStringLiteral("fieldLabel"));
  QFont lf = label_->font();
  lf.setPixelSize(14);
  lf.setWeight(QFont::Medium);
  label_->setFont(lf);
  column->addWidget(label_);
  column->addSpacing(6);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("fieldEditor"));
  edit_->setPlaceholderText(hint_);
  edit_->setReadOnly(true);
  // The field never takes focus or typing: the picker is its only input.
  edit_->setFocusPolicy(Qt::NoFocus);
  edit_->setMinimumHeight(44);
  edit_->setCursor(Qt::PointingHandCursor);
  edit_->installEventFilter(this);
  QFont ef = edit_->font();
  ef.setPixelSize(14);
  edit_->setFont(ef);
  column->addWidget(edit_);
  restyle();
}

QString DateField::text() const { return edit_->text(); }
void DateField::setText(const QString& text) { edit_->setText(text); }

// Read anew at each call, so the limits move on when the clock passes midnight, unless setToday
// has fixed a valid day.
QDate DateField::today() const { return today_.isValid() ? today_ : QDate::currentDate(); }
QDate DateField::firstDate() const { return isFuture_ ? today() : QDate(1970, 1, 1); }
QDate DateField::lastDate() const { return isFuture_ ? QDate(2101, 1, 1) : today(); }

// Both checks matter: picker_ can still point to a sheet that is already closed, and calendar_
// turns null by itself once the calendar is deleted.
QCalendarWidget* DateField::pickerCalendar() const {
  return picker_ && !picker_->isClosed() ? calendar_.data() : nullptr;
}

OverlaySheet* DateField::selectDate() {
  // A second click while the dialog is open gets the same sheet instead of stacking another one.
  if (pickerCalendar()) return picker_;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("datePicker"));
  content->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  auto* calendar = new QCalendarWidget(content);
  calendar->setObjectName(QStringLiteral("pickerCalendar"));
  calendar->setDateRange(firstDate(), lastDate());
  // An initial date outside the range (a future-only field kept open past midnight) is clamped.
  calendar->setSelectedDate(qBound(firstDate(), initialDate_.date(), lastDate()));
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  column->addWidget(calendar);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new KitButton(QStringLiteral("Cancel"), KitButton::Kind::secondary, 40, content);
  cancel->setObjectName(QStringLiteral("pickerCancel"));
  auto* ok = new KitButton(QStringLiteral("OK"), KitButton::Kind::primary, 40, content);
  ok->setObjectName(QStringLiteral("pickerOk"));
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);

  OverlayHost* host = OverlayHost::of(this);
  if (!host) {
    // content has no parent until it is handed to the host, so without a host it is freed here,
    // and its child widgets with it.
    delete content;
    return nullptr;
  }
  OverlaySheet* sheet = host->showDialog(content);
  picker_ = sheet;
  calendar_ = calendar;
  // The handlers are bound to the sheet's lifetime, not the field's, so the OK handler needs a
  // guarded pointer in case the field is deleted while the dialog is open.
  QPointer<DateField> self(this);
  connect(cancel, &KitButton::clicked, sheet, [sheet] { sheet->close(); });
  connect(ok, &KitButton::clicked, sheet, [sheet, calendar, self] {
    // Read before closing, so the result doesn't depend on the calendar outliving the sheet.
    const QDate picked = calendar->selectedDate();
    sheet->close();
    if (self) self->applyPickedDate(picked);
  });
  // Activating a day (a double click or Enter) goes through the OK button, so a single path takes
  // the date.
  connect(calendar, &QCalendarWidget::activated, ok, &KitButton::click);
  return sheet;
}

void DateField::applyPickedDate(const QDate& date) {
  // Nothing is held before the first pick, so that picking today (where the calendar opens)
  // still fills the field.
  if (!date.isValid() || (selectedDate_.isValid() && date == selectedDate_.date())) return;
  // The stored moment is the start of the day in local time; the text pads day and month, so day 5
  // of month 3 starts with 05-03.
  selectedDate_ = date.startOfDay();
  edit_->setText(date.toString(kFormat));
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    selectDate();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DateField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}

void DateField::restyle() {
  const ThemeData& theme = kitTheme(this);
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.onSurface())));
  const InputDecorationTheme& input = theme.inputDecoration;
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: %3; border-radius: %4px;"
                                      " padding: 0 %5px; }")
                           .arg(kitCss(input.fillColor), kitCss(theme.onSurface()), input.enabledBorder.css())
                           .arg(input.enabledBorder.radius)
                           .arg(input.paddingHorizontal));
  // The icon's colour is baked into its pixmap, so a new look needs a new action. Every action on
  // the line edit goes, including one a caller added through lineEdit(). actions() returns a copy,
  // so removing inside the loop doesn't disturb the iteration.
  const auto actions = edit_->actions();
  for (QAction* action : actions) {
    edit_->removeAction(action);
    action->deleteLater();
  }
  // The icon is a button of its own over the field: its click reaches the field's filter never.
  QAction* calendar =
      edit_->addAction(QIcon(kitGlyphPixmap(KitGlyph::calendar, 20, theme.onSurface())), QLineEdit::TrailingPosition);
  connect(calendar, &QAction::triggered, this, [this] { selectDate(); });
}
