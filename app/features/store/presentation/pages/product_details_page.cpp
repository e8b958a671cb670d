#include "features/store/presentation/pages/product_details_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/modal/product_description_modal.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/theme/store_colours.h"
#include "core/utils/text_utils.h"
#include "features/auth/presentation/widgets/button.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/widgets/cart_btn.h"
#include "features/store/presentation/widgets/product_details_banner.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_look.h"

namespace {

const QString kNoProductTitle = QStringLiteral("--");

// The bar along the bottom edge: the surface with a thin line above.
class ProductBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const ThemeData& theme = kitTheme(this);
    const int top = height() - 88;
    p.fillRect(QRect(0, top, width(), height() - top), theme.surface());
    p.fillRect(QRect(0, top, width(), 1), theme.divider());
  }
};

}  // namespace

std::optional<qint64> decimalId(const QString& text) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,18}$"));
  if (!decimal.match(text).hasMatch()) return std::nullopt;
  return text.toLongLong();
}

ProductBarParts buildProductBar(QWidget* page, QWidget* scopeParent, const QString& buyText,
                                std::function<void()> onAdd, std::function<void()> onBuy) {
  ProductBarParts parts;
  parts.bar = new ProductBar(page);
  parts.bar->setObjectName(QStringLiteral("productBottomBar"));
  auto* barColumn = new QVBoxLayout(parts.bar);
  barColumn->setContentsMargins(24, 0, 24, 16);
  barColumn->setSpacing(32);
  // Built under the page's future parent, so that it finds the cart holder provided there.
  parts.cart = new CartBtn(scopeParent);
  parts.cart->setParent(parts.bar);
  barColumn->addWidget(parts.cart, 0, Qt::AlignRight);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  parts.addToCart = new Button(QStringLiteral("Add to Cart"), std::move(onAdd), parts.bar);
  parts.addToCart->setObjectName(QStringLiteral("addToCartButton"));
  parts.addToCart->setButtonWidth(128);
  parts.addToCart->setButtonHeight(56);
  parts.addToCart->setFixedSize(128, 56);
  buttons->addWidget(parts.addToCart);
  parts.buy = new Button(buyText, std::move(onBuy), parts.bar);
  parts.buy->setObjectName(QStringLiteral("buyNowButton"));
  parts.buy->setButtonHeight(56);
  buttons->addWidget(parts.buy, 1);
  barColumn->addLayout(buttons);
  return parts;
}

void placeProductBar(QWidget* page, QWidget* bar) {
  const int height = CartBtn::kHeight + 16 + 88;
  bar->setGeometry(0, page->height() - height, page->width(), height);
  // Only the cart button and the bar itself take taps; the gap beside the cart button does not.
  bar->setMask(QRegion(0, height - 88, page->width(), 88) +
               QRegion(page->width() - 24 - CartBtn::kWidth, 0, CartBtn::kWidth, CartBtn::kHeight));
}

void openProductDetailsSheet(QWidget* context, const QString& id, const QString& category) {
  startDetached(showSideSheet(context, new ProductDetailsPage(id, category), kitTheme(context).surface()), context,
                QStringLiteral("showing a product"));
}

ProductDetailsPage::ProductDetailsPage(QString id, QString category, QWidget* parent)
    : QWidget(parent),
      id_(std::move(id)),
      category_(std::move(category)),
      items_(::lookUp<StoreItemCubit>(parent)),
      cart_(::lookUp<CartCubit>(parent)),
      orders_(::lookUp<StoreOrderCubit>(parent)) {
  setObjectName(QStringLiteral("ProductDetailsPage"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);

  // The bar floats over the page's bottom edge; the content leaves room for it.
  const ProductBarParts parts = buildProductBar(
      this, parent, QStringLiteral("Buy Now - -"), [this] { addToCart(); }, [this] { buy(); });
  bar_ = parts.bar;
  cartBtn_ = parts.cart;
  addToCart_ = parts.addToCart;
  buy_ = parts.buy;
  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &ProductDetailsPage::followOrder);

  build();
  followOrder();
  const std::optional<qint64> itemId = decimalId(id_);
  if (itemId && items_) {
    startDetached(lookUp(*itemId), this, QStringLiteral("looking a product up"));
  } else {
    lookupDone_ = true;
  }
}

