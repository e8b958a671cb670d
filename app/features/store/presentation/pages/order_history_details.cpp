/*
 * Shows a single past order, with its items, its facts and what can be done next depending on its
 * payment. The constructor prepares a stack of four pages (blank, spinner, error, order) and asks
 * the StoreOrderCubit for the order; each state change then runs render(), which picks the page to
 * show. Only a fetched order with this page's id reaches showOrder(), which builds a complete new
 * view and swaps it for the old one. The cubit's state may belong to another order, which is why
 * the id is compared every time.
 */
#include "features/store/presentation/pages/order_history_details.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <kelvora/build_settings.h>
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/di/look_up.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/enums.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

namespace {

// A widget painted with the shared card decoration of its look.
class RoundBorderBox : public QWidget {
 public:
  explicit RoundBorderBox(QWidget* parent) : QWidget(parent) {}

 protected:
  // The decoration is looked up at each paint, so a change of brightness shows with the next
  // repaint. A stroke is centred on its path, so the half-pixel inset keeps a one-pixel border
  // inside the widget: a width of 100 is drawn from 0.5 to 99.5.
  void paintEvent(QPaintEvent*) override {
    const BoxDecoration card = roundBorder(brightnessOf(this));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(card.borderColor, card.borderWidth));
    p.setBrush(card.color);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), card.radius, card.radius);
  }
};

// A right-pointing arrow made by flipping the left one horizontally. The detour through QImage is
// there because the flip is an image operation.
QWidget* arrowAfter(QWidget* parent, const QColor& colour) {
  auto* mark = new QLabel(parent);
  const QPixmap left = kitGlyphPixmap(KitGlyph::arrowLeft, 18, colour);
  mark->setPixmap(QPixmap::fromImage(left.toImage().mirrored(true, false)));
  return mark;
}

}  // namespace

// Day and time are padded and the month name follows the default locale: in English, 5 March 2024
// at 14:07 gives "05 Mar 2024 14:07". The time is written in the zone `when` carries, without
// conversion.
QString OrderHistoryDetails::orderDate(const QDateTime& when) {
  return QLocale().toString(when, QStringLiteral("dd MMM yyyy HH:mm"));
}

