/*
 * Shows the ways to reach the staff and builds them anew on each change of the customisation, the
 * app data or the sign-in state. `render` chooses between a loader, the customised addresses and
 * the built-in cards with hotline rows. The content widget is replaced each time, so lookups
 * search the current one and no widget in it should be held across a change. From the built-in
 * cards the user goes to the chat route or to the e-mail form in a side sheet, which gets the
 * page's own services.
 */
#include "features/settings/presentation/pages/contact.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/settings/presentation/pages/contact_form.h"
#include "features/settings/presentation/widgets/settings_parts.h"

namespace {

constexpr int kContactMaxWidth = 720;

// Plain text is forced because a QLabel otherwise guesses the format, and a value that looks like
// markup would be rendered instead of shown as written.
QLabel* text(const QString& value, int pixelSize, bool bold, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  // `bold` picks the colour as well as the weight: true gives 700 with the strong text colour,
  // false gives 400 with the secondary one.
  kitFollowLook(label, [label, pixelSize, bold] {
    const ThemeData& theme = kitTheme(label);
    label->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:%2;color:%3;")
                             .arg(pixelSize)
                             .arg(bold ? 700 : 400)
                             .arg(kitCss(bold ? theme.roles.strongText : theme.roles.secondaryText)));
  });
  return label;
}

// Calls the number; a computer that cannot place calls shows nothing.
QCoro::Task<> call(QString number) {
  try {
    // The number is a by-value parameter and so lives in the coroutine's own frame. A reference
    // into the button's handler could dangle if the page is rebuilt while the call is being
    // placed.
    co_await makePhoneCall(std::move(number));
  } catch (const LaunchException&) {
  }
}

}  // namespace

// The id has to agree with the "friendId" that `sendDm` puts in the route, which is the same 1
// written as text.
User adminUser() {
  User admin;
  admin.userId = 1;
  admin.firstName = QStringLiteral("Kelvora");
  admin.lastName = QStringLiteral("Admin");
  admin.displayName = QStringLiteral("Kelvora");
  admin.image = QStringLiteral("kelvora_admin_avatar.png");
  return admin;
}

