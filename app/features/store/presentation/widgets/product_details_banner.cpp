/*
 * Provides the top of a product page: the stock pill, the banner with title and price, and the
 * header strip that holds the tabs. The banner picks one of two layouts at construction from the
 * category and keeps it: a fixed-height gradient with corner art for "whatsapp", otherwise texts
 * with the pill and an optional network picture. Titles are shortened before they reach a label,
 * and picture addresses are assembled piece by piece under the shop folder.
 */
#include "features/store/presentation/widgets/product_details_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/theme/store_colours.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

// A button used purely as a badge: it has no action, takes no keyboard focus and keeps the arrow
// cursor so that it does not look clickable.
RoundedButton* inStockPill(int width, QWidget* parent) {
  const ThemeRoles& roles = kitTheme(parent).roles;
  auto* pill = new RoundedButton(QStringLiteral("In Stock"), {}, parent);
  pill->setObjectName(QStringLiteral("inStockPill"));
  pill->setButtonWidth(width);
  pill->setButtonHeight(20);
  pill->setFixedSize(width, 20);
  pill->setColor(roles.paleFill);
  pill->setTextColor(roles.ink);
  pill->setBorderColor(roles.buttonBorder);
  pill->setFontWeight(QFont::Medium);
  pill->setFocusPolicy(Qt::NoFocus);
  pill->setCursor(Qt::ArrowCursor);
  return pill;
}

namespace {

// Cuts the text to at most `lines` lines of `width`, with an ellipsis.
QString fitLines(const QFont& font, const QString& text, int width, int lines) {
  const QFontMetrics metrics(font);
  const int room = lines * metrics.lineSpacing();
  // A title from the service is measured only up to the kit's bound.
  const QString kept = cutShortText(text);
  // The measuring box is eight times as high as the allowed room, so text that is too long shows
  // its real height. With a line spacing of 24 and two lines the room is 48, and a text needing
  // three lines measures about 72 and gets cut.
  if (metrics.boundingRect(QRect(0, 0, width, room * 8), Qt::TextWordWrap, kept).height() <= room) return kept;
  // Elision works on a single line, so the lines are treated as one long strip. Six average
  // characters are held back because word wrap leaves line ends unfilled: two lines of 300 with
  // characters 10 wide give 540.
  return metrics.elidedText(kept, Qt::ElideRight, width * lines - 6 * metrics.averageCharWidth());
}

}  // namespace

ProductDetailsBanner::ProductDetailsBanner(QString title, QString category, double price, std::optional<QString> image,
                                           std::optional<QString> itemType, QWidget* parent)
    : QWidget(parent), whatsapp_(category == QLatin1String("whatsapp")) {
  setObjectName(QStringLiteral("ProductDetailsBanner"));
  // Fitted to a few lines below: a title as long as a record is cut to what they show first.
  title = cutShortText(title);
  setProperty("itemType", itemType.value_or(QString()));
  const ThemeData& theme = kitTheme(parent);
  auto* column = new QVBoxLayout(this);
  if (whatsapp_) {
    setFixedHeight(kWhatsappHeight);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(4);
    // The art is not added to the column. It is positioned by hand, and resizeEvent() moves it
    // from this starting point to its corner.
    auto* art = new StorePicture(QStringLiteral("assets/images/bg-whatsapp.png"), {180, 150}, this);
    art->setObjectName(QStringLiteral("whatsappBannerPicture"));
    art->move(0, 0);
    column->addStretch(1);
    // Created empty because fitLines() needs the label's own font to measure the title; the text
    // follows once the font is set.
    title_ = storeLabel(QString(), storeFont(this, 20, 600), theme.roles.ink, this);
    title_->setWordWrap(true);
    title_->setMaximumWidth(300);
    title_->setText(fitLines(title_->font(), title, 300, 2));
    column->addWidget(title_);
    price_ = storeLabel(formatCurrency(price), storeFont(this, 16, 600), theme.roles.ink, this);
    column->addWidget(price_);
  } else {
    column->setContentsMargins(24, kToolbarRoom, 24, 12);
    column->setSpacing(8);
    title_ = storeLabel(QString(), storeFont(this, 20, 600), theme.roles.strongText, this);
    title_->setWordWrap(true);
    title_->setText(fitLines(title_->font(), title, 420, 3));
    column->addWidget(title_);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    price_ = storeLabel(formatCurrency(price), storeFont(this, 16, 600), theme.roles.strongText, this);
    row->addWidget(price_);
    row->addWidget(inStockPill(72, this));
    row->addStretch(1);
    column->addLayout(row);
    // A missing or empty image name creates no picture widget, so the banner ends after the price
    // row.
    if (image && !image->isEmpty()) {
      picture_ = new NetworkImage(this);
      picture_->setObjectName(QStringLiteral("productPicture"));
      picture_->setFixedHeight(kPictureHeight);
      picture_->setStyleSheet(QStringLiteral("background: %1;").arg(kitCss(storeLook(this).placeholder)));
      picture_->setAutoFillBackground(true);
      QPalette look = picture_->palette();
      look.setColor(QPalette::Window, storeLook(this).placeholder);
      picture_->setPalette(look);
      picture_->setUrl(pictureUrl(*image));
      column->addWidget(picture_);
    }
    column->addStretch(1);
  }
  title_->setObjectName(QStringLiteral("bannerTitle"));
  price_->setObjectName(QStringLiteral("bannerPrice"));
}

