/*
 * Lays out a rounded box with a badge, a title and a wrapped description, coloured from a type
 * word. The constructor settles once whether the badge shows a picture or a letter, while
 * restyle() writes the text colours into the labels' style sheets and runs again at each palette
 * change. paintEvent() looks up the fill and border for itself, so a switch of look needs both a
 * restyle and a repaint.
 */
#include "features/test/presentation/widgets/setup/simulator_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/theme/simulator_colours.h"

namespace {

// A wrapping label narrower than its row: layouts ask for its height at the row's width, so it
// answers for the width it will really get, and no line is cut off.
class CappedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // With the maximum of 600 set below, a row 900 wide asks for the height at 900 and is answered
  // for 600, where the text may need more lines.
  int heightForWidth(int width) const override { return QLabel::heightForWidth(std::min(width, maximumWidth())); }
};

}  // namespace

SimulatorStyleConfig SimulatorStyleConfig::fromType(const QString& type, bool dark) {
  const SimulatorColourRow& chosen = simulatorColourRow(kSimulatorHeaderColours, type);
  SimulatorStyleConfig config;
  // Named from the row that was found, not from `type`, so the icon and the colours come from the
  // same row even where the two words differ.
  config.icon = QStringLiteral("assets/images/") + QLatin1String(chosen.type) + QStringLiteral("-simulator.png");
  const SimulatorColours colours = chosen.in(dark);
  config.background = colours.background;
  config.border = colours.border;
  config.titleColor = colours.title;
  config.descriptionColor = colours.text;
  return config;
}

SimulatorHeader::SimulatorHeader(QString title, QString description, QString type, QWidget* parent)
    : QWidget(parent), type_(std::move(type)) {
  setObjectName(QStringLiteral("simulatorHeader"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  // The simulator's picture; a badge with its initial where the picture cannot be had.
  badge_ = new QLabel(this);
  badge_->setObjectName(QStringLiteral("simulatorHeaderIcon"));
  badge_->setFixedSize(34, 40);
  badge_->setAlignment(Qt::AlignCenter);
  // The brightness passed is of no matter here: only the colours depend on it, not the icon's
  // name.
  const QPixmap picture = assetPicture(SimulatorStyleConfig::fromType(type_, false).icon, badge_->size());
  if (picture.isNull()) {
    badge_->setText(type_.left(1).toUpper());
  } else {
    badge_->setPixmap(picture);
  }
  row->addWidget(badge_);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("simulatorHeaderTitle"));
  row->addWidget(title_, 1);
  column->addLayout(row);
  description_ = new CappedLabel(std::move(description), this);
  description_->setObjectName(QStringLiteral("simulatorHeaderDescription"));
  description_->setWordWrap(true);
  description_->setMaximumWidth(600);
  column->addWidget(description_);
  // Comes last, since it styles all three labels and checks whether the badge got a picture.
  restyle();
}

QString SimulatorHeader::title() const { return title_->text(); }
QString SimulatorHeader::description() const { return description_->text(); }

void SimulatorHeader::restyle() {
  const SimulatorStyleConfig config = SimulatorStyleConfig::fromType(type_, kitIsDark(this));
  // A null pixmap means the constructor fell back to the letter; only then does the badge need a
  // fill and a text colour.
  if (badge_->pixmap().isNull()) {
    badge_->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:6px;font-weight:700;font-size:18px;")
                              .arg(config.border.name(), config.titleColor.name()));
  }
  title_->setStyleSheet(QStringLiteral("color:%1;font-size:18px;font-weight:600;").arg(config.titleColor.name()));
  description_->setStyleSheet(
      QStringLiteral("color:%1;font-size:12px;font-weight:500;").arg(config.descriptionColor.name()));
}

void SimulatorHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The style sheets go to the child labels, so they do not cover the box itself; update()
  // repaints its fill and border.
  if (event->type() == QEvent::PaletteChange) {
    restyle();
    update();
  }
}

void SimulatorHeader::paintEvent(QPaintEvent*) {
  const SimulatorStyleConfig config = SimulatorStyleConfig::fromType(type_, kitIsDark(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(config.border, 1));
  p.setBrush(config.background);
  // Without the half-pixel inset, the outer half of the border would fall outside the widget and
  // be cut off.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
