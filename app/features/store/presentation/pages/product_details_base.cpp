/*
 * Builds the frame of a product page: a scrolling view with a collapsing header and two tabs,
 * above a fixed bar for the cart, adding and buying. The constructor makes the bar once, and
 * buildFrame then makes the scrolling view and may be called again to replace it. Adding and
 * buying ask cartLine, orderId and orderLine for the product's data and pass it to the shared cart
 * and order holders. The order holder's state comes back through followOrder, which drives the buy
 * button's loading look, while scrolling drives the header's colour through followScroll.
 */
#include "features/store/presentation/pages/product_details_base.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/theme/store_colours.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/widgets/cart_btn.h"
#include "features/store/presentation/widgets/product_description_modal.h"
#include "features/store/presentation/widgets/product_details_banner.h"
#include "features/store/presentation/widgets/store_look.h"

namespace product_details_base {

// The bar along the bottom edge: the cart's band over the buttons' strip, on the surface, with a
// thin line above the strip.
class ProductBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const ThemeData& theme = kitTheme(this);
    // The strip is 88 high: 16 above the buttons, 56 for the buttons and the 16 of the bottom
    // margin. It has to agree with the layout in buildProductBar and with productBarHeight, or the
    // line would cut through the cart button or the buttons.
    const int top = height() - 88;
    p.fillRect(rect(), theme.surface());
    p.fillRect(QRect(0, top, width(), 1), theme.divider());
  }
};

}  // namespace product_details_base

// Reads an id with an optional sign: "+42" gives 42 and "-7" gives -7, while an empty text, "12a"
// or 19 digits give none. Eighteen digits always fit in qint64, so the conversion cannot overflow.
std::optional<qint64> decimalId(const QString& text) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,18}$"));
  if (!decimal.match(text).hasMatch()) return std::nullopt;
  return text.toLongLong();
}

// The bar is a child of `page` and owns the widgets in it, so the returned pointers are for use
// and not for deletion. It is not put in a layout of the page: the caller has to place it with
// placeProductBar.
ProductBarParts buildProductBar(QWidget* page, QWidget* scopeParent, const QString& buyText,
                                std::function<void()> onAdd, std::function<void()> onBuy) {
  ProductBarParts parts;
  parts.bar = new product_details_base::ProductBar(page);
  parts.bar->setObjectName(QStringLiteral("productBottomBar"));
  auto* barColumn = new QVBoxLayout(parts.bar);
  barColumn->setContentsMargins(24, 0, 24, 16);
  // The 32 between the cart and the buttons is split by the painted line: 16 in the cart's band
  // and 16 in the strip.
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
  // The buy button takes the remaining width. On a page 400 wide, the margins take 48, the other
  // button 128 and the gap 12, which leaves 212.
  buttons->addWidget(parts.buy, 1);
  barColumn->addLayout(buttons);
  return parts;
}

// The cart button, 16 below it and the strip of 88. This equals the bar's layout, where the cart
// button is followed by 32 of spacing, 56 of button and 16 of margin.
int productBarHeight() { return CartBtn::kHeight + 16 + 88; }

// Puts the bar's lower edge on the page's lower edge at full width. No layout does this, so it has
// to be repeated whenever the page changes size.
void placeProductBar(QWidget* page, QWidget* bar) {
  const int height = productBarHeight();
  bar->setGeometry(0, page->height() - height, page->width(), height);
}

// Leaves the page with its bar but without content until buildFrame is called. Either holder may
// be missing: adding or buying then does nothing.
ProductDetailsBase::ProductDetailsBase(QString namePrefix, const QString& buyText, QWidget* parent)
    : QWidget(parent),
      cart_(::lookUp<CartCubit>(parent)),
      orders_(::lookUp<StoreOrderCubit>(parent)),
      namePrefix_(std::move(namePrefix)) {
  column_ = new QVBoxLayout(this);
  // The content scrolls above the bar: the cart button has a band of its own there and never lies
  // over the description or anything else the student reads, wherever the page is scrolled.
  column_->setContentsMargins(0, 0, 0, productBarHeight());

  // The bar along the page's bottom edge, under the scrolling content.
  const ProductBarParts parts = buildProductBar(
      this, parent, buyText, [this] { addToCart(); }, [this] { buy(); });
  bar_ = parts.bar;
  cartBtn_ = parts.cart;
  addToCart_ = parts.addToCart;
  buy_ = parts.buy;
  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &ProductDetailsBase::followOrder);
  // An order may already be loading in the shared holder when the page is built, so the state is
  // read once now as well as on later changes.
  followOrder();
}

