/*
 * Paints a band with a title over it and a pattern picture at the right edge. The title is a child
 * label in a row layout, so it appears above everything paintEvent draws. An extra widget can be
 * placed in front of it through setLeading.
 */
#include "features/test/presentation/widgets/setup/intruction_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/all_images.h"

IntructionHeader::IntructionHeader(QString title, bool rounded, QWidget* parent) : QWidget(parent), rounded_(rounded) {
  setObjectName(QStringLiteral("intructionHeader"));
  setFixedHeight(70);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 0, 20, 0);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("intructionHeaderTitle"));
  // The closure holds the label itself and looks up the theme each time it runs, so the colour is
  // not tied to the one read at construction.
  kitFollowLook(title_, [title = title_] {
    title->setStyleSheet(QStringLiteral("color:%1;font-size:18px;font-weight:600;background:transparent;")
                             .arg(kitTheme(title).roles.strongText.name()));
  });
  row->addWidget(title_, 1);
}

QString IntructionHeader::title() const { return title_->text(); }

// The widget must not be null. It takes index 0 and a 12-wide gap takes index 1, which moves the
// title from 0 to 2. A second call would add another widget and gap in front and keep the first.
void IntructionHeader::setLeading(QWidget* widget) {
  auto* row = static_cast<QHBoxLayout*>(layout());
  widget->setParent(this);
  row->insertWidget(0, widget, 0, Qt::AlignVCenter);
  row->insertSpacing(1, 12);
}

void IntructionHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const ThemeRoles& roles = kitTheme(this).roles;
  p.setBrush(roles.instructionBand);
  const qreal radius = rounded_ ? 12 : 0;
  p.drawRoundedRect(QRectF(rect()), radius, radius);
  // The pattern picture, 70 high, at the top right.
  const QPixmap pattern = assetPicture(AllImages::instance().ipattern, QSize(width(), height()));
  if (!pattern.isNull()) {
    if (rounded_) {
      // The clip follows the band's corners; without it the picture would paint over the rounded
      // corner at the top right.
      QPainterPath clip;
      clip.addRoundedRect(QRectF(rect()), radius, radius);
      p.setClipPath(clip);
    }
    // The width is taken in device-independent units: a picture 400 pixels wide at a ratio of 2
    // counts as 200, so in a 600-wide header it starts at x = 400.
    p.drawPixmap(QPointF(width() - pattern.deviceIndependentSize().width(), 0), pattern);
  }
}
