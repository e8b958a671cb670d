/*
 * Builds the performance pages' widgets from finished numbers: every average, score and count
 * arrives through a constructor, and nothing here computes or loads one. Each constructor lays out
 * its labels once. Colours then follow two routes: style sheets hold theirs as fixed text until
 * they are set again, while the paint handlers read the look in force on each repaint.
 * SimulatorCard uses both, so it rewrites its label styles when the palette changes; the progress
 * bar only paints, and takes its colours from the band chosen by RandomColorPicker.
 */
#include "features/test/presentation/widgets/performance/performance_cards.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/theme/progress_colours.h"
#include "core/utils/exam_score.h"
#include "core/utils/plain_phrases.h"
#include "core/utils/text_utils.h"
#include "features/test/presentation/widgets/setup/simulator_card.h"

namespace performance {

namespace {

// The name becomes the Qt object name, by which findChild and style sheet selectors can reach the
// label; the parent owns the label.
QLabel* cardLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* view = new QLabel(text, parent);
  view->setObjectName(name);
  return view;
}

QString css(const QColor& color) { return kitCss(color); }

// A filled bar on its track, filled to the percentage.
class Bar : public QWidget {
 public:
  Bar(int percentage, QWidget* parent) : QWidget(parent), percentage_(percentage) {
    setObjectName(QStringLiteral("progressBar"));
    setFixedHeight(PerformanceProgress::kBarHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The band is chosen from the raw percentage and only the width below is clamped: 120 takes
    // the colour of the top band and fills the whole track, -5 takes the lowest band and fills
    // nothing.
    const ColorItem colours = RandomColorPicker::generateColor(percentage_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track(rect());
    const qreal radius = track.height() / 2;
    // Read while painting, so that the track follows a look switched while it is shown.
    p.setBrush(kitIsDark(this) ? colours.darkTrackColor : colours.trackColor);
    p.drawRoundedRect(track, radius, radius);
    const qreal fraction = std::clamp(percentage_, 0, 100) / 100.0;
    // At zero only the track shows; the clip and the fill are not needed.
    if (fraction <= 0) return;
    // The fill is clipped to the track's rounded outline. At 3 % of a 300 wide track the fill is 9
    // wide and 24 high, too narrow for a radius of 12, so its own corners would stick out past the
    // track's round end.
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    p.setClipPath(clip);
    p.setBrush(colours.barColor);
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), radius, radius);
  }

 private:
  int percentage_;
};

}  // namespace

QString testsTaken(int tests) {
  return countedNoun(tests, QStringLiteral("Test"), QStringLiteral("Tests")) + QStringLiteral(" Taken");
}

QColor jambTitleColor(int score) { return jambScoreColor(score); }

// Converts the theme's colour table on the first call and keeps the list for the life of the
// program, so the returned reference stays valid. The order of the table is kept, and
// generateColor relies on it.
const QList<ColorItem>& RandomColorPicker::colors() {
  static const QList<ColorItem> items = [] {
    QList<ColorItem> list;
    for (const ProgressColourRow& row : kProgressColours)
      list.append(
          ColorItem{row.id, QColor::fromRgba(row.bar), QColor::fromRgba(row.track), QColor::fromRgba(row.darkTrack)});
    return list;
  }();
  return items;
}

ColorItem RandomColorPicker::generateColor(int percentage) {
  // The first threshold reached from the top wins, so the tests must stay in falling order: 72
  // fails 80, passes 70 and gives id 7. Ids 3 and 8 are in the list but no percentage selects
  // them.
  const int id = percentage >= 80   ? 5
                 : percentage >= 70 ? 7
                 : percentage >= 60 ? 6
                 : percentage >= 50 ? 2
                 : percentage >= 40 ? 4
                                    : 1;
  // Looks up by position, not by id: id 7 reads index 6. The table's rows must therefore stay
  // sorted by id, starting at 1 and without gaps.
  return colors().at(id - 1);
}

