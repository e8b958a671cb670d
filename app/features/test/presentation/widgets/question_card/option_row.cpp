/*
 * Shows one answer option as a rounded row of letter, maths text and an optional mark.
 * buildOptions decides the mark by comparing the letter with the correct answer, then constructs
 * the row, which only displays that decision. The mark and the letter's colour are fixed at
 * construction, whereas the background is read from the palette on each repaint.
 */
#include "features/test/presentation/widgets/question_card/option_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "core/common/widgets/furniture/kit_theme.h"
#include "features/test/presentation/widgets/math_text/math_text.h"

namespace {

// A 24 × 24 filled circle with a white check or cross.
QLabel* markIcon(OptionRow::Mark mark, const ThemeRoles& roles) {
  // 48 device pixels at a ratio of 2 make a 24 × 24 drawing area, so all coordinates below are in
  // that smaller space and the icon stays sharp on dense screens.
  QPixmap pixmap(48, 48);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool correct = mark == OptionRow::Mark::correct;
  painter.setPen(Qt::NoPen);
  painter.setBrush(correct ? roles.successFill : roles.dangerFill);
  painter.drawEllipse(QRectF(0, 0, 24, 24));
  painter.setPen(QPen(roles.onColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (correct) {
    painter.drawPolyline(QPolygonF({{7, 12.5}, {10.5, 16}, {17, 8.5}}));
  } else {
    painter.drawLine(QPointF(8, 8), QPointF(16, 16));
    painter.drawLine(QPointF(16, 8), QPointF(8, 16));
  }
  // Painting has to finish before the pixmap is handed to the label.
  painter.end();
  // Created without a parent; adding it to the row's layout gives it one.
  auto* icon = new QLabel;
  icon->setObjectName(correct ? QStringLiteral("optionCorrectMark") : QStringLiteral("optionMissedMark"));
  icon->setPixmap(pixmap);
  icon->setFixedSize(24, 24);
  return icon;
}

}  // namespace

OptionRow::OptionRow(const QString& letter, const QString& optionText, Brightness brightness, Mark mark,
                     QWidget* parent)
    : QWidget(parent), letter_(letter), mark_(mark) {
  // Told its look: it is built before it is placed.
  const ThemeData& theme = kitThemeOfLook(brightness == Brightness::dark);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(24);
  auto* label = new QLabel(letter, this);
  label->setObjectName(QStringLiteral("optionLetter"));
  // The dark look's brand red sinks into a card's fill: its lighter card form reads there.
  const QColor letterColour = theme.dark ? theme.brandTextOnCard : theme.brand();
  label->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 500; color: %1;").arg(letterColour.name()));
  row->addWidget(label, 0, Qt::AlignTop);
  // The text gets the stretch, so the letter keeps its natural width and a mark sits at the right
  // edge. The 0 stands where QuestionCard passes its question id.
  text_ = new MathText(optionText, &ThemeRoles::mathText, QFont::Medium, 0, this);
  row->addWidget(text_, 1);
  if (mark != Mark::none) row->addWidget(markIcon(mark, theme.roles), 0, Qt::AlignVCenter);
}

void OptionRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::Base));
  painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

OptionRow* buildOptions(const QString& letter, const QString& optionText, Brightness brightness,
                        const QString& correctAnswer, bool showAnswer, bool showMissed) {
  // Stored answers are lower case; an upper-case one matches no row on purpose.
  const bool isCorrect = letter.toLower() == correctAnswer;
  OptionRow::Mark mark = OptionRow::Mark::none;
  // With correct answer "b", row B gets the check if showAnswer is set, and row C gets the cross
  // if showMissed is set. Row B never gets a cross, and with both flags off no row is marked.
  if (showAnswer && isCorrect)
    mark = OptionRow::Mark::correct;
  else if (showMissed && !isCorrect)
    mark = OptionRow::Mark::missed;
  auto* row = new OptionRow(letter, optionText, brightness, mark);
  // This margin adds to the layout's own 8, so the content ends 12 above the lower edge, all of it
  // within the painted background.
  row->setContentsMargins(0, 0, 0, 4);
  return row;
}
