/*
 * Builds a contact card for the admin of the group held by the details cubit and draws it afresh
 * each time that cubit reports a change. The constructor lays out the lasting frame, a centred
 * column with the back control, and render() fills one replaceable block below that control.
 * render() copies the admin out of the loaded state into admin_, and sendDm() works from that
 * copy, so the button writes to the person last drawn. In any state but the loaded one, only the
 * back control shows.
 */
#include "features/groups/presentation/pages/group_admin_profile.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

namespace {

// The page's content never grows wider than this, so a maximised window keeps it readable.
constexpr int kMaxContentWidth = 640;

// The static keeps the icon's bytes after the first call, so later redraws reuse them and the
// returned reference stays valid.
const QByteArray& phoneIcon() {
  static const QByteArray svg = group_pages::rowIcon(
      "<path d='M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a2 2 0 0 1-2 2A16 16 0 0 1 3 6a2 2 0 0 1 2-2'/>");
  return svg;
}
const QByteArray& mailIcon() {
  static const QByteArray svg =
      group_pages::rowIcon("<rect x='3' y='5' width='18' height='14' rx='2'/><path d='M3 7l9 6 9-6'/>");
  return svg;
}

}  // namespace

GroupAdminProfile::GroupAdminProfile(QString id, GroupHolders holders, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("GroupAdminProfile"));
  group_pages::followSurface(this);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  column_ = new QWidget(this);
  column_->setMaximumWidth(kMaxContentWidth);
  outer->addStretch(1);
  // The factor of 1000 against 1 on each side gives the column nearly the whole width until it
  // reaches its maximum. Beyond that the two equal stretches share what is left: at 1000 px the
  // column takes 640 and about 180 stays free on either side.
  outer->addWidget(column_, 1000);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(24, 16, 24, 16);
  column->setSpacing(16);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, column_);
  back->setObjectName(QStringLiteral("GroupAdminBack"));
  column->addWidget(back, 0, Qt::AlignLeft);
  // The stretch takes index 1 for now. render() later inserts its block at that index and pushes
  // the stretch down, which keeps the block at the top.
  column->addStretch(1);
  // The signal only tells of later changes, so the state already held is drawn by the direct call
  // to render() that follows.
  if (holders_.details) connect(holders_.details.get(), &StateNotifier::changed, this, &GroupAdminProfile::render);
  render();
}

// The rows are looked up in the widget tree instead of being kept in a field, so a redraw has
// nothing to reset here. Without a block the list is empty.
QList<InfoList*> GroupAdminProfile::rows() const {
  return content_ ? content_->findChildren<InfoList*>() : QList<InfoList*>{};
}

void GroupAdminProfile::render() {
  // The old block is hidden at once but deleted only from the event loop, as one of its own
  // widgets may still be handling an event. The pointers into it are cleared here so that the
  // accessors don't hand out widgets about to be deleted.
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
    name_ = handle_ = nullptr;
    picture_ = nullptr;
    dm_ = nullptr;
  }
  // A missing cubit and a state other than loaded both give null here, and both leave the page
  // without a block.
  const auto* loaded = holders_.details ? std::get_if<GroupDetailsLoaded>(&holders_.details->state()) : nullptr;
  if (!loaded) return;
  // This is a copy, so sendDm() can still use it after the cubit has moved on to another state.
  admin_ = loaded->group.user;
  const ThemeData& theme = kitTheme(this);
  content_ = new QWidget(column_);
  auto* rows = new QVBoxLayout(content_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  auto* title = new QLabel(QStringLiteral("Contact Group Admin"), content_);
  title->setObjectName(QStringLiteral("GroupAdminTitle"));
  TextStyle titleStyle = textBoldLg(this);
  title->setFont(titleStyle.font);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.strongText)));
  rows->addWidget(title);

  auto* card = new QFrame(content_);
  card->setObjectName(QStringLiteral("GroupAdminCard"));
  card->setStyleSheet(QStringLiteral("QFrame#GroupAdminCard { %1 }").arg(roundBorder(brightnessOf(this)).styleSheet()));
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->setSpacing(4);
  picture_ = group_pages::roundPicture(64, card);
  picture_->setObjectName(QStringLiteral("GroupAdminPicture"));
  picture_->setStoragePath(QStringLiteral("members"), admin_ ? admin_->image : QString());
  cardColumn->addWidget(picture_, 0, Qt::AlignLeft);
  cardColumn->addSpacing(6);
  // A group without admin shows dashes and no button.
  // One line each, elided: a long name never widens the card.
  name_ = new ClampedLabel(admin_ ? admin_->firstName + QStringLiteral(" ") + admin_->lastName : QStringLiteral("--"),
                           1, card);
  name_->setObjectName(QStringLiteral("GroupAdminName"));
  TextStyle nameStyle = textBoldMd(this);
  name_->setFont(nameStyle.font);
  name_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(theme.roles.strongText)));
  cardColumn->addWidget(name_);
  // An admin without a display name gives a bare "@", while "--" stands for a group without an
  // admin.
  handle_ = new ClampedLabel(
      admin_ ? QStringLiteral("@") + admin_->displayName.value_or(QString()) : QStringLiteral("--"), 1, card);
  handle_->setObjectName(QStringLiteral("GroupAdminHandle"));
  handle_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(theme.roles.mutedText)));
  cardColumn->addWidget(handle_);
  // Without the admin's user id there is nobody to write to.
  if (admin_ && admin_->userId) {
    cardColumn->addSpacing(10);
    dm_ = new KitButton(QStringLiteral("Send a DM"), KitButton::Kind::primary, 40, card);
    dm_->setObjectName(QStringLiteral("GroupAdminSendDm"));
    auto* icon = new QLabel(dm_);
    icon->setPixmap(kitGlyphPixmap(KitGlyph::envelope, 16, theme.roles.onColour));
    dm_->setPrefix(icon);
    dm_->setOnPressed([this] { sendDm(); });
    cardColumn->addWidget(dm_, 0, Qt::AlignLeft);
  }
  rows->addWidget(card);
  rows->addSpacing(8);
  rows->addWidget(new SectionHeader(QStringLiteral("Contact Information"), nullptr, content_));
  // Here too the dashes mean that there is no admin. An admin who has no phone number gets an
  // empty value.
  rows->addWidget(new InfoList(phoneIcon(), admin_ ? admin_->phone.value_or(QString()) : QStringLiteral("--"),
                               QStringLiteral("Mobile"), content_));
  rows->addWidget(
      new InfoList(mailIcon(), admin_ ? admin_->email : QStringLiteral("--"), QStringLiteral("Email"), content_));
  // Index 1 lies between the back control and the stretch. The cast holds because the constructor
  // gave column_ a QVBoxLayout, so the two must change together.
  static_cast<QVBoxLayout*>(column_->layout())->insertWidget(1, content_);
}

// The check repeats the one that decides whether render() makes the button, because both optionals
// are read below. The user id travels as text, so 42 becomes "42", and the chat partner made from
// the admin goes along as a QVariant.
void GroupAdminProfile::sendDm() {
  if (!admin_ || !admin_->userId) return;
  navigationOf(this).pushNamed(QStringLiteral("chats"),
                               {{QStringLiteral("friendId"), QString::number(*admin_->userId)}}, {},
                               QVariant::fromValue(group_pages::chatPartnerOf(*admin_)));
}
