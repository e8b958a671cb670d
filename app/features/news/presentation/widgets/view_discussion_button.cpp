/*
 * Assembles the discussion button from a chat icon, a label and a count badge, and returns the
 * button together with the badge so that the caller can update the count later.
 */
#include "features/news/presentation/widgets/view_discussion_button.h"

#include <QHBoxLayout>

#include "features/news/presentation/widgets/news_glyphs.h"

ViewDiscussionButton makeViewDiscussionButton(const ThemeData& theme, std::function<void()> onTap, QWidget* parent) {
  auto* discussion = new RoundedButton(QStringLiteral("View Discussion"), std::move(onTap), parent);
  discussion->setObjectName(QStringLiteral("viewDiscussionButton"));
  discussion->setButtonWidth(217);
  discussion->setButtonHeight(40);
  discussion->setFixedSize(217, 40);
  discussion->setColor(theme.roles.ink);
  // The dark button keeps an outline where the page itself is dark.
  discussion->setBorderColor(theme.roles.neutralOutline);
  discussion->setTextColor(theme.roles.onColour);
  discussion->setHasShadow(true);
  discussion->setPrefix(new NewsGlyph(NewsGlyph::Kind::chat, 18, theme.roles.onColour));
  // In a holder of its own: the button restyles the labels it is given directly.
  auto* badgeHolder = new QWidget;
  // The layout has no margins, so the holder adds no space around the badge.
  auto* badgeRow = new QHBoxLayout(badgeHolder);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  auto* badge = new QLabel(QStringLiteral("0"), badgeHolder);
  badgeRow->addWidget(badge);
  badge->setObjectName(QStringLiteral("commentCountBadge"));
  badge->setAlignment(Qt::AlignCenter);
  // Only a minimum width: a longer count widens the badge, while a short one still gets 22 px.
  badge->setMinimumWidth(22);
  badge->setFixedHeight(20);
  // The radius of 10 is half the fixed height of 20, which makes the ends round. The colours are
  // the button's own swapped, so the badge stands out on it.
  badge->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:10px;padding:0 6px;font-size:11px;"
                                      "font-weight:600;")
                           .arg(kitCss(theme.roles.onColour), kitCss(theme.roles.ink)));
  discussion->setSuffix(badgeHolder);
  return {discussion, badge};
}