PerformanceOverviewCard::PerformanceOverviewCard(int average, int tests, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PerformanceOverviewCard"));
  setProperty("card", true);
  // The parent's theme is used when there is one; a card built without a parent asks for its own.
  const ThemeData& theme = kitTheme(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(12);
  auto* heading = cardLabel(QStringLiteral("General Overview"), QStringLiteral("overviewTitle"), this);
  // A QLabel is itself a QFrame, so a border given to frames by a wider style sheet would also
  // outline the labels; "border: none" keeps them plain.
  heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; border: none;"));
  column->addWidget(heading);
  auto* divider = new QFrame(this);
  divider->setObjectName(QStringLiteral("divider"));
  divider->setFixedHeight(1);
  column->addWidget(divider);
  auto* row = new QHBoxLayout;
  auto* caption = cardLabel(QStringLiteral("Total Average \nPerformance"), QStringLiteral("overviewCaption"), this);
  caption->setStyleSheet(
      QStringLiteral("font-size: 14px; border: none; color: %1;").arg(css(theme.roles.secondaryText)));
  row->addWidget(caption);
  row->addStretch(1);
  average_ = cardLabel(QString::number(average) + QLatin1Char('%'), QStringLiteral("overviewAverage"), this);
  average_->setStyleSheet(QStringLiteral("font-size: 36px; font-weight: 700; border: none;"));
  row->addWidget(average_);
  column->addLayout(row);
  // Puts only the number in bold by cutting it off the finished phrase: for 12, "12 Tests Taken"
  // loses its first two characters and "<b>12</b>" goes in front of " Tests Taken". This needs
  // testsTaken to begin with the same plain digits as QString::number, with no grouping mark.
  tests_ = cardLabel(QStringLiteral("<b>%1</b>").arg(tests) + testsTaken(tests).mid(QString::number(tests).size()),
                     QStringLiteral("overviewTests"), this);
  tests_->setTextFormat(Qt::RichText);
  tests_->setStyleSheet(QStringLiteral("font-size: 14px; border: none; border-radius: 8px; padding: 8px 12px; "
                                       "background: %1;")
                            .arg(css(kitWithAlpha(theme.primary(), 24))));
  column->addWidget(tests_);
}

SimulatorCard::SimulatorCard(QString title, QString key, int average, int tests, std::optional<int> score,
                             QWidget* parent)
    : QWidget(parent), key_(std::move(key)), score_(score) {
  // The key parameter has been moved from by now, so the body must read key_.
  setObjectName(QStringLiteral("performanceCard_") + key_);
  setFixedHeight(kHeight);
  setMinimumWidth(220);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 14);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  // An empty widget that only reserves room in the layout; paintEvent draws the icon at its
  // geometry.
  icon_ = new QWidget(this);
  icon_->setFixedSize(40, 40);
  top->addWidget(icon_, 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  caption_ = cardLabel(QStringLiteral("Ave. Performance"), QStringLiteral("cardCaption"), this);
  title_ = cardLabel(title, QStringLiteral("cardTitle"), this);
  title_->setWordWrap(true);
  words->addWidget(caption_);
  words->addWidget(title_);
  top->addLayout(words, 1);
  column->addLayout(top);
  column->addStretch(1);
  auto* bottom = new QHBoxLayout;
  tests_ = cardLabel(testsTaken(tests), QStringLiteral("cardTests"), this);
  average_ = cardLabel(QString::number(average) + QLatin1Char('%'), QStringLiteral("cardAverage"), this);
  bottom->addWidget(tests_, 0, Qt::AlignBottom);
  bottom->addStretch(1);
  bottom->addWidget(average_, 0, Qt::AlignBottom);
  column->addLayout(bottom);
  // Must come last: restyle writes to all four labels, whose pointers are not set before this
  // point.
  restyle();
}

QColor SimulatorCard::titleColor() const {
  // A JAMB card without a score is coloured as if the score were 0. The average percentage plays
  // no part in the colour.
  if (key_ == QLatin1String("jamb")) return jambTitleColor(score_.value_or(0));
  return SimulatorUIConfig::fromType(key_, kitIsDark(this)).textColor;
}

// Sets every label style again from the key and the present look, so it can be called any number
// of times; the constructor and changeEvent both use it.
void SimulatorCard::restyle() {
  const SimulatorUIConfig config = SimulatorUIConfig::fromType(key_, kitIsDark(this));
  caption_->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(css(config.titleColor)));
  title_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: %1;")
                            .arg(css(kitReadableOn(titleColor(), config.background))));
  // The pill: a wash of the card's text colour, its label in the card's title colour read on it.
  const QColor wash = kitWithAlpha(config.textColor, 28);
  // Blends the wash over the card's background by hand, channel by channel, because kitReadableOn
  // needs the opaque colour the eye will see. With a = 0.25, a background red of 1.0 and a wash
  // red of 0.2 give 1.0 × 0.75 + 0.2 × 0.25 = 0.8.
  const qreal a = wash.alphaF();
  const QColor pill = QColor::fromRgbF(config.background.redF() * (1 - a) + wash.redF() * a,
                                       config.background.greenF() * (1 - a) + wash.greenF() * a,
                                       config.background.blueF() * (1 - a) + wash.blueF() * a);
  tests_->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 500; color: %1; background: %2; "
                                       "border-radius: 12px; padding: 4px 10px;")
                            .arg(css(kitReadableOn(config.titleColor, pill)), css(pill)));
  average_->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: 700; color: %1;").arg(css(config.titleColor)));
}

void SimulatorCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only the labels need this, since their style sheets hold colours as text; paintEvent looks its
  // own up anew.
  if (event->type() == QEvent::PaletteChange) restyle();
}

void SimulatorCard::paintEvent(QPaintEvent*) {
  const SimulatorUIConfig config = SimulatorUIConfig::fromType(key_, kitIsDark(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The icon widget is a direct child, so its geometry is already in the card's coordinates and
  // follows the layout when the card is resized.
  paintSimulatorFace(p, this, config, key_, QRectF(icon_->geometry()), 10, 18);
}

PerformanceProgress::PerformanceProgress(QString title, int percentage, QWidget* parent)
    : QWidget(parent), value_(percentage) {
  setObjectName(QStringLiteral("PerformanceProgress"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* row = new QHBoxLayout;
  title_ = cardLabel(title, QStringLiteral("progressTitle"), this);
  title_->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 500;"));
  // The label and value_ keep the percentage as given, even outside 0 to 100; only the bar limits
  // what it draws.
  percentage_ = cardLabel(QString::number(percentage) + QLatin1Char('%'), QStringLiteral("progressPercentage"), this);
  percentage_->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600;"));
  row->addWidget(title_, 1);
  row->addWidget(percentage_);
  column->addLayout(row);
  bar_ = new Bar(percentage, this);
  column->addWidget(bar_);
}

}  // namespace performance
