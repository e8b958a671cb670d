/*
 * Shows one study material in the shared details frame and supplies the cart and order lines for
 * it. The material comes from the StoreMaterialCubit rather than through the constructor: each
 * change of its state runs followMaterial(), which decides whether the material held there belongs
 * to this sheet and, if what shows must differ, has build() fill a new frame. The opening function
 * therefore sets the material before it creates the sheet. With no matching material the frame is
 * still built, with "--" for a title and adding to the cart switched off.
 */
#include "features/store/presentation/pages/material_product_details.h"

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/widgets/product_details_banner.h"

namespace material_product_details {
const QString kNoTitle = QStringLiteral("--");
const QString kKind = QStringLiteral("materials");
}  // namespace material_product_details

void openMaterialDetailsSheet(QWidget* context, const Material& material) {
  if (auto materials = lookUp<StoreMaterialCubit>(context)) materials->setMaterial(material);
  startDetached(
      showSideSheet(context, new MaterialProductDetails(QString::number(material.id)), kitTheme(context).surface()),
      context, QStringLiteral("showing a material"));
}

MaterialProductDetails::MaterialProductDetails(std::optional<QString> id, QWidget* parent)
    : ProductDetailsBase(QStringLiteral("material"), QStringLiteral("Buy Now"), parent),
      id_(std::move(id)),
      materials_(lookUp<StoreMaterialCubit>(parent)) {
  setObjectName(QStringLiteral("MaterialProductDetails"));
  if (materials_) connect(materials_.get(), &StateNotifier::changed, this, &MaterialProductDetails::followMaterial);

  followMaterial();
  // followMaterial() returns without building when there is no cubit or its state is a list state,
  // so the empty form is built here.
  if (!view()) build();
}

void MaterialProductDetails::followMaterial() {
  const auto* held = materials_ ? std::get_if<StoreDetailMaterialLoaded>(&materials_->state()) : nullptr;
  // Only a chosen material changes what shows: the list states leave the sheet as it is.
  if (!held) return;
  // A sheet for id "12" shows material 12; if the cubit holds material 15, `next` becomes none and
  // the sheet falls back to its empty form.
  const bool ours = !id_ || id_->isEmpty() || *id_ == QString::number(held->material.id);
  std::optional<Material> next = ours ? std::optional<Material>(held->material) : std::nullopt;
  // The view() test matters on the first run: a foreign material gives none, which equals the
  // initial material_, yet there is no frame to keep.
  if (view() && next == material_) return;
  material_ = std::move(next);
  build();
}

void MaterialProductDetails::build() {
  const QString title = material_ ? material_->title : material_product_details::kNoTitle;
  Frame frame;
  frame.expanded = kExpanded;
  frame.title = title;
  // cartLine() converts the price in the same way, so the banner and the cart's line carry the
  // same figure.
  const double price = material_ ? QString::number(material_->price).toDouble() : 0.0;
  frame.banner = new ProductDetailsBanner(title, material_product_details::kKind, price, std::nullopt, std::nullopt);
  frame.tabBoxHeight = kTabBoxHeight;
  // The pages do not scroll inside: the sheet of the whole text is where a long text is read.
  const QString introduction = material_ ? material_->introduction : QString();
  // The whole text goes along only when it is over the limit: 300 characters give no third value,
  // 301 do. The count is of the raw string, including any markup in it.
  frame.description = Tab{QStringLiteral("Descriptions"), truncateHtmlContent(introduction, kDescriptionLimit),
                          introduction.size() > kDescriptionLimit ? std::optional<QString>(introduction) : std::nullopt,
                          QStringLiteral("Description"), 100};
  const QString features =
      material_ && !material_->features.isEmpty() ? material_->features : material_product_details::kNoTitle;
  frame.features = Tab{QStringLiteral("Key Features"), features, std::nullopt, QString(), 100};
  frame.bottomMargin = kBottomRoom;
  frame.canAdd = material_.has_value();
  buildFrame(std::move(frame));
}

std::optional<CartItemModel> MaterialProductDetails::cartLine() const {
  if (!material_) return std::nullopt;
  CartItemModel line;
  line.id = material_->id;
  line.title = material_->title;
  line.typeAsset = material_product_details::kKind;
  line.type = material_product_details::kKind;
  line.price = QString::number(material_->price).toDouble();
  return line;
}

// Taken from the id the sheet was opened with, not from the material on show, so it can give a
// number in the empty form too.
std::optional<qint64> MaterialProductDetails::orderId() const { return id_ ? decimalId(*id_) : std::nullopt; }

CartItemModel MaterialProductDetails::orderLine(qint64 itemId) const {
  // The id and kind are enough to start the line; for item 12 with no material 12 on show, title
  // and price stay as fromJson() left them.
  CartItemModel line = CartItemModel::fromJson(Json{{"id", itemId}, {"type", "materials"}});
  // The material on show goes into the order with its title and price, as the cart's line would.
  if (material_ && material_->id == itemId) {
    line.title = material_->title;
    line.typeAsset = material_product_details::kKind;
    line.price = static_cast<double>(material_->price);
  }
  return line;
}
