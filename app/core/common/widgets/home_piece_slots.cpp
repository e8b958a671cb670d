#include "core/common/widgets/home_piece_slots.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/sheet_surface.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"

namespace {

// An empty function means that nothing is registered for that piece; each request tests for it
// before calling.
struct Registry {
  HomePieceSlots::StoreBoxCardBuilder storeBox;
  HomePieceSlots::ProductDetailsBuilder productDetails;
  HomePieceSlots::SheetPageBuilder cart;
  HomePieceSlots::SheetPageBuilder leadersboard;
  HomePieceSlots::SheetPageBuilder notifications;
  HomePieceSlots::SheetOpener studyPastQuestions;
};

Registry& registry() {
  // Created on first use, so a setter may run at any time, even during static initialisation.
  static Registry registered;
  return registered;
}

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // Titles and details come from callers, so any markup in them is shown as typed.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // Clicks pass through the label to the widget beneath, so a tap on the card's title or price
  // still reaches the card.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// A page that names the piece it stands for, with a line about what it would show.
QWidget* standInPage(const QString& piece, const QString& detail) {
  // Has no parent yet: whoever receives the page must place it in a parent or delete it.
  auto* page = new QWidget;
  page->setObjectName(HomePieceSlots::kStandIn);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(8);
  auto* heading = plainLabel(piece, QStringLiteral("homePieceStandInTitle"), page);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  heading->setFont(bold);
  column->addWidget(heading);
  auto* line = plainLabel(detail, QStringLiteral("homePieceStandInDetail"), page);
  column->addWidget(line);
  column->addStretch(1);
  // The labels are children of the page, so the captured pointers last as long as the page that
  // the callback is tied to.
  kitFollowLook(page, [page, heading, line] {
    const ThemeData& theme = kitTheme(page);
    heading->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.titleInk)));
    line->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.mutedText)));
  });
  return page;
}

// The stand-in of the store box card: the title, the price still unknown ("--") and the action.
class StandInStoreBox : public QWidget {
 public:
  StandInStoreBox(const StoreBoxCardData& data, QWidget* parent) : QWidget(parent), onTap_(data.onTap) {
    setObjectName(HomePieceSlots::kStandIn);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(300, 150);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(6);
    auto* title = plainLabel(data.title, QStringLiteral("storeBoxTitle"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* price = plainLabel(QStringLiteral("--"), QStringLiteral("storeBoxPrice"), this);
    column->addWidget(price);
    column->addStretch(1);
    // The button gets the same action as the card, so a tap on either runs it.
    auto* action = new RoundedButton(data.actionLabel, data.onTap, this);
    action->setObjectName(QStringLiteral("storeBoxAction"));
    action->setButtonHeight(34);
    action->setHugsLabel(16);
    auto* row = new QHBoxLayout;
    row->addWidget(action);
    // The stretch takes up the rest of the row and keeps the button at the left.
    row->addStretch(1);
    column->addLayout(row);
    kitFollowLook(this, [this, title, price, action] {
      const ThemeData& theme = kitTheme(this);
      title->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.titleInk)));
      price->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.brandOnCard())));
      action->setColor(theme.primary());
      action->setTextColor(theme.roles.onColour);
      // Half of the button's height of 34, which makes its ends fully round.
      action->setRadius(17);
      update();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.roles.cardBorder, 1));
    painter.setBrush(theme.card());
    // The half-pixel inset centres the 1-pixel border on whole pixels: on the 300-wide card the
    // left stroke covers 0 to 1 and the right one 299 to 300.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  // Accepting the press makes the card receive the matching release and keeps the press from going
  // on to the parent; QWidget ignores presses by default.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A press dragged off the card and released outside it is no tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// The stand-in of the past-question launcher: a small sheet naming it, closed by its button.
