#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "features/store/domain/entities/material.h"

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
class StoreMaterialCubit;
class StoreOrderCubit;

// Opens the details of `material` in the side sheet over the window of `context`: the material is
// handed to the app-wide holder first, as the sheet reads it from there.
void openMaterialDetailsSheet(QWidget* context, const Material& material);

// The details of one study material: a collapsing banner with its title and price, its
// description and key features in two tabs (the description cut at 300 characters, the whole in a
// sheet), and a bar with the cart, "Add to Cart" and "Buy Now". It shows the material the holder
// was handed when that material is the one of `id` (or `id` is none); otherwise its empty form,
// so that it never shows one material and sells another.
class MaterialProductDetails : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kToolbarHeight = 80;
  static constexpr int kExpanded = 230;
  static constexpr int kTabBoxHeight = 400;
  static constexpr int kDescriptionLimit = 300;
  static constexpr int kHeaderAlpha = 200;
  static constexpr int kBottomRoom = 112;

  explicit MaterialProductDetails(std::optional<QString> id, QWidget* parent = nullptr);

  std::optional<QString> id() const { return id_; }
  // The material on show; none in the empty form.
  const std::optional<Material>& material() const { return material_; }

  CollapsingHeaderPage* view() const { return view_; }
  ProductDetailsBanner* banner() const { return banner_; }
  PillTabBar* tabs() const;
  QStackedWidget* tabBox() const { return tabBox_; }
  HtmlData* descriptionText() const { return descriptionText_; }
  HtmlData* featuresText() const { return featuresText_; }
  // Null when the description is short enough to show whole.
  QPushButton* descriptionMore() const { return descriptionMore_; }
  CartBtn* cartButton() const { return cartBtn_; }
  Button* addToCartButton() const { return addToCart_; }
  Button* buyButton() const { return buy_; }

  void addToCart();
  void buy();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void followMaterial();
  void build();
  QWidget* buildTab(const QString& heading, const QString& html, HtmlData** view, QPushButton** more,
                    const std::optional<QString>& fullText);
  void followScroll(int offset);
  void followOrder();
  void placeBar();

  std::optional<QString> id_;
  std::shared_ptr<StoreMaterialCubit> materials_;
  std::shared_ptr<CartCubit> cart_;
  std::shared_ptr<StoreOrderCubit> orders_;
  std::optional<Material> material_;
  QVBoxLayout* column_;
  QPointer<CollapsingHeaderPage> view_;
  ProductDetailsBanner* banner_ = nullptr;
  CustomSliverPersistentHeaderDelegate* strip_ = nullptr;
  QStackedWidget* tabBox_ = nullptr;
  HtmlData* descriptionText_ = nullptr;
  HtmlData* featuresText_ = nullptr;
  QPushButton* descriptionMore_ = nullptr;
  QWidget* bar_;
  CartBtn* cartBtn_;
  Button* addToCart_;
  Button* buy_;
};
