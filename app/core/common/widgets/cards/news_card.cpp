/*
 * Draws two kinds of news card that open a post by pushing the "news-details" route with its id.
 * The row card takes its content once in the constructor and opens on a click anywhere on it or
 * from the keyboard. The featured card layers picture, shade and text, opens through its button,
 * and can be given another post with setPost(), where id 0 stands for no post. Both use a router
 * set on the card if it is still alive, else the one found from the widget.
 */
#include "core/common/widgets/cards/news_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/router/navigation.h"
#include "core/utils/date_utils.h"
#include "core/utils/plain_phrases.h"
#include "core/utils/text_utils.h"

namespace {

const QString kBlogFolder = QStringLiteral("blog");

// The card's texts are the service's: each cut to the kit's bound before the label sees it.
QLabel* newsLabel(const QString& text, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(cutShortText(text));
  label->setFont(font);
  return label;
}

QLabel* clampedNewsLabel(const QString& text, int lines, const QFont& font, QWidget* parent) {
  // Starts with an empty text because the final font is not known to the constructor.
  auto* label = new ClampedLabel(QString(), lines, parent);
  // The font before the text, so that the first clamp measures in it.
  label->setFont(font);
  label->setFullText(text);
  return label;
}

// Darkens the picture towards the bottom, so that the light title reads on any picture.
class NewsShade : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ramp follows the current height: on a panel 200 high, alpha is 0 at the top, 110 at y =
    // 90 and 235 at the bottom. The ink colour is read at each paint, so it matches the current
    // look.
    QLinearGradient ramp(0, 0, 0, height());
    const QColor ink = kitTheme(this).roles.ink;
    ramp.setColorAt(0, kitWithAlpha(ink, 0));
    ramp.setColorAt(0.45, kitWithAlpha(ink, 110));
    ramp.setColorAt(1, kitWithAlpha(ink, 235));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ramp);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
  }
};

Navigation& routerFor(const QPointer<Navigation>& router, const QWidget* view) {
  // The guarded pointer turns null when its router is destroyed, so a stale router is not used and
  // the lookup from the view takes over.
  return router ? *router : navigationOf(view);
}

void openPost(Navigation& router, qint64 id) {
  // The id travels as decimal text, so 42 is passed as "42".
  router.pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), QString::number(id)}});
}

}  // namespace

// --- NewsCard ---

NewsCard::NewsCard(qint64 id, QString title, QString category, QString date, QString image,
                   std::optional<qint64> comments, QWidget* parent)
    : QWidget(parent), id_(id) {
  setObjectName(QStringLiteral("newsCard"));
  setCursor(Qt::PointingHandCursor);
  // Gives keyboard users the same open() that a mouse click reaches.
  tapsOnKeys(this, [this] { open(); });
  const ThemeData& theme = kitTheme(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 12, 12);
  row->setSpacing(12);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  // The category and the date on a line each, the title on three at most: elided within the card,
  // whole (to the kit's bound) in their tooltips.
  category_ = clampedNewsLabel(category, 1, theme.bodySmall().font, this);
  category_->setObjectName(QStringLiteral("newsCardCategory"));
  column->addWidget(category_);
  QFont titleFont = theme.textTheme.bodyMedium.font;
  titleFont.setWeight(QFont::DemiBold);
  title_ = clampedNewsLabel(title, 3, titleFont, this);
  title_->setObjectName(QStringLiteral("newsCardTitle"));
  column->addWidget(title_);
  auto* meta = new QHBoxLayout;
  meta->setSpacing(12);
  date_ = clampedNewsLabel(singularForOne(cutShortText(date)), 1, theme.bodySmall().font, this);
  date_->setObjectName(QStringLiteral("newsCardDate"));
  meta->addWidget(date_);
  // No value means the count is unknown and its label is left out; a value of 0 is still shown as
  // a count.
  if (comments) {
    comments_ = newsLabel(QString::number(*comments) + QStringLiteral(" comment(s)"), theme.bodySmall().font, this);
    comments_->setObjectName(QStringLiteral("newsCardComments"));
    meta->addWidget(comments_);
  }
  meta->addStretch(1);
  column->addLayout(meta);
  // The stretch factor gives the text all the width that the fixed-size thumbnail leaves.
  row->addLayout(column, 1);
  // The grey lines in the look the card is shown in, also after a switch of look.
  kitFollowLook(this, [this] {
    const QString muted = QStringLiteral("color:%1;").arg(kitCss(kitTheme(this).roles.mutedText));
    // The comments label is missing when no count was given, hence the null test in the loop.
    for (QLabel* label : {category_, date_, comments_})
      if (label) label->setStyleSheet(muted);
  });

  thumbnail_ = new NetworkImage(this);
  thumbnail_->setObjectName(QStringLiteral("newsCardThumbnail"));
  thumbnail_->setFixedSize(kThumbnail, kThumbnail);
  thumbnail_->setFit(NetworkImage::Fit::cover);
  thumbnail_->setCornerRadius(10);
  thumbnail_->setStoragePath(kBlogFolder, image);
  row->addWidget(thumbnail_, 0, Qt::AlignTop);
}

