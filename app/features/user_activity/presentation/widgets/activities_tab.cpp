/*
 * Shows one card for each entry of a fixed tile table and keeps the counts in step with the shared
 * UserActivityBloc. The constructor builds the cards, listens to the bloc and then asks it for the
 * member's figures; each change makes render() read them again. A card's index is also its index
 * in the table and in the fill colours, so the three orders must agree. Tapping a card leads to
 * open(), which pushes the activities route with that tile's arguments.
 */
#include "features/user_activity/presentation/widgets/activities_tab.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"
#include "features/user_activity/presentation/widgets/activity_list_card.h"

namespace {

// toLongLong alone would take a sign or leading spaces, so the first character must be a digit:
// "42" gives 42, while "-5", " 5" and "42a" give none. A number too large for qint64 also fails.
std::optional<qint64> parseActivityId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  if (!ok || id.isEmpty() || !id.front().isDigit()) return std::nullopt;
  return value;
}

// A darker shade of a tile's pale fill for its label: the fill's hue, deep enough to read on it.
QColor shadeOf(const QColor& fill) {
  // A grey has no hue and reports -1, outside the range fromHslF accepts, so 0 is used instead.
  const QColor deep = QColor::fromHslF(fill.hslHueF() < 0 ? 0 : fill.hslHueF(), 0.75, 0.3);
  return kitReadableOn(deep, fill, 4.5);
}

// Each tile's own pale fill, in the order of the tiles; the theme keeps them pale in both looks.
QColor fillOf(const ThemeRoles& roles, int index) {
  // The sixth tile, index 5, takes the default, as would a seventh; a new tile needs its own case
  // to get its own colour.
  switch (index) {
    case 0: return roles.infoFill;
    case 1: return roles.quickMintStart;
    case 2: return roles.noticeFill;
    case 3: return roles.quickRoseStart;
    case 4: return roles.examLabelJambFill;
    default: return roles.brandWash;
  }
}

}  // namespace

// The list is static because the cards keep references to its entries; they must outlive every
// tab. Each counter is a pointer to a member of ActivityStat, so render() needs no code per tile.
const QList<ActivitiesTab::Tile>& ActivitiesTab::tiles() {
  static const QList<Tile> rows{
      {"News Comments", &ActivityStat::total_news_comments, "0", "comment"},
      {"News Posted", &ActivityStat::total_news, "1", "blog_new_post"},
      {"Questions Posted", &ActivityStat::total_faq, "2", "faq_new_post"},
      {"Questions Answered", &ActivityStat::total_faq_answer, "2", "faq_new_post"},
      {"Completed Exams", &ActivityStat::total_exams, "3", "cbt_exam_completed"},
      {"Adverts Posted", &ActivityStat::total_ads, "4", "classified_new_post"},
  };
  return rows;
}

ActivitiesTab::ActivitiesTab(QString id, std::shared_ptr<UserActivityBloc> activity, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), memberId_(parseActivityId(id_)), activity_(std::move(activity)) {
  setObjectName(QStringLiteral("ActivitiesTab"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 8, 0, 24);
  box_ = new QFrame(this);
  box_->setObjectName(QStringLiteral("activitiesBox"));
  auto* column = new QVBoxLayout(box_);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  heading_ = new QLabel(QStringLiteral("Activities"), box_);
  heading_->setObjectName(QStringLiteral("activitiesHeading"));
  column->addWidget(heading_);
  column->addSpacing(4);
  for (const Tile& tile : tiles()) {
    // Colours and count are placeholders here, filled in by restyle() and render(). The lambda may
    // hold `tile` by reference because it names an entry of the static list.
    auto* card = new ActivityListCard(
        QColor(), QColor(), 0, QString::fromLatin1(tile.label), [this, &tile] { open(tile); }, box_);
    cards_.append(card);
    column->addWidget(card);
  }
  outer->addWidget(box_);
  outer->addStretch(1);
  // Registered once the box, heading and cards exist, since restyle() touches all of them.
  kitFollowLook(this, [this] { restyle(); });
  if (activity_) {
    // Connected before the request goes out, so a change made while it is being added is not
    // missed.
    connect(activity_.get(), &StateNotifier::changed, this, [this] { render(); });
    if (memberId_) activity_->add(FetchUserStat{*memberId_});
  }
  render();
}

void ActivitiesTab::render() {
  // Only this member's counters: another member's figures never stand in while these load.
  const ActivityStat stat = activity_ && memberId_ ? activity_->current().statFor(*memberId_) : ActivityStat{};
  // Reads the counter each tile points at: card 3 shows total_faq_answer. The constructor adds one
  // card per tile, which keeps the index in range.
  for (int i = 0; i < cards_.size(); ++i) cards_[i]->setCount(stat.*(tiles()[i].count));
}

void ActivitiesTab::restyle() {
  const ThemeData& theme = kitTheme(this);
  // The selector names the box, so the border does not spread to the labels and cards inside it.
  box_->setStyleSheet(QStringLiteral("QFrame#activitiesBox { %1 }").arg(roundBorder(brightnessOf(this)).styleSheet()));
  const TextStyle title = textBoldMd(this);
  heading_->setFont(title.font);
  heading_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(kitCss(theme.roles.strongText)));
  for (int i = 0; i < cards_.size(); ++i) {
    const QColor fill = fillOf(theme.roles, i);
    cards_[i]->setColours(fill, shadeOf(fill));
  }
}

// "Completed Exams", for instance, opens tab "3" with type "cbt_exam_completed". The route gets
// the id text as it was given, not the parsed number. The tab must still exist once close()
// returns, as the navigation is found through it.
void ActivitiesTab::open(const Tile& tile) {
  // Shown in a side sheet, the profile makes way for the activities page.
  if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
  navigationOf(this).pushNamed(QStringLiteral("user-activities"),
                               {{QStringLiteral("id"), id_},
                                {QStringLiteral("tab"), QString::fromLatin1(tile.tab)},
                                {QStringLiteral("type"), QString::fromLatin1(tile.type)}});
}
