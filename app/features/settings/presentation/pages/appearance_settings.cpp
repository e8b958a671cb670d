/*
 * Lets the user pick one of three looks and keeps the marked row in step with the mode the theme
 * cubit holds. A click on a row or on its radio mark emits `chosen`, the page passes that mode to
 * `setTheme`, and the cubit's `changed` signal runs `onState`, which goes over the cards again.
 * The click handlers here set no mark themselves, so the cubit stays the one source of what is
 * selected.
 */
#include "features/settings/presentation/pages/appearance_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme_cubit.h"
#include "features/settings/presentation/widgets/settings_parts.h"

namespace {

// The drawings below hold only inner shapes; the 24 by 24 box, the stroke width and the round caps
// come from this wrapper, so the icons match one another.
QString icon(const char* body) {
  return QStringLiteral(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" )"
             R"(stroke="black" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round">)") +
         QString::fromLatin1(body) + QStringLiteral("</svg>");
}

const char* const kSun =
    R"(<circle cx="12" cy="12" r="4"/><path d="M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M2 12h2M20 12h2)"
    R"(M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4"/>)";
const char* const kMoon = R"(<path d="M20 14.5A8 8 0 1 1 9.5 4a6.5 6.5 0 0 0 10.5 10.5z"/>)";
const char* const kDevice = R"(<rect x="3" y="4" width="18" height="12" rx="2"/><path d="M8 20h8M12 16v4"/>)";

}  // namespace

AppearanceCard::AppearanceCard(QString label, ThemeMode mode, QString icon, bool selected, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), mode_(mode), icon_(std::move(icon)) {
  setObjectName(QStringLiteral("AppearanceCard"));
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(60);
  setMaximumWidth(560);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(14);
  iconView_ = new QLabel(this);
  iconView_->setFixedSize(24, 24);
  title_ = new QLabel(label_, this);
  title_->setObjectName(QStringLiteral("appearanceLabel"));
  // The callback ignores the value the radio reports and emits the card's own mode, so a click on
  // the mark and a click on the row take the same path.
  radio_ = new CustomRadioButton(
      selected, [this](bool) { emit chosen(mode_); }, this);
  radio_->setObjectName(QStringLiteral("appearanceRadio"));
  row->addWidget(iconView_);
  row->addWidget(title_, 1);
  row->addWidget(radio_);
  // The icon is turned into a pixmap of one fixed colour, so it has to be made again from `icon_`
  // when the ink changes. The pixmap and the title's style are set nowhere else.
  kitFollowLook(this, [this] {
    const QColor ink = kitTheme(this).roles.strongText;
    iconView_->setPixmap(menuIcon(icon_, svgColor(ink)));
    title_->setStyleSheet(QStringLiteral("font-size:15px;font-weight:600;color:%1;").arg(kitCss(ink)));
    update();
  });
}

bool AppearanceCard::selected() const { return radio_->selected(); }

void AppearanceCard::setSelected(bool selected) {
  radio_->setSelected(selected);
  // The outline belongs to the card, not to the radio, so the card needs its own repaint when the
  // mark changes.
  update();
}

void AppearanceCard::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  // A 1 pixel pen is centred on its path, so half a pixel of inset keeps the line inside the
  // widget. On a card 560 wide the path runs from 0.5 to 559.5 and the line covers 0 to 1 and 559
  // to 560; without the inset its outer half would be cut off.
  tile.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  // The chosen row is told by its outline and mark: a tinted fill would not read in the dark look.
  painter.fillPath(tile, theme.card());
  painter.setPen(QPen(selected() ? theme.primary() : theme.divider(), 1));
  painter.drawPath(tile);
}

void AppearanceCard::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even when the pointer has left it. The
  // bounds test lets the user drag off the card to call the choice off.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit chosen(mode_);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// The constructor connects to the cubit and reads its mode at once, so the lookup from `parent`
// has to yield one.
AppearanceSettings::AppearanceSettings(QWidget* parent) : QWidget(parent), theme_(read<AppThemeCubit>(parent)) {
  setObjectName(QStringLiteral("AppearanceSettings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  column->addWidget(settingsHeading(QStringLiteral("Appearance"), this));
  const struct {
    const char* label;
    ThemeMode mode;
    const char* icon;
  } looks[] = {
      {"Light", ThemeMode::light, kSun}, {"Dark", ThemeMode::dark, kMoon}, {"System", ThemeMode::system, kDevice}};
  for (const auto& look : looks) {
    // Cards start unselected; the `onState` call at the end of the constructor marks the right
    // one.
    auto* card = new AppearanceCard(QString::fromLatin1(look.label), look.mode, icon(look.icon), false, this);
    connect(card, &AppearanceCard::chosen, this, [this](ThemeMode mode) {
      startDetached(theme_->setTheme(mode), this, QStringLiteral("choosing the look"));
    });
    column->addWidget(card);
    cards_.push_back(card);
  }
  column->addStretch(1);
  connect(theme_.get(), &StateNotifier::changed, this, &AppearanceSettings::onState);
  // The signal tells only of later changes, so the mode already in force is read once by hand,
  // after all the cards exist.
  onState();
}

// Compares the whole label with regard to case: "Dark" finds a card, "dark" gives null.
AppearanceCard* AppearanceSettings::card(const QString& label) const {
  for (AppearanceCard* card : cards_)
    if (card->label() == label) return card;
  return nullptr;
}

void AppearanceSettings::onState() {
  const ThemeMode mode = theme_->mode();
  // Each card is set, not just the new one, which also clears the old mark. With the mode at dark,
  // "Light" and "System" get false and "Dark" gets true.
  for (AppearanceCard* card : cards_) card->setSelected(card->mode() == mode);
}
