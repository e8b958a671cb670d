/*
 * Draws a group as a tappable card and sends the join from it. A subclass constructor calls
 * build() first, which creates the picture, labels and button and subscribes to the bloc, and then
 * puts those widgets into its own layout. A press on the button goes through join() to the bloc as
 * an event, and the outcome comes back through render(), which reads the bloc's state; a tap
 * elsewhere goes to open(). The whole title stays in data_, and each resize cuts the label's text
 * from it afresh.
 */
#include "features/groups/presentation/widgets/group_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <variant>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/utils/member_text.h"
#include "features/groups/presentation/bloc/group_bloc.h"

namespace {

// `text` on at most `lines` lines of `width`, the last cut with an ellipsis when it runs over.
QString fitLines(const QString& text, const QFont& font, int width, int lines) {
  // Without a usable width there is nothing to break against, so the text comes back whole.
  if (width <= 0) return text;
  const QFontMetrics metrics(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList out;
  while (out.size() < lines) {
    QTextLine line = layout.createLine();
    // The line is invalid once the text is used up, so a short text gives fewer than `lines`
    // lines.
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const QString part = text.mid(line.textStart(), line.textLength());
    // With `lines` = 2 the first pass stores the first wrapped line; on the second, out.size() is
    // 1, so everything from that line's start is elided to the width, not just the part that
    // wrapped there. Text that fits comes back without an ellipsis, and simplified() turns line
    // breaks in the rest into spaces, so that it stays one line.
    if (out.size() == lines - 1) {
      out << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    out << part.trimmed();
  }
  layout.endLayout();
  return out.join(QLatin1Char('\n'));
}

// The round stand-in for a group without a picture, or whose picture cannot be had.
QWidget* picturePlaceholder(QWidget* context) {
  const ThemeData& theme = kitTheme(context);
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("GroupCardPlaceholder"));
  label->setAlignment(Qt::AlignCenter);
  label->setPixmap(kitGlyphPixmap(KitGlyph::person, 24, theme.roles.mutedText));
  // Half the side as radius, 48 / 2 = 24, turns the square into a circle.
  label->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                           .arg(kitCss(theme.roles.iconWell))
                           .arg(GroupCardBase::kPictureSide / 2));
  return label;
}

}  // namespace

GroupCardData GroupCardData::of(const Group& group, bool showMembership) {
  // The values are matched by position, so they must keep the order of the fields in
  // GroupCardData. With showMembership false the flag is false even for a member.
  return {group.title, group.membersCount, group.image, showMembership && group.isMember, group.slug, group};
}

// A null `bloc` is looked up from `parent` once, here, so moving the card to another parent later
// does not change the bloc it uses.
GroupCardBase::GroupCardBase(GroupCardData data, std::shared_ptr<GroupBloc> bloc, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), bloc_(bloc ? std::move(bloc) : read<GroupBloc>(parent)) {
  setCursor(Qt::PointingHandCursor);
}

// The widget accessors return null until this has run, so a subclass calls it before laying
// anything out.
void GroupCardBase::build(bool showMembership) {
  const ThemeData& theme = kitTheme(this);
  picture_ = new NetworkImage(this);
  picture_->setObjectName(QStringLiteral("GroupCardPicture"));
  picture_->setFixedSize(kPictureSide, kPictureSide);
  picture_->setFit(NetworkImage::Fit::cover);
  picture_->setCornerRadius(kPictureSide / 2);
  picture_->setErrorWidget(picturePlaceholder(this));
  picture_->setStoragePath(QStringLiteral("groups"), data_.image);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("GroupCardTitle"));
  // A group's title is its members' own text: shown as written, and isolated like a name.
  title_->setTextFormat(Qt::PlainText);
  title_->setToolTip(plainToolTip(cutShortText(data_.title)));
  QFont titleFont = title_->font();
  titleFont.setWeight(QFont::DemiBold);
  title_->setFont(titleFont);
  // An ignored width hint keeps a long title from widening the card: the label takes the room the
  // layout leaves, and resizeEvent() cuts the text to it.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title_->setText(isolatedName(data_.title));

  members_ = new QLabel(QString::number(data_.membersCount) + QStringLiteral(" Members"), this);
  members_->setObjectName(QStringLiteral("GroupCardMembers"));
  // The card paints the look's card colour: its name and count take the look's text colours, also
  // when the look changes while the card is shown (a card left with the light look's inks reads at
  // 1.2 : 1 and 1.8 : 1 on the dark card).
  kitFollowLook(this, [this] {
    const ThemeData& look = kitTheme(this);
    QPalette name = title_->palette();
    name.setColor(QPalette::WindowText, look.textColor);
    title_->setPalette(name);
    QPalette muted = members_->palette();
    muted.setColor(QPalette::WindowText, look.roles.secondaryText);
    members_->setPalette(muted);
  });

  const bool joined = showMembership && data_.isMember;
  // Fixed for the card's life: render() uses it to leave a "Joined" button out of the busy state.
  joinable_ = !joined;
  button_ = new Button(joined ? QStringLiteral("Joined") : QStringLiteral("Join"), {}, this);
  button_->setObjectName(joined ? QStringLiteral("GroupCardJoined") : QStringLiteral("GroupCardJoin"));
  button_->setButtonHeight(kButtonHeight);
  button_->setButtonWidth(joined ? kJoinedWidth : kJoinWidth);
  QFont small = button_->label()->font();
  small.setPixelSize(13);
  button_->label()->setFont(small);
  if (joined) {
    // Inert: it reads as a state, not as an action.
    button_->setColor(theme.roles.paleFill);
    button_->setTextColor(theme.roles.ink);
    button_->setBorderColor(theme.roles.buttonBorder);
    button_->setCursor(Qt::ArrowCursor);
  }
  if (joinable_) button_->setOnPressed([this] { join(); });

  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, &GroupCardBase::render);
  // Picks up an action that is already running, so a card built in the middle of one starts out
  // busy.
  render();
}