void NewsCard::open() { openPost(routerFor(router_, this), id_); }

void NewsCard::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.card());
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void NewsCard::mouseReleaseEvent(QMouseEvent* event) {
  // Only the release is examined: the left button must come up inside the card. Other releases go
  // on to the base class.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    open();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// --- FeaturedNewsCard ---

FeaturedNewsCard::FeaturedNewsCard(QString title, qint64 publishedAt, qint64 id, QString image, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("featuredNewsCard"));
  setFixedHeight(kHeight);
  const ThemeData& theme = kitTheme(this);
  // Siblings stack in order of creation, so the picture comes first, the shade over it and the
  // text on top. Picture and shade stay out of the layout; resizeEvent() stretches them over the
  // whole panel.
  picture_ = new NetworkImage(this);
  picture_->setObjectName(QStringLiteral("featuredNewsPicture"));
  picture_->setFit(NetworkImage::Fit::cover);
  picture_->setCornerRadius(16);
  // No picture leaves the panel's own fill, not an error mark.
  picture_->setErrorWidget(new QWidget);
  shade_ = new NewsShade(this);
  // The shade covers the entire picture, so it lets mouse events through instead of swallowing
  // them.
  shade_->setAttribute(Qt::WA_TransparentForMouseEvents);
  shade_->setObjectName(QStringLiteral("featuredNewsShade"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // Takes the free height above, pushing the title and the button row to the bottom, where the
  // shade is darkest.
  column->addStretch(1);
  QFont titleFont = theme.textTheme.displaySmall.font;
  titleFont.setWeight(QFont::DemiBold);
  // Two lines at most, elided, the whole title (to the kit's bound) in its tooltip.
  title_ = new ClampedLabel(QString(), 2, this);
  title_->setFont(titleFont);
  title_->setObjectName(QStringLiteral("featuredNewsTitle"));
  title_->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(theme.roles.onColour)));
  column->addWidget(title_);
  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  readMore_ = new RoundedButton(
      QStringLiteral("Read More"), [this] { open(); }, this);
  readMore_->setObjectName(QStringLiteral("readMoreButton"));
  readMore_->setButtonWidth(97);
  readMore_->setButtonHeight(34);
  readMore_->setFixedSize(97, 34);
  readMore_->setColor(Qt::transparent);
  readMore_->setBorderColor(theme.roles.onColour);
  readMore_->setTextColor(theme.roles.onColour);
  readMore_->setFontWeight(QFont::Medium);
  row->addWidget(readMore_);
  // Empty for now; setPost() supplies the text and decides whether the date is visible.
  date_ = newsLabel(QString(), theme.bodySmall().font, this);
  date_->setObjectName(QStringLiteral("featuredNewsDate"));
  date_->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(theme.roles.onColour)));
  row->addWidget(date_);
  row->addStretch(1);
  column->addLayout(row);
  // Comes last because setPost() writes to the title, button, date and picture made above.
  setPost(std::move(title), publishedAt, id, std::move(image));
}

// May be called again to swap the post in place. With id 0 the title and picture are still
// applied, but the button is disabled and the date cleared and hidden.
void FeaturedNewsCard::setPost(QString title, qint64 publishedAt, qint64 id, QString image) {
  id_ = id;
  title_->setFullText(title);
  readMore_->setIsDisabled(id == 0);
  date_->setText(id != 0 ? formatDateWithOrdinalSuffix(publishedAt) : QString());
  date_->setVisible(id != 0);
  if (image.isEmpty()) {
    // Drops the previous post's picture, which would otherwise stay behind the new title.
    picture_->setUrl(QUrl());
  } else if (picture_->url() != NetworkImage::storageUrl(kBlogFolder, image)) {
    // Reached only when the address differs, so setting the same post again does not request its
    // picture anew.
    picture_->setStoragePath(kBlogFolder, image);
  }
}

void FeaturedNewsCard::open() {
  // Guards direct calls too, since the disabled button only stops clicks.
  if (id_ == 0) return;
  openPost(routerFor(router_, this), id_);
}

void FeaturedNewsCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Both layers follow each size change, as no layout manages them.
  picture_->setGeometry(rect());
  shade_->setGeometry(rect());
}

void FeaturedNewsCard::paintEvent(QPaintEvent*) {
  // The panel's fill shows while the picture loads or when there is none.
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.roles.ink);
  // Uses the same radius of 16 as the picture and the shade, so that the three outlines coincide
  // at the corners.
  painter.drawRoundedRect(QRectF(rect()), 16, 16);
}
