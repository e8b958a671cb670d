/*
 * Shows a picture, a title and an optional message, centred in a column on a painted rounded card.
 * The picture given at construction and one set later go through the same helper, so both fall
 * back to a drawn glyph when the asset gives no pixmap. The message label is created only when a
 * message is passed; otherwise its pointer stays null.
 */
#include "core/common/widgets/furniture/empty_box.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/all_images.h"
#include "core/utils/text_styles.h"

namespace {
QPixmap emptyPicture(const QString& asset, QSize size) {
  const QPixmap picture = assetPicture(asset, size);
  // Without the bundled picture a drawn magnifier stands in.
  return picture.isNull() ? kitGlyphPixmap(KitGlyph::magnifier, 72, kitTheme(nullptr).hint()) : picture;
}
}  // namespace

EmptyBox::EmptyBox(QString title, std::optional<QString> message, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EmptyBox"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 32, 24, 32);
  column->setSpacing(12);
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("emptyPicture"));
  picture_->setPixmap(emptyPicture(AllImages::instance().empty, {120, 120}));
  column->addWidget(picture_, 0, Qt::AlignHCenter);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("title"));
  // Plain text, so that characters such as < in a title show as written instead of being read as
  // markup.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setAlignment(Qt::AlignCenter);
  title_->setFont(textDisplayMd(parent).font);
  column->addWidget(title_);
  // An empty string still counts as a message and gets its label; only nullopt leaves it out.
  if (message) {
    message_ = new QLabel(*message, this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setFont(textBoldMd(parent, 500).font);
    column->addWidget(message_);
  }
}

QString EmptyBox::title() const { return title_->text(); }

void EmptyBox::setPicture(const QString& asset, QSize size) { picture_->setPixmap(emptyPicture(asset, size)); }

void EmptyBox::paintEvent(QPaintEvent*) {
  const BoxDecoration card = roundBorder(brightnessOf(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(card.borderColor, card.borderWidth));
  p.setBrush(card.color);
  // Moved in by half a pixel, so that a one-pixel outline falls on whole pixels and isn't cut off
  // at the widget's edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), card.radius, card.radius);
}