// Splitting first means each piece goes through ServiceAddress::segment() alone while the slashes
// between them remain separators. For "a/../b.png" only "a" and "b.png" are kept: the dots are
// dropped, not resolved.
QUrl ProductDetailsBanner::pictureUrl(const QString& image) {
  QString path = ServiceAddress::host() + QStringLiteral("/storage/shop/");
  for (const QString& piece : image.split(QLatin1Char('/'))) {
    // A segment that would climb out of the shop folder is left out.
    if (piece == QLatin1String(".") || piece == QLatin1String("..")) continue;
    path += QLatin1Char('/') + ServiceAddress::segment(piece);
  }
  // Strict mode makes a malformed address an invalid QUrl instead of having Qt repair it.
  return QUrl(path, QUrl::StrictMode);
}

void ProductDetailsBanner::paintEvent(QPaintEvent*) {
  // The ordinary layout paints nothing of its own, so whatever lies behind the banner shows
  // between its widgets.
  if (!whatsapp_) return;
  QPainter p(this);
  QLinearGradient fill(rect().topLeft(), rect().bottomRight());
  fill.setColorAt(0, storeLook(this).whatsappStart);
  fill.setColorAt(1, storeLook(this).whatsappEnd);
  p.fillRect(rect(), fill);
}

void ProductDetailsBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The picture sits in the bottom right corner, under the texts.
  if (auto* art = findChild<StorePicture*>(QStringLiteral("whatsappBannerPicture"))) {
    // In a banner 600 wide, art 180 wide starts at 420. Lowering it puts it behind the labels,
    // which were created after it but could otherwise be covered on a later change of order.
    art->move(width() - art->width(), height() - art->height());
    art->lower();
  }
}

CustomSliverPersistentHeaderDelegate::CustomSliverPersistentHeaderDelegate(PillTabBar* tabController, QWidget* parent)
    : QWidget(parent), tabs_(tabController) {
  setObjectName(QStringLiteral("CustomSliverPersistentHeaderDelegate"));
  setFixedHeight(kHeight);
  // Without a bar from the caller a default one with two tabs is made, so tabs_ is set from here
  // on.
  if (!tabs_) {
    tabs_ = new PillTabBar(PillTabBar::Shape::pill);
    tabs_->addTab(QStringLiteral("Description"));
    tabs_->addTab(QStringLiteral("Features"));
  }
  // Reparenting hands the bar to this header, which then deletes it along with itself, even when
  // the caller created it.
  tabs_->setParent(this);
  tabs_->setExpanding(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, kGap, 24, 0);
  column->setSpacing(0);
  column->addWidget(tabs_);
  column->addStretch(1);
}

void CustomSliverPersistentHeaderDelegate::paintEvent(QPaintEvent*) {
  // Opaque, so the content scrolling under the pinned header does not show through.
  QPainter p(this);
  p.fillRect(rect(), kitTheme(this).surface());
}
