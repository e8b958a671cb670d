/*
 * Shows one choice in a painted field and lets the user change it in a pop-up menu that holds a
 * searchable list. The field paints its own border, text and chevron; only the clear button is a
 * child widget on top. A pick in the list goes through choose, which stores the whole item, emits
 * `changed` if the key differs, and then the menu closes. setCurrentKey is the silent way in, and
 * clear builds on it. The field's choice and the list's current key are set together, so the mark
 * in the menu matches the field.
 */
#include "core/common/widgets/choice/searchable_choice_dropdown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

namespace {

constexpr int kGlyph = 16;
constexpr int kSide = 16;

}  // namespace

SearchableChoiceDropdown::SearchableChoiceDropdown(QString placeholder, QString searchHint, QWidget* parent)
    : QWidget(parent), placeholder_(std::move(placeholder)) {
  setObjectName(QStringLiteral("searchableChoiceDropdown"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);

  clear_ = new QToolButton(this);
  clear_->setObjectName(QStringLiteral("choiceClear"));
  clear_->setAutoRaise(true);
  // Without focus of its own, a click on the button leaves the keyboard focus where it was.
  clear_->setFocusPolicy(Qt::NoFocus);
  clear_->setToolTip(QStringLiteral("Clear"));
  clear_->setIconSize({kGlyph, kGlyph});
  clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px; }"));
  clear_->hide();
  connect(clear_, &QToolButton::clicked, this, &SearchableChoiceDropdown::clear);

  // The menu: its own pop-up window under the field, closed by a click elsewhere or Escape.
  menu_ = new QFrame(this, Qt::Popup);
  menu_->setObjectName(QStringLiteral("choiceMenu"));
  menu_->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(menu_);
  column->setContentsMargins(8, 8, 8, 8);
  list_ = new SearchableChoiceList(std::move(searchHint), {}, menu_);
  column->addWidget(list_);
  // choose runs before closeMenu, so a listener of `changed` is called while the menu is still
  // open.
  connect(list_, &SearchableChoiceList::chosen, this, [this](const ChoiceItem& item) {
    choose(item);
    closeMenu();
  });
  restyle();
}

SearchableChoiceDropdown::~SearchableChoiceDropdown() = default;

void SearchableChoiceDropdown::setPlaceholderPixelSize(int size) {
  placeholderPixelSize_ = size;
  update();
}

void SearchableChoiceDropdown::setRows(QList<ChoiceItem> rows) {
  // The field keeps its own copy of the rows because setCurrentKey looks keys up here, while the
  // list may be showing a filtered set.
  rows_ = rows;
  list_->setRows(std::move(rows));
  // The choice keeps its key; its text follows the new rows when they hold it.
  if (current_) setCurrentKey(current_->key);
}

void SearchableChoiceDropdown::setCurrentKey(const QString& key) {
  current_.reset();
  if (!key.isEmpty()) {
    for (const ChoiceItem& row : std::as_const(rows_)) {
      if (row.key == key) {
        current_ = row;
        break;
      }
    }
  }
  // A key that no row holds ends as no choice: the list's mark goes, the clear button hides and
  // the placeholder shows.
  list_->setCurrentKey(current_ ? current_->key : QString());
  clear_->setVisible(current_.has_value());
  update();
}

QString SearchableChoiceDropdown::displayText() const {
  if (!current_) return placeholder_;
  return current_->emoji.isEmpty() ? current_->text : current_->emoji + QLatin1Char(' ') + current_->text;
}

void SearchableChoiceDropdown::clear() {
  // Noted before setCurrentKey wipes the choice, so that clearing an empty field emits nothing.
  const bool had = current_.has_value();
  setCurrentKey({});
  if (had) emit changed({});
}

// Takes the item as it comes, without looking in rows_: a list with a caller's search can offer
// rows that setRows never supplied. Picking the current row again stores it but emits nothing.
void SearchableChoiceDropdown::choose(const ChoiceItem& item) {
  const QString before = currentKey();
  current_ = item;
  list_->setCurrentKey(item.key);
  clear_->setVisible(true);
  update();
  if (before != item.key) emit changed(item.key);
}

