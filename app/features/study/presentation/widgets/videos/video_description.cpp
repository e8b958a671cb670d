#include "features/study/presentation/widgets/videos/video_description.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"

VideoDescription::VideoDescription(QString description, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("videoDescription"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);
  auto* heading = new QLabel(QStringLiteral("Description"), this);
  heading->setObjectName(QStringLiteral("descriptionHeading"));
  QFont font = heading->font();
  font.setPixelSize(20);
  font.setWeight(QFont::DemiBold);
  heading->setFont(font);
  column->addWidget(heading);
  const QString rules =
      QStringLiteral("h1 { color: %1; font-size: 18px; }").arg(kitTheme(this).roles.lessonHeading.name());
  html_ = new HtmlData(std::move(description), this, rules);
  html_->setObjectName(QStringLiteral("descriptionHtml"));
  html_->setFrameShape(QFrame::NoFrame);
  column->addWidget(html_, 1);
}
