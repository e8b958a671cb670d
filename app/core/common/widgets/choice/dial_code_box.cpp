/*
 * Draws a dialling-code box and keeps its three values in step: the code, the flag and the country
 * key. A left click opens the country sheet; the row chosen there goes through chooseCountry,
 * which looks the country up, stores all three values and emits `changed`. setDialCode stores only
 * the code and emits nothing. Both end in refresh, which copies the state into the two labels and
 * asks for a repaint.
 */
#include "core/common/widgets/choice/dial_code_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "core/common/widgets/choice/searchable_choice_sheet.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/countries.h"

DialCodeBox::DialCodeBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dialCodeBox"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(96, kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 0, 8, 0);
  row->setSpacing(6);
  flagLabel_ = new QLabel(this);
  flagLabel_->setObjectName(QStringLiteral("dialCodeFlag"));
  flagLabel_->setFixedWidth(22);
  textLabel_ = new QLabel(this);
  textLabel_->setObjectName(QStringLiteral("dialCodeText"));
  row->addWidget(flagLabel_);
  row->addWidget(textLabel_, 1);
  refresh();
}

QString DialCodeBox::text() const { return QStringLiteral("+ ") + dialCode_; }

// Trims on both sides of the plus signs: " + 234" becomes "+ 234", then " 234", then "234". The
// country key is left alone too, and `changed` is not emitted.
void DialCodeBox::setDialCode(const QString& code) {
  QString digits = code.trimmed();
  while (digits.startsWith(QLatin1Char('+'))) digits.remove(0, 1);
  dialCode_ = digits.trimmed();
  refresh();
}

SearchableChoiceSheet* DialCodeBox::openCountries() {
  // countryCode_ starts as "NG" before anything is chosen, so the flag decides: while it is empty
  // the sheet gets an empty key instead of a preselected country.
  SearchableChoiceSheet* sheet =
      openCountrySheet(this, {QStringLiteral("NG"), QStringLiteral("GH")}, flag_.isEmpty() ? QString() : countryCode_);
  if (sheet) {
    QPointer<DialCodeBox> self(this);
    connect(sheet, &SearchableChoiceSheet::chosen, this, [self](const ChoiceItem& item) {
      if (self) self->chooseCountry(item.key);
    });
  }
  return sheet;
}

void DialCodeBox::chooseCountry(const QString& code) {
  const std::optional<Country> country = countryByCode(code);
  // An unknown code leaves the box as it was and emits nothing.
  if (!country) return;
  countryCode_ = country->code;
  dialCode_ = country->dialCode;
  flag_ = country->flag;
  refresh();
  emit changed();
}

void DialCodeBox::refresh() {
  flagLabel_->setText(flag_);
  textLabel_->setText(text());
  update();
}

void DialCodeBox::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1-pixel pen on whole pixels. The right edge has no inset
  // because the path leaves that side open.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, 0, -0.5);
  QPainterPath outline;
  const qreal radius = 8;
  outline.moveTo(r.right(), r.top());
  outline.lineTo(r.left() + radius, r.top());
  outline.quadTo(r.left(), r.top(), r.left(), r.top() + radius);
  outline.lineTo(r.left(), r.bottom() - radius);
  outline.quadTo(r.left(), r.bottom(), r.left() + radius, r.bottom());
  outline.lineTo(r.right(), r.bottom());
  p.setPen(QPen(theme.inputBorder(), 1));
  p.drawPath(outline);
  if (flag_.isEmpty()) {
    // Nigeria's flag, where the label stands.
    const QRectF f(flagLabel_->geometry().left(), height() / 2.0 - 7, 21, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.roles.flagGreen);
    p.drawRect(QRectF(f.left(), f.top(), 7, f.height()));
    p.drawRect(QRectF(f.left() + 14, f.top(), 7, f.height()));
    p.setBrush(theme.roles.paleFill);
    p.drawRect(QRectF(f.left() + 7, f.top(), 7, f.height()));
    p.setPen(QPen(theme.roles.lightRule, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f);
  }
}

void DialCodeBox::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the box before the release opens nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openCountries();
  QWidget::mouseReleaseEvent(event);
}