void SearchableChoiceDropdown::openMenu() {
  if (isMenuOpen()) return;
  // Each opening starts with an empty search, so the text typed last time does not hide rows.
  list_->setQuery({});
  const QPoint below = mapToGlobal(QPoint(0, height() + 4));
  // The menu is as wide as the field but at least 240, and starts 4 pixels below it.
  QRect place(below, QSize(std::max(width(), 240), kMenuHeight));
  // Above the field when the screen has no room under it.
  if (const QScreen* screen = this->screen()) {
    // Example: a field 44 high at y 700, on a screen whose room is y 0 to 767. Below, the menu
    // would span 748 to 1067, too far down; above it needs 700 - 320 - 4 = 376, which is not less
    // than 0. Its bottom goes to 695 and its top to 376, leaving 4 pixels free because QRect's
    // bottom is inclusive. Where neither side has room it stays below.
    const QRect room = screen->availableGeometry();
    if (place.bottom() > room.bottom() && mapToGlobal(QPoint(0, 0)).y() - kMenuHeight - 4 >= room.top())
      place.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 5);
  }
  menu_->setGeometry(place);
  menu_->show();
  // Typing goes straight into the search box once the menu is up.
  list_->searchField()->lineEdit()->setFocus(Qt::PopupFocusReason);
}

void SearchableChoiceDropdown::closeMenu() { menu_->hide(); }

bool SearchableChoiceDropdown::isMenuOpen() const { return menu_->isVisible(); }

QSize SearchableChoiceDropdown::sizeHint() const { return {280, kHeight}; }

QSize SearchableChoiceDropdown::minimumSizeHint() const { return {120, kHeight}; }

void SearchableChoiceDropdown::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  const InputDecorationTheme& input = theme.inputDecoration;
  // The open menu counts as focus, since its search box takes the keyboard while the user is still
  // working with this field.
  const InputBorder& border = hasFocus() || isMenuOpen() ? input.focusedBorder : input.enabledBorder;
  p.setPen(QPen(border.color, border.width));
  p.setBrush(input.fillColor);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), border.radius, border.radius);

  // The chevron, pointing down.
  const QRectF chevron(width() - kSide - kGlyph, (height() - kGlyph) / 2.0, kGlyph, kGlyph);
  p.save();
  // The origin moves to the chevron's centre first, so the turn of 90 degrees happens in place.
  p.translate(chevron.center());
  p.rotate(90);
  paintKitGlyph(p, KitGlyph::chevron, QRectF(-kGlyph / 2.0, -kGlyph / 2.0, kGlyph, kGlyph), theme.hint());
  p.restore();

  // The text ends before whichever control comes first. At a width of 280 the clear button starts
  // at 216, so the text ends at 212; without the button the chevron at 248 puts the end at 240.
  const int right = clear_->isVisible() ? clear_->geometry().left() - 4 : int(chevron.left()) - 8;
  const QRect textBox(kSide, 0, std::max(0, right - kSide), height());
  QFont font = this->font();
  font.setPixelSize(current_ ? 14 : placeholderPixelSize_);
  p.setFont(font);
  p.setPen(current_ ? theme.onSurface() : theme.hint());
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(font).elidedText(displayText(), Qt::ElideRight, textBox.width()));
}

void SearchableChoiceDropdown::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled()) openMenu();
}

void SearchableChoiceDropdown::keyPressEvent(QKeyEvent* event) {
  // The handled keys return without reaching the base class, so they are not passed on to the
  // parent widget.
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: openMenu(); return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: clear(); return;
    default: QWidget::keyPressEvent(event);
  }
}

void SearchableChoiceDropdown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeClear();
}

void SearchableChoiceDropdown::placeClear() {
  // The button is 24 square around a 16-pixel glyph and sits 8 pixels left of the chevron. It
  // follows the field's right edge, hence the call on each resize.
  const int size = kGlyph + 8;
  clear_->setGeometry(width() - kSide - kGlyph - 8 - size, (height() - size) / 2, size, size);
}

// The icon's pixmap and the menu's style sheet have their colours fixed when they are made, so a
// palette change must build them again. The field itself reads the theme at each paint and only
// needs update.
void SearchableChoiceDropdown::restyle() {
  const ThemeData& theme = kitTheme(this);
  clear_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::cross, kGlyph, theme.hint())));
  menu_->setStyleSheet(QStringLiteral("QFrame#choiceMenu { background: %1; border: 1px solid %2; border-radius: 8px; }")
                           .arg(kitCss(theme.card()), kitCss(theme.divider())));
  placeClear();
  update();
}

void SearchableChoiceDropdown::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}
