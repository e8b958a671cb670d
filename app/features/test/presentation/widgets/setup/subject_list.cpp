/*
 * Shows a title beside a remove button on a rounded fill, and passes clicks on the button to the
 * callback given. The fill's colour is read at each paint, but the button's sits in a style sheet,
 * which restyle() must renew when the palette or the parent changes.
 */
#include "features/test/presentation/widgets/setup/subject_list.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "core/common/widgets/furniture/kit_theme.h"

SubjectList::SubjectList(QString title, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
  setObjectName(QStringLiteral("subjectList"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 12, 20);  // the bottom holds the 8 margin below the row
  auto* label = new QLabel(title_, this);
  label->setObjectName(QStringLiteral("subjectListTitle"));
  label->setStyleSheet(QStringLiteral("font-size:14px;font-weight:600;background:transparent;"));
  row->addWidget(label, 1);
  remove_ = new QToolButton(this);
  remove_->setObjectName(QStringLiteral("removeSubject"));
  remove_->setText(QStringLiteral("\u2297"));
  remove_->setAutoRaise(true);
  remove_->setCursor(Qt::PointingHandCursor);
  connect(remove_, &QToolButton::clicked, this, [onRemove = std::move(onRemove)] {
    // An empty callback is allowed; the click then does nothing.
    if (onRemove) onRemove();
  });
  row->addWidget(remove_);
  restyle();
}

void SubjectList::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

// The remove mark in the brand red that reads on the row's fill in either look.
void SubjectList::restyle() {
  const QString sheet =
      QStringLiteral("QToolButton{color:%1;font-size:20px;border:none;}").arg(kitCss(kitTheme(this).brandOnCard()));
  // Setting a style sheet makes Qt polish the button again, so an unchanged one is skipped.
  if (remove_->styleSheet() != sheet) remove_->setStyleSheet(sheet);
}

void SubjectList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).roles.quietFill);
  // Leaves the lowest 8 pixels unpainted as the gap between rows: a widget 56 high gets a box of
  // 48.
  p.drawRoundedRect(QRectF(0, 0, width(), height() - 8), 12, 12);
}
