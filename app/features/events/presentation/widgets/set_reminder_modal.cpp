/*
 * Shows the sheet that asks for a reminder date and follows the request to its end. `open` finds
 * the overlay, picks the bloc and wires the closing; a tap on the button sends the date and slug
 * to the bloc, and the answer comes back through `onState`. Success renames the button, shows a
 * snack bar and closes the sheet, while other states leave it open for another try.
 */
#include "features/events/presentation/widgets/set_reminder_modal.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "features/events/presentation/bloc/event_bloc.h"

namespace {

// Sheets sit on the overlay, outside the providers' scope: the opener's holder, else the registered one.
std::shared_ptr<EventBloc> reminderBlocFor(const QWidget* context) {
  // The constructor calls this with null when it is given no bloc, which goes straight to the
  // registered one.
  if (context) {
    try {
      if (auto bloc = read<EventBloc>(context)) return bloc;
    } catch (const std::logic_error&) {
    }
  }
  return serviceLocator().get<EventBloc>();
}

}  // namespace

ReminderModal::ReminderModal(std::function<void()> onClose, QString title, QString slug,
                             std::shared_ptr<EventBloc> bloc, std::optional<QDate> today, QWidget* parent)
    : QWidget(parent),
      onClose_(std::move(onClose)),
      title_(std::move(title)),
      slug_(std::move(slug)),
      bloc_(bloc ? std::move(bloc) : reminderBlocFor(nullptr)) {
  setObjectName(QStringLiteral("ReminderModal"));
  setFixedWidth(kWidth);
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 28);
  column->setSpacing(0);

  // Reads onClose_ when pressed, not now: `open` fills it in after construction.
  close_ = new Close([this] {
    if (onClose_) onClose_();
  });
  close_->setParent(this);
  close_->setObjectName(QStringLiteral("reminderClose"));
  column->addWidget(close_, 0, Qt::AlignLeft);
  column->addSpacing(12);

  auto* heading = new QLabel(QStringLiteral("Set Reminder"), this);
  heading->setObjectName(QStringLiteral("reminderHeading"));
  heading->setFont(theme.bodyLarge().font);
  heading->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.onSurface())));
  column->addWidget(heading);
  column->addSpacing(4);
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName(QStringLiteral("reminderSubtitle"));
  subtitle_->setTextFormat(Qt::RichText);
  // The title lands inside rich text, so it is escaped: "Q&A <live>" shows as written instead of
  // being read as markup.
  subtitle_->setText(
      QStringLiteral("Set Reminder from: <span style=\"font-weight:600\">%1</span>").arg(title_.toHtmlEscaped()));
  subtitle_->setWordWrap(true);
  QFont small = theme.bodySmall().font;
  subtitle_->setFont(small);
  subtitle_->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.mutedText)));
  column->addWidget(subtitle_);
  column->addSpacing(14);
  auto* rule = new QFrame(this);
  rule->setObjectName(QStringLiteral("reminderRule"));
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(kitCss(theme.divider())));
  column->addWidget(rule);
  column->addSpacing(20);

  // Without `today` the field starts at the system date. A given day replaces both the starting
  // value and, below, what the field takes for today, so the two agree.
  const QDate day = today.value_or(QDate::currentDate());
  date_ =
      new DateField(QStringLiteral("dd/mm/yyyy"), QStringLiteral("Select Reminder Date"), day.startOfDay(), true, this);
  date_->setObjectName(QStringLiteral("reminderDate"));
  if (today) date_->setToday(*today);
  column->addWidget(date_);
  column->addSpacing(24);

  // Never disabled and without progress: each tap is one request. It names the action until the
  // service has set the reminder.
  submit_ = new Button(
      QStringLiteral("Set Reminder"), [this] { submit(); }, this);
  submit_->setObjectName(QStringLiteral("reminderSubmit"));
  column->addWidget(submit_);

  // The bloc can outlive the sheet; with the sheet as receiver Qt drops the connection when it is
  // destroyed. The present state is not examined here, just later changes.
  connect(bloc_.get(), &StateNotifier::changed, this, &ReminderModal::onState);
}

ReminderModal* ReminderModal::open(QWidget* context, const QString& title, const QString& slug,
                                   std::optional<QDate> today) {
  // Looked up before the sheet is built, so without an overlay nothing is created and the caller
  // gets null.
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  // Built with an empty callback because the real one needs the pointer to this very sheet.
  auto* modal = new ReminderModal({}, title, slug, reminderBlocFor(context), today);
  QPointer<ReminderModal> shown(modal);
  modal->onClose_ = [host, shown] {
    // The sheet may already have been destroyed when this runs; the guarded pointer then makes it
    // do nothing.
    if (shown) host->close(shown);
  };
  host->showBottomSheet(modal, true);
  return modal;
}

// The date travels as the field's text with outer blanks cut, not as a QDate.
void ReminderModal::submit() { bloc_->add(SetReminderSubmitted{date_->text().trimmed(), slug_}); }

void ReminderModal::onState() {
  // The first success counts: closing_ is set before anything else happens, so further changes
  // while the sheet waits to close bring no second snack bar or close.
  if (closing_ || !std::holds_alternative<SetReminderSuccess>(bloc_->state())) return;
  closing_ = true;
  submit_->setText(QStringLiteral("Reminder Set"));
  showSnackBar(this, QStringLiteral("Reminder set"));
  // After the holder's current work: the other listeners of this state still see the sheet.
  QTimer::singleShot(0, this, [this] {
    // The timer is bound to the sheet, so this is dropped if the sheet is destroyed before the
    // event loop gets to it.
    if (onClose_) onClose_();
  });
}

// A QWidget subclass has no ground of its own here, so the card colour is painted by hand, with
// all four corners rounded by 16.
void ReminderModal::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kitTheme(this).card());
  painter.drawRoundedRect(QRectF(rect()), 16, 16);
}
