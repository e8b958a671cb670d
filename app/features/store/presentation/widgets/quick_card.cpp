/*
 * Draws the store's quick-link cards, the section that lists them and the bordered card of an
 * order line. A QuickCard first lays out its labels without a colour; restyle() inks them against
 * the same gradient ends that paintEvent() fills with. A left press followed by a left release
 * inside the card emits tapped() and then runs the stored action. StoreItemsSection uses that
 * action to open a named route. The order-line card takes no input: it fits its texts to three
 * lines once, while it is built.
 */
#include "features/store/presentation/widgets/quick_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/router/navigation.h"
#include "core/theme/store_colours.h"
#include "core/utils/text_styles.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

namespace {

// Titles and costs wrap to at most three lines, the rest cut with an ellipsis.
QString atMostLines(const QLabel* label, const QString& text, int width, int lines) {
  // Measures with the label's own font, so the font must be set before this is called. With a line
  // spacing of 17 and three lines the room is 51 high: a text that wraps to about 68 is cut, one
  // of 51 or less comes back unchanged.
  const QFontMetrics metrics(label->font());
  const QRect room(0, 0, width, lines * metrics.lineSpacing());
  const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, text);
  if (needed.height() <= room.height()) return text;
  // elidedText() works on a single line, so the lines are laid end to end as one width. For 340
  // and three lines that is 1020 less four average characters, a slack for the space lost where
  // words wrap early.
  return metrics.elidedText(text, Qt::ElideRight, width * lines - metrics.averageCharWidth() * 4);
}

}  // namespace

QuickCard::QuickCard(QString title, std::optional<QString> subtitle, qreal titleSize, QuickType type, QWidget* parent)
    : QWidget(parent), type_(type) {
  setObjectName(QStringLiteral("quickCard"));
  setFixedHeight(kHeight);
  // The hand cursor covers the whole card, since the tap is taken anywhere on it.
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 8, 8);
  row->setSpacing(8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  // This stretch and its twin after the texts share the spare height, which keeps the title
  // centred whether or not a subtitle follows it.
  texts->addStretch(1);
  // The empty QColor is only a filler: restyle() gives the label its ink.
  title_ = storeLabel(std::move(title), storeFont(this, qRound(titleSize), 600), QColor(), this);
  title_->setObjectName(QStringLiteral("quickCardTitle"));
  texts->addWidget(title_);
  // Without a subtitle both subtitle_ and arrow_ stay null, so the header's subtitleLabel()
  // returns null for such a card.
  if (subtitle) {
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    subtitle_ = storeLabel(*subtitle, storeFont(this, 12, 500), QColor(), this);
    subtitle_->setObjectName(QStringLiteral("quickCardSubtitle"));
    line->addWidget(subtitle_);
    arrow_ = storeLabel(QStringLiteral("\u2192"), storeFont(this, 12, 600), QColor(), this);
    line->addWidget(arrow_);
    line->addStretch(1);
    texts->addLayout(line);
  }
  texts->addStretch(1);
  // The texts take all the spare width, while the picture keeps its 60 by 60.
  row->addLayout(texts, 1);
  picture_ = new StorePicture(pictureFor(type), {60, 60}, this);
  row->addWidget(picture_, 0, Qt::AlignVCenter);
  // Followed as the kit follows it: a palette change alone can come before the switch of look ends,
  // and then left the title in the old look's ink.
  kitFollowLook(this, [this] { restyle(); });
}

// The file name at the end of the path is what StorePicture goes by: "project.png" is drawn as a
// folder, "post-utme.png" as a stack of booklets.
QString QuickCard::pictureFor(QuickType type) {
  return type == QuickType::materials ? QStringLiteral("assets/images/project.png")
                                      : QStringLiteral("assets/images/post-utme.png");
}

void QuickCard::restyle() {
  const ThemeData& theme = kitTheme(this);
  setLabelInk(title_, theme.roles.strongText);
  // The arrow is made together with the subtitle, so this one test covers both pointers.
  if (subtitle_) {
    // The brand's red, made to read on both ends of the card's wash (the dark look's card is a shade
    // too dark for it).
    const bool materials = type_ == QuickType::materials;
    // These must stay the same two colours that paintEvent() fills with, or the ink is fitted to a
    // background that is not there.
    const QColor start = materials ? storeLook(this).materialsStart : storeLook(this).postUtmeStart;
    const QColor end = materials ? storeLook(this).materialsEnd : storeLook(this).postUtmeEnd;
    // Fitted in two steps: the brand colour against the start of the wash, then that result
    // against its end, so the end has the last word.
    const QColor ink = kitReadableOn(kitReadableOn(theme.brand(), start), end);
    setLabelInk(subtitle_, ink);
    setLabelInk(arrow_, ink);
  }
  // The labels take their ink from style sheets, but the gradient is painted by hand and needs its
  // own repaint after a change of look.
  update();
}

void QuickCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool materials = type_ == QuickType::materials;
  // Both points lie on the top edge, so the colour changes from left to right only.
  QLinearGradient fill(rect().topLeft(), rect().topRight());
  fill.setColorAt(0, materials ? storeLook(this).materialsStart : storeLook(this).postUtmeStart);
  fill.setColorAt(1, materials ? storeLook(this).materialsEnd : storeLook(this).postUtmeEnd);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

// Set afresh by every press, so a press with another button also clears a left press noted before
// it.
void QuickCard::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void QuickCard::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the card and let go outside is no tap.
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Cleared before the early return as well, so an abandoned press cannot be completed by a later
  // release.
  pressed_ = false;
  if (!tap) return;
  // Listeners of the signal run before the stored action; a card without an action still emits.
  emit tapped();
  if (onTap_) onTap_();
}

// "past_question" leaves only the project materials and "material" only the booklets. Any other
// category, the empty one included, shows both cards, booklets first.
StoreItemsSection::StoreItemsSection(QString category, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("storeItemsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The tap handler keeps `route` as a bare pointer, so callers must pass text that outlives the
  // card, as the string literals below do.
  const auto add = [this, column](const QString& title, const QString& subtitle, QuickType type, const char* route) {
    auto* card = new QuickCard(title, subtitle, 14, type, this);
    card->setOnTap([this, route] { navigationOf(this).pushNamed(QString::fromLatin1(route)); });
    column->addWidget(card);
    cards_.append(card);
  };
  if (category != QLatin1String("past_question"))
    add(QStringLiteral("Post UTME Past Questions"), QStringLiteral("View past Questions"), QuickType::post_utme,
        "store-past-questions");
  if (category != QLatin1String("material"))
    add(QStringLiteral("Project Materials"), QStringLiteral("Explore Resources"), QuickType::materials,
        "project-materials");
}

ItemCard1::ItemCard1(QString title, QString cost, QString image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setObjectName(QStringLiteral("itemCard1"));
  // Fitted to three lines below: a title as long as a record is cut to what they show first.
  title = cutShortText(title);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const ThemeData& theme = kitTheme(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto* first = new QHBoxLayout;
  first->setSpacing(12);
  auto* square = new QWidget(this);
  square->setObjectName(QStringLiteral("itemCard1Picture"));
  square->setFixedSize(48, 48);
  square->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(kitCss(storeLook(this).placeholder)));
  first->addWidget(square, 0, Qt::AlignTop);
  title_ = storeLabel(title, storeFont(this, 14, 600), theme.roles.strongText, this);
  title_->setObjectName(QStringLiteral("itemCard1Title"));
  title_->setWordWrap(true);
  // Set a second time because the fitting needs the label's font, which it has only once it is
  // made. The layout has not run yet, so a set width of 340 stands in for the real one.
  title_->setText(atMostLines(title_, title, 340, 3));
  first->addWidget(title_, 1);
  column->addLayout(first);
  auto* second = new QHBoxLayout;
  QLabel* label = storeLabel(QStringLiteral("Item Cost"), storeFont(this, 14, 500), theme.roles.mutedText, this);
  second->addWidget(label);
  second->addStretch(1);
  cost_ = storeLabel(cost, storeFont(this, 14, 600), theme.roles.strongText, this);
  cost_->setObjectName(QStringLiteral("itemCard1Cost"));
  cost_->setWordWrap(true);
  cost_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The same fitting in a narrower column: three lines of 200 give a budget of 600 less four
  // average characters.
  cost_->setText(atMostLines(cost_, cost, 200, 3));
  second->addWidget(cost_);
  column->addLayout(second);
}

void ItemCard1::paintEvent(QPaintEvent*) {
  const BoxDecoration card = roundBorder(brightnessOf(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(card.borderColor, card.borderWidth));
  p.setBrush(card.color);
  // Drawn half a pixel in on each side, because a pen is centred on its path: a one-pixel outline
  // then falls wholly inside the widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), card.radius, card.radius);
}
