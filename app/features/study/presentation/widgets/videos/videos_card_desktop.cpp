/*
 * Builds a clickable card from a picture over a title and reports its id through opened(). The
 * constructor turns the image text into an address and hands it to the NetworkImage. Mouse
 * releases and the keys handled by tapsOnKeys end in the same signal.
 */
#include "features/study/presentation/widgets/videos/videos_card_desktop.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"

QUrl VideosCardDesktop::thumbnailAddress(const QString& image) {
  if (image.startsWith(QLatin1String("https"))) return QUrl(image);
  return NetworkImage::storageUrl(QStringLiteral("video_images"), image);
}

VideosCardDesktop::VideosCardDesktop(QString title, QString image, qint64 id, QWidget* parent)
    : QWidget(parent), id_(id) {
  setObjectName(QStringLiteral("videosCard"));
  setCursor(Qt::PointingHandCursor);
  tapsOnKeys(this, [this] { emit opened(id_); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  image_ = new NetworkImage(this);
  image_->setFixedHeight(kImageHeight);
  image_->setFit(NetworkImage::Fit::cover);
  image_->setCornerRadius(8);
  image_->setRingColor(kitTheme(this).primary());
  image_->setUrl(thumbnailAddress(image));
  column->addWidget(image_);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("videoTitle"));
  // Plain text keeps a title with "<" or "&" in it from being read as markup.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setText(title);
  // The font is set before the height limit is measured from it. A line spacing of 18 gives 18 * 2
  // + 4 = 40.
  QFont font = title_->font();
  font.setPixelSize(15);
  font.setWeight(QFont::Medium);
  title_->setFont(font);
  // Two lines at most: the label is as high as two lines of its font.
  title_->setMaximumHeight(title_->fontMetrics().lineSpacing() * 2 + 4);
  title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(title_);
  column->addStretch(1);
}

void VideosCardDesktop::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the card, after pressing on it and dragging away, does not count as a tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit opened(id_);
  QWidget::mouseReleaseEvent(event);
}
