#include "features/store/presentation/pages/material_product_details.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/theme/store_colours.h"
#include "core/utils/text_utils.h"
#include "features/auth/presentation/widgets/button.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/widgets/cart_btn.h"
#include "features/store/presentation/widgets/product_details_banner.h"
#include "features/store/presentation/widgets/store_look.h"

namespace {
const QString kNoTitle = QStringLiteral("--");
const QString kKind = QStringLiteral("materials");
}  // namespace

void openMaterialDetailsSheet(QWidget* context, const Material& material) {
  if (auto materials = lookUp<StoreMaterialCubit>(context)) materials->setMaterial(material);
  startDetached(
      showSideSheet(context, new MaterialProductDetails(QString::number(material.id)), kitTheme(context).surface()),
      context, QStringLiteral("showing a material"));
}

MaterialProductDetails::MaterialProductDetails(std::optional<QString> id, QWidget* parent)
    : QWidget(parent),
      id_(std::move(id)),
      materials_(lookUp<StoreMaterialCubit>(parent)),
      cart_(lookUp<CartCubit>(parent)),
      orders_(lookUp<StoreOrderCubit>(parent)) {
  setObjectName(QStringLiteral("MaterialProductDetails"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);

  const ProductBarParts parts = buildProductBar(
      this, parent, QStringLiteral("Buy Now"), [this] { addToCart(); }, [this] { buy(); });
  bar_ = parts.bar;
  cartBtn_ = parts.cart;
  addToCart_ = parts.addToCart;
  buy_ = parts.buy;
  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &MaterialProductDetails::followOrder);
  if (materials_) connect(materials_.get(), &StateNotifier::changed, this, &MaterialProductDetails::followMaterial);

  followMaterial();
  if (!view_) build();
  followOrder();
}

void MaterialProductDetails::followMaterial() {
  const auto* held = materials_ ? std::get_if<StoreDetailMaterialLoaded>(&materials_->state()) : nullptr;
  // Only a chosen material changes what shows: the list states leave the sheet as it is.
  if (!held) return;
  const bool ours = !id_ || id_->isEmpty() || *id_ == QString::number(held->material.id);
  std::optional<Material> next = ours ? std::optional<Material>(held->material) : std::nullopt;
  if (view_ && next == material_) return;
  material_ = std::move(next);
  build();
}

PillTabBar* MaterialProductDetails::tabs() const { return strip_ ? strip_->tabs() : nullptr; }

void MaterialProductDetails::build() {
  const QString title = material_ ? material_->title : kNoTitle;
  const int previousTab = tabs() ? tabs()->currentIndex() : 0;
  if (view_) {
    column_->removeWidget(view_);
    view_->hide();
    view_->deleteLater();
  }

  auto* header = new CollapsingHeader(kToolbarHeight, kExpanded);
  header->setObjectName(QStringLiteral("materialHeader"));
  const double price = material_ ? QString::number(material_->price).toDouble() : 0.0;
  banner_ = new ProductDetailsBanner(title, kKind, price, std::nullopt, std::nullopt);
  header->setFlexible(new SimpleFlexible(title, banner_));
  auto* toolbar = new QWidget;
  toolbar->setObjectName(QStringLiteral("materialToolbar"));
  toolbar->setFixedHeight(kToolbarHeight);
  auto* toolbarRow = new QHBoxLayout(toolbar);
  toolbarRow->setContentsMargins(24, 0, 24, 0);
  toolbarRow->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, toolbar), 0, Qt::AlignVCenter);
  toolbarRow->addStretch(1);
  header->setToolbar(toolbar);

  view_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned, this);
  view_->setObjectName(QStringLiteral("materialView"));
  strip_ = new CustomSliverPersistentHeaderDelegate();
  view_->setPinnedStrip(strip_);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("materialContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 16, 24, kBottomRoom);
  column->setSpacing(16);
  tabBox_ = new QStackedWidget(content);
  tabBox_->setObjectName(QStringLiteral("materialTabBox"));
  tabBox_->setFixedHeight(kTabBoxHeight);
  const QString introduction = material_ ? material_->introduction : QString();
  tabBox_->addWidget(
      buildTab(QStringLiteral("Descriptions"), truncateHtmlContent(introduction, kDescriptionLimit), &descriptionText_,
               &descriptionMore_,
               introduction.size() > kDescriptionLimit ? std::optional<QString>(introduction) : std::nullopt));
  QPushButton* noMore = nullptr;
  const QString features = material_ && !material_->features.isEmpty() ? material_->features : kNoTitle;
  tabBox_->addWidget(buildTab(QStringLiteral("Key Features"), features, &featuresText_, &noMore, std::nullopt));
  connect(strip_->tabs(), &PillTabBar::currentChanged, tabBox_, &QStackedWidget::setCurrentIndex);
  strip_->tabs()->setCurrentIndex(previousTab);
  tabBox_->setCurrentIndex(strip_->tabs()->currentIndex());
  column->addWidget(tabBox_);
  column->addStretch(1);
  view_->setContent(content);
  connect(view_, &CollapsingHeaderPage::offsetChanged, this, &MaterialProductDetails::followScroll);
  column_->addWidget(view_);

  followScroll(view_->offset());
  addToCart_->setIsDisabled(!material_);
  bar_->raise();
  placeBar();
}

