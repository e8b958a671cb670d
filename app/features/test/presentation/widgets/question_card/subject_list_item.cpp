/*
 * Provides a subject tab and the scrolling strip that tabs are placed in. The two marks work
 * differently: completion shows or hides a child label, while the current state is painted as a
 * background. setMarks handles both and touches only what has changed, so it can be called again
 * with the same values at little cost.
 */
#include "features/test/presentation/widgets/question_card/subject_list_item.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

// completed_ starts as the opposite of the argument so that the closing setMarks call sees a
// change and applies the check's visibility. With completed false it starts true, setMarks(false,
// ...) differs, and the check is hidden. Starting with the real value would skip that step and
// leave the check showing. current_ needs no such start, as paintEvent reads it directly.
SubjectListItem::SubjectListItem(QString title, bool completed, bool current, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent), title_(std::move(title)), completed_(!completed), current_(current), onTap_(std::move(onTap)) {
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 0, 14, 0);
  row->setSpacing(6);
  label_ = new QLabel(title_, this);
  label_->setObjectName(QStringLiteral("subjectTitle"));
  label_->setStyleSheet(QStringLiteral("font-weight: 600;"));
  row->addWidget(label_);
  check_ = new QLabel(this);
  check_->setObjectName(QStringLiteral("subjectCompleted"));
  check_->setPixmap(kitGlyphPixmap(KitGlyph::check, 16, kitTheme(this).roles.successFill));
  row->addWidget(check_);
  setMarks(completed, current);
}

void SubjectListItem::setMarks(bool completed, bool current) {
  if (completed != completed_) {
    completed_ = completed;
    check_->setVisible(completed);
  }
  if (current != current_) {
    current_ = current;
    update();
  }
}

void SubjectListItem::paintEvent(QPaintEvent*) {
  // A tab that is not current paints no background of its own.
  if (!current_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kitTheme(this).roles.brandSelection);
  painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

void SubjectListItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// Writes the new layout through row, which must not be null. The layout already ends in a stretch,
// so the first tab goes in at index 0 and later ones before the last item; addWidget would put
// them after the stretch.
QScrollArea* subjectTabStrip(QWidget* parent, const QString& objectName, QHBoxLayout** row) {
  auto* tabs = new QScrollArea(parent);
  tabs->setObjectName(objectName);
  tabs->setFrameShape(QFrame::NoFrame);
  tabs->setFixedHeight(SubjectListItem::kHeight + 4);
  tabs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the inner widget fill the strip, which gives the stretch room to push the tabs to the
  // left.
  tabs->setWidgetResizable(true);
  auto* tabRow = new QWidget;
  *row = new QHBoxLayout(tabRow);
  (*row)->setContentsMargins(0, 0, 0, 0);
  (*row)->setSpacing(8);
  (*row)->addStretch(1);
  // Comes after the layout is installed, as QScrollArea requires for its widget to show, and hands
  // tabRow to the scroll area.
  tabs->setWidget(tabRow);
  return tabs;
}
