/*
 * Supplies the pieces from which a details page is put together: a scroll area with a content
 * column, an area inside that content, a promotion gate for the area's column, and an HTML body
 * that grows to its text. buildScroll comes first because buildArea parents its widget to the
 * scroll's content, and addPromosGate then works on the area returned.
 */
#include "core/common/widgets/details/post_details_parts.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/common/widgets/ads_slider_slot.h"
#include "core/common/widgets/gates/feature_gate.h"

PostHtmlBody::PostHtmlBody(const QString& html, const QString& name, QWidget* parent, QString styleRules)
    : HtmlData(html, parent, std::move(styleRules)) {
  setObjectName(name);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(QStringLiteral("border:none;padding:0;background:transparent;"));
  // A picture that arrives late makes the text taller without resizing the widget, so the height
  // is measured again here.
  connect(this, &HtmlData::pictureLoaded, this, [this] { fit(); });
}

void PostHtmlBody::resizeEvent(QResizeEvent* event) {
  HtmlData::resizeEvent(event);
  fit();
}

// Wraps the text at the viewport's width first, since the document's height depends on it. The
// height is rounded up so that no part of a pixel row is cut: 240.3 becomes 241, plus the top and
// bottom margins. Setting the height causes another resizeEvent, which calls this again; the
// comparison ends that loop once the height has settled.
void PostHtmlBody::fit() {
  document()->setTextWidth(viewport()->width());
  const QMargins margins = contentsMargins() + viewportMargins();
  const int height = static_cast<int>(std::ceil(document()->size().height())) + margins.top() + margins.bottom();
  if (height != this->height()) setFixedHeight(height);
}

namespace post_details {

Scroll buildScroll(QWidget* page, const QString& prefix) {
  Scroll made;
  made.scroll = new QScrollArea(page);
  made.scroll->setObjectName(prefix + QStringLiteral("DetailsScroll"));
  made.scroll->setFrameShape(QFrame::NoFrame);
  made.scroll->setWidgetResizable(true);
  made.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  inner->setObjectName(prefix + QStringLiteral("DetailsContent"));
  made.content = new QVBoxLayout(inner);
  made.content->setContentsMargins(24, 0, 24, 0);
  made.content->setSpacing(0);
  // The stretch after this spacer takes up spare height when the content is shorter than the
  // viewport, keeping the column at the top.
  auto* room = new QWidget(inner);
  room->setFixedHeight(100);
  made.content->addWidget(room);
  made.content->addStretch(1);
  made.scroll->setWidget(inner);
  return made;
}

Area buildArea(QScrollArea* scroll, const QString& name) {
  Area made;
  // The area is only parented here, not put in a layout; the caller adds it to the content column.
  made.area = new QWidget(scroll->widget());
  made.area->setObjectName(name);
  made.column = new QVBoxLayout(made.area);
  made.column->setContentsMargins(0, 0, 0, 0);
  made.column->setSpacing(20);
  return made;
}

void addPromosGate(const Area& area) {
  // The slider is built without a parent and handed to the gate, which itself belongs to the area.
  auto* gate = new FeatureGate(MobileAppFeatured::promosBanner, AdsSliderSlot::build(nullptr), area.area);
  gate->setObjectName(QStringLiteral("promosBannerGate"));
  area.column->addWidget(gate);
}

}  // namespace post_details
