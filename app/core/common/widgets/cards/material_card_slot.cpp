#include "core/common/widgets/cards/material_card_slot.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {
MaterialCardSlot::CardBuilder& cardBuilder() {
  static MaterialCardSlot::CardBuilder registered;
  return registered;
}
MaterialCardSlot::DetailsBuilder& detailsBuilder() {
  static MaterialCardSlot::DetailsBuilder registered;
  return registered;
}

// Plain text format keeps markup in a title from being interpreted. Being transparent to the
// mouse, the label lets a press on the text reach the card beneath it.
QLabel* line(const QString& text, const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
}  // namespace

void MaterialCardSlot::setBuilders(CardBuilder card, DetailsBuilder details) {
  cardBuilder() = std::move(card);
  detailsBuilder() = std::move(details);
}

QWidget* MaterialCardSlot::card(const MaterialCardData& data, std::function<void()> onTap, QWidget* parent) {
  if (cardBuilder())
    if (QWidget* built = cardBuilder()(data, onTap, parent)) return built;
  return new MaterialStandInCard(data, std::move(onTap), parent);
}

QWidget* MaterialCardSlot::details(const QString& id) {
  if (detailsBuilder())
    if (QWidget* built = detailsBuilder()(id)) return built;
  // Created without a parent, so the caller has to take ownership of the page.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("materialDetailsStandIn"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(8);
  auto* heading = line(QStringLiteral("Material details"), QStringLiteral("materialDetailsTitle"), page);
  QFont bold = heading->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  heading->setFont(bold);
  column->addWidget(heading);
  column->addWidget(line(QStringLiteral("Material ") + id, QStringLiteral("materialDetailsId"), page));
  column->addStretch(1);
  kitFollowLook(page, [page, heading] {
    heading->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(kitTheme(page).roles.titleInk)));
  });
  return page;
}

MaterialStandInCard::MaterialStandInCard(const MaterialCardData& data, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("materialCard"));
  // An empty function is not connected, as calling it would throw; the card then still emits
  // tapped().
  if (onTap) connect(this, &MaterialStandInCard::tapped, this, std::move(onTap));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(6);
  auto* title = line(data.title, QStringLiteral("materialCardTitle"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);
  auto* school = line(data.institution, QStringLiteral("materialCardInstitution"), this);
  // A hidden widget takes no room in the layout, so a material without a school leaves no blank
  // line.
  school->setVisible(!data.institution.isEmpty());
  column->addWidget(school);
  column->addStretch(1);
  auto* price = line(data.price, QStringLiteral("materialCardPrice"), this);
  price->setFont(bold);
  column->addWidget(price);
  kitFollowLook(this, [this, title, school, price] {
    const ThemeData& theme = kitTheme(this);
    title->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.titleInk)));
    school->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.mutedText)));
    price->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.brandOnCard())));
    update();
  });
}

void MaterialStandInCard::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.card());
  // The one-pixel pen is centred on the path, so half a pixel of inset keeps the border inside the
  // widget: on a card 100 wide it runs from 0.5 to 99.5 and fills whole pixels.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void MaterialStandInCard::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void MaterialStandInCard::mouseReleaseEvent(QMouseEvent* event) {
  // A tap needs a left press that began here and a release still inside the card; sliding off
  // before letting go cancels it.
  const bool wasTap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared before the signal, so no member is touched after the handlers have run.
  pressed_ = false;
  if (wasTap) Q_EMIT tapped();
}
