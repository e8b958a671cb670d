#include "features/test/presentation/widgets/submit_modal/submit_modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

namespace {

// The rounded card on the theme's card colour.
class Card : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitTheme(this).card());
    painter.drawRoundedRect(rect(), 12, 12);
  }
};

// An 80 by 80 light red circle with a computer screen in it.
class ScreenBadge : public QWidget {
 public:
  explicit ScreenBadge(QWidget* parent) : QWidget(parent) { setFixedSize(80, 80); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const ThemeData& theme = kitTheme(this);
    painter.setBrush(theme.roles.brandTint);
    painter.drawEllipse(rect());
    const QColor ink = theme.primary();
    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(22, 24, 36, 25), 3, 3);
    painter.drawLine(QPointF(40, 49), QPointF(40, 55));
    painter.drawLine(QPointF(32, 56), QPointF(48, 56));
    // A tick on the screen: the exam is about to be handed in.
    painter.drawPolyline(QPolygonF{QPointF(33, 37), QPointF(38, 42), QPointF(47, 32)});
  }
};

}  // namespace

SubmitModal::SubmitModal(std::function<void()> onCancel, std::function<void()> onConfirm, QString message,
                         QWidget* parent)
    : QWidget(parent), onCancel_(std::move(onCancel)), onConfirm_(std::move(onConfirm)) {
  setObjectName(QStringLiteral("submitModal"));
  // The sheet holds the keyboard while open (see showEvent).
  setFocusPolicy(Qt::StrongFocus);
  const ThemeData& theme = kitTheme(this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 24, 12, 24);
  auto* card = new Card(this);
  card->setObjectName(QStringLiteral("submitModalCard"));
  card->setFixedSize(kCardWidth, kCardHeight);
  outer->addWidget(card, 0, Qt::AlignHCenter);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);

  column->addWidget(new ScreenBadge(card), 0, Qt::AlignHCenter);

  auto* heading = new QLabel(QStringLiteral("Submit Test"), card);
  heading->setObjectName(QStringLiteral("submitModalTitle"));
  heading->setAlignment(Qt::AlignCenter);
  heading->setFont(textDisplayLg(this).font);
  column->addWidget(heading);

  message_ = new QLabel(card);
  message_->setObjectName(QStringLiteral("submitModalMessage"));
  message_->setTextFormat(Qt::RichText);
  message_->setText(std::move(message));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  QFont messageFont = message_->font();
  messageFont.setPixelSize(14);
  messageFont.setWeight(QFont::Medium);
  message_->setFont(messageFont);
  column->addWidget(message_, 1);

  error_ = new QLabel(card);
  error_->setObjectName(QStringLiteral("submitModalError"));
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.roles.errorText.name()));
  error_->hide();
  column->addWidget(error_);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  back_ = new Button(
      QStringLiteral("Back to Test"), [this] { cancel(); }, card);
  back_->setObjectName(QStringLiteral("backToTestButton"));
  back_->setButtonHeight(64);
  back_->setButtonWidth(160);
  back_->setColor(theme.surface());
  back_->setTextColor(theme.roles.emphasisText);
  back_->setBorderColor(theme.roles.modalButtonBorder);
  submit_ = new Button(
      QStringLiteral("Submit Test"), [this] { confirm(); }, card);
  submit_->setObjectName(QStringLiteral("submitTestButton"));
  submit_->setButtonHeight(64);
  submit_->setColor(theme.primary());
  submit_->setTextColor(theme.onPrimary());
  // A click leaves the keyboard with the sheet, whose handler answers R and Y.
  back_->setFocusPolicy(Qt::NoFocus);
  submit_->setFocusPolicy(Qt::NoFocus);
  buttons->addWidget(back_);
  buttons->addWidget(submit_, 1);
  column->addLayout(buttons);
}

QString SubmitModal::attemptedMessage(int attempted, int total, const QWidget* context) {
  const ThemeData& theme = kitTheme(context);
  const QString body = theme.roles.strongText.name();
  const QString counts = theme.roles.emphasisText.name();
  return QStringLiteral(
             "<span style=\"color:%1\">You have </span><span style=\"color:%2\">%3 of %4 </span>"
             "<span style=\"color:%1\">questions Attempted</span>")
      .arg(body, counts, QString::number(attempted), QString::number(total));
}

void SubmitModal::setSubmitting(bool submitting) {
  submitting_ = submitting;
  submit_->setIsLoading(submitting);
}

void SubmitModal::setErrorText(const QString& text) {
  error_->setText(text);
  error_->setVisible(!text.isEmpty());
}

QString SubmitModal::errorText() const { return error_->text(); }

void SubmitModal::cancel() {
  if (onCancel_) onCancel_();
}

void SubmitModal::confirm() {
  if (submitting_ || !onConfirm_) return;
  onConfirm_();
}

bool SubmitModal::event(QEvent* event) {
  // Letter shortcuts of the page below must not fire while the sheet holds the keyboard: claim
  // every key typed without Ctrl, Alt or Meta (but Escape and Tab) as a key press of this sheet.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool chord = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!chord && key->key() != Qt::Key_Escape && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void SubmitModal::keyPressEvent(QKeyEvent* event) {
  // Escape is left to whatever shows the sheet, which decides whether it dismisses it.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  event->accept();
  // A held key counts once: its repeats would submit again.
  if (event->isAutoRepeat()) return;
  if (event->key() == Qt::Key_R) {
    cancel();
  } else if (event->key() == Qt::Key_Y) {
    confirm();
  }
}

void SubmitModal::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setFocus(Qt::PopupFocusReason);
  // The host that shows the sheet may focus its own layer after showing it: take the focus
  // back once that is done.
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && !hasFocus()) setFocus(Qt::PopupFocusReason);
  });
}
