#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "features/store/domain/entities/shop_item.h"
#include "features/store/presentation/pages/product_details_base.h"

class RoundedButton;
class StoreItemCubit;
class StoreItemsSection;

// Opens the product page of `id` in the shared side sheet over the window of `context`, on the
// theme's surface colour, as the store cards do.
void openProductDetailsSheet(QWidget* context, const QString& id, const QString& category);

// One product of the catalogue: a collapsing banner with its name, price and picture, its
// description and key features in two tabs (cut short, with the whole text in a sheet), quick
// links to the rest of the store, and a bar with the cart, "Add to Cart" and "Buy Now". `id` is
// the product's service id in decimal; `category` chooses the look ("whatsapp", "default", or
// any other word for the plain look with the smaller banner). The product is read once, when the
// page opens, from the offline copy.
class ProductDetailsPage : public ProductDetailsBase {
  Q_OBJECT

 public:
  static constexpr int kDefaultExpanded = 360;
  static constexpr int kOtherExpanded = 191;
  static constexpr int kTabBoxHeight = 300;
  static constexpr int kDescriptionLimit = 300;
  static constexpr int kFeaturesLimit = 250;
  // The room under the last row, above the bar.
  static constexpr int kBottomRoom = 24;

  ProductDetailsPage(QString id, QString category, QWidget* parent = nullptr);

  QString id() const { return id_; }
  QString category() const { return category_; }
  // The product, once the lookup found it.
  const std::optional<ShopItem>& item() const { return item_; }
  bool lookupDone() const { return lookupDone_; }

  RoundedButton* toolbarPill() const { return toolbarPill_; }
  StoreItemsSection* itemsSection() const { return section_; }

 signals:
  // The page's own lookup has finished, whether it found the product or not.
  void lookedUp();

 protected:
  std::optional<CartItemModel> cartLine() const override;
  std::optional<qint64> orderId() const override;
  CartItemModel orderLine(qint64 itemId) const override;

 private:
  QCoro::Task<> lookUp(qint64 itemId);
  void build();

  QString id_;
  QString category_;
  std::shared_ptr<StoreItemCubit> items_;
  std::optional<ShopItem> item_;
  bool lookupDone_ = false;
  RoundedButton* toolbarPill_ = nullptr;
  StoreItemsSection* section_ = nullptr;
};
