#pragma once

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "features/store/domain/entities/shop_item.h"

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
class RoundedButton;
class SimpleFlexible;
class StoreItemCubit;
class StoreItemsSection;
class StoreOrderCubit;

// The id as a whole decimal number, or none.
std::optional<qint64> decimalId(const QString& text);
// The details pages' bar along the bottom edge: the surface with a thin line above its lowest 88
// pixels holding "Add to Cart" and "Buy Now", the cart button floating above them at the right.
struct ProductBarParts {
  QWidget* bar = nullptr;
  CartBtn* cart = nullptr;
  Button* addToCart = nullptr;
  Button* buy = nullptr;
};
ProductBarParts buildProductBar(QWidget* page, QWidget* scopeParent, const QString& buyText,
                                std::function<void()> onAdd, std::function<void()> onBuy);
// Lays the bar along the page's bottom edge; only the bar and the cart button take taps.
void placeProductBar(QWidget* page, QWidget* bar);

// Opens the product page of `id` in the shared side sheet over the window of `context`, on the
// theme's surface colour, as the store cards do.
void openProductDetailsSheet(QWidget* context, const QString& id, const QString& category);

// One product of the catalogue: a collapsing banner with its name, price and picture, its
// description and key features in two tabs (cut short, with the whole text in a sheet), quick
// links to the rest of the store, and a bar with the cart, "Add to Cart" and "Buy Now". `id` is
// the product's service id in decimal; `category` chooses the look ("whatsapp", "default", or
// any other word for the plain look with the smaller banner). The product is read once, when the
// page opens, from the offline copy.
class ProductDetailsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kToolbarHeight = 80;
  static constexpr int kDefaultExpanded = 360;
  static constexpr int kOtherExpanded = 191;
  static constexpr int kTabBoxHeight = 300;
  static constexpr int kDescriptionLimit = 300;
  static constexpr int kFeaturesLimit = 250;
  // Past this many pixels of scroll the light look's bar turns dark.
  static constexpr int kDarkenAfter = 100;
  static constexpr int kHeaderAlpha = 200;
  static constexpr int kBottomRoom = 200;

  ProductDetailsPage(QString id, QString category, QWidget* parent = nullptr);

  QString id() const { return id_; }
  QString category() const { return category_; }
  // The product, once the lookup found it.
  const std::optional<ShopItem>& item() const { return item_; }
  bool lookupDone() const { return lookupDone_; }

  // The bar's fill as it is now (its alpha included).
  QColor headerColour() const { return headerColour_; }
  CollapsingHeaderPage* view() const { return view_; }
  CollapsingHeader* header() const;
  SimpleFlexible* flexible() const { return flexible_; }
  ProductDetailsBanner* banner() const { return banner_; }
  RoundedButton* toolbarPill() const { return toolbarPill_; }
  PillTabBar* tabs() const;
  QStackedWidget* tabBox() const { return tabBox_; }
  HtmlData* descriptionText() const { return descriptionText_; }
  HtmlData* featuresText() const { return featuresText_; }
  // Null when the text is short enough to show whole.
  QPushButton* descriptionMore() const { return descriptionMore_; }
  QPushButton* featuresMore() const { return featuresMore_; }
  StoreItemsSection* itemsSection() const { return section_; }
  CartBtn* cartButton() const { return cartBtn_; }
  Button* addToCartButton() const { return addToCart_; }
  Button* buyButton() const { return buy_; }

  void addToCart();
  void buy();

 signals:
  // The page's own lookup has finished, whether it found the product or not.
  void lookedUp();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> lookUp(qint64 itemId);
  void build();
  QWidget* buildTab(const QString& heading, const QString& text, int limit, const QString& sheetTitle, HtmlData** view,
                    QPushButton** more);
  void followScroll(int offset);
  void followOrder();
  void placeBar();

  QString id_;
  QString category_;
  std::shared_ptr<StoreItemCubit> items_;
  std::shared_ptr<CartCubit> cart_;
  std::shared_ptr<StoreOrderCubit> orders_;
  std::optional<ShopItem> item_;
  bool lookupDone_ = false;
  bool scrolled_ = false;
  QColor headerColour_;
  QVBoxLayout* column_;
  QPointer<CollapsingHeaderPage> view_;
  SimpleFlexible* flexible_ = nullptr;
  ProductDetailsBanner* banner_ = nullptr;
  RoundedButton* toolbarPill_ = nullptr;
  CustomSliverPersistentHeaderDelegate* strip_ = nullptr;
  QStackedWidget* tabBox_ = nullptr;
  HtmlData* descriptionText_ = nullptr;
  HtmlData* featuresText_ = nullptr;
  QPushButton* descriptionMore_ = nullptr;
  QPushButton* featuresMore_ = nullptr;
  StoreItemsSection* section_ = nullptr;
  QWidget* bar_;
  CartBtn* cartBtn_;
  Button* addToCart_;
  Button* buy_;
};
