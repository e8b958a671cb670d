#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/store/domain/entities/material.h"
#include "features/store/presentation/pages/product_details_base.h"

class StoreMaterialCubit;

// Opens the details of `material` in the side sheet over the window of `context`: the material is
// handed to the app-wide holder first, as the sheet reads it from there.
void openMaterialDetailsSheet(QWidget* context, const Material& material);

// The details of one study material: a collapsing banner with its title and price, its
// description and key features in two tabs (the description cut at 300 characters, the whole in a
// sheet), and a bar with the cart, "Add to Cart" and "Buy Now". It shows the material the holder
// was handed when that material is the one of `id` (or `id` is none); otherwise its empty form,
// so that it never shows one material and sells another.
class MaterialProductDetails : public ProductDetailsBase {
  Q_OBJECT

 public:
  static constexpr int kExpanded = 230;
  static constexpr int kTabBoxHeight = 400;
  static constexpr int kDescriptionLimit = 300;
  // The room under the tabs, above the bar.
  static constexpr int kBottomRoom = 24;

  explicit MaterialProductDetails(std::optional<QString> id, QWidget* parent = nullptr);

  std::optional<QString> id() const { return id_; }
  // The material on show; none in the empty form.
  const std::optional<Material>& material() const { return material_; }

 protected:
  std::optional<CartItemModel> cartLine() const override;
  std::optional<qint64> orderId() const override;
  CartItemModel orderLine(qint64 itemId) const override;

 private:
  void followMaterial();
  void build();

  std::optional<QString> id_;
  std::shared_ptr<StoreMaterialCubit> materials_;
  std::optional<Material> material_;
};
