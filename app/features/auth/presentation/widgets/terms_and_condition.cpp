/*
 * Shows one sentence with two anchors whose targets are page slugs. Following one sends its slug
 * through linkActivated to openPage, which pushes the shared content route with it.
 */
#include "features/auth/presentation/widgets/terms_and_condition.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/router/navigation.h"
#include "core/router/route_names.h"

TermsAndCondition::TermsAndCondition(QString action, QWidget* parent) : QWidget(parent), action_(std::move(action)) {
  setObjectName(QStringLiteral("termsAndCondition"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("termsAndConditionText"));
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::RichText);
  QFont font = label_->font();
  font.setPixelSize(12);
  label_->setFont(font);
  // The links take the colour of the sentence, so the underline alone sets them apart.
  const QString color = palette().color(QPalette::WindowText).name();
  const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:underline\">%3</a>");
  // The action is escaped because the label reads markup; plainText uses it raw.
  label_->setText(QStringLiteral("By %1, you agree to our %2 and %3")
                      .arg(action_.toHtmlEscaped(),
                           link.arg(QStringLiteral("privacy-policy"), color, QStringLiteral("Privacy Policies")),
                           link.arg(QStringLiteral("terms-of-use"), color, QStringLiteral("Terms of Service"))));
  connect(label_, &QLabel::linkActivated, this, &TermsAndCondition::openPage);
  row->addWidget(label_);
}

QString TermsAndCondition::plainText() const {
  // A second copy of the constructor's sentence: change the wording in both.
  return QStringLiteral("By %1, you agree to our Privacy Policies and Terms of Service").arg(action_);
}

void TermsAndCondition::openPage(const QString& slug) {
  navigationOf(this).pushNamed(routes::kDynamicPages, {{QStringLiteral("slug"), slug}});
}