// The number is read from id_, as the `id` argument has been moved from by then; id_ must
// therefore stay declared before orderId_.
OrderHistoryDetails::OrderHistoryDetails(QString id, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), orderId_(decimalId(id_)), orders_(lookUp<StoreOrderCubit>(parent)) {
  setObjectName(QStringLiteral("OrderHistoryDetails"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(24, 24, 24, 0);
  page->setSpacing(16);
  page->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this), 0, Qt::AlignLeft);

  stack_ = new QStackedWidget(this);
  empty_ = new QWidget(stack_);
  // The first page added to a QStackedWidget becomes its current one, so the blank page shows
  // until render() picks another, and for good when the constructor returns early.
  stack_->addWidget(empty_);
  spinnerPage_ = new QWidget(stack_);
  auto* spinnerColumn = new QVBoxLayout(spinnerPage_);
  spinnerColumn->setContentsMargins(0, 100, 0, 0);
  spinner_ = new Loader(spinnerPage_);
  spinner_->setObjectName(QStringLiteral("orderDetailsSpinner"));
  spinnerColumn->addWidget(spinner_, 0, Qt::AlignHCenter);
  spinnerColumn->addStretch(1);
  stack_->addWidget(spinnerPage_);
  error_ = storeLabel(QString(), storeFont(this, 15, 500), kitTheme(parent).roles.strongText, stack_);
  error_->setObjectName(QStringLiteral("orderDetailsError"));
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  stack_->addWidget(error_);
  scroll_ = new QScrollArea(stack_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  stack_->addWidget(scroll_);
  page->addWidget(stack_, 1);

  // An id that is no whole number names no order: nothing is asked and nothing shown.
  if (!orderId_ || !orders_) return;
  // Connected before the order is asked for, so that no state change of the request is missed. The
  // render() at the end draws whatever state the cubit is in already.
  connect(orders_.get(), &StateNotifier::changed, this, &OrderHistoryDetails::render);
  startDetached(orders_->getOrder(*orderId_), this, QStringLiteral("fetching an order"));
  render();
}

// Runs only after the constructor has found both the cubit and a numeric id, which is why neither
// is tested here.
void OrderHistoryDetails::render() {
  const StoreOrderState& state = orders_->state();
  if (std::holds_alternative<StoreOrderLoading>(state)) {
    stack_->setCurrentWidget(spinnerPage_);
  } else if (const auto* failed = std::get_if<StoreOrderError>(&state)) {
    error_->setText(failed->message);
    stack_->setCurrentWidget(error_);
  } else if (const auto* fetched = std::get_if<StoreOrderFetched>(&state); fetched && fetched->id == *orderId_) {
    showOrder(fetched->order);
    return;
  } else {
    stack_->setCurrentWidget(empty_);
  }
  // Reached by every branch but the one that shows an order, so shown_ never holds an order that
  // is not on the screen.
  shown_.reset();
}

// Builds the whole view anew on each call and puts it into the scroll area only at the end, so the
// previous view stays in place until the new one is complete.
void OrderHistoryDetails::showOrder(const OrderEntity& order) {
  shown_ = order;
  const ThemeData& theme = kitTheme(this);
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("orderDetailsView"));
  view->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 24);
  column->setSpacing(14);

  auto* picture =
      new StorePicture(AppTypeAsset::asset(ShopItemTypeExtension::fromString(order.item.itemType)), {48, 48}, view);
  picture->setObjectName(QStringLiteral("orderKindPicture"));
  picture->setCornerRadius(6);
  column->addWidget(picture, 0, Qt::AlignLeft);
  QLabel* title = storeLabel(order.item.title, storeFont(this, 18, 600), theme.roles.titleInk, view);
  title->setObjectName(QStringLiteral("orderMainTitle"));
  title->setWordWrap(true);
  column->addWidget(title);
  QLabel* price = storeLabel(formatCurrency(order.item.price), storeFont(this, 28, 700), theme.roles.titleInk, view);
  price->setObjectName(QStringLiteral("orderMainPrice"));
  column->addWidget(price);

  for (const ShopItem& item : order.items) {
    if (item.id == order.item.id) continue;  // the main item is shown above
    column->addWidget(new ItemCard1(item.title, formatCurrency(item.price), item.image, view));
  }

  auto* box = new RoundBorderBox(view);
  box->setObjectName(QStringLiteral("orderFacts"));
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(16, 14, 16, 14);
  rows->setSpacing(12);
  // Payment has three outcomes below: "paid" brings the follow-up actions, "unpaid" the payment
  // button, and any other status shows the facts alone.
  const bool paid = order.paymentStatus == QLatin1String("paid");
  QList<std::pair<QString, QString>> facts = {{QStringLiteral("Order Code"), order.orderCode},
                                              {QStringLiteral("Ordered"), orderDate(order.createdAt)}};
  if (paid) facts.push_back({QStringLiteral("Purchased"), orderDate(order.createdAt)});
  facts.push_back({QStringLiteral("Total"), formatCurrency(order.price)});
  for (const auto& [caption, value] : facts) {
    auto* row = new QHBoxLayout;
    row->addWidget(storeLabel(caption, storeFont(this, 14, 400), theme.roles.mutedText, box));
    QLabel* shown = storeLabel(value, storeFont(this, 14, 600), theme.roles.strongText, box);
    // The caption is part of the name, so each value can be found by itself, for example
    // "orderFact:Total".
    shown->setObjectName(QStringLiteral("orderFact:") + caption);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(shown, 1);
    rows->addLayout(row);
  }
  column->addWidget(box);

  if (paid) {
    // This looks at the kind of the order, whereas the picture above goes by the kind of its main
    // item.
    if (order.itemType == QLatin1String("materials")) {
      auto* materials = new Button(
          QStringLiteral("Go to Materials"),
          [this] { navigationOf(this).pushNamed(QStringLiteral("member-materials")); }, view);
      materials->setObjectName(QStringLiteral("goToMaterials"));
      materials->setButtonHeight(56);
      materials->setSuffix(arrowAfter(materials, theme.roles.onColour));
      column->addWidget(materials);
    }
    // Tested apart from the materials button, so a paid order can show both. Only the start of the
    // slug counts; whatever follows the prefix is ignored.
    if (order.item.slug.startsWith(kWhatsappSlug)) {
      auto* card = new RoundBorderBox(view);
      card->setObjectName(QStringLiteral("whatsappNote"));
      auto* cardColumn = new QVBoxLayout(card);
      cardColumn->setContentsMargins(16, 14, 16, 14);
      // The number is converted with its explicit length, so exactly that many bytes are read and
      // no closing zero byte is needed.
      QLabel* note = storeLabel(
          QStringLiteral("If you have not yet been added to the WhatsApp group, kindly save our WhatsApp group's "
                         "number: ") +
              QString::fromUtf8(buildSettings::whatsappGroupNumber.data(),
                                static_cast<qsizetype>(buildSettings::whatsappGroupNumber.size())) +
              QStringLiteral(", and feel free to send a message for inclusion"),
          storeFont(this, 14, 400), theme.roles.readingText, card);
      note->setObjectName(QStringLiteral("whatsappNoteText"));
      note->setWordWrap(true);
      note->setTextInteractionFlags(Qt::TextSelectableByMouse);
      cardColumn->addWidget(note);
      column->addWidget(card);
    }
  } else if (order.paymentStatus == QLatin1String("unpaid")) {
    // Copied because `order` refers into the cubit's state, which may have been replaced by the
    // time the button is tapped.
    const qint64 id = order.id;
    auto* pay = new Button(
        QStringLiteral("Make payment"),
        [this, id] {
          navigationOf(this).pushNamed(QStringLiteral("store-payment"),
                                       {{QStringLiteral("orderId"), QString::number(id)}});
        },
        view);
    pay->setObjectName(QStringLiteral("makePayment"));
    pay->setButtonWidth(120);
    pay->setButtonHeight(34);
    // The label fits the fixed width in a smaller type.
    QFont small = pay->label()->font();
    small.setPixelSize(12);
    pay->label()->setFont(small);
    column->addWidget(pay, 0, Qt::AlignLeft);
  }
  column->addStretch(1);

  // QScrollArea::setWidget() would delete the previous view at once. Taking it out first and using
  // deleteLater() leaves it alive until control is back in the event loop, in case this call came
  // from one of its own widgets. On the first call there is no old view and the pointer is null.
  QWidget* old = scroll_->takeWidget();
  scroll_->setWidget(view);
  orderView_ = view;
  if (old) old->deleteLater();
  stack_->setCurrentWidget(scroll_);
}
