/*
 * Shows one store product in the base page's frame and rebuilds that frame when the product
 * arrives. The constructor first builds the page with placeholders, then a detached coroutine
 * reads the product, stores it in item_ and builds again. build() turns item_ and the category
 * into a Frame, while cartLine(), orderId() and orderLine() answer the base's cart and order hooks
 * from the same state. item_ has to be set before build() runs, since every text, price and button
 * state is taken from it.
 */
#include "features/store/presentation/pages/product_details_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/theme/store_colours.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "features/store/presentation/widgets/product_details_banner.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_look.h"

namespace product_details_page {
const QString kNoProductTitle = QStringLiteral("--");
}  // namespace product_details_page

void openProductDetailsSheet(QWidget* context, const QString& id, const QString& category) {
  // The sheet's task runs detached, so the caller does not wait for it.
  startDetached(showSideSheet(context, new ProductDetailsPage(id, category), kitTheme(context).surface()), context,
                QStringLiteral("showing a product"));
}

// The leading :: is needed because the member lookUp() hides the free function template of the
// same name. The starting buy text matches what build() sets while there is no product.
ProductDetailsPage::ProductDetailsPage(QString id, QString category, QWidget* parent)
    : ProductDetailsBase(QStringLiteral("product"), QStringLiteral("Buy Now - -"), parent),
      id_(std::move(id)),
      category_(std::move(category)),
      items_(::lookUp<StoreItemCubit>(parent)) {
  setObjectName(QStringLiteral("ProductDetailsPage"));
  build();
  const std::optional<qint64> itemId = decimalId(id_);
  if (itemId && items_) {
    startDetached(lookUp(*itemId), this, QStringLiteral("looking a product up"));
  } else {
    // With no decimal id or no cubit there is nothing to wait for. lookedUp() is not emitted on
    // this path, so a listener has to check lookupDone() first.
    lookupDone_ = true;
  }
}

// The page may be destroyed while the read is suspended, so it is reached through a QPointer
// afterwards, and the local shared_ptr keeps the cubit alive until then.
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
  // Set before the rebuild and the signal, so that slots of lookedUp() already see a finished
  // lookup and the new widgets.
  self->lookupDone_ = true;
  self->build();
  emit self->lookedUp();
}

void ProductDetailsPage::build() {
  const bool plain = category_ == QLatin1String("default");
  const QString title = item_ ? item_->title : product_details_page::kNoProductTitle;
  // The whole text is kept only when it is longer than the limit, counted in QChars with any
  // markup: with a limit of 300, a text of 300 gets no "Show More" and one of 301 does.
  const auto tab = [](const QString& heading, const QString& text, int limit, const QString& sheetTitle) {
    return Tab{heading, truncateHtmlContent(text, limit),
               text.size() > limit ? std::optional<QString>(text) : std::nullopt, sheetTitle};
  };
  Frame frame;
  frame.expanded = plain ? kDefaultExpanded : kOtherExpanded;
  frame.title = title;
  frame.banner = new ProductDetailsBanner(title, category_, item_ ? item_->price : 0,
                                          item_ ? std::optional<QString>(item_->image) : std::nullopt,
                                          item_ ? std::optional<QString>(item_->itemType) : std::nullopt);
  // Cleared because "default" builds no pill; for other categories the pointer is filled when the
  // base calls toolbarExtra.
  toolbarPill_ = nullptr;
  if (!plain) frame.toolbarExtra = [this](QWidget* toolbar) { return toolbarPill_ = inStockPill(81, toolbar); };
  frame.tabBoxHeight = kTabBoxHeight;
  frame.description = tab(QStringLiteral("Descriptions"), item_ ? item_->description : QString(), kDescriptionLimit,
                          QStringLiteral("Description"));
  frame.features = tab(QStringLiteral("Key Features"), item_ ? item_->features : QString(), kFeaturesLimit,
                       QStringLiteral("Features"));
  frame.below = [this](QWidget* content, QVBoxLayout* column) {
    QLabel* also = storeLabel(QStringLiteral("Students also Buy"), storeFont(this, 18, 600),
                              kitTheme(this).roles.strongText, content);
    also->setObjectName(QStringLiteral("studentsAlsoBuy"));
    column->addWidget(also);
    section_ = new StoreItemsSection(category_, content);
    column->addWidget(section_);
    column->addSpacing(kBottomRoom);
  };
  // Adding is possible exactly when cartLine() has a line to give.
  frame.canAdd = item_.has_value();
  setBuyText(QStringLiteral("Buy Now - ") + (item_ ? formatCurrency(item_->price) : QStringLiteral("-")));
  buildFrame(std::move(frame));
}

std::optional<CartItemModel> ProductDetailsPage::cartLine() const {
  if (!item_) return std::nullopt;
  CartItemModel line;
  line.id = item_->itemId;
  line.title = item_->title;
  line.typeAsset = item_->itemType;
  line.type = item_->itemType;
  line.price = item_->price;
  return line;
}

// Depends on the id alone, so it has an answer even before the product is read or when none was
// found.
std::optional<qint64> ProductDetailsPage::orderId() const { return decimalId(id_); }

// Without a matching product the line carries just the id and the type "shop"; for id 42 that is
// {"id": 42, "type": "shop"}.
CartItemModel ProductDetailsPage::orderLine(qint64 itemId) const {
  CartItemModel line = CartItemModel::fromJson(Json{{"id", itemId}, {"type", "shop"}});
  // The item on show goes into the order with its title and price, as the cart's line would.
  if (item_ && item_->itemId == itemId) {
    line.title = item_->title;
    line.typeAsset = item_->itemType;
    line.type = item_->itemType;
    line.price = item_->price;
  }
  return line;
}
