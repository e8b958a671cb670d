#include "features/chat/presentation/pages/chat_screen.h"

#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <variant>

#include "core/apis/quick_api.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/error/server_exception.h"
#include "core/router/navigation.h"
#include "core/router/page_state.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "core/utils/member_text.h"
#include "core/utils/picture_limit.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/chat/domain/entities/message.h"
#include "features/chat/presentation/cubit/message_cubit.h"
#include "features/chat/presentation/widgets/chat_actions_modal.h"
#include "features/chat/presentation/widgets/chat_bubble.h"
#include "features/comment/presentation/widgets/block_report_modal.h"
#include "features/my_account/presentation/cubit/block_cubit.h"

namespace {

std::optional<qint64> decimalId(const QString& text) {
  // Digits only: a sign, spaces or a hexadecimal prefix are no member id.
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  for (QChar c : text)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  return text.toLongLong();
}

// A member without a picture gets the service's placeholder rather than a broken address.
QString memberPicture(const QString& image) {
  if (image.isEmpty()) return getUserImage(std::nullopt);
  return NetworkImage::storageUrl(QStringLiteral("members"), image).toString();
}

QToolButton* roundButton(const QString& text, const QString& tip, int side, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(tip);
  button->setFixedSize(side, side);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

ChatScreen::ChatScreen(QString friendId, User user, QWidget* parent)
    : ChatScreen(std::move(friendId), std::move(user),
                 ChatScreenServices{read<MessageCubit>(parent), read<AuthBloc>(parent), read<BlockCubit>(parent),
                                    read<NotificationsCubit>(parent)},
                 parent) {}

ChatScreen::ChatScreen(QString friendId, User user, ChatScreenServices services, QWidget* parent)
    : QWidget(parent),
      friendIdText_(std::move(friendId)),
      partner_(decimalId(friendIdText_)),
      user_(std::move(user)),
      services_(std::move(services)) {
  setObjectName(QStringLiteral("ChatScreen"));
  const ThemeData& theme = kitTheme(this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  // Header: the partner's picture and name lead to their profile; "more" to block or report.
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("ChatScreenHeader"));
  header->setFixedHeight(66);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 0, 12, 0);
  headerRow->setSpacing(12);
  auto* picture = new NetworkImage(header);
  picture->setFixedSize(40, 40);
  picture->setFit(NetworkImage::Fit::cover);
  picture->setCornerRadius(20);
  picture->setUrl(QUrl(memberPicture(user_.image)));
  picture->setCursor(Qt::PointingHandCursor);
  auto* name = new QPushButton(isolatedName(user_.displayName.value_or(QString())), header);
  name->setObjectName(QStringLiteral("ChatScreenName"));
  name->setFlat(true);
  // The page stays under the settings page where the look is switched: its own colours follow.
  kitFollowLook(name, [name] {
    name->setStyleSheet(QStringLiteral("QPushButton#ChatScreenName { border: none; background: transparent; "
                                       "color: %1; text-align: left; padding: 0; }")
                            .arg(kitTheme(name).roles.titleInk.name()));
  });
  name->setCursor(Qt::PointingHandCursor);
  QFont nameFont = name->font();
  nameFont.setWeight(QFont::DemiBold);
  nameFont = enlargedFont(nameFont, 1);
  name->setFont(nameFont);
  connect(name, &QPushButton::clicked, this, &ChatScreen::openProfile);
  // Without the partner's record (a link) there is no name to show.
  name->setVisible(!name->text().isEmpty());
  headerPicture_ = picture;
  picture->installEventFilter(this);
  more_ = roundButton(QStringLiteral("\u22EE"), QStringLiteral("More"), 36, header);
  more_->setObjectName(QStringLiteral("ChatScreenMore"));
  QFont moreFont = more_->font();
  moreFont = enlargedFont(moreFont, 6);
  more_->setFont(moreFont);
  more_->setAutoRaise(true);
  connect(more_, &QToolButton::clicked, this, &ChatScreen::openMore);
  headerRow->addWidget(picture);
  headerRow->addWidget(name);
  headerRow->addStretch(1);
  headerRow->addWidget(more_);
  page->addWidget(header);

  // Messages: "No messages yet" while a compose runs, else the list from the bottom up.
  auto* areaBox = new QWidget(this);
  area_ = new QStackedLayout(areaBox);
  noMessages_ = new QLabel(QStringLiteral("No messages yet"), areaBox);
  noMessages_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(areaBox);
  scroll_->setObjectName(QStringLiteral("ChatMessages"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  column_ = new QWidget;
  column_->setObjectName(QStringLiteral("ChatMessageColumn"));
  kitFollowLook(scroll_, [this] {
    const QString area = kitTheme(this).roles.chatArea.name();
    scroll_->setStyleSheet(QStringLiteral("QScrollArea#ChatMessages { background: %1; }").arg(area));
    column_->setStyleSheet(QStringLiteral("QWidget#ChatMessageColumn { background: %1; }").arg(area));
  });
  columnLayout_ = new QVBoxLayout(column_);
  columnLayout_->setContentsMargins(0, 8, 0, 8);
  columnLayout_->setSpacing(0);
  columnLayout_->addStretch(1);
  scroll_->setWidget(column_);
  // Each new layout of the list lands at its bottom, where the newest message is; older bubbles
  // built above keep the view on what it showed.
  QScrollBar* bar = scroll_->verticalScrollBar();
  connect(bar, &QScrollBar::rangeChanged, this,
          [this, bar](int, int max) { bar->setValue(holdFromBottom_ ? max - *holdFromBottom_ : max); });
  connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
    if (holdFromBottom_) holdFromBottom_ = bar->maximum() - value;
    // Within half a screen of the top: the next older bubbles, once this scroll has been handled.
    if (olderNotBuilt_ > 0 && value < scroll_->viewport()->height() / 2 && !olderQueued_) {
      olderQueued_ = true;
      QTimer::singleShot(0, this, &ChatScreen::buildOlder);
    }
  });
  PullToRefresh* pull = new PullToRefresh(scroll_, scroll_);
  connect(pull, &PullToRefresh::refreshRequested, this, [this, pull] {
    reload();
    pull->finishRefresh();
  });
  guestPrompt_ = new QWidget(areaBox);
  {
    auto* layout = new QVBoxLayout(guestPrompt_);
    layout->addStretch();
    auto* text = new QLabel(QStringLiteral("Sign in to read and send messages"), guestPrompt_);
    text->setAlignment(Qt::AlignCenter);
    auto* signIn = new KitButton(QStringLiteral("Sign In"), KitButton::Kind::primary, 44, guestPrompt_);
    signIn->setObjectName(QStringLiteral("ChatSignIn"));
    signIn->setFixedWidth(160);
    connect(signIn, &RoundedButton::clicked, this, [this] { requireSignIn(this, {}); });
    layout->addWidget(text);
    layout->addWidget(signIn, 0, Qt::AlignHCenter);
    layout->addStretch();
  }
  failure_ = new StatusListView(areaBox);
  failure_->setObjectName(QStringLiteral("ChatLoadFailure"));
  failure_->setFailureRetry(true);
  connect(failure_, &StatusListView::retryRequested, this, &ChatScreen::reload);
  area_->addWidget(scroll_);
  area_->addWidget(noMessages_);
  area_->addWidget(guestPrompt_);
  area_->addWidget(failure_);
  page->addWidget(areaBox, 1);

  // The bottom bar by block status.
  auto* bottomBox = new QWidget(this);
  bottom_ = new QStackedLayout(bottomBox);
  empty_ = new QWidget(bottomBox);
  blockedByPartner_ = new QWidget(bottomBox);
  blockedByPartner_->setObjectName(QStringLiteral("ChatBlockedByPartner"));
  {
    auto* layout = new QVBoxLayout(blockedByPartner_);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* text = new QLabel(QStringLiteral("You have been blocked by this user"), blockedByPartner_);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
  }
  blockedByMember_ = new QWidget(bottomBox);
  blockedByMember_->setObjectName(QStringLiteral("ChatBlockedByMember"));
  {
    auto* layout = new QVBoxLayout(blockedByMember_);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* text = new QLabel(QStringLiteral("You have blocked this user"), blockedByMember_);
    text->setAlignment(Qt::AlignCenter);
    unblock_ = new KitButton(QStringLiteral("Unblock"), KitButton::Kind::primary, 40, blockedByMember_);
    unblock_->setObjectName(QStringLiteral("ChatUnblock"));
    unblock_->setFixedWidth(120);
    layout->addWidget(text);
    layout->addWidget(unblock_, 0, Qt::AlignHCenter);
    connect(unblock_, &RoundedButton::clicked, this, [this] {
      if (!partner_ || !services_.block) return;
      unblockAsked_ = true;
      startDetached(services_.block->unblockedUser(UnBlockUserParams{*partner_}), this,
                    QStringLiteral("unblocking a member"));
    });
  }
  composer_ = new QWidget(bottomBox);
  composer_->setObjectName(QStringLiteral("ChatComposer"));
  {
    auto* row = new QHBoxLayout(composer_);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    pictureButton_ = roundButton(QStringLiteral("+"), QStringLiteral("Add a picture"), 44, composer_);
    pictureButton_->setObjectName(QStringLiteral("ChatPictureButton"));
    pictureButton_->setStyleSheet(QStringLiteral("QToolButton { border-radius: 22px; background: %1; color: %2; "
                                                 "font-size: 22px; font-weight: 700; }")
                                      .arg(theme.primary().name(), theme.roles.onColour.name()));
    connect(pictureButton_, &QToolButton::clicked, this, &ChatScreen::openPictureSheet);
    thumbnail_ = new QWidget(composer_);
    thumbnail_->setObjectName(QStringLiteral("ChatThumbnail"));
    thumbnail_->setFixedSize(44, 44);
    thumbnailImage_ = new QLabel(thumbnail_);
    thumbnailImage_->setGeometry(0, 0, 44, 44);
    removePicture_ = roundButton(QString(), QStringLiteral("Remove the picture"), 18, thumbnail_);
    removePicture_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::cross, 10, theme.primary())));
    removePicture_->setIconSize(QSize(10, 10));
    removePicture_->setObjectName(QStringLiteral("ChatRemovePicture"));
    removePicture_->move(26, 0);
    removePicture_->setStyleSheet(QStringLiteral("QToolButton { border-radius: 9px; background: %1; color: %2; "
                                                 "font-size: 10px; font-weight: 700; }")
                                      .arg(theme.roles.paleFill.name(), theme.primary().name()));
    connect(removePicture_, &QToolButton::clicked, this, [this] { setPicture(std::nullopt); });
    thumbnail_->hide();
    field_ = new AppTextField(QStringLiteral("Write Message"), QStringLiteral("text"), false, 4, {}, std::nullopt,
                              false, composer_);
    field_->setMaxLength(kMaxMessageLength);
    send_ = roundButton(QString(), QStringLiteral("Send"), 40, composer_);
    send_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::send, 18, theme.roles.onColour)));
    send_->setIconSize(QSize(18, 18));
    send_->setObjectName(QStringLiteral("ChatSendButton"));
    send_->setStyleSheet(QStringLiteral("QToolButton { border-radius: 20px; background: %1; color: %2; "
                                        "font-size: 16px; }")
                             .arg(theme.primary().name(), theme.roles.onColour.name()));
    connect(send_, &QToolButton::clicked, this, &ChatScreen::send);
    // Enter sends; Shift+Enter starts a new line (eventFilter).
    if (field_->textEdit()) field_->textEdit()->installEventFilter(this);
    row->addWidget(pictureButton_, 0, Qt::AlignBottom);
    row->addWidget(thumbnail_, 0, Qt::AlignBottom);
    row->addWidget(field_, 1);
    row->addWidget(send_, 0, Qt::AlignBottom);
  }
  bottom_->addWidget(empty_);
  bottom_->addWidget(blockedByPartner_);
  bottom_->addWidget(blockedByMember_);
  bottom_->addWidget(composer_);
  page->addWidget(bottomBox);

  if (services_.messages) connect(services_.messages.get(), &StateNotifier::changed, this, &ChatScreen::renderMessages);
  if (services_.block) {
    connect(services_.block.get(), &StateNotifier::changed, this, [this] {
      const BlockState& state = services_.block->state();
      unblock_->setIsLoading(std::holds_alternative<BlockUserActionLoading>(state));
      if (const auto* done = std::get_if<BlockUserActionLoaded>(&state)) {
        if (bottomBar() == BottomBar::blockedByMember) refreshBlockStatus();
        // The bar's own "Unblock" tells its outcome; the composer comes back with the status.
        if (std::exchange(unblockAsked_, false)) showSnackBar(this, done->message);
      } else if (const auto* failed = std::get_if<BlockUserActionLoadedError>(&state)) {
        if (std::exchange(unblockAsked_, false)) showSnackBar(this, failed->message, MessageType::error);
      }
    });
  }
  if (services_.auth)
    connect(services_.auth.get(), &StateNotifier::changed, this, [this] {
      renderBottomBar();
      renderMessages();
    });

  PageState::of(this)
      .keepText(QStringLiteral("message"), field_)
      .keep(
          QStringLiteral("picture"), [this] { return image_ ? QVariant(*image_) : QVariant(); },
          [this](const QVariant& path) { setPicture(path.toString()); });

  renderBottomBar();
  renderMessages();
  // A guest and a path that names no member ask nothing of the service.
  if (partner_ && services_.auth && services_.auth->isSignedIn()) {
    if (services_.messages) {
      MessageParam param{500, 0, *partner_};
      startDetached(services_.messages->fetchMessage(param, true), this, QStringLiteral("loading a conversation"));
    }
    if (services_.notifications)
      startDetached(services_.notifications->getNotificationCount(), this, QStringLiteral("counting notifications"));
    refreshBlockStatus();
  }
}