void openStandInLauncher(QWidget* context) {
  OverlayHost* host = OverlayHost::of(context);
  // Without an overlay host above the context there is nowhere to show the sheet, so the call does
  // nothing.
  if (!host) return;
  auto* sheet = new SheetSurface(false);
  sheet->setFixedSize(400, 220);
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 0);
  auto* page = standInPage(QStringLiteral("StudyPastQuestionPageDesktop"),
                           QStringLiteral("The past-question launcher opens here."));
  page->setParent(sheet);
  column->addWidget(page);
  // Turns null when the sheet is destroyed, so a late click on the button does not hand a dead
  // sheet to the host.
  QPointer<SheetSurface> shown(sheet);
  auto* close = new RoundedButton(
      QStringLiteral("Close"),
      [host, shown] {
        if (shown) host->close(shown);
      },
      page);
  close->setObjectName(QStringLiteral("homePieceStandInClose"));
  close->setButtonHeight(36);
  close->setHugsLabel(16);
  // Added after the stretch that ends the page's column, so the button sits at the bottom of the
  // sheet.
  page->layout()->addWidget(close);
  kitFollowLook(close, [close] {
    const ThemeData& theme = kitTheme(close);
    close->setColor(theme.primary());
    close->setTextColor(theme.roles.onColour);
  });
  host->showBottomSheet(sheet, true);
}

}  // namespace

void HomePieceSlots::setStoreBoxCard(StoreBoxCardBuilder builder) { registry().storeBox = std::move(builder); }
void HomePieceSlots::setProductDetailsPage(ProductDetailsBuilder builder) {
  registry().productDetails = std::move(builder);
}
void HomePieceSlots::setCartPage(SheetPageBuilder builder) { registry().cart = std::move(builder); }
void HomePieceSlots::setLeadersboardPage(SheetPageBuilder builder) { registry().leadersboard = std::move(builder); }
void HomePieceSlots::setNotificationPage(SheetPageBuilder builder) { registry().notifications = std::move(builder); }
void HomePieceSlots::setStudyPastQuestionOpener(SheetOpener opener) {
  registry().studyPastQuestions = std::move(opener);
}
void HomePieceSlots::reset() { registry() = Registry{}; }

QWidget* HomePieceSlots::storeBoxCard(const StoreBoxCardData& data, QWidget* parent) {
  if (registry().storeBox)
    if (QWidget* built = registry().storeBox(data, parent)) return built;
  return new StandInStoreBox(data, parent);
}

QWidget* HomePieceSlots::productDetailsPage(QWidget* context, const QString& category, const QString& id) {
  if (registry().productDetails)
    if (QWidget* built = registry().productDetails(context, category, id)) return built;
  // The id fills %1 and the category %2, so "42" and "books" give "Catalogue item 42 (books).";
  // passing both to one arg() call keeps a "%2" inside the id from being replaced.
  return standInPage(QStringLiteral("ProductDetailsPage"), QStringLiteral("Catalogue item %1 (%2).").arg(id, category));
}

QWidget* HomePieceSlots::cartPage(QWidget* context) {
  if (registry().cart)
    if (QWidget* built = registry().cart(context)) return built;
  return standInPage(QStringLiteral("CartPage"), QStringLiteral("The items in the cart show here."));
}

QWidget* HomePieceSlots::leadersboardPage(QWidget* context) {
  if (registry().leadersboard)
    if (QWidget* built = registry().leadersboard(context)) return built;
  return standInPage(QStringLiteral("LeadersboardPage"), QStringLiteral("The online leaderboard shows here."));
}

QWidget* HomePieceSlots::notificationPage(QWidget* context) {
  if (registry().notifications)
    if (QWidget* built = registry().notifications(context)) return built;
  return standInPage(QStringLiteral("NotificationPage"), QStringLiteral("The notifications show here."));
}

void HomePieceSlots::openStudyPastQuestions(QWidget* context) {
  if (registry().studyPastQuestions) {
    registry().studyPastQuestions(context);
    return;
  }
  openStandInLauncher(context);
}
