/*
 * Lays out a page heading as a row: a wrapping title over a wrapping subtitle, with a painted
 * round badge beside them. Texts, fonts and badge are set once in the constructor. Only the
 * subtitle's colour is worked out again later, by restyle(), which runs at the end of the layout
 * work, on palette or parent changes and when the look switches. The badge stores its fill but
 * reads the shadow and border colours from the theme at each paint.
 */
#include "core/common/widgets/furniture/page_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

namespace {

// The round badge: fill, optional border with a soft layered shadow, icon centred at 32 × 32.
class PageHeaderBadge : public QWidget {
 public:
  PageHeaderBadge(QByteArray svg, QColor fill, bool bordered, QSize size, QWidget* parent)
      : QWidget(parent), svg_(std::move(svg)), fill_(fill), bordered_(bordered) {
    setObjectName(QStringLiteral("badge"));
    // Room around the circle for the shadow to spread into.
    const int pad = bordered ? 6 : 0;
    // A bordered 52 × 52 badge makes a 64 × 64 widget (52 + 2 × 6); the circle itself keeps the
    // requested size.
    setFixedSize(size + QSize(2 * pad, 2 * pad));
    circle_ = QRectF(pad, pad, size.width(), size.height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (bordered_) {
      // Four layers of shadow, each wider and fainter, offset downwards.
      const struct {
        qreal spread, dy;
        int alpha;
      } layers[] = {{1, 1, 12}, {2, 2, 9}, {3.5, 3, 6}, {5, 4, 4}};
      for (const auto& layer : layers) {
        p.setBrush(kitWithAlpha(kitTheme(this).roles.shadowTint, layer.alpha));
        // The offset shifts top and bottom alike: layer {2, 2} widens the circle by 2 at each
        // side, leaves its top in place and lowers its bottom by 4.
        p.drawEllipse(circle_.adjusted(-layer.spread, -layer.spread + layer.dy, layer.spread, layer.spread + layer.dy));
      }
      p.setPen(QPen(kitTheme(this).roles.rule, 1));
    }
    p.setBrush(fill_);
    // The 1-wide pen is centred on the ellipse's edge, so the edge moves in by half a pixel to
    // keep the stroke within the circle's bounds.
    p.drawEllipse(bordered_ ? circle_.adjusted(0.5, 0.5, -0.5, -0.5) : circle_);
    const QPixmap icon = renderSvg(svg_, {32, 32});
    if (!icon.isNull()) {
      // On a high-density screen the pixmap can hold more pixels than it covers, so centring goes
      // by its logical size: 32 in a circle of 52 starts 10 from the edge.
      const QSizeF logical = icon.deviceIndependentSize();
      p.drawPixmap(QPointF(circle_.center().x() - logical.width() / 2, circle_.center().y() - logical.height() / 2),
                   icon);
    }
  }

 private:
  QByteArray svg_;
  QColor fill_;
  bool bordered_;
  QRectF circle_;
};

}  // namespace

PageHeader::PageHeader(QString title, QString subtitle, QByteArray iconSvg, bool bordered, QColor badgeColour,
                       int badgeHeight, int badgeWidth, std::optional<TextStyle> titleStyle, QWidget* parent)
    : QWidget(parent), bordered_(bordered) {
  setObjectName(QStringLiteral("PageHeader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setFont(titleStyle ? titleStyle->font : kitTheme(parent).displayLarge().font);
  // Without a valid colour the title gets no style sheet of its own and keeps the colour it
  // inherits.
  if (titleStyle && titleStyle->color.isValid())
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(titleStyle->color)));
  subtitle_ = new QLabel(subtitle, this);
  subtitle_->setObjectName(QStringLiteral("subtitle"));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  subtitle_->setFont(kitTheme(parent).bodySmall().font);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  badge_ = new PageHeaderBadge(std::move(iconSvg), badgeColour, bordered, QSize(badgeWidth, badgeHeight), this);
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  restyle();
  // A look switched while the header is shown reaches it as no palette change of its own.
  kitFollowLook(this, [this] { restyle(); });
}

void PageHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

void PageHeader::restyle() {
  // The subtitle's grey in the light look; the dark look takes the theme's muted text.
  const QColor colour = kitTheme(this).roles.subtitleText;
  const QString sheet = QStringLiteral("color: %1;").arg(kitCss(colour));
  // Setting a style sheet makes Qt restyle the label, so an unchanged colour is skipped.
  if (subtitle_->styleSheet() != sheet) subtitle_->setStyleSheet(sheet);
}

QString PageHeader::title() const { return title_->text(); }
QString PageHeader::subtitle() const { return subtitle_->text(); }
