/*
 * Shows a sheet for writing a message, either to a given member or to a contact picked from a
 * list. ChatBloc's states fill the list through renderContacts, and MessageCubit does the sending
 * and reports back through onMessageState. submit checks the addressee and the text, sets
 * submitted_ and starts the send. That flag lets the sheet react only to the result of its own
 * send: success closes it, an error leaves it open.
 */
#include "features/chat/presentation/widgets/compose_modal.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <variant>

#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/service_locator.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/chat/domain/entities/message.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/cubit/message_cubit.h"

namespace {

// Qt::UserRole itself holds the contact's id, which addItem stores there, so the extra roles start
// one above it. renderContacts fills them and ContactDelegate reads them.
constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

// A contact in the open list: "@" and the user name, under it the name in small grey text.
class ContactDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The "Select Friend" row is given no name, so it gets the single-line height of 32; a contact
    // with a name gets 44.
    const bool twoLines = !index.data(kNameRole).toString().isEmpty();
    return {option.rect.width(), twoLines ? 44 : 32};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    base.text.clear();
    QStyledItemDelegate::paint(painter, base, index);
    const QRect area = option.rect.adjusted(12, 4, -12, -4);
    const bool enabled = index.flags() & Qt::ItemIsEnabled;
    const QColor ink = option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    // The view goes on to paint other rows with the same painter, so the pen and font changed here
    // are restored at the end.
    painter->save();
    painter->setPen(ink);
    const QString name = index.data(kNameRole).toString();
    if (name.isEmpty()) {
      painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, index.data(kHandleRole).toString());
    } else {
      painter->drawText(area, Qt::AlignTop | Qt::AlignLeft, index.data(kHandleRole).toString());
      QFont small = option.font;
      // Scaled from the view's own font, so the second line follows its size: 10 points become
      // 8.5.
      small.setPointSizeF(small.pointSizeF() * 0.85);
      painter->setFont(small);
      painter->setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
      painter->drawText(area, Qt::AlignBottom | Qt::AlignLeft, name);
    }
    painter->restore();
  }
};

}  // namespace

ComposeModal::ComposeModal(std::function<void()> onClose, std::optional<qint64> userId, std::shared_ptr<ChatBloc> chat,
                           std::shared_ptr<MessageCubit> messages, QWidget* parent)
    : SheetSurface(false, parent),
      onClose_(std::move(onClose)),
      userId_(userId),
      chat_(std::move(chat)),
      messages_(std::move(messages)) {
  setObjectName(QStringLiteral("ComposeModal"));
  setFixedSize(kWidth, kHeight);
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 20);
  column->setSpacing(12);
  auto* close = new Close(
      [this] {
        if (onClose_) onClose_();
      },
      this);
  close->setObjectName(QStringLiteral("ComposeClose"));
  close->setFixedSize(34, 34);
  column->addWidget(close, 0, Qt::AlignLeft);

  auto* titleRow = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Compose Message"), this);
  title->setObjectName(QStringLiteral("ComposeTitle"));
  QFont titleFont = title->font();
  titleFont = enlargedFont(titleFont, 4);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  progress_ = new ProgressRing(this);
  progress_->setFixedSize(18, 18);
  progress_->setColor(theme.primary());
  progress_->hide();
  titleRow->addWidget(title);
  titleRow->addStretch(1);
  titleRow->addWidget(progress_);
  column->addLayout(titleRow);

  auto* form = new QWidget(this);
  auto* formColumn = new QVBoxLayout(form);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(8);
  // Only a sheet without a given member asks for an addressee. With one, addresseeBox_ is not
  // built and renderContacts stops at its check for it.
  if (!userId_) {
    addresseeBox_ = new QWidget(form);
    auto* box = new QVBoxLayout(addresseeBox_);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    addresseeLabel_ = new QLabel(QStringLiteral("Who would you like to send a DM?"), addresseeBox_);
    addresseeError_ = new QLabel(addresseeBox_);
    addresseeError_->setObjectName(QStringLiteral("ComposeAddresseeError"));
    addresseeError_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.errorText.name()));
    addresseeError_->hide();
    box->addWidget(addresseeLabel_);
    box->addWidget(addresseeError_);
    formColumn->addWidget(addresseeBox_);
  }
  message_ = new TextAreaField(QStringLiteral("Type your message here.."), QStringLiteral("Message"), form);
  message_->setMaxLength(kMaxMessageLength);
  formColumn->addWidget(message_);
  formColumn->addStretch(1);
  // The sheet has a fixed size, so a form that outgrows it scrolls. The send button is added to
  // the outer column and stays in view.
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(form);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // Has to follow setWidget, which turns the form's background fill on.
  form->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  send_ = new KitButton(QStringLiteral("Send Message"), KitButton::Kind::primary, 48, this);
  send_->setObjectName(QStringLiteral("ComposeSend"));
  connect(send_, &RoundedButton::clicked, this, &ComposeModal::submit);
  column->addWidget(send_);

  // Connected before the contacts are requested, so that no state change caused by the request is
  // missed.
  if (chat_) connect(chat_.get(), &StateNotifier::changed, this, &ComposeModal::renderContacts);
  if (messages_) connect(messages_.get(), &StateNotifier::changed, this, &ComposeModal::onMessageState);
  if (!userId_ && chat_) chat_->add(FetchContacts{});
  // The signal reports only later changes; this call shows the state that the bloc is already in.
  renderContacts();
}

