/*
 * Shows a guest a card that leads to sign-in, and a signed-in member the list of conversations.
 * Both views sit in one stack: render() picks between them from the sign-in state and then draws
 * the list from the chat holder's state. fetch() only posts a request; its answer comes back as a
 * state change, which runs render() again. friends_ keeps a copy of the last loaded list for the
 * row builder to read.
 */
#include "features/chat/presentation/pages/chat_tab_page.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <variant>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/widgets/conversations.h"

namespace {

// The guest's card: what a profile is for, and the way to one.
QWidget* profileCard(QWidget* parent, QWidget** button) {
  auto* card = new QWidget(parent);
  card->setObjectName(QStringLiteral("ChatGuestCard"));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(24, 40, 24, 24);
  layout->setSpacing(12);
  auto* icon = new QLabel(card);
  icon->setPixmap(kitGlyphPixmap(KitGlyph::person, 48, kitTheme(parent).roles.mutedText));
  icon->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(QStringLiteral("Set up your profile"), card);
  title->setObjectName(QStringLiteral("ChatGuestTitle"));
  QFont titleFont = title->font();
  titleFont = enlargedFont(titleFont, 3);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(
      QStringLiteral("To communicate and rub minds with others, you need to set up your profile and enable zarvo"),
      card);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  // The caller connects the button, so it is handed back through `button` while the card is the
  // return value.
  auto* setUp = new KitButton(QStringLiteral("Set up Profile"), KitButton::Kind::primary, 44, card);
  setUp->setObjectName(QStringLiteral("ChatSetUpProfile"));
  layout->addWidget(icon);
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addWidget(setUp);
  layout->addStretch();
  *button = setUp;
  return card;
}

// The empty list: a grey chat mark over the text.
QWidget* emptyView(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("ChatEmpty"));
  auto* layout = new QVBoxLayout(box);
  layout->addStretch();
  auto* icon = new QLabel(box);
  icon->setPixmap(kitGlyphPixmap(KitGlyph::envelope, 48, kitTheme(parent).roles.neutralGrey));
  icon->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(QStringLiteral("There are no messages"), box);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(icon);
  layout->addWidget(text);
  layout->addStretch();
  return box;
}

}  // namespace

// The holders are looked up from `parent`, as the page itself is not built yet when these
// arguments are evaluated.
ChatTabPage::ChatTabPage(QWidget* parent) : ChatTabPage(read<ChatBloc>(parent), read<AuthBloc>(parent), parent) {}

