#include "core/common/widgets/info/info_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/info/info_label_styles.h"

namespace {

// The 40 × 40 white circle with a soft three-layer shadow and the icon at 24 × 24 in brand red.
// It stays white in the dark look, so the icon keeps the brand's own red there too.
class InfoBadge : public QWidget {
 public:
  InfoBadge(QByteArray svg, QWidget* parent) : QWidget(parent), svg_(std::move(svg)) {
    setObjectName(QStringLiteral("badge"));
    // Room around the circle for the shadow to spread into.
    setFixedSize(40 + 2 * kPad, 40 + 2 * kPad);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const ThemeData& theme = kitTheme(this);
    const QRectF circle(kPad, kPad, 40, 40);
    const struct {
      qreal spread, dy;
      int alpha;
    } layers[] = {{1, 1, 14}, {2.5, 2, 9}, {4, 3, 5}};
    for (const auto& layer : layers) {
      p.setBrush(kitWithAlpha(theme.roles.shadowTint, layer.alpha));
      p.drawEllipse(circle.adjusted(-layer.spread, -layer.spread + layer.dy, layer.spread, layer.spread + layer.dy));
    }
    p.setBrush(theme.roles.paleFill);
    p.drawEllipse(circle);
    const QPixmap icon = renderSvg(svg_, {24, 24}, svgColor(QColor::fromRgba(AppTheme::kSeed)));
    if (!icon.isNull()) {
      const QSizeF logical = icon.deviceIndependentSize();
      p.drawPixmap(QPointF(circle.center().x() - logical.width() / 2, circle.center().y() - logical.height() / 2),
                   icon);
    }
  }

 private:
  static constexpr int kPad = 4;
  QByteArray svg_;
};

}  // namespace

CustomListTile::CustomListTile(QWidget* leading, QWidget* content, QWidget* caption, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CustomListTile"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(leading, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(caption);
  column->addWidget(content);
  column->addStretch();
  row->addLayout(column, 1);
}

InfoList::InfoList(QByteArray icon, QString value, QString label, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("InfoList"));
  // The value is the service's or a member's (a school, a group's type): cut before the label sees it.
  value_ = new QLabel(cutShortText(value));
  value_->setObjectName(QStringLiteral("value"));
  value_->setWordWrap(true);
  value_->setTextFormat(Qt::PlainText);
  value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // So may the caption be (a member's schooling status and department): cut the same way.
  label_ = new QLabel(cutShortText(label));
  label_->setObjectName(QStringLiteral("label"));
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CustomListTile(new InfoBadge(std::move(icon), nullptr), value_, label_, this));
  kitFollowLook(this, [this] { restyle(); });
}

QString InfoList::value() const { return value_->text(); }
QString InfoList::label() const { return label_->text(); }

void InfoList::restyle() {
  info_label_styles::apply(value_, info_label_styles::value(this));
  info_label_styles::apply(label_, info_label_styles::label(this));
}