ContactCard::ContactCard(QString title, QString body, QWidget* parent) : QWidget(parent), title_(std::move(title)) {
  setObjectName(QStringLiteral("ContactCard"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(6);
  // Reads the member `title_`, because the parameter `title` has already been moved from. The body
  // is only displayed and not kept.
  column->addWidget(text(title_, 17, true, this));
  column->addWidget(text(body, 14, false, this));
}

void ContactCard::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  // The half-pixel inset keeps the 1 pixel outline wholly inside the widget.
  tile.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(tile, theme.card());
  painter.setPen(QPen(theme.divider(), 1));
  painter.drawPath(tile);
}

void ContactCard::mouseReleaseEvent(QMouseEvent* event) {
  // The two labels hold plain text and ignore mouse events, so a click on the words reaches the
  // card too. A release outside the card does not count as a tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit tapped();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// The customisation, app data and auth holders are all used without a null check, so the resolved
// services must contain the three of them.
Contact::Contact(QWidget* parent, ContactServices services)
    : QWidget(parent), services_(ContactServices::of(parent, std::move(services))) {
  setObjectName(QStringLiteral("Contact"));
  column_ = scrollingColumn(this);

  connect(services_.customization.get(), &StateNotifier::changed, this, &Contact::render);
  connect(services_.appData.get(), &StateNotifier::changed, this, &Contact::render);
  connect(services_.auth.get(), &StateNotifier::changed, this, &Contact::render);
  // The hotlines are the only part that needs the app data, and they appear only without a
  // customisation, so the load is skipped when one is present. When the data arrives, the
  // `changed` signal connected above brings the rows in.
  if (!std::get<AppCustomizationInitial>(services_.customization->state()).customization)
    loadAppDataUnlessLoaded(services_, this);
  render();
}

// The order of the cases matters: while the customisation loads there is only the loader, without
// heading or cards; after that a customisation wins over the built-in content. Anything that must
// outlive a change belongs in the page or the services, not in the content.
void Contact::render() {
  // Rebuilt whole: the holders change what is shown, never often.
  QVBoxLayout* column = freshContent(column_, content_, QStringLiteral("contactContent"), kContactMaxWidth);
  // Taken after `freshContent`, since `content_` is still empty before the first build.
  QWidget* content = content_;

  // The state must hold an `AppCustomizationInitial` at this moment, as `std::get` throws for
  // another alternative.
  const auto& custom = std::get<AppCustomizationInitial>(services_.customization->state());
  if (custom.loading) {
    column->addWidget(new Loader(content), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return;
  }
  column->addWidget(settingsHeading(QStringLiteral("Contact us"), content, 26));
  if (custom.customization) {
    column->addWidget(new SectionHeader(QStringLiteral("Contact Information"), nullptr, content));
    // All addresses share one entry, one to a line: two of them become a single text with one line
    // break. An empty list still gives an entry, with empty text.
    column->addWidget(new InfoList(mailIcon(), custom.customization->emails.join(QLatin1Char('\n')),
                                   QStringLiteral("Email"), content));
    column->addWidget(new InfoList(phoneIcon(), custom.customization->phones.join(QLatin1Char('\n')),
                                   QStringLiteral("Mobile Phone"), content));
  } else {
    addBuiltInContent(column, content);
  }
  column->addStretch(1);
}

void Contact::addBuiltInContent(QVBoxLayout* column, QWidget* content) {
  auto* dm = new ContactCard(QStringLiteral("Send a DM"),
                             QStringLiteral("Because a staff is almost always on the website, this is the fastest way "
                                            "of getting a reply (Only open to members)"),
                             content);
  dm->setObjectName(QStringLiteral("sendDmCard"));
  if (!services_.auth->isSignedIn()) {
    // Dimmed for a guest, who is asked to sign in first.
    auto* dim = new QGraphicsOpacityEffect(dm);
    // The effect changes only the painting. The card stays enabled because a guest's tap has to
    // arrive for the sign-in to open. As a sign-in change rebuilds the content, the dimming goes
    // away by itself.
    dim->setOpacity(0.4);
    dm->setGraphicsEffect(dim);
  }
  connect(dm, &ContactCard::tapped, this, &Contact::sendDm);
  column->addWidget(dm);
  auto* mail =
      new ContactCard(QStringLiteral("Send an email"), QStringLiteral("You'll get an email response"), content);
  mail->setObjectName(QStringLiteral("sendEmailCard"));
  connect(mail, &ContactCard::tapped, this, &Contact::openForm);
  column->addWidget(mail);

  column->addSpacing(8);
  column->addWidget(text(QStringLiteral("If you absolutely must"), 14, false, content));
  column->addWidget(text(QStringLiteral("Give us a call"), 20, true, content));
  column->addWidget(text(kCallText, 14, false, content));
  const std::optional<QStringList> numbers = hotlineNumbers(services_.appData->state());
  // App data without numbers gives an empty list and so no rows. The loop keeps the temporary list
  // from `value_or` alive until it ends.
  for (const QString& number : numbers.value_or(QStringList())) {
    auto* row = new QWidget(content);
    row->setObjectName(QStringLiteral("hotlineRow"));
    // `shownHotlines` reads the number back from this property and finds the row by its object
    // name, so the two must stay in step with it.
    row->setProperty("number", number);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(text(number, 16, true, row), 1);
    auto* callButton = new KitButton(QStringLiteral("Call"), KitButton::Kind::secondarySurface, 36, row);
    callButton->setObjectName(QStringLiteral("callButton"));
    // The number is captured by copy, since the loop's reference is gone by the time of a click.
    // The task is tied to the page and not to the row, which the next rebuild replaces.
    connect(callButton, &KitButton::clicked, this,
            [this, number] { startDetached(call(number), this, QStringLiteral("calling a hotline")); });
    auto* copy = new KitButton(QStringLiteral("Copy"), KitButton::Kind::secondarySurface, 36, row);
    copy->setObjectName(QStringLiteral("copyButton"));
    connect(copy, &KitButton::clicked, this, [this, number] { copyToClipboard(this, number); });
    line->addWidget(callButton);
    line->addWidget(copy);
    column->addWidget(row);
  }
}

void Contact::sendDm() {
  // Asked again at the tap, as this method is public and can be called without the card. Nothing
  // is resumed after the sign-in: the user taps once more.
  if (!services_.auth->isSignedIn()) {
    LoginModal::open(this);
    return;
  }
  navigationOf(this).pushNamed(QStringLiteral("chats"), {{QStringLiteral("friendId"), QStringLiteral("1")}}, {},
                               QVariant::fromValue(adminUser()));
}

void Contact::openForm() {
  // Made without a parent, the form has no ancestor to look services up from, so it is given the
  // ones this page has already resolved.
  auto* form = new ContactForm(nullptr, services_);
  startDetached(showSideSheet(this, form, kitTheme(this).surface()), this, QStringLiteral("showing the e-mail form"));
}

QStringList Contact::shownHotlines() const {
  QStringList numbers;
  if (!content_) return numbers;
  // Rows come back in the order they were added, which is the order of the app data. The result is
  // empty while loading and when a customisation is shown.
  for (QWidget* row : content_->findChildren<QWidget*>(QStringLiteral("hotlineRow")))
    numbers << row->property("number").toString();
  return numbers;
}

// Gives the first card whose title matches exactly, or null. The cards exist only in the built-in
// content, so expect null while loading or with a customisation.
ContactCard* Contact::card(const QString& title) const {
  if (!content_) return nullptr;
  for (ContactCard* card : content_->findChildren<ContactCard*>())
    if (card->title() == title) return card;
  return nullptr;
}