QWidget* MaterialProductDetails::buildTab(const QString& heading, const QString& html, HtmlData** view,
                                          QPushButton** more, const std::optional<QString>& fullText) {
  const ThemeData& theme = kitTheme(this);
  auto* pane = new QWidget;
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);
  QLabel* title = storeLabel(heading, storeFont(this, 16, 600), theme.roles.strongText, pane);
  title->setObjectName(QStringLiteral("materialTabHeading"));
  column->addWidget(title);
  // The pages do not scroll inside: the sheet of the whole text is where a long text is read.
  *view = new HtmlData(html, pane);
  (*view)->setObjectName(QStringLiteral("materialTabText"));
  (*view)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  (*view)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  (*view)->setStyleSheet(QStringLiteral("background: transparent;"));
  (*view)->viewport()->setAutoFillBackground(false);
  column->addWidget(*view, 1);
  *more = nullptr;
  if (fullText) {
    auto* button = new QPushButton(QStringLiteral("Show More"), pane);
    button->setObjectName(QStringLiteral("materialShowMore"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(storeFont(this, 14, 600));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; text-align: left; }")
                              .arg(kitCss(theme.brand())));
    const QString text = *fullText;
    connect(button, &QPushButton::clicked, this,
            [this, text] { ProductDescriptionModal::open(this, text, QStringLiteral("Description")); });
    column->addWidget(button, 0, Qt::AlignLeft);
    *more = button;
  }
  column->addSpacing(100);
  return pane;
}

void MaterialProductDetails::followScroll(int offset) {
  const bool scrolled = offset > 100;
  const QColor fill =
      kitWithAlpha(scrolled ? storeLook(this).headerScrolled : storeLook(this).headerFill, kHeaderAlpha);
  if (view_ && view_->header()) view_->header()->setBackground(fill);
  if (auto* small = view_ ? view_->findChild<QLabel*>(QStringLiteral("collapsedTitle")) : nullptr)
    small->setVisible(scrolled);
}

void MaterialProductDetails::followOrder() {
  buy_->setIsLoading(orders_ && std::holds_alternative<StoreOrderLoading>(orders_->state()));
}

void MaterialProductDetails::addToCart() {
  if (!material_ || !cart_) return;
  CartItemModel line;
  line.id = material_->id;
  line.title = material_->title;
  line.typeAsset = kKind;
  line.type = kKind;
  line.price = QString::number(material_->price).toDouble();
  if (cart_->addItem(std::move(line)))
    showSnackBar(this, QStringLiteral("Item Added"));
  else
    showSnackBar(this, QStringLiteral("Item exists in your cart"), MessageType::info);
}

void MaterialProductDetails::buy() {
  QPointer<MaterialProductDetails> self(this);
  requireSignIn(this, [self] {
    if (!self || !self->orders_) return;
    // An id that is no number cannot make an order line: nothing is ordered.
    const std::optional<qint64> itemId = self->id_ ? decimalId(*self->id_) : std::nullopt;
    if (!itemId) return;
    CartItemModel line = CartItemModel::fromJson(Json{{"id", *itemId}, {"type", "materials"}});
    // The material on show goes into the order with its title and price, as the cart's line would.
    if (self->material_ && self->material_->id == *itemId) {
      line.title = self->material_->title;
      line.typeAsset = kKind;
      line.price = static_cast<double>(self->material_->price);
    }
    startDetached(self->orders_->createOrder(CreateOrderParam{{line}}, *itemId), self->orders_.get(),
                  QStringLiteral("creating an order"));
  });
}

void MaterialProductDetails::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBar();
}

void MaterialProductDetails::placeBar() { placeProductBar(this, bar_); }