void GroupCardBase::render() {
  if (!bloc_) return;
  const GroupState& state = bloc_->state();
  // Any group's action makes this button busy, not just this card's own; join() refuses a second
  // one by the same test.
  if (joinable_) button_->setIsLoading(std::holds_alternative<GroupActionLoading>(state));
  if (!joining_) return;
  const std::optional<GroupActionTarget> target = groupActionTarget(state);
  // A state that belongs to another action leaves joining_ set, so the card goes on waiting for
  // the outcome of its own join.
  if (!target || !target->isJoinOf(data_.slug)) return;
  if (const auto* done = std::get_if<GroupActionSuccess>(&state)) {
    // Cleared once the outcome is known, so that a repeated notice of the same state does not show
    // the message twice.
    joining_ = false;
    showSnackBar(this, done->message);
  } else if (const auto* failed = std::get_if<GroupActionFailure>(&state)) {
    joining_ = false;
    showSnackBar(this, failed->message, MessageType::error);
  }
}

void GroupCardBase::join() {
  if (!bloc_ || std::holds_alternative<GroupActionLoading>(bloc_->state())) return;
  // Set before the event is added: if the bloc changes state within add(), render() must already
  // know that the join is this card's.
  joining_ = true;
  bloc_->add(GroupActionEvent{data_.slug, QStringLiteral("join_group")});
}

void GroupCardBase::open() {
  // The group goes to the bloc before the route opens, so the page can find it there. Without a
  // bloc the card still navigates, with the slug and id alone.
  if (bloc_) bloc_->add(SetGroupsTempDetails{data_.group});
  navigationOf(this).pushNamed(
      QStringLiteral("groups-main"),
      {{QStringLiteral("slug"), data_.slug}, {QStringLiteral("id"), QString::number(data_.group.id)}});
}

void GroupCardBase::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // A 1 wide pen is centred on its path, so the half pixel inset keeps the border inside the
  // widget: at a width of 160 the path runs from 0.5 to 159.5 and the stroke covers 0 to 160.
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(card, theme.cardColor);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.drawPath(card);
}

void GroupCardBase::mouseReleaseEvent(QMouseEvent* event) {
  // The button takes its own taps; anywhere else on the card opens the group.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    open();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

GroupCard::GroupCard(GroupCardData data, std::shared_ptr<GroupBloc> bloc, QWidget* parent)
    : GroupCardBase(std::move(data), std::move(bloc), parent) {
  setObjectName(QStringLiteral("GroupCard"));
  build(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  row->addWidget(picture(), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  // fitLines() puts the line breaks in itself; wrapping by the label as well could add more lines.
  titleLabel()->setWordWrap(false);
  texts->addWidget(titleLabel());
  texts->addWidget(membersLabel());
  row->addLayout(texts, 1);
  row->addWidget(button(), 0, Qt::AlignVCenter);
}

void GroupCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Cut from data().title and not from the label's present text, so a card that grows wider gets
  // back the words it had lost.
  titleLabel()->setText(fitLines(isolatedName(data().title), titleLabel()->font(), titleLabel()->width(), 2));
}

GroupCardDesktop::GroupCardDesktop(GroupCardData data, std::shared_ptr<GroupBloc> bloc, QWidget* parent)
    : GroupCardBase(std::move(data), std::move(bloc), parent) {
  setObjectName(QStringLiteral("GroupCardDesktop"));
  build(false);
  // With side margins of 12 this leaves the title 160 - 24 = 136 to be elided to.
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 16, 12, 16);
  column->setSpacing(8);
  column->addWidget(picture(), 0, Qt::AlignHCenter);
  titleLabel()->setAlignment(Qt::AlignCenter);
  membersLabel()->setAlignment(Qt::AlignCenter);
  column->addWidget(titleLabel());
  column->addWidget(membersLabel());
  column->addWidget(button(), 0, Qt::AlignHCenter);
}

void GroupCardDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Simplified before it is isolated and elided, so that line breaks in the title become spaces
  // and the label keeps to one line.
  titleLabel()->setText(titleLabel()->fontMetrics().elidedText(isolatedName(data().title.simplified()), Qt::ElideRight,
                                                               titleLabel()->width()));
}