ChatScreen::BottomBar ChatScreen::bottomBar() const {
  QWidget* shown = bottom_->currentWidget();
  if (shown == blockedByPartner_) return BottomBar::blockedByPartner;
  if (shown == blockedByMember_) return BottomBar::blockedByMember;
  if (shown == composer_) return BottomBar::composer;
  return BottomBar::none;
}

bool ChatScreen::showsNoMessagesYet() const { return area_->currentWidget() == noMessages_; }

bool ChatScreen::showsSignInPrompt() const { return area_->currentWidget() == guestPrompt_; }

bool ChatScreen::showsLoadFailure() const { return area_->currentWidget() == failure_; }

void ChatScreen::renderBottomBar() {
  const bool member = services_.auth && services_.auth->isSignedIn();
  if (!member || !partner_) {
    bottom_->setCurrentWidget(empty_);
  } else if (blockStatus_.isBlocked && blockStatus_.blockedBy == *partner_) {
    bottom_->setCurrentWidget(blockedByPartner_);
  } else if (blockStatus_.isBlocked) {
    bottom_->setCurrentWidget(blockedByMember_);
  } else {
    bottom_->setCurrentWidget(composer_);
  }
  giveFieldTheKeys();
}

void ChatScreen::giveFieldTheKeys() {
  // The conversation opens with the keyboard in its message field, once: what the member types
  // first is the message, not a walk of Tab through the page to the field.
  if (fieldHadKeys_ || !isVisible() || bottom_->currentWidget() != composer_ || !field_->textEdit()) return;
  fieldHadKeys_ = true;
  field_->textEdit()->setFocus(Qt::OtherFocusReason);
}

void ChatScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  giveFieldTheKeys();
}

void ChatScreen::renderMessages() {
  // A new state lands at the bottom as it always has.
  holdFromBottom_.reset();
  placeMessages();
}

void ChatScreen::buildOlder() {
  olderQueued_ = false;
  if (olderNotBuilt_ == 0) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  holdFromBottom_ = bar->maximum() - bar->value();
  depth_ = shown_.size() + kBubbleBatch;
  placeMessages();
}

void ChatScreen::placeMessages() {
  if (!services_.auth || !services_.auth->isSignedIn()) {
    area_->setCurrentWidget(guestPrompt_);
    return;
  }
  if (!services_.messages) return;
  const MessageState& state = services_.messages->state();
  const auto* current = std::get_if<MessageInitial>(&state);
  if (!current) {
    area_->setCurrentWidget(noMessages_);
    return;
  }
  // Another conversation's messages (an earlier page's) are never shown here.
  const bool own = partner_ && current->friendId == *partner_;
  const QList<Message> messages = own ? current->messages : QList<Message>();
  // A failed load says why rather than passing for an empty conversation; messages already
  // shown stay.
  if (own && current->loadFailure && messages.isEmpty()) {
    failure_->showFailure(*current->loadFailure);
    area_->setCurrentWidget(failure_);
  } else {
    area_->setCurrentWidget(scroll_);
  }
  const qint64 me =
      services_.auth && services_.auth->signedInUser() ? services_.auth->signedInUser()->userId.value_or(0) : 0;
  const QString friendImage = memberPicture(user_.image);
  const QString myImage = services_.auth && services_.auth->signedInUser()
                              ? memberPicture(services_.auth->signedInUser()->image)
                              : QString();
  column_->setUpdatesEnabled(false);
  // Whose side a bubble sits on and the pictures it shows hold for every bubble: when they change,
  // every bubble is drawn anew.
  if (me != shownMe_ || friendImage != shownFriendImage_ || myImage != shownMyImage_) {
    for (ChatBubble* old : std::exchange(shown_, {})) dropBubble(old);
    shownMe_ = me;
    shownFriendImage_ = friendImage;
    shownMyImage_ = myImage;
  }
  // Oldest at the top: the first entry (the newest) goes last, at the bottom. Only the newest
  // `depth_` get bubbles, and those older ones the member has scrolled up to stay. A bubble
  // already shown for the same message stays as it is, so an arriving, sent or deleted message
  // changes one bubble rather than the whole conversation.
  const qsizetype count = messages.size();
  qsizetype start = std::max<qsizetype>(0, count - depth_);
  if (!shown_.isEmpty())
    for (qsizetype k = 0; k < start; ++k)
      if (messages[count - 1 - k].id == shown_.first()->message().id) {
        start = k;
        break;
      }
  depth_ = std::max<qsizetype>(kBubbleBatch, count - start);
  olderNotBuilt_ = start;
  QHash<qint64, int> ahead;
  for (qsizetype k = start; k < count; ++k) ++ahead[messages[count - 1 - k].id];
  const QList<ChatBubble*> before = std::exchange(shown_, {});
  qsizetype next = 0;
  for (qsizetype k = start; k < count; ++k) {
    const Message& message = messages[count - 1 - k];
    const bool clock = current->sending && k == count - 1;
    ChatBubble* kept = nullptr;
    while (next < before.size()) {
      ChatBubble* candidate = before[next];
      if (candidate->message() == message && (candidate->clock() != nullptr) == clock) {
        kept = candidate;
        ++next;
        break;
      }
      // A bubble whose message comes further down stays for now: this message is a new one.
      if (ahead.value(candidate->message().id) > 0) break;
      dropBubble(candidate);
      ++next;
    }
    --ahead[message.id];
    if (!kept) {
      kept = makeBubble(message, clock);
      // After the stretch and the bubbles placed so far, before those not yet looked at.
      columnLayout_->insertWidget(int(shown_.size()) + 1, kept);
    }
    shown_.append(kept);
  }
  for (; next < before.size(); ++next) dropBubble(before[next]);
  column_->setUpdatesEnabled(true);
}

