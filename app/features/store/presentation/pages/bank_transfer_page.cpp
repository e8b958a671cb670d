/*
 * Shows the price of an order, the transfer instruction with the order's code filled in, and a
 * button for the bank sheet that stays disabled until the box is ticked. The constructor builds
 * the widgets without colours and one look follower then colours them. Taps on the row and on the
 * box both end in setConfirmed, which keeps the flag, the box and the button in step. The
 * instruction is separate: render fills it from the app data, once at the start and again on each
 * change.
 */
#include "features/store/presentation/pages/bank_transfer_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/app_data/app_data_at.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/bank_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/tap_area.h"

namespace {

// A warning triangle in the brand colour, before the notice.
class WarningMark : public QWidget {
 public:
  // The size is fixed because the drawing below uses coordinates made for a 20 by 20 square.
  explicit WarningMark(QWidget* parent) : QWidget(parent) { setFixedSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The theme is read at each paint, so a repaint after a look switch uses the new brand colour.
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.brand(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The pen adds 0.8 on each side of the outline: the base at 17.5 reaches 18.3 and the right
    // corner at 18.5 reaches 19.3, so nothing is cut off at 20.
    p.drawPolygon(QPolygonF({QPointF(10, 2.5), QPointF(18.5, 17.5), QPointF(1.5, 17.5)}));
    p.drawLine(QPointF(10, 8), QPointF(10, 12));
    // With a round cap a point is drawn as a dot as wide as the pen, which makes the foot of the
    // exclamation mark.
    p.drawPoint(QPointF(10, 14.8));
  }
};

}  // namespace

// Every occurrence of the placeholder is replaced: with the code A12, "Quote {{order_code}}"
// becomes "Quote A12". A text without the placeholder comes back as it was. The work is done on a
// copy because replace changes the string in place.
QString BankTransferPage::instructionFor(const QString& text, const QString& orderCode) {
  QString shown = text;
  return shown.replace(QStringLiteral("{{order_code}}"), orderCode);
}

BankTransferPage::BankTransferPage(OrderEntity order, QWidget* parent)
    : QWidget(parent), order_(std::move(order)), appData_(lookUp<AppDataCubit>(parent)) {
  setObjectName(QStringLiteral("BankTransferPage"));
  // Inks and fills are set by the look follower at the end, and again on every look switch.
  const QColor unset;
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(24, 24, 24, 24);
  page->setSpacing(16);
  page->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this), 0, Qt::AlignLeft);
  QLabel* title = storeLabel(QStringLiteral("Pay via Bank Transfer"), storeFont(this, 22, 700), unset, this);
  page->addWidget(title);

  auto* amountBox = new QWidget(this);
  // The style sheet in the look follower selects the box by this name, so both must be changed
  // together. Selecting by name also keeps the fill and corners off the labels inside.
  amountBox->setObjectName(QStringLiteral("amountBox"));
  amountBox->setAttribute(Qt::WA_StyledBackground);
  auto* amountColumn = new QVBoxLayout(amountBox);
  amountColumn->setContentsMargins(16, 14, 16, 14);
  amountColumn->setSpacing(4);
  QLabel* amountCaption = storeLabel(QStringLiteral("Amount To Pay"), storeFont(this, 13, 400), unset, amountBox);
  amountColumn->addWidget(amountCaption);
  amount_ = storeLabel(formatCurrency(order_.price), storeFont(this, 24, 700), unset, amountBox);
  amount_->setObjectName(QStringLiteral("amountToPay"));
  amountColumn->addWidget(amount_);
  page->addWidget(amountBox);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The content takes the width of the viewport, so the long labels wrap; with the horizontal bar
  // off, wider content could not be reached by a bar.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* notice = new QWidget(content);
  notice->setObjectName(QStringLiteral("bankNotice"));
  notice->setAttribute(Qt::WA_StyledBackground);
  auto* noticeRow = new QHBoxLayout(notice);
  noticeRow->setContentsMargins(12, 10, 12, 10);
  noticeRow->addWidget(new WarningMark(notice), 0, Qt::AlignTop);
  QLabel* noticeText = storeLabel(
      QStringLiteral("Please read the simple instructions carefully before ticking the checkbox below to reveal "
                     "Kelvora\u2019s account details."),
      storeFont(this, 13, 500), unset, notice);
  noticeText->setWordWrap(true);
  noticeText->setObjectName(QStringLiteral("bankNoticeText"));
  noticeRow->addWidget(noticeText, 1);
  column->addWidget(notice);
  auto* band = storeLabel(QStringLiteral("Payment Instruction"), storeFont(this, 15, 700), unset, content);
  band->setObjectName(QStringLiteral("paymentInstructionBand"));
  column->addWidget(band);
  // Starts empty; the render call at the end of the constructor gives it its first text.
  instruction_ = storeLabel(QString(), storeFont(this, 14, 400), unset, content);
  instruction_->setObjectName(QStringLiteral("bankInstructionText"));
  instruction_->setWordWrap(true);
  instruction_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(instruction_);
  // Takes up the spare height, so a short or hidden instruction leaves the notice and the band at
  // the top.
  column->addStretch(1);
  // The content was made without a parent; from here the scroll area owns and deletes it.
  scroll->setWidget(content);
  // Only the scroll area stretches, so a long instruction scrolls while the amount above and the
  // check row and button below stay in place.
  page->addWidget(scroll, 1);

  // A tap anywhere on the row, the box included, flips the flag.
  checkRow_ = new TapArea([this] { setConfirmed(!confirmed_); }, this);
  checkRow_->setObjectName(QStringLiteral("bankCheckRow"));
  auto* checkLine = new QHBoxLayout(checkRow_);
  checkLine->setContentsMargins(0, 0, 0, 0);
  // The box reports its new value, which it shows once the page has taken it.
  check_ = new CustomCheckbox(
      false, [this](bool on) { setConfirmed(on); }, unset, unset, 20, checkRow_);
  check_->setObjectName(QStringLiteral("bankCheckBox"));
  checkLine->addWidget(check_, 0, Qt::AlignTop);
  QLabel* checkText =
      storeLabel(QStringLiteral("I have read the instructions and I fully understand the process of payment."),
                 storeFont(this, 14, 500), unset, checkRow_);
  checkText->setWordWrap(true);
  checkLine->addWidget(checkText, 1);
  page->addWidget(checkRow_);
  accountButton_ = new Button(
      QStringLiteral("Get Account information"), [this] { openBankModal(); }, this);
  accountButton_->setObjectName(QStringLiteral("getAccountInformation"));
  accountButton_->setButtonHeight(56);
  // The button has to be disabled here, since setConfirmed touches it only when the flag changes.
  accountButton_->setIsDisabled(true);
  page->addWidget(accountButton_);

  // The page paints its own surface, so that the side sheet it stands in turns with the look too.
  setAutoFillBackground(true);
  // Set up after the widgets exist, because the follower writes to them. The captured pointers are
  // descendants of this page and so are deleted with it, not before it by their own layouts.
  kitFollowLook(this, [this, title, amountBox, amountCaption, notice, noticeText, band, checkText] {
    const ThemeData& theme = kitTheme(this);
    // Starting from the present palette keeps its other roles; only Window changes, the role that
    // the automatic background fill paints with.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, theme.surface());
    setPalette(ground);
    setLabelInk(title, theme.roles.titleInk);
    // Near-black in both looks, so the amount stands out the same way on either.
    amountBox->setStyleSheet(
        QStringLiteral("#amountBox { background: %1; border-radius: 12px; }").arg(kitCss(theme.roles.ink)));
    setLabelInk(amountCaption, theme.roles.onColour);
    setLabelInk(amount_, theme.roles.onColour);
    notice->setStyleSheet(QStringLiteral("#bankNotice { background: %1; border: 1px solid %2; border-radius: 8px; }")
                              .arg(kitCss(theme.roles.brandTint), kitCss(theme.roles.brandTintBorder)));
    // The second argument has to be the same tint as the fill set just above, as the ink is worked
    // out for that ground.
    setLabelInk(noticeText, kitReadableOn(theme.brand(), theme.roles.brandTint));
    setLabelInk(band, theme.roles.titleInk);
    setLabelInk(instruction_, theme.roles.readingText);
    check_->setColours(theme.primary(), theme.roles.onColour);
    setLabelInk(checkText, theme.roles.titleInk);
  });
  // The page is the receiver, so the connection ends with it. Without app data there is nothing to
  // follow and the instruction stays hidden.
  if (appData_) connect(appData_.get(), &StateNotifier::changed, this, &BankTransferPage::render);
  // The signal reports later changes only, so data already held has to be shown by this first
  // call.
  render();
}

