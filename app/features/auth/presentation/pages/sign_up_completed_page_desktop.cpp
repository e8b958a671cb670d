/*
 * Shows the end of the sign-up: header, picture, greeting and a button that leads on to "/main/0".
 * The picture paints itself, from the shipped image or, failing that, from plain shapes; the page
 * only lays the parts out and keeps no state that changes.
 */
#include "features/auth/presentation/pages/sign_up_completed_page_desktop.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/navigation.h"
#include "core/utils/all_images.h"
#include "features/auth/presentation/widgets/auth_header.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"

namespace {

// The welcome picture: a brand-red seal with a tick, ringed by a pale halo and a few sparks.
class CompletedPicture : public QWidget {
 public:
  explicit CompletedPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("completedPicture"));
    // The painted motif uses fixed coordinates for this size, so a change here means changing
    // those as well.
    setFixedSize(200, 200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (paintAssetPicture(p, AllImages::instance().completed, QRectF(rect()))) return;
    // Without the shipped picture, the same motif drawn.
    const ThemeData& theme = kitTheme(this);
    const QPointF c(100, 100);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.roles.brandHalo);
    p.drawEllipse(c, 92, 92);
    p.setBrush(theme.primary());
    p.drawEllipse(c, 58, 58);
    // Round caps and joins keep the wide stroke's ends soft. The tick's farthest point lies about
    // 31 from the centre, so even with half the stroke added it stays inside the seal of radius
    // 58.
    QPen tick(theme.onPrimary(), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.setBrush(Qt::NoBrush);
    QPainterPath mark;
    mark.moveTo(c + QPointF(-24, 2));
    mark.lineTo(c + QPointF(-6, 20));
    mark.lineTo(c + QPointF(26, -16));
    p.drawPath(mark);
    // Without this the sparks would get the tick's outline, 10 pixels wide. The brush has to be
    // set again too, as it was switched off to keep the tick's open path unfilled.
    p.setPen(Qt::NoPen);
    p.setBrush(theme.primary());
    // The sparks' centres lie between 85 and 93 from the middle, so they straddle the halo's rim
    // at 92.
    for (const QPointF& spark : {QPointF(30, 40), QPointF(172, 54), QPointF(160, 168), QPointF(38, 160)})
      p.drawEllipse(spark, 5, 5);
  }
};

}  // namespace

SignUpCompletedPageDesktop::SignUpCompletedPageDesktop(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("signUpCompletedPage"));
  QVBoxLayout* column = centredColumn(this, 451);
  // No automatic spacing, so the gaps between the parts are just those added by hand.
  column->setSpacing(0);
  column->addSpacing(39 - 24);
  column->addWidget(new AuthHeader(this));
  column->addSpacing(38);
  QVBoxLayout* cardLayout = nullptr;
  // Fills in `cardLayout`, which the lines below add to.
  QWidget* card = authCard(this, QStringLiteral("completedCard"), 24, 24, &cardLayout);
  cardLayout->addWidget(new CompletedPicture(card), 0, Qt::AlignHCenter);
  greeting_ = new QLabel(QStringLiteral("Welcome, you’re now steps \ncloser to excellence!"), card);
  greeting_->setObjectName(QStringLiteral("completedGreeting"));
  greeting_->setAlignment(Qt::AlignHCenter);
  QFont font = greeting_->font();
  font.setPixelSize(20);
  font.setWeight(QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.03);
  greeting_->setFont(font);
  QPalette palette = greeting_->palette();
  palette.setColor(QPalette::WindowText, kitTheme(this).roles.titleInk);
  greeting_->setPalette(palette);
  cardLayout->addWidget(greeting_);
  start_ = new Button(
      QStringLiteral("Get Started"), [this] { navigationOf(this).replace(QStringLiteral("/main/0")); }, card);
  start_->setObjectName(QStringLiteral("getStartedButton"));
  cardLayout->addWidget(start_);
  column->addWidget(card);
}