ChatBubble* ChatScreen::makeBubble(const Message& message, bool clock) {
  auto* bubble = new ChatBubble(message, isMine(message, shownMe_), clock, true, shownFriendImage_, shownMyImage_,
                                partner_.value_or(0), column_);
  connect(bubble, &ChatBubble::actionsRequested, this, &ChatScreen::openActions);
  return bubble;
}

void ChatScreen::dropBubble(ChatBubble* bubble) {
  // Off the column at once, so the list counts only what is shown; deleted once its events ran.
  columnLayout_->removeWidget(bubble);
  bubble->hide();
  bubble->setParent(nullptr);
  bubble->deleteLater();
}

void ChatScreen::setPicture(std::optional<QString> path) {
  image_ = path && !path->isEmpty() ? path : std::nullopt;
  thumbnailImage_->clear();
  // Decoded off the UI thread at the thumbnail's size.
  loadChosenPicture(thumbnailImage_, image_.value_or(QString()), thumbnailImage_->size(), [this](QImage picture) {
    if (picture.isNull()) return;
    QPixmap square(44, 44);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, 44, 44), 4, 4);
    painter.setClipPath(clip);
    const QSize shown = picture.size().scaled(44, 44, Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRect((44 - shown.width()) / 2, (44 - shown.height()) / 2, shown.width(), shown.height()),
                      picture);
    painter.end();
    thumbnailImage_->setPixmap(square);
  });
  pictureButton_->setVisible(!image_);
  thumbnail_->setVisible(bool(image_));
}

