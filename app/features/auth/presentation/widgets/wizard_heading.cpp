/*
 * Stacks a painted badge, a painted row of progress dots and a TitleHeader into the heading of a
 * set-up step. The badge kind and the dot index go to the child widgets once, at construction, and
 * cannot change afterwards. Both painted widgets have a fixed size and ask kitTheme for their
 * colours on each paint, so a repaint is enough to show other theme colours.
 */
#include "features/auth/presentation/widgets/wizard_heading.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "features/auth/presentation/widgets/title_header.h"

namespace {

constexpr int kBadge = 48;

// The round badge with its glyph drawn in the brand red on the pale brand tint.
class StepBadge : public QWidget {
 public:
  StepBadge(WizardHeading::Badge badge, QWidget* parent) : QWidget(parent), badge_(badge) {
    setObjectName(QStringLiteral("wizardBadge"));
    setFixedSize(kBadge, kBadge);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.roles.brandTint);
    p.drawEllipse(rect());
    p.setBrush(theme.primary());
    const QPointF c = QRectF(rect()).center();
    if (badge_ == WizardHeading::Badge::person) {
      // With the centre at (24, 24) the head spans y 12 to 24. The shoulders' curve has its
      // control points at y 25 and peaks at 27.75, which leaves a gap below the head.
      p.drawEllipse(c + QPointF(0, -6), 6, 6);
      QPainterPath body;
      body.moveTo(c.x() - 11, c.y() + 12);
      body.cubicTo(c.x() - 11, c.y() + 1, c.x() + 11, c.y() + 1, c.x() + 11, c.y() + 12);
      body.closeSubpath();
      p.drawPath(body);
    } else {
      // The body spans y 17 to 34 and the hump y 14 to 18, so they overlap by one pixel and join.
      // The lens comes last, since its tint has to cover the body.
      p.drawRoundedRect(QRectF(c.x() - 12, c.y() - 7, 24, 17), 3, 3);
      p.drawRect(QRectF(c.x() - 5, c.y() - 10, 10, 4));
      p.setBrush(theme.roles.brandTint);
      p.drawEllipse(c + QPointF(0, 1.5), 5, 5);
    }
  }

 private:
  WizardHeading::Badge badge_;
};

// Four dots, the current one a longer pill.
class StepDots : public QWidget {
 public:
  StepDots(int current, QWidget* parent) : QWidget(parent), current_(current) {
    setObjectName(QStringLiteral("wizardDots"));
    // Four dots of 8, the pill's extra 16 and three gaps of 6 make 66 pixels.
    setFixedSize(4 * 8 + 16 + 3 * 6, 8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    qreal x = 0;
    for (int i = 0; i < 4; ++i) {
      // For current_ 1 the shapes start at x 0, 14, 44 and 58, and the last ends at 66.
      const qreal w = i == current_ ? 24 : 8;
      p.setBrush(i == current_ ? theme.primary() : theme.roles.welcomeDot);
      p.drawRoundedRect(QRectF(x, 0, w, 8), 4, 4);
      x += w + 6;
    }
  }

 private:
  int current_;
};

}  // namespace

WizardHeading::WizardHeading(Badge badge, int currentDot, QString title, QString subtitle, QWidget* parent)
    : QWidget(parent), badge_(badge), currentDot_(currentDot) {
  setObjectName(QStringLiteral("wizardHeading"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(new StepBadge(badge, this));
  column->addWidget(new StepDots(currentDot, this));
  // The subtitle becomes a filled optional here, so TitleHeader counts even an empty one as given.
  title_ = new TitleHeader(std::move(title), std::move(subtitle), this);
  column->addWidget(title_);
}