ComposeModal* ComposeModal::open(QWidget* context, std::optional<qint64> userId) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  // The close callback is needed to construct the sheet, before there is a sheet to point at. This
  // shared holder is filled in afterwards, and the callback reads it when it runs. If the host or
  // the sheet is gone by then, closing does nothing.
  auto sheet = std::make_shared<QPointer<ComposeModal>>();
  QPointer<OverlayHost> guardedHost(host);
  auto close = [guardedHost, sheet] {
    if (guardedHost && *sheet) guardedHost->close(*sheet);
  };
  auto* modal = new ComposeModal(close, userId, serviceLocator().get<ChatBloc>(), serviceLocator().get<MessageCubit>());
  *sheet = modal;
  host->showBottomSheet(modal);
  return modal;
}

QString ComposeModal::addresseeError() const {
  // Asks isHidden, not isVisible: the latter is also false while the sheet itself is not on
  // screen, even when the error is set to show.
  return addresseeError_ && !addresseeError_->isHidden() ? addresseeError_->text() : QString();
}

QString ComposeModal::addresseeText() const { return addressee_ ? addressee_->currentText() : QString(); }

// Runs on each change of the bloc and once from the constructor. The list is rebuilt only from a
// loaded state; loading and error hide it, and other states leave it alone.
void ComposeModal::renderContacts() {
  if (!chat_) return;
  const ChatState& state = chat_->state();
  progress_->setVisible(std::holds_alternative<ChatContactLoading>(state));
  if (!addresseeBox_) return;
  const auto* loaded = std::get_if<ChatContactLoaded>(&state);
  // Friend states belong to the conversation list; only contact states change the field.
  if (!loaded) {
    if (std::holds_alternative<ChatContactLoading>(state) || std::holds_alternative<ChatContactError>(state)) {
      if (addressee_) addressee_->hide();
    }
    return;
  }
  // Made at the first loaded state and reused after that, so the delegate and the connection are
  // set up once.
  if (!addressee_) {
    addressee_ = new QComboBox(addresseeBox_);
    addressee_->setObjectName(QStringLiteral("ComposeAddressee"));
    addressee_->setItemDelegate(new ContactDelegate(addressee_));
    // Index 1 is between the question at 0 and the error label, which moves down to 2.
    static_cast<QVBoxLayout*>(addresseeBox_->layout())->insertWidget(1, addressee_);
    // Keeps selectedUserId_ in step with the row picked. A real contact also clears the complaint
    // about a missing addressee.
    connect(addressee_, &QComboBox::currentIndexChanged, this, [this](int index) {
      selectedUserId_ = addressee_->itemData(index).toLongLong();
      if (selectedUserId_ != 0) addresseeError_->hide();
    });
  }
  // Clearing and refilling the list changes the current index, and each change would run the
  // handler above. Signals stay blocked until the function returns.
  const QSignalBlocker quiet(addressee_);
  addressee_->clear();
  // Single rows can be disabled only through the item model that a combo box has by default; with
  // another model the cast gives null and that step is skipped.
  auto* model = qobject_cast<QStandardItemModel*>(addressee_->model());
  // The closed field says "Select Friend " (with its trailing space) until a contact is picked.
  addressee_->addItem(QStringLiteral("Select Friend "), qint64(0));
  addressee_->setItemData(0, QStringLiteral("Select Friend"), kHandleRole);
  // The first row cannot be picked by the user but can still be made current from code, as happens
  // below.
  if (model) model->item(0)->setEnabled(false);
  for (const UserContact& contact : loaded->contacts) {
    // The list is as wide as its widest entry: a name as long as a record would be measured whole.
    const QString name = cutShortText(contact.lastName + QStringLiteral(" ") + contact.firstName);
    addressee_->addItem(name, contact.id);
    const int row = addressee_->count() - 1;
    addressee_->setItemData(row, QStringLiteral("@") + cutShortText(contact.username), kHandleRole);
    addressee_->setItemData(row, name, kNameRole);
  }
  // New contacts drop an earlier choice, since the rows may have changed.
  addressee_->setCurrentIndex(0);
  // Reset by hand because the blocked signal does not run the handler that normally sets it.
  selectedUserId_ = 0;
  addressee_->show();
}

void ComposeModal::submit() {
  bool valid = true;
  // A given member takes precedence over the list; 0 means that no contact has been picked.
  const qint64 to = userId_ ? *userId_ : selectedUserId_;
  if (!userId_ && to == 0) {
    // Also while the contacts load or failed: never a message to member 0.
    addresseeError_->setText(kMissingUser);
    addresseeError_->show();
    valid = false;
  }
  // Runs even when the addressee is missing, so that both problems show after one click.
  if (!message_->validate()) valid = false;
  if (!valid || !messages_) return;
  // Set before the send starts, because the cubit may change state while the call is still being
  // made, and onMessageState would ignore a result that came without the flag.
  submitted_ = true;
  SendComposedMessageParams params{message_->text(), to};
  startDetached(messages_->composeMessage(std::move(params)), this, QStringLiteral("composing a message"));
}

void ComposeModal::onMessageState() {
  const MessageState& state = messages_->state();
  // Follows the cubit's state before submitted_ is looked at, so the button also shows loading for
  // a send that did not start in this sheet.
  send_->setIsLoading(std::holds_alternative<ComposedMessageLoading>(state));
  if (!submitted_) return;
  if (std::holds_alternative<ComposedMessageSuccess>(state)) {
    // Cleared first, so that a further change signal does not show the message or close the sheet
    // a second time.
    submitted_ = false;
    showSnackBar(this, QStringLiteral("Message sent"));
    // The last step, as closing may take the sheet away.
    if (onClose_) onClose_();
  } else if (const auto* failed = std::get_if<ComposedMessageError>(&state)) {
    // The sheet and its text stay, and the next click on the button sets the flag again for a new
    // try.
    submitted_ = false;
    showSnackBar(this, failed->message, MessageType::error);
  }
}
