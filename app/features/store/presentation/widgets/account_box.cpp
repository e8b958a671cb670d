/*
 * Shows contact details in a bordered box whose content is thrown away and rebuilt at each change.
 * showGuest() and showMember() both begin with clear() and then fill the same column, so the last
 * call decides what is shown. The edit button's pointer doubles as the record of which of the two
 * that was. Labels are direct children of the box even when they sit in a nested row, and both
 * clear() and texts() depend on this.
 */
#include "features/store/presentation/widgets/account_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/text_styles.h"
#include "features/store/presentation/widgets/store_look.h"

AccountBox::AccountBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountBox"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 16);
  column_->setSpacing(8);
}

void AccountBox::clear() {
  // Reset first, so that showsMember() turns false and editButton() does not return a button about
  // to be deleted.
  editButton_ = nullptr;
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Deletion waits for the event loop, so a click handler of "Edit Info" may rebuild the box
      // while its button is still in use. Until then the old widget remains a child, and hiding it
      // keeps it off the screen and out of texts().
      widget->hide();
      widget->deleteLater();
    }
    if (QLayout* row = item->layout()) {
      // A row's labels belong to the box, so deleting the row's layout would leave them behind;
      // they are removed one by one first.
      while (QLayoutItem* inner = row->takeAt(0)) {
        if (QWidget* widget = inner->widget()) {
          widget->hide();
          widget->deleteLater();
        }
        delete inner;
      }
    }
    // takeAt() hands over ownership of the item. For a nested row the item is the layout itself.
    delete item;
  }
}

// Makes the label a child of the box but puts it in no layout; the caller has to do that.
QLabel* AccountBox::add(const QString& text, int size, int weight, bool muted) {
  const ThemeRoles& roles = kitTheme(this).roles;
  QLabel* label = storeLabel(text, storeFont(this, size, weight), muted ? roles.mutedText : roles.strongText, this);
  label->setWordWrap(true);
  return label;
}

void AccountBox::showGuest() {
  clear();
  QLabel* guest = add(kGuest, 14, 500, false);
  guest->setObjectName(QStringLiteral("accountGuest"));
  column_->addWidget(guest);
}

void AccountBox::showMember(const QString& email, const QString& mobile, std::function<void()> onEdit) {
  clear();
  const ThemeData& theme = kitTheme(this);
  QLabel* heading = add(QStringLiteral("Confirm Account Information"), 16, 600, false);
  heading->setObjectName(QStringLiteral("accountHeading"));
  column_->addWidget(heading);
  const auto row = [this](const QString& name, const QString& value, const char* objectName) {
    auto* line = new QHBoxLayout;
    line->addWidget(add(name, 14, 500, true));
    line->addStretch(1);
    QLabel* shown = add(value, 14, 600, false);
    // Undoes the wrapping set by add(), so the value stays on one line at the right.
    shown->setWordWrap(false);
    shown->setObjectName(QString::fromLatin1(objectName));
    line->addWidget(shown);
    column_->addLayout(line);
  };
  row(QStringLiteral("Email"), email, "accountEmail");
  if (!mobile.isEmpty()) row(QStringLiteral("Mobile"), mobile, "accountMobile");
  QLabel* note = add(kNote, 12, 500, true);
  note->setObjectName(QStringLiteral("accountNote"));
  column_->addWidget(note);
  editButton_ = new RoundedButton(QStringLiteral("Edit Info"), std::move(onEdit), this);
  editButton_->setObjectName(QStringLiteral("accountEdit"));
  editButton_->setButtonWidth(80);
  editButton_->setButtonHeight(34);
  editButton_->setFixedSize(80, 34);
  editButton_->setColor(Qt::transparent);
  editButton_->setTextColor(theme.brandOnCard());
  editButton_->setBorderColor(theme.roles.buttonBorder);
  editButton_->setFontWeight(QFont::Medium);
  column_->addWidget(editButton_, 0, Qt::AlignLeft);
}

QStringList AccountBox::texts() const {
  QStringList found;
  // Children come in the order they were made: a member with a mobile number gives six texts, from
  // heading to note, and one without gives four. Labels nested inside the button are not direct
  // children and are left out.
  for (const QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (!label->isHidden()) found << label->text();
  return found;
}

void AccountBox::paintEvent(QPaintEvent*) {
  const BoxDecoration card = roundBorder(brightnessOf(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(card.borderColor, card.borderWidth));
  p.setBrush(card.color);
  // The half-pixel inset keeps a pen 1 wide inside the widget: at a width of 200 the outline runs
  // from 0.5 to 199.5 and covers 0 to 200.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), card.radius, card.radius);
}