void ChatScreen::send() {
  // A second press while this page's send runs would post the same text again.
  if (sending_) return;
  if (!partner_ || !services_.messages || !services_.auth || !services_.auth->isSignedIn()) return;
  const QString text = field_->text();
  // A picture alone is not sent.
  if (text.isEmpty()) return;
  sending_ = true;
  startDetached(sendMessage(text), this, QStringLiteral("sending a message"));
}

QCoro::Task<> ChatScreen::sendMessage(QString text) {
  QPointer<ChatScreen> self(this);
  auto messages = services_.messages;
  const qint64 me = services_.auth->signedInUser()->userId.value_or(0);
  const qint64 partner = *partner_;
  SendMessageParams params{text, partner, image_};
  Result<bool> outcome = co_await messages->createMessage(std::move(params), me);
  if (!self) co_return;
  // The composer is emptied only once the service has the message; a failure keeps both and
  // says why.
  if (outcome) {
    if (field_->text() == text) field_->setText(QString());
    setPicture(std::nullopt);
  } else {
    showSnackBar(this, outcome.error().message, MessageType::error);
  }
  sending_ = false;
  MessageParam param{500, 0, partner};
  co_await messages->fetchMessage(param, false);
  if (!self) co_return;
  emit sendFinished(bool(outcome));
}

