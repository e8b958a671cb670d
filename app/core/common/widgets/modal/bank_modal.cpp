/*
 * Presents the bank accounts for a payment in a scrolling sheet, one Bank card per account.
 * BankModal follows the app data cubit: its changed signal runs render(), which picks the loader
 * or the instruction box from the state and rebuilds the cards from the parsed entry. Two actions
 * lead out: a card's button closes the top sheet and copies the account number, and the confirm
 * button pushes a named route with the id given to the constructor. Colours are set in look
 * followers, apart from the widget building.
 */
#include "core/common/widgets/modal/bank_modal.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/app_data/app_data_at.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/modal/sheet_header.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/router/navigation.h"
#include "core/utils/app_links.h"

namespace {

// Changes one role in a copy of the label's palette, so its other colours and its font stay as
// they were.
void setInk(QLabel* label, const QColor& ink) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ink);
  label->setPalette(palette);
}

// A wrapping plain-text label; its ink is set by the look follower of the view it is in.
QLabel* textLabel(const QString& text, int pixelSize, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  return label;
}

// The logos the app ships, with the letters drawn for each.
struct ShippedLogo {
  const char* file;
  const char* initials;
};
// These names are the keys BankLogo compares with, so a new logo needs its exact file name here.
constexpr ShippedLogo kLogos[] = {{"first-bank.png", "FB"},   {"gtbank.png", "GT"}, {"zenith-bank.png", "ZB"},
                                  {"access-bank.png", "AB"},  {"uba.png", "UBA"},   {"wema-bank.png", "WB"},
                                  {"sterling-bank.png", "SB"}};

// Two overlapping sheets: the copy mark after the button's label, in the label's white.
class CopyIcon : public QWidget {
 public:
  CopyIcon() { setFixedSize(16, 16); }

 protected:
  // Both outlines fit the 16 pixel square with the pen included: they span 1.5 to 14.5 across, and
  // half of the 1.5 pen adds 0.75 on either side. Neither is filled, so their edges cross.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kitTheme(this).roles.onColour, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 1.5, 9, 10), 2, 2);
    p.drawRoundedRect(QRectF(1.5, 4.5, 9, 10), 2, 2);
  }
};

}  // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const QStringList& BankLogo::shippedLogos() {
  static const QStringList names = [] {
    QStringList list;
    for (const ShippedLogo& logo : kLogos) list << QString::fromLatin1(logo.file);
    return list;
  }();
  return names;
}

BankLogo::BankLogo(const QString& image, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bankLogo"));
  setFixedSize(40, 40);
  // The name comes from the service: only its base name is looked up among our own pictures.
  const QString name = QFileInfo(image).fileName();
  // An image of "logos/uba.png" is cut to "uba.png", which sets the asset path
  // "assets/images/uba.png" and the initials "UBA". The comparison is case-sensitive, and a name
  // without a match leaves both fields empty, which paintEvent() reads as no logo.
  for (const ShippedLogo& logo : kLogos) {
    if (name == QLatin1String(logo.file)) {
      asset_ = QStringLiteral("assets/images/") + name;
      initials_ = QString::fromLatin1(logo.initials);
    }
  }
}

void BankLogo::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme.divider(), 1));
  p.setBrush(asset_.isEmpty() ? theme.card() : theme.roles.ink);
  // The half-pixel inset keeps the one-pixel ring inside the widget instead of cutting it at the
  // edge.
  p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  if (asset_.isEmpty()) return;
  QFont font = p.font();
  // Three letters such as "UBA" need the smaller type to fit the circle; pairs such as "GT" get
  // 14.
  font.setPixelSize(initials_.size() > 2 ? 11 : 14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(theme.roles.onColour);
  p.drawText(rect(), Qt::AlignCenter, initials_);
}

