/*
 * Stacks a fixed heading over an HTML view that takes the remaining height. The view is a child of
 * this widget, so the pointer from html() is good only as long as the widget lives.
 */
#include "features/study/presentation/widgets/videos/video_description.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/html_data.h"

VideoDescription::VideoDescription(QString description, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("videoDescription"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);
  auto* heading = new QLabel(QStringLiteral("Description"), this);
  heading->setObjectName(QStringLiteral("descriptionHeading"));
  // Starting from the label's own font keeps its family; only size and weight change.
  QFont font = heading->font();
  font.setPixelSize(20);
  font.setWeight(QFont::DemiBold);
  heading->setFont(font);
  column->addWidget(heading);
  // The rich-text view's own rules draw h1 at 18 px in the look's text colour.
  html_ = new HtmlData(std::move(description), this);
  html_->setObjectName(QStringLiteral("descriptionHtml"));
  html_->setFrameShape(QFrame::NoFrame);
  column->addWidget(html_, 1);
}