void ChatScreen::reload() {
  if (!partner_ || !services_.messages || !services_.auth || !services_.auth->isSignedIn()) return;
  MessageParam param{500, 0, *partner_};
  startDetached(services_.messages->fetchMessage(param, false), this, QStringLiteral("reloading a conversation"));
}

void ChatScreen::refreshBlockStatus() {
  if (!partner_) return;
  startDetached(readBlockStatus(), this, QStringLiteral("reading the block status"));
}

QCoro::Task<> ChatScreen::readBlockStatus() {
  QPointer<ChatScreen> self(this);
  const qint64 partner = *partner_;
  QuickApi api;
  try {
    BlockStatus status = co_await api.getBlockedStatus(partner);
    if (!self) co_return;
    blockStatus_ = status;
  } catch (const ServerException&) {
    // The status stays as it was: the composer unless a block was read before.
    if (!self) co_return;
  }
  renderBottomBar();
  emit blockStatusRead();
}

void ChatScreen::openProfile() {
  if (!partner_) return;
  navigationOf(this).pushNamed(QStringLiteral("user-profile"), {{QStringLiteral("id"), QString::number(*partner_)}});
}

void ChatScreen::openMore() {
  if (!partner_) return;
  QPointer<ChatScreen> self(this);
  auto sheet = std::make_shared<QPointer<BlockReportModal>>();
  // After a block or unblock the member stays in the conversation: the sheet closes, the outcome is
  // told, and the block status read again brings the notice or the composer back (and the menu's
  // other row). After an unblock from the notice the bar's own watch reads it already.
  auto onDone = [self, sheet] {
    if (!self) return;
    if (*sheet)
      if (OverlayHost* host = OverlayHost::of(self)) host->close(*sheet);
    if (self->services_.block)
      if (const auto* done = std::get_if<BlockUserActionLoaded>(&self->services_.block->state()))
        showSnackBar(self, done->message);
    if (self->bottomBar() != BottomBar::blockedByMember) self->refreshBlockStatus();
  };
  const bool blockedByMember = blockStatus_.isBlocked && blockStatus_.blockedBy != *partner_;
  *sheet = BlockReportModal::open(this, onDone, user_.displayName.value_or(QString()), *partner_, 0, ReportType::user,
                                  blockedByMember);
  // A block ends the conversation both ways: it is asked about first.
  if (*sheet) (*sheet)->setAsksBeforeBlocking(true);
}

void ChatScreen::openActions(qint64 messageId) {
  if (!partner_) return;
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  auto sheet = std::make_shared<QPointer<ChatActionsModal>>();
  QPointer<OverlayHost> guardedHost(host);
  auto close = [guardedHost, sheet] {
    if (guardedHost && *sheet) guardedHost->close(*sheet);
  };
  auto* modal = new ChatActionsModal(close, *partner_, messageId, services_.messages);
  *sheet = modal;
  host->showBottomSheet(modal);
}

void ChatScreen::openPictureSheet() {
  showPhotoSheet(this, [this](QString path) { setPicture(std::move(path)); });
}

bool ChatScreen::eventFilter(QObject* watched, QEvent* event) {
  if (field_ && watched == field_->textEdit() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::ShiftModifier) {
      field_->textEdit()->textCursor().insertText(QStringLiteral("\n"));
      return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
      send();
      return true;
    }
  }
  if (watched == headerPicture_ && event->type() == QEvent::MouseButtonRelease) {
    openProfile();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
