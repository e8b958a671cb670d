#include "core/common/widgets/furniture/fixed_width_box.h"

#include <QEvent>

FixedWidthBox::FixedWidthBox(QWidget* content, int width, QWidget* parent)
    : QWidget(parent), content_(content), width_(width) {
  content_->setParent(this);
  content_->setGeometry(0, 0, width_, heightForWidth(width_));
  QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setFixedWidth(width_);
  contentGone_ = connect(content_, &QObject::destroyed, this, [this] {
    content_ = nullptr;
    deleteLater();
  });
}

// The content dies with the box, after this destructor has run: its handler must not run on
// what is left of the box then.
FixedWidthBox::~FixedWidthBox() { disconnect(contentGone_); }

// Whatever width is offered, the content is shown at the box's own width.
int FixedWidthBox::heightForWidth(int) const {
  if (!content_) return 0;
  return content_->hasHeightForWidth() ? content_->heightForWidth(width_) : content_->sizeHint().height();
}

QSize FixedWidthBox::sizeHint() const { return {width_, heightForWidth(width_)}; }

QSize FixedWidthBox::minimumSizeHint() const { return sizeHint(); }

// The content's own layout changed (text restyled, a picture arrived): measure again.
bool FixedWidthBox::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    if (content_) content_->setGeometry(0, 0, width_, heightForWidth(width_));
  }
  return QWidget::event(event);
}

void FixedWidthBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (content_) content_->setGeometry(rect());
}