// Both ways of ticking come through here. The flag is stored before the box is updated, so if the
// box reported the same value back, the call would end at the first test instead of going round.
void BankTransferPage::setConfirmed(bool confirmed) {
  if (confirmed_ == confirmed) return;
  confirmed_ = confirmed;
  check_->setValue(confirmed);
  accountButton_->setIsDisabled(!confirmed);
}

void BankTransferPage::render() {
  // Shown only while the start-up data is held; a list too short for it shows none.
  const std::optional<AppData> entry =
      appData_ ? appDataAt(appData_->state(), app_data_position::bankTransferInstruction) : std::nullopt;
  // Without an entry the text is emptied as well as hidden, so no earlier instruction stays in the
  // label.
  instruction_->setText(entry ? instructionFor(entry->value, order_.orderCode) : QString());
  instruction_->setVisible(entry.has_value());
}

// Does nothing when no overlay host is found or a sheet is still visible, so repeated taps do not
// stack sheets. Once the sheet is hidden or gone, the next tap builds a new one.
void BankTransferPage::openBankModal() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host || (modal_ && modal_->isVisible())) return;
  QPointer<OverlayHost> guardedHost(host);
  // The close callback must be passed in before the sheet exists, so it captures this shared
  // holder, which is filled right after construction. The holder keeps a weak pointer: it does not
  // own the sheet, and it reads as null once the sheet is deleted, in which case close is not
  // called.
  auto sheet = std::make_shared<QPointer<BankModal>>();
  modal_ = new BankModal(
      order_.id,
      [guardedHost, sheet] {
        if (guardedHost && *sheet) guardedHost->close(*sheet);
      },
      appData_);
  *sheet = modal_;
  // The height is taken from the window at the moment of opening and rounded to whole pixels.
  modal_->setFixedHeight(qRound(window()->height() * BankModal::kHeightFactor));
  host->showBottomSheet(modal_);
}