QCoro::Task<> ProductDetailsPage::lookUp(qint64 itemId) {
  QPointer<ProductDetailsPage> self(this);
  const std::shared_ptr<StoreItemCubit> items = items_;
  std::optional<ShopItem> found;
  try {
    found = co_await items->getItem(itemId);
  } catch (const std::exception&) {
    // A copy that cannot be read leaves the page without its product.
  }
  if (!self) co_return;
  self->item_ = std::move(found);
  self->lookupDone_ = true;
  self->build();
  emit self->lookedUp();
}

CollapsingHeader* ProductDetailsPage::header() const { return view_ ? view_->header() : nullptr; }

PillTabBar* ProductDetailsPage::tabs() const { return strip_ ? strip_->tabs() : nullptr; }

void ProductDetailsPage::build() {
  const ThemeData& theme = kitTheme(this);
  const bool plain = category_ == QLatin1String("default");
  const QString title = item_ ? item_->title : kNoProductTitle;
  const int previousTab = tabs() ? tabs()->currentIndex() : 0;
  if (view_) {
    column_->removeWidget(view_);
    view_->hide();
    view_->deleteLater();
  }

  auto* header = new CollapsingHeader(kToolbarHeight, plain ? kDefaultExpanded : kOtherExpanded);
  header->setObjectName(QStringLiteral("productHeader"));
  banner_ = new ProductDetailsBanner(title, category_, item_ ? item_->price : 0,
                                     item_ ? std::optional<QString>(item_->image) : std::nullopt,
                                     item_ ? std::optional<QString>(item_->itemType) : std::nullopt);
  flexible_ = new SimpleFlexible(title, banner_);
  header->setFlexible(flexible_);
  auto* toolbar = new QWidget;
  toolbar->setObjectName(QStringLiteral("productToolbar"));
  toolbar->setFixedHeight(kToolbarHeight);
  auto* toolbarRow = new QHBoxLayout(toolbar);
  toolbarRow->setContentsMargins(24, 0, 24, 0);
  toolbarRow->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, toolbar), 0, Qt::AlignVCenter);
  toolbarRow->addStretch(1);
  toolbarPill_ = nullptr;
  if (!plain) {
    toolbarPill_ = inStockPill(81, toolbar);
    toolbarRow->addWidget(toolbarPill_, 0, Qt::AlignVCenter);
  }
  header->setToolbar(toolbar);

  view_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned, this);
  view_->setObjectName(QStringLiteral("productView"));
  strip_ = new CustomSliverPersistentHeaderDelegate();
  view_->setPinnedStrip(strip_);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("productContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 16, 24, 0);
  column->setSpacing(16);
  tabBox_ = new QStackedWidget(content);
  tabBox_->setObjectName(QStringLiteral("productTabBox"));
  tabBox_->setFixedHeight(kTabBoxHeight);
  tabBox_->addWidget(buildTab(QStringLiteral("Descriptions"), item_ ? item_->description : QString(), kDescriptionLimit,
                              QStringLiteral("Description"), &descriptionText_, &descriptionMore_));
  tabBox_->addWidget(buildTab(QStringLiteral("Key Features"), item_ ? item_->features : QString(), kFeaturesLimit,
                              QStringLiteral("Features"), &featuresText_, &featuresMore_));
  connect(strip_->tabs(), &PillTabBar::currentChanged, tabBox_, &QStackedWidget::setCurrentIndex);
  strip_->tabs()->setCurrentIndex(previousTab);
  tabBox_->setCurrentIndex(strip_->tabs()->currentIndex());
  column->addWidget(tabBox_);
  QLabel* also =
      storeLabel(QStringLiteral("Students also Buy"), storeFont(this, 18, 600), theme.roles.strongText, content);
  also->setObjectName(QStringLiteral("studentsAlsoBuy"));
  column->addWidget(also);
  section_ = new StoreItemsSection(category_, content);
  column->addWidget(section_);
  column->addSpacing(kBottomRoom);
  column->addStretch(1);
  view_->setContent(content);
  connect(view_, &CollapsingHeaderPage::offsetChanged, this, &ProductDetailsPage::followScroll);
  column_->addWidget(view_);

  scrolled_ = false;
  followScroll(view_->offset());
  addToCart_->setIsDisabled(!item_);
  buy_->setText(QStringLiteral("Buy Now - ") + (item_ ? formatCurrency(item_->price) : QStringLiteral("-")));
  bar_->raise();
  placeBar();
}