// Null until the first buildFrame, as are the tabs below, so callers have to check.
CollapsingHeader* ProductDetailsBase::header() const { return view_ ? view_->header() : nullptr; }

PillTabBar* ProductDetailsBase::tabs() const { return strip_ ? strip_->tabs() : nullptr; }

void ProductDetailsBase::setBuyText(const QString& text) { buy_->setText(text); }

// Builds the scrolling part from `frame`, replacing an earlier one, and leaves the bar itself in
// place. The current tab is read first, because strip_ is about to point to a new strip; on the
// first call it is 0.
void ProductDetailsBase::buildFrame(Frame frame) {
  const int previousTab = tabs() ? tabs()->currentIndex() : 0;
  if (view_) {
    column_->removeWidget(view_);
    view_->hide();
    // Deleted later and not at once, so a call that came from a widget inside the old view can
    // still return into it.
    view_->deleteLater();
  }

  auto* header = new CollapsingHeader(kToolbarHeight, frame.expanded);
  header->setObjectName(namePrefix_ + QStringLiteral("Header"));
  banner_ = frame.banner;
  flexible_ = new SimpleFlexible(cutShortText(frame.title), banner_);
  header->setFlexible(flexible_);
  auto* toolbar = new QWidget;
  toolbar->setObjectName(namePrefix_ + QStringLiteral("Toolbar"));
  toolbar->setFixedHeight(kToolbarHeight);
  auto* toolbarRow = new QHBoxLayout(toolbar);
  toolbarRow->setContentsMargins(24, 0, 24, 0);
  toolbarRow->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, toolbar), 0, Qt::AlignVCenter);
  toolbarRow->addStretch(1);
  // The callback is optional and gets the toolbar as the parent for the widget it makes.
  if (frame.toolbarExtra) toolbarRow->addWidget(frame.toolbarExtra(toolbar), 0, Qt::AlignVCenter);
  header->setToolbar(toolbar);

  view_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned, this);
  view_->setObjectName(namePrefix_ + QStringLiteral("View"));
  strip_ = new CustomSliverPersistentHeaderDelegate();
  view_->setPinnedStrip(strip_);

  auto* content = new QWidget;
  content->setObjectName(namePrefix_ + QStringLiteral("Content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 16, 24, frame.bottomMargin);
  column->setSpacing(16);
  tabBox_ = new QStackedWidget(content);
  tabBox_->setObjectName(namePrefix_ + QStringLiteral("TabBox"));
  tabBox_->setFixedHeight(frame.tabBoxHeight);
  // The description is page 0 and the features page 1. The strip's index is used directly as the
  // box's index, so the two orders must stay the same.
  tabBox_->addWidget(buildTab(frame.description, &descriptionText_, &descriptionMore_));
  tabBox_->addWidget(buildTab(frame.features, &featuresText_, &featuresMore_));
  connect(strip_->tabs(), &PillTabBar::currentChanged, tabBox_, &QStackedWidget::setCurrentIndex);
  strip_->tabs()->setCurrentIndex(previousTab);
  // Set directly as well as through the signal, which need not fire when the strip is already on
  // that tab. Reading the index back from the strip keeps the two alike.
  tabBox_->setCurrentIndex(strip_->tabs()->currentIndex());
  column->addWidget(tabBox_);
  if (frame.below) frame.below(content, column);
  column->addStretch(1);
  view_->setContent(content);
  connect(view_, &CollapsingHeaderPage::offsetChanged, this, &ProductDetailsBase::followScroll);
  column_->addWidget(view_);

  // A new header has not been coloured yet, and offsetChanged reports only later movement, so the
  // current offset is applied by hand.
  followScroll(view_->offset());
  addToCart_->setIsDisabled(!frame.canAdd);
  // The new view was created after the bar and would be stacked above it, so the bar is brought
  // back to the front.
  bar_->raise();
  placeBar();
}

// Makes one tab's pane and hands its text view and its button back through `view` and `more`.
// `more` is set to null when the tab has no whole text to open, so a rebuild leaves no pointer to
// an old button.
QWidget* ProductDetailsBase::buildTab(const Tab& tab, HtmlData** view, QPushButton** more) {
  const ThemeData& theme = kitTheme(this);
  auto* pane = new QWidget;
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);
  QLabel* title = storeLabel(tab.heading, storeFont(this, 16, 600), theme.roles.strongText, pane);
  title->setObjectName(namePrefix_ + QStringLiteral("TabHeading"));
  column->addWidget(title);
  // The box does not scroll: what does not fit is cut off, and the sheet shows the whole text.
  *view = new HtmlData(tab.shown, pane);
  (*view)->setObjectName(namePrefix_ + QStringLiteral("TabText"));
  (*view)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  (*view)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  (*view)->setStyleSheet(QStringLiteral("background: transparent;"));
  (*view)->viewport()->setAutoFillBackground(false);
  column->addWidget(*view, 1);
  *more = nullptr;
  if (tab.whole) {
    auto* button = new QPushButton(QStringLiteral("Show More"), pane);
    button->setObjectName(namePrefix_ + QStringLiteral("ShowMore"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(storeFont(this, 14, 600));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; text-align: left; }")
                              .arg(kitCss(theme.brand())));
    // The text and the title are copied into the callback, because `tab` belongs to the frame
    // given to buildFrame and is gone by the time of a press.
    connect(button, &QPushButton::clicked, this, [this, text = *tab.whole, sheetTitle = tab.sheetTitle] {
      ProductDescriptionModal::open(this, text, sheetTitle);
    });
    column->addWidget(button, 0, Qt::AlignLeft);
    *more = button;
  }
  if (tab.spaceBelow > 0) column->addSpacing(tab.spaceBelow);
  return pane;
}

