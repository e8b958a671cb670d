/*
 * Lays out a payment page with a fixed heading and amount box above a scrolling area of
 * instructions. The instructions come from the shared app data: the constructor subscribes to its
 * changes, starts a reload and then calls render(), which also runs on each later change. render()
 * is the one place that fills or hides the instructions label, so that label has to exist before
 * the subscription is made. The amount comes from the page's own copy of the order and is written
 * once.
 */
#include "features/store/presentation/pages/recharge_card_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/app_data/app_data_at.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

// The order is captured by value, so the builder can run after the caller's order is gone; each
// run makes a new page with its own copy.
PageBuilder RechargeCardPage::route(OrderEntity order) {
  return [order](const RouteMatch& match) -> QWidget* { return new RechargeCardPage(order, match.host); };
}

RechargeCardPage::RechargeCardPage(OrderEntity order, QWidget* parent)
    : QWidget(parent), order_(std::move(order)), appData_(lookUp<AppDataCubit>(parent)) {
  setObjectName(QStringLiteral("RechargeCardPage"));
  // The theme and fonts are taken from the parent, so label colours are those in force when the
  // page is built.
  const ThemeData& theme = kitTheme(parent);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(24, 0, 24, 0);
  auto* column = new QWidget(this);
  column->setObjectName(QStringLiteral("rechargeColumn"));
  page_column::addCentred(page, column, page_column::kReadingWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 24, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, column), 0, Qt::AlignLeft);
  layout->addWidget(
      storeLabel(QStringLiteral("Pay with MTN Recharge Card"), storeFont(parent, 20, 600), theme.textColor, column));

  // Near-black in both looks; its outline keeps it a box on the dark page.
  auto* amount = new StoreBox([](const QWidget* box) { return kitTheme(box).roles.ink; }, 12,
                              [](const QWidget* box) { return kitTheme(box).divider(); }, column);
  amount->setObjectName(QStringLiteral("rechargeAmountBox"));
  auto* amountColumn = new QVBoxLayout(amount);
  amountColumn->setContentsMargins(20, 16, 20, 16);
  amountColumn->setSpacing(4);
  amountColumn->addWidget(
      storeLabel(QStringLiteral("Amount To Pay"), storeFont(parent, 13, 400), theme.roles.onColour, amount));
  QLabel* price = storeLabel(formatCurrency(order_.price), storeFont(parent, 24, 700), theme.roles.onColour, amount);
  price->setObjectName(QStringLiteral("rechargeAmount"));
  amountColumn->addWidget(price);
  layout->addWidget(amount);

  auto* scroll = new QScrollArea(column);
  scroll->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, which lets the instructions wrap; with the
  // horizontal bar off, wider content could not be reached.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 8, 0, 16);
  contentColumn->setSpacing(12);
  auto* well = new StoreBox([](const QWidget* box) { return kitTheme(box).roles.iconWell; }, 8, {}, content);
  // Margins of 7 on both sides leave 39 - 14 = 25 pixels, enough for the picture of 24.
  well->setFixedSize(39, 39);
  auto* wellLayout = new QVBoxLayout(well);
  wellLayout->setContentsMargins(7, 7, 7, 7);
  wellLayout->addWidget(new StorePicture(QStringLiteral("assets/images/mtn-2.png"), {24, 24}, well));
  contentColumn->addWidget(well);
  contentColumn->addWidget(
      storeLabel(QStringLiteral("Payment Instruction"), storeFont(parent, 16, 600), theme.textColor, content));
  instructions_ = storeLabel(QString(), storeFont(parent, 14, 400), theme.roles.readingText, content);
  instructions_->setObjectName(QStringLiteral("rechargeInstructions"));
  instructions_->setWordWrap(true);
  // The text comes from loaded data, so it is shown literally and any markup in it is not
  // interpreted.
  instructions_->setTextFormat(Qt::PlainText);
  instructions_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  contentColumn->addWidget(instructions_);
  contentColumn->addStretch(1);
  // The scroll area takes ownership of content, which was made without a parent.
  scroll->setWidget(content);
  // The stretch gives the scroll area the height left over, so the heading and amount stay in
  // place while the instructions scroll.
  layout->addWidget(scroll, 1);

  if (appData_) {
    // Connected before the load starts, so a change made during it is not missed.
    connect(appData_.get(), &StateNotifier::changed, this, &RechargeCardPage::render);
    // The instructions may have changed since the start: loaded again at every opening.
    startDetached(appData_->getData(), this, QStringLiteral("loading the recharge-card instructions"));
  }
  // Shows what the app data already holds without waiting for the reload, and hides the empty
  // label when there is no cubit.
  render();
}

// isHidden() tells whether the label itself was hidden, so the answer is right even before the
// page is on screen, where isVisible() would be false.
QString RechargeCardPage::instructions() const { return instructions_->isHidden() ? QString() : instructions_->text(); }

// The text stays empty unless the state is AppDataLoaded and has the instruction entry, so any
// other state clears instructions shown earlier.
void RechargeCardPage::render() {
  QString text;
  if (appData_) {
    if (const auto* loaded = std::get_if<AppDataLoaded>(&appData_->state())) {
      if (const auto entry = appDataAt(loaded->data, app_data_position::rechargeCardInstruction)) {
        text = entry->value;
        // Replaces every occurrence in the local copy: with order code "AB12", "Send
        // {{order_code}}" becomes "Send AB12". A text without the mark is shown as it is.
        text.replace(QStringLiteral("{{order_code}}"), order_.orderCode);
      }
    }
  }
  instructions_->setText(text);
  instructions_->setVisible(!text.isEmpty());
}