QWidget* ProductDetailsPage::buildTab(const QString& heading, const QString& text, int limit, const QString& sheetTitle,
                                      HtmlData** view, QPushButton** more) {
  const ThemeData& theme = kitTheme(this);
  auto* pane = new QWidget;
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);
  QLabel* title = storeLabel(heading, storeFont(this, 16, 600), theme.roles.strongText, pane);
  title->setObjectName(QStringLiteral("productTabHeading"));
  column->addWidget(title);
  // The box does not scroll: what does not fit is cut off, and the sheet shows the whole text.
  *view = new HtmlData(truncateHtmlContent(text, limit), pane);
  (*view)->setObjectName(QStringLiteral("productTabText"));
  (*view)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  (*view)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  (*view)->setStyleSheet(QStringLiteral("background: transparent;"));
  (*view)->viewport()->setAutoFillBackground(false);
  column->addWidget(*view, 1);
  *more = nullptr;
  if (text.size() > limit) {
    auto* button = new QPushButton(QStringLiteral("Show More"), pane);
    button->setObjectName(QStringLiteral("productShowMore"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(storeFont(this, 14, 600));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; text-align: left; }")
                              .arg(kitCss(theme.brand())));
    connect(button, &QPushButton::clicked, this,
            [this, text, sheetTitle] { ProductDescriptionModal::open(this, text, sheetTitle); });
    column->addWidget(button, 0, Qt::AlignLeft);
    *more = button;
  }
  return pane;
}

void ProductDetailsPage::followScroll(int offset) {
  scrolled_ = offset > kDarkenAfter;
  headerColour_ = kitWithAlpha(scrolled_ ? storeLook(this).headerScrolled : storeLook(this).headerFill, kHeaderAlpha);
  if (CollapsingHeader* bar = header()) bar->setBackground(headerColour_);
  // The small title shows only once the bar has darkened, never in the colour of the bar.
  if (auto* small = flexible_ ? flexible_->findChild<QLabel*>(QStringLiteral("collapsedTitle")) : nullptr)
    small->setVisible(scrolled_);
}

void ProductDetailsPage::followOrder() {
  buy_->setIsLoading(orders_ && std::holds_alternative<StoreOrderLoading>(orders_->state()));
}

void ProductDetailsPage::addToCart() {
  if (!item_ || !cart_) return;
  CartItemModel line;
  line.id = item_->itemId;
  line.title = item_->title;
  line.typeAsset = item_->itemType;
  line.type = item_->itemType;
  line.price = item_->price;
  if (cart_->addItem(std::move(line)))
    showSnackBar(this, QStringLiteral("Item Added"));
  else
    showSnackBar(this, QStringLiteral("Item exists in your cart"), MessageType::info);
}

void ProductDetailsPage::buy() {
  QPointer<ProductDetailsPage> self(this);
  requireSignIn(this, [self] {
    if (!self || !self->orders_) return;
    // An id that is no number cannot make an order line: nothing is ordered.
    const std::optional<qint64> itemId = decimalId(self->id_);
    if (!itemId) return;
    CartItemModel line = CartItemModel::fromJson(Json{{"id", *itemId}, {"type", "shop"}});
    // The item on show goes into the order with its title and price, as the cart's line would.
    if (self->item_ && self->item_->itemId == *itemId) {
      line.title = self->item_->title;
      line.typeAsset = self->item_->itemType;
      line.type = self->item_->itemType;
      line.price = self->item_->price;
    }
    startDetached(self->orders_->createOrder(CreateOrderParam{{line}}, *itemId), self->orders_.get(),
                  QStringLiteral("creating an order"));
  });
}

void ProductDetailsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBar();
}

void ProductDetailsPage::placeBar() { placeProductBar(this, bar_); }