Bank::Bank(QString bankName, QString accountName, QString accountNumber, QString image, QWidget* parent)
    : QWidget(parent), accountNumber_(std::move(accountNumber)) {
  setObjectName(QStringLiteral("Bank"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  QList<QLabel*> captions, values;
  // The account number parameter was moved from in the initialiser list, so the row must read the
  // member instead.
  const QList<std::pair<QString, QString>> rows = {{QStringLiteral("Account Name"), accountName},
                                                   {QStringLiteral("Account Number"), accountNumber_},
                                                   {QStringLiteral("Bank Name"), bankName}};
  for (const auto& [caption, value] : rows) {
    auto* row = new QHBoxLayout;
    captions << textLabel(caption, 14, 400, this);
    row->addWidget(captions.last());
    QLabel* shown = textLabel(value, 14, 600, this);
    values << shown;
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The stretch gives the value all the width the caption leaves, so its right alignment lines
    // up with the card's edge.
    row->addWidget(shown, 1);
    column->addLayout(row);
  }
  auto* foot = new QHBoxLayout;
  logo_ = new BankLogo(image, this);
  foot->addWidget(logo_);
  foot->addStretch(1);
  copy_ = new RoundedButton(QStringLiteral("Copy Account Number"), {}, this);
  copy_->setObjectName(QStringLiteral("copyAccountNumber"));
  copy_->setButtonWidth(200);
  // The label and its icon fit the fixed width in a smaller type.
  QFont small = copy_->label()->font();
  small.setPixelSize(12);
  copy_->label()->setFont(small);
  copy_->setSuffix(new CopyIcon);
  foot->addWidget(copy_);
  column->addLayout(foot);
  connect(copy_, &RoundedButton::clicked, this, [this] {
    // The window and the number are taken before the sheet closes, so the copy step reads nothing
    // from a card that may be going away. closeTop() names no sheet, so this relies on ours being
    // the uppermost.
    QWidget* window = this->window();
    const QString number = accountNumber_;
    // The sheet goes first; the note that the number was copied then shows over the page.
    if (OverlayHost* host = OverlayHost::of(this)) host->closeTop();
    copyToClipboard(window, number);
  });
  kitFollowLook(this, [this, captions, values] {
    const ThemeData& theme = kitTheme(this);
    for (QLabel* caption : captions) setInk(caption, theme.roles.mutedText);
    for (QLabel* value : values) setInk(value, theme.roles.titleInk);
  });
}

void Bank::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme.divider(), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The cubit may be null; render() then treats the state as initial. Otherwise the shared pointer
// keeps it alive as long as the sheet.
BankModal::BankModal(qint64 id, std::function<void()> onClose, std::shared_ptr<AppDataCubit> appData, QWidget* parent)
    : SheetSurface(true, parent), id_(id), appData_(std::move(appData)) {
  setObjectName(QStringLiteral("BankModal"));
  setFixedWidth(kWidth);
  QVBoxLayout* column = addSheetHeader(this, QStringLiteral("Bank Information"), std::move(onClose), this);
  column->setContentsMargins(0, 16, 0, 0);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The body follows the viewport's width, so long labels wrap rather than run off sideways, where
  // there is no scroll bar.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  body_ = new QWidget;
  body_->setAutoFillBackground(false);
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(16, 8, 16, 16);
  bodyColumn->setSpacing(12);
  loader_ = new Loader(body_);
  bodyColumn->addWidget(loader_, 0, Qt::AlignHCenter);

  // The black box of the next step: the receipt upload for this order.
  instruction_ = new QWidget(body_);
  instruction_->setObjectName(QStringLiteral("bankInstruction"));
  instruction_->setAttribute(Qt::WA_StyledBackground);
  auto* box = new QVBoxLayout(instruction_);
  box->setContentsMargins(16, 16, 16, 16);
  box->setSpacing(8);
  QLabel* heading = textLabel(QStringLiteral("Payment Instruction"), 16, 700, instruction_);
  box->addWidget(heading);
  QLabel* note =
      textLabel(QStringLiteral("Once you make payment to any of the accounts listed below, confirm payment by "
                               "sending a screenshot of the payment receipt"),
                14, 400, instruction_);
  box->addWidget(note);
  confirm_ = new RoundedButton(QStringLiteral("Confirm Payment"), {}, instruction_);
  confirm_->setObjectName(QStringLiteral("confirmPayment"));
  box->addWidget(confirm_);
  connect(confirm_, &RoundedButton::clicked, this, [this] {
    // The sheet sits on the overlay, outside the router's view: the window's router leads on.
    Navigation* inside = navigationInside(window());
    Navigation& router = inside ? *inside : navigationOf(this);
    router.pushNamed(QStringLiteral("confirm-bank-payment"), {{QStringLiteral("id"), QString::number(id_)}});
  });
  bodyColumn->addWidget(instruction_);
  accounts_ = new QVBoxLayout;
  accounts_->setSpacing(12);
  bodyColumn->addLayout(accounts_);
  bodyColumn->addStretch(1);
  // The body gets its layout before it is handed over, as QScrollArea requires, and the scroll
  // area owns it from here on.
  scroll->setWidget(body_);
  column->addWidget(scroll, 1);

  kitFollowLook(this, [this, heading, note] {
    const ThemeData& theme = kitTheme(this);
    // The id selector keeps the background and the rounding off the labels and the button inside
    // the box.
    instruction_->setStyleSheet(
        QStringLiteral("#bankInstruction { background: %1; border-radius: 12px; }").arg(kitCss(theme.roles.ink)));
    setInk(heading, theme.roles.onColour);
    setInk(note, theme.roles.onColour);
  });
  if (appData_) connect(appData_.get(), &StateNotifier::changed, this, &BankModal::render);
  // The signal reports only later changes, so the state already held is drawn once here. This has
  // to come after the loader, the instruction box and the accounts column exist, since render()
  // uses all three.
  render();
}

// Finds the cards by searching the body's children, so there is no separate list to keep in step
// when cards are deleted.
QList<Bank*> BankModal::banks() const { return body_->findChildren<Bank*>(); }

void BankModal::showEvent(QShowEvent* event) {
  SheetSurface::showEvent(event);
  // The height is set on showing, when the sheet is already placed in its window. A sheet that is
  // its own window is left alone, since it would be measured against itself.
  if (window() != this) setFixedHeight(qRound(window()->height() * kHeightFactor));
}

// Can run any number of times, as it works everything out from the current state. A state that is
// neither loading nor loaded hides both the loader and the instruction box and leaves no cards.
void BankModal::render() {
  const AppDataState state = appData_ ? appData_->state() : AppDataState{AppDataInitial{}};
  loader_->setVisible(std::holds_alternative<AppDataLoading>(state));
  const bool loaded = std::holds_alternative<AppDataLoaded>(state);
  instruction_->setVisible(loaded);
  // Old cards go before the early returns, so a reload never shows stale accounts or doubles them.
  // Deleting a widget also takes it out of its layout, so the accounts column needs no clearing of
  // its own.
  qDeleteAll(banks());
  if (!loaded) return;
  // A missing entry or a malformed list shows no accounts.
  const std::optional<AppData> entry = appDataAt(state, app_data_position::bankAccounts);
  if (!entry) return;
  // Cards are added in the order of the parsed list. Their parent must be the body, because that
  // is where banks() looks for them on the next run.
  for (const BankAccount& account : parseBankAccounts(entry->value))
    accounts_->addWidget(new Bank(account.bankName, account.acctName, account.acctNumber, account.image, body_));
}
