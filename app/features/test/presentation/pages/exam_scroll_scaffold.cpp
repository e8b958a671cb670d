#include "features/test/presentation/pages/exam_scroll_scaffold.h"

#include <QScrollArea>
#include <QVBoxLayout>

ExamScrollScaffold ExamScrollScaffold::build(QWidget* parent, const QString& objectName) {
  ExamScrollScaffold scaffold;
  scaffold.scroll = new QScrollArea(parent);
  scaffold.scroll->setObjectName(objectName);
  scaffold.scroll->setFrameShape(QFrame::NoFrame);
  scaffold.scroll->setWidgetResizable(true);
  scaffold.body = new QWidget;
  scaffold.column = new QVBoxLayout(scaffold.body);
  scaffold.column->setContentsMargins(0, 8, 0, 0);
  scaffold.cardColumn = new QVBoxLayout;
  scaffold.column->addLayout(scaffold.cardColumn);
  return scaffold;
}

void ExamScrollScaffold::finish(int roomBelow) const {
  // A layout puts no spacing next to a spacer: the room is exactly `roomBelow`.
  column->addSpacing(roomBelow);
  column->addStretch(1);
  scroll->setWidget(body);
}