// `chat` is used unchecked once a member is signed in, so it must not be null. `auth` may be null:
// the page then stays on the guest's card and sends no request.
ChatTabPage::ChatTabPage(std::shared_ptr<ChatBloc> chat, std::shared_ptr<AuthBloc> auth, QWidget* parent)
    : QWidget(parent), chat_(std::move(chat)), auth_(std::move(auth)) {
  setObjectName(QStringLiteral("ChatTabPage"));
  stack_ = new QStackedLayout(this);
  guest_ = profileCard(this, &setUp_);
  // The cast holds because profileCard() stores a KitButton in setUp_.
  connect(static_cast<KitButton*>(setUp_), &RoundedButton::clicked, this, [this] { showAuthModal(this); });

  auto* listPage = new QWidget(this);
  auto* listLayout = new QVBoxLayout(listPage);
  listLayout->setContentsMargins(0, 16, 0, 0);
  list_ = new StatusListView(listPage);
  list_->setLoadingSkeleton(LoadingSkeleton::Shape::listCard, 7);
  list_->setEmptyView(emptyView(list_));
  // A failed load says why and offers another try, rather than passing for an empty list.
  list_->setFailureRetry(true);
  list_->setRowSpacing(8);
  list_->setEstimatedRowHeight(76);
  // Room under the last conversation for the hub's compose button, which floats over the list's
  // foot: scrolled to its end, the last row's time stands clear of it.
  auto* room = new QWidget;
  room->setObjectName(QStringLiteral("composeButtonRoom"));
  room->setFixedHeight(80);
  list_->setFooter(room);
  // Runs when the list asks for a row, so it reads friends_ and clock_ as they stand then: a clock
  // set after construction counts for the rows built later. For an index out of range, value()
  // gives a default Friend.
  list_->setRowBuilder([this](int row) -> QWidget* {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 0, 12, 0);
    const Friend entry = friends_.value(row);
    auto* item = new Conversations(conversationRowOf(entry, clock_ ? clock_() : QDateTime::currentDateTime()), holder);
    // The handler holds its own copy of the entry, so a tap opens the conversation the row was
    // drawn for even after friends_ has been replaced.
    connect(item, &Conversations::tapped, this, [this, entry] { openConversation(entry); });
    layout->addWidget(item);
    return holder;
  });
  PullToRefresh* pull = list_->enablePullToRefresh(std::chrono::milliseconds(300));
  connect(pull, &PullToRefresh::refreshRequested, this, [this] { fetch(); });
  connect(list_, &StatusListView::retryRequested, this, [this] { fetch(); });
  listLayout->addWidget(list_);
  stack_->addWidget(guest_);
  stack_->addWidget(listPage);

  // With `this` as context the connection ends with the page, which matters because the shared
  // holder can outlive it.
  connect(chat_.get(), &StateNotifier::changed, this, [this] {
    // Contact states belong to the compose sheet: the list stays as it is.
    if (std::holds_alternative<ChatContactLoading>(chat_->state()) ||
        std::holds_alternative<ChatContactLoaded>(chat_->state()) ||
        std::holds_alternative<ChatContactError>(chat_->state()))
      return;
    render();
  });
  if (auth_) {
    // Read before any change arrives, so a member already signed in does not count as arriving;
    // the fetch() that ends the constructor serves that case.
    wasSignedIn_ = auth_->isSignedIn();
    connect(auth_.get(), &StateNotifier::changed, this, [this] {
      const bool signedIn = auth_->isSignedIn();
      // Only the step from signed out to signed in fetches: a change that finds the member still
      // signed in just renders.
      const bool arrived = signedIn && !wasSignedIn_;
      wasSignedIn_ = signedIn;
      render();
      if (arrived) fetch();
    });
  }
  // Whatever the holder already has, such as a list loaded earlier, is drawn first; then a fresh
  // one is asked for.
  render();
  fetch();
}

void ChatTabPage::fetch() {
  if (!auth_ || !auth_->isSignedIn()) {
    // No request goes out here, so no state would come back to end a pull; it is ended at once.
    list_->pullToRefresh()->finishRefresh();
    return;
  }
  chat_->add(FetchFriends{});
}

void ChatTabPage::render() {
  const bool signedIn = auth_ && auth_->isSignedIn();
  stack_->setCurrentIndex(signedIn ? 1 : 0);
  if (!signedIn) return;
  // A state not named below, such as a contact state held while the sign-in changes, leaves the
  // list as it was.
  const ChatState& state = chat_->state();
  if (std::holds_alternative<ChatFriendLoading>(state)) {
    list_->showLoading();
  } else if (auto* loaded = std::get_if<ChatFriendLoaded>(&state)) {
    list_->pullToRefresh()->finishRefresh();
    // Set before showRows(), since the row builder finds its entry in friends_ by row number.
    friends_ = loaded->friends;
    if (friends_.isEmpty()) {
      list_->showEmpty();
    } else {
      list_->resetRows();
      list_->showRows(int(friends_.size()), StatusListView::Foot::none);
    }
  } else if (auto* failed = std::get_if<ChatFriendError>(&state)) {
    list_->pullToRefresh()->finishRefresh();
    // A lost connection has the offline page; any other failure (a 401 included) shows the
    // service's message with "Try Again".
    list_->showFailure(failed->message);
  }
}

void ChatTabPage::openConversation(const Friend& entry) {
  // The id becomes the route's text, 42 giving "42"; a friend without an id goes out as "0".
  const qint64 partner = entry.friendUser.userId.value_or(0);
  Navigation& router = navigationOf(this);
  // The user travels beside the location, which carries only the id.
  router.replace(
      router.namedLocation(QStringLiteral("chats"), {{QStringLiteral("friendId"), QString::number(partner)}}),
      QVariant::fromValue(entry.friendUser));
}