// The limit itself still counts as not scrolled: the bar darkens from kDarkenAfter + 1. The colour
// is kept in headerColour_ even while there is no header to paint.
void ProductDetailsBase::followScroll(int offset) {
  const bool scrolled = offset > kDarkenAfter;
  headerColour_ = kitWithAlpha(scrolled ? storeLook(this).headerScrolled : storeLook(this).headerFill, kHeaderAlpha);
  if (CollapsingHeader* bar = header()) bar->setBackground(headerColour_);
  // The small title shows only once the bar has darkened, never in the colour of the bar.
  if (auto* small = flexible_ ? flexible_->findChild<QLabel*>(QStringLiteral("collapsedTitle")) : nullptr)
    small->setVisible(scrolled);
}

// Follows the shared holder and not this page's own request, so the button shows loading while the
// holder is loading for another page too.
void ProductDetailsBase::followOrder() {
  buy_->setIsLoading(orders_ && std::holds_alternative<StoreOrderLoading>(orders_->state()));
}

// An empty cartLine means there is nothing to add yet, and the press is ignored. addItem answers
// false for an item already in the cart, which gives the second message.
void ProductDetailsBase::addToCart() {
  std::optional<CartItemModel> line = cartLine();
  if (!line || !cart_) return;
  if (cart_->addItem(std::move(*line)))
    showSnackBar(this, QStringLiteral("Item Added"));
  else
    showSnackBar(this, QStringLiteral("Item exists in your cart"), MessageType::info);
}

// The action is given to requireSignIn as a callback, so it checks that the page still exists
// before using it.
void ProductDetailsBase::buy() {
  QPointer<ProductDetailsBase> self(this);
  requireSignIn(this, [self] {
    if (!self || !self->orders_) return;
    // An id that is no number cannot make an order line: nothing is ordered.
    const std::optional<qint64> itemId = self->orderId();
    if (!itemId) return;
    // The order holder is passed as the task's context instead of the page, so the request is not
    // bound to the page that started it.
    startDetached(self->orders_->createOrder(CreateOrderParam{{self->orderLine(*itemId)}}, *itemId),
                  self->orders_.get(), QStringLiteral("creating an order"));
  });
}

void ProductDetailsBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBar();
}

void ProductDetailsBase::placeBar() { placeProductBar(this, bar_); }
