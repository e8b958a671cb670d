/*
 * Builds the activity screen: a back button, a heading and a scrolling grid of coloured counter
 * cards. The palette drives the grid, as each shade is paired by index with a label and becomes
 * one card, placed row by row. A card takes its texts and colours once, when it is made, then
 * paints its own fill and keeps its height in step with its width.
 */
#include "features/my_account/presentation/pages/activity.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/theme/activity_palette.h"
#include "core/utils/text_styles.h"

ActivityCard::ActivityCard(QColor color, QColor textColor, int count, QString label, QWidget* parent)
    : QWidget(parent), color_(color), textColor_(textColor), count_(count), label_(std::move(label)) {
  setObjectName(QStringLiteral("ActivityCard"));
  setMinimumSize(60, 60);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);
  // This stretch and the one after the labels share the spare height, which keeps the two texts in
  // the middle of the square.
  column->addStretch(1);
  auto* number = new QLabel(QString::number(count_), this);
  number->setObjectName(QStringLiteral("activityCount"));
  number->setAlignment(Qt::AlignCenter);
  number->setFont(textBoldMd(this).font);
  // The fills are pale in both looks: the count keeps the light look's ink.
  number->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(this).roles.ink)));
  auto* text = new QLabel(label_, this);
  text->setObjectName(QStringLiteral("activityLabel"));
  text->setAlignment(Qt::AlignCenter);
  QFont small = textSm(this).font;
  small.setWeight(QFont::Medium);
  text->setFont(small);
  text->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(textColor_)));
  column->addWidget(number);
  column->addWidget(text);
  column->addStretch(1);
}

void ActivityCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  // Painted before the child labels, so the fill lies behind them. With no pen there is no outline
  // to inset for, and the full rectangle can be used.
  p.drawRoundedRect(QRectF(rect()), 6, 6);
}

void ActivityCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Square cells: as high as wide.
  if (event->size().width() != minimumHeight()) setMinimumHeight(event->size().width());
}

Activity::Activity(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Activity"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 0);
  column->setSpacing(0);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back->setObjectName(QStringLiteral("activityBack"));
  column->addWidget(back, 0, Qt::AlignLeft);
  column->addSpacing(12);
  auto* heading = new QLabel(QStringLiteral("Activities"), this);
  heading->setObjectName(QStringLiteral("activityHeading"));
  heading->setFont(textBoldLg(this).font);
  column->addWidget(heading);
  column->addSpacing(12);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("activityGrid"));
  scroll->setFixedHeight(kGridHeight);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The body is resized to the viewport, so the columns share its width and only the height can
  // scroll.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(scroll);
  grid_ = new QGridLayout(body);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(kSpacing);

  // Read by the index of the shade, so the palette must not hold more entries than there are
  // labels here. The line break inside each text gives the card its two-line label.
  const char* const labels[] = {"News \nComments",      "News \nComments",   "Questions \nPosted",
                                "Questions \nAnswered", "Completed \nExams", "Adverts \nPosted"};
  const auto shades = activityShades();
  for (int index = 0; index < int(shades.size()); ++index) {
    const ActivityShade& shade = shades[size_t(index)];
    auto* card = new ActivityCard(shade.fill, shade.ink, 12, QString::fromUtf8(labels[index]), body);
    // Fills the grid from left to right: index 4 gives row 1, column 1.
    grid_->addWidget(card, index / kColumns, index % kColumns);
    cards_.push_back(card);
  }
  // Equal stretch gives equal columns where the labels fit: a body 320 wide less two gaps of 10
  // leaves 100 for each.
  for (int c = 0; c < kColumns; ++c) grid_->setColumnStretch(c, 1);
  // Six cards take rows 0 and 1. The empty row 2 takes the spare height, so the cards stay
  // together at the top.
  grid_->setRowStretch(2, 1);
  // Handed over once its layout is in place, as QScrollArea requires; the scroll area then owns
  // the body.
  scroll->setWidget(body);
  column->addWidget(scroll);
  column->addStretch(1);

  kitFollowLook(this, [this, heading] {
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(this).roles.titleInk)));
  });
}
