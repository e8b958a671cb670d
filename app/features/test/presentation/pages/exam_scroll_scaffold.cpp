/*
 * Builds a page's scrolling body in two steps: build() makes the scroll area, the body and the
 * columns, the page fills the columns, and finish() then closes the column and hands over the
 * body. finish() comes last, as what is added after it would land below the spacing and the
 * stretch.
 */
#include "features/test/presentation/pages/exam_scroll_scaffold.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

ExamScrollScaffold ExamScrollScaffold::build(QWidget* parent, const QString& objectName, int columnWidth) {
  ExamScrollScaffold scaffold;
  scaffold.scroll = new QScrollArea(parent);
  scaffold.scroll->setObjectName(objectName);
  scaffold.scroll->setFrameShape(QFrame::NoFrame);
  scaffold.scroll->setWidgetResizable(true);
  scaffold.body = new QWidget;
  QWidget* holder = scaffold.body;
  // With a width of 0 the holder stays the body itself, so the column fills the whole width.
  if (columnWidth > 0) {
    // Equal room on both sides of the column.
    auto* row = new QHBoxLayout(scaffold.body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    holder = new QWidget(scaffold.body);
    holder->setObjectName(objectName + QStringLiteral("Column"));
    holder->setFixedWidth(columnWidth);
    row->addStretch(1);
    row->addWidget(holder);
    row->addStretch(1);
  }
  scaffold.column = new QVBoxLayout(holder);
  scaffold.column->setContentsMargins(0, 8, 0, 0);
  scaffold.cardColumn = new QVBoxLayout;
  scaffold.column->addLayout(scaffold.cardColumn);
  return scaffold;
}

void ExamScrollScaffold::finish(int roomBelow) const {
  // A layout puts no spacing next to a spacer: the room is exactly `roomBelow`.
  column->addSpacing(roomBelow);
  column->addStretch(1);
  // The body has no parent until this call, which makes the scroll area its owner.
  scroll->setWidget(body);
}
