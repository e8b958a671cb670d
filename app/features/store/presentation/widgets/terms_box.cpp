/*
 * Shows a rich-text notice in a rounded painted frame and turns a click on its link into
 * navigation inside the app. The label's linkActivated signal leads to openPrivacyPolicy, which
 * pushes the dynamic page route with the policy's slug. The text takes its colours from storeLook
 * once, at construction, the frame on each paint.
 */
#include "features/store/presentation/widgets/terms_box.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/theme/store_colours.h"
#include "features/store/presentation/widgets/store_look.h"

TermsBox::TermsBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TermsBox"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  const QString strong = QStringLiteral("font-weight: 600; color: %1; text-decoration: none;");
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("termsText"));
  text_->setTextFormat(Qt::RichText);
  text_->setWordWrap(true);
  text_->setFont(storeFont(this, 12, 400));
  text_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(storeLook(this).termsText)));
  // The three-argument arg() fills %1 to %3 in one pass, so text put in is not searched for
  // placeholders again.
  text_->setText(
      QStringLiteral("By submitting this form, you agree to <br>Kelvora's <a href=\"%1\" style=\"%2\">privacy "
                     "policy </a>and <span style=\"%3\">terms of use</span>")
          .arg(kPrivacyLink, strong.arg(kitCss(storeLook(this).termsText)),
               strong.arg(kitCss(storeLook(this).termsStrong))));
  text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // With this on, Qt would hand the link to the desktop and linkActivated would not fire.
  text_->setOpenExternalLinks(false);
  connect(text_, &QLabel::linkActivated, this, [this](const QString&) { openPrivacyPolicy(); });
  column->addWidget(text_);
}

void TermsBox::openPrivacyPolicy() {
  navigationOf(this).pushNamed(QString::fromLatin1(routes::kDynamicPages), {{QStringLiteral("slug"), kPrivacyLink}});
}

void TermsBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(storeLook(this).termsBorder, 1));
  p.setBrush(storeLook(this).termsFill);
  // Half a pixel in on each side keeps the 1-pixel border whole: at width 100 its centre runs from
  // 0.5 to 99.5.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
