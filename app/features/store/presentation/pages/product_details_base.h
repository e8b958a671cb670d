#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "features/store/domain/entities/cart_item_model.h"

class Button;
class CartBtn;
class CartCubit;
class CollapsingHeader;
class CustomSliverPersistentHeaderDelegate;
class HtmlData;
class PillTabBar;
class ProductDetailsBanner;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class SimpleFlexible;
class StoreOrderCubit;

// The id as a whole decimal number, or none.
std::optional<qint64> decimalId(const QString& text);
// The details pages' bar along the bottom edge: the surface with a thin line above its lowest 88
// pixels holding "Add to Cart" and "Buy Now", and above them a band holding the cart button at the
// right.
struct ProductBarParts {
  QWidget* bar = nullptr;
  CartBtn* cart = nullptr;
  Button* addToCart = nullptr;
  Button* buy = nullptr;
};
ProductBarParts buildProductBar(QWidget* page, QWidget* scopeParent, const QString& buyText,
                                std::function<void()> onAdd, std::function<void()> onBuy);
// The bar's height: the cart's band and the buttons' strip.
int productBarHeight();
// Lays the bar along the page's bottom edge; the page keeps its content above it.
void placeProductBar(QWidget* page, QWidget* bar);

// What a store details page has in common, whatever it sells: a collapsing banner over a pinned
// strip of two tabs (description and key features), a content column under them, and the bar with
// the cart, "Add to Cart" and the buy button along the bottom edge, below the content. A page says what it
// shows through `Frame` and what goes into the cart and into an order through the line hooks.
class ProductDetailsBase : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kToolbarHeight = 80;
  static constexpr int kHeaderAlpha = 200;
  // Past this many pixels of scroll the light look's bar turns dark.
  static constexpr int kDarkenAfter = 100;

  // The bar's fill as it is now (its alpha included).
  QColor headerColour() const { return headerColour_; }
  CollapsingHeaderPage* view() const { return view_; }
  CollapsingHeader* header() const;
  SimpleFlexible* flexible() const { return flexible_; }
  ProductDetailsBanner* banner() const { return banner_; }
  PillTabBar* tabs() const;
  QStackedWidget* tabBox() const { return tabBox_; }
  HtmlData* descriptionText() const { return descriptionText_; }
  HtmlData* featuresText() const { return featuresText_; }
  // Null when the text is short enough to show whole.
  QPushButton* descriptionMore() const { return descriptionMore_; }
  QPushButton* featuresMore() const { return featuresMore_; }
  CartBtn* cartButton() const { return cartBtn_; }
  Button* addToCartButton() const { return addToCart_; }
  Button* buyButton() const { return buy_; }

  void addToCart();
  void buy();

 protected:
  // One of the two tabs: its heading over the text as shown, and "Show More" for the whole text
  // when there is one.
  struct Tab {
    QString heading;
    QString shown;
    std::optional<QString> whole;
    QString sheetTitle;
    int spaceBelow = 0;
  };
  // What one build of the page shows. Object names are `namePrefix` + "Header", "Toolbar", "View",
  // "Content", "TabBox", "TabHeading", "TabText" and "ShowMore".
  struct Frame {
    int expanded = 0;
    QString title;
    ProductDetailsBanner* banner = nullptr;
    // Makes what stands at the toolbar's right, when there is one.
    std::function<QWidget*(QWidget* toolbar)> toolbarExtra;
    int tabBoxHeight = 0;
    Tab description;
    Tab features;
    int bottomMargin = 0;
    // Adds what stands under the tabs to the content's column.
    std::function<void(QWidget* content, QVBoxLayout* column)> below;
    bool canAdd = false;
  };

  ProductDetailsBase(QString namePrefix, const QString& buyText, QWidget* parent);

  // Builds the page afresh from `frame`, keeping the tab that was open.
  void buildFrame(Frame frame);
  void setBuyText(const QString& text);

  // The cart's line for what is on show; none when nothing is.
  virtual std::optional<CartItemModel> cartLine() const = 0;
  // The id an order is made for; none when the page's id is no number.
  virtual std::optional<qint64> orderId() const = 0;
  // The order's line for `itemId`.
  virtual CartItemModel orderLine(qint64 itemId) const = 0;

  void resizeEvent(QResizeEvent* event) override;

  std::shared_ptr<CartCubit> cart_;
  std::shared_ptr<StoreOrderCubit> orders_;

 private:
  QWidget* buildTab(const Tab& tab, HtmlData** view, QPushButton** more);
  void followScroll(int offset);
  void followOrder();
  void placeBar();

  QString namePrefix_;
  QColor headerColour_;
  QVBoxLayout* column_;
  QPointer<CollapsingHeaderPage> view_;
  SimpleFlexible* flexible_ = nullptr;
  ProductDetailsBanner* banner_ = nullptr;
  CustomSliverPersistentHeaderDelegate* strip_ = nullptr;
  QStackedWidget* tabBox_ = nullptr;
  HtmlData* descriptionText_ = nullptr;
  HtmlData* featuresText_ = nullptr;
  QPushButton* descriptionMore_ = nullptr;
  QPushButton* featuresMore_ = nullptr;
  QWidget* bar_;
  CartBtn* cartBtn_;
  Button* addToCart_;
  Button* buy_;
};
