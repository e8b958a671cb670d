/*
 * Supplies the page layouts, buttons and focus helpers of the auth pages. A page takes either
 * centredColumn, where layouts do all the sizing, or authArea, where the column is placed by hand
 * inside a fixed-width area and AuthColumnKeeper adjusts its height as the content changes. With
 * authArea the order matters: fill the column first, then call addAuthSideBox, which measures it.
 */
#include "features/auth/presentation/widgets/auth_page_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/app_router.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_header.h"

// The colours are read from `context` once and stored in the button; after a change of look this
// has to be called again.
void secondaryLook(Button* button, const QWidget* context) {
  button->setColor(context->palette().color(QPalette::Base));
  button->setTextColor(kitTheme(context).roles.emphasisText);
  button->setBorderColor(kitTheme(context).roles.softBorder);
}

// The border colour is left as it was, so a button that had the secondary look before keeps its
// outline.
void textLook(Button* button, const QWidget* context) {
  button->setColor(Qt::transparent);
  button->setTextColor(kitTheme(context).roles.emphasisText);
  button->setHasShadow(false);
}

// `parent` must not be null, since the colours of the button and its arrow are read from it.
Button* backButton(QWidget* parent, std::function<void()> onPressed) {
  auto* back = new Button(QStringLiteral("Back"), std::move(onPressed), parent);
  back->setObjectName(QStringLiteral("backButton"));
  back->setButtonWidth(80);
  back->setButtonHeight(34);
  secondaryLook(back, parent);
  auto* arrow = new QLabel;
  arrow->setPixmap(kitGlyphPixmap(KitGlyph::arrowLeft, 14, kitTheme(parent).roles.emphasisText));
  back->setPrefix(arrow);
  return back;
}

QWidget* authCard(QWidget* parent, const QString& objectName, int paddingX, int paddingY, QVBoxLayout** layout) {
  auto* card = new QWidget(parent);
  card->setObjectName(objectName);
  card->setAttribute(Qt::WA_StyledBackground);
  // The selector carries the object name so that the border stays on the card and does not spread
  // to the widgets inside; renaming the card later would lose it.
  card->setStyleSheet(QStringLiteral("#%1{%2}").arg(objectName, roundBorder(brightnessOf(parent)).styleSheet()));
  auto* form = new QVBoxLayout(card);
  form->setContentsMargins(paddingX, paddingY, paddingX, paddingY);
  form->setSpacing(16);
  if (layout) *layout = form;
  return card;
}

namespace {

// Keeps a hand-placed column as tall as its content asks, and the area around it tall enough to
// hold it: error lines shown under the fields otherwise squeeze the fields into the height the
// column had before, laying each line over the next field's border.
class AuthColumnKeeper : public QObject {
 public:
  // Being the column's child, the keeper goes when the column does and needs no other owner.
  AuthColumnKeeper(QWidget* column, QWidget* area) : QObject(column), column_(column), area_(area) {
    column->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // One change can bring several layout requests; pending_ folds them into a single fit.
    if (watched == column_ && event->type() == QEvent::LayoutRequest && !pending_) {
      pending_ = true;
      // After the column's own layout has taken the request.
      QMetaObject::invokeMethod(
          this, [this] { fit(); }, Qt::QueuedConnection);
    }
    // The event goes on to the column, whose own layout still has to handle it.
    return false;
  }

 private:
  void fit() {
    pending_ = false;
    // heightForWidth gives -1 when nothing in the column wraps, and the size hint is used then.
    // Wrapping error lines make it positive.
    const int wanted = column_->heightForWidth(column_->width());
    const int height = std::max(wanted > 0 ? wanted : column_->sizeHint().height(), column_->minimumHeight());
    if (height != column_->height()) column_->resize(column_->width(), height);
    // The area only grows. If the column at y 0 goes from 600 to 620 and back, the area keeps its
    // minimum of 620.
    if (area_->minimumHeight() < column_->y() + height) area_->setMinimumHeight(column_->y() + height);
  }

  QWidget* column_;
  QWidget* area_;
  bool pending_ = false;
};

// Fills `page` with a frameless scroll area and returns the widget it scrolls.
QWidget* scrolledBody(QWidget* page) {
  // `page` must not have a layout yet, as a widget accepts only one.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  // Lets the body stretch to the viewport; at its own size hint there would be no spare width to
  // centre the column in.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The form's controls come into view as Tab reaches them: the page is no stop of its own, where
  // the keyboard would rest unseen.
  scroll->setFocusPolicy(Qt::NoFocus);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  return body;
}

}  // namespace

QVBoxLayout* centredColumn(QWidget* page, int width, Qt::Alignment vertical) {
  QWidget* body = scrolledBody(page);
  auto* centre = new QHBoxLayout(body);
  centre->setContentsMargins(24, 0, 24, 0);
  auto* column = new QWidget(body);
  column->setFixedWidth(width);
  centre->addWidget(column, 0, Qt::AlignHCenter | vertical);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 24, 0, 24);
  layout->setSpacing(16);
  return layout;
}

AuthArea authArea(QWidget* page, int areaWidth, int columnWidth, std::optional<QMargins> margins) {
  QWidget* body = scrolledBody(page);
  auto* centre = new QHBoxLayout(body);
  if (margins) centre->setContentsMargins(*margins);
  AuthArea parts;
  parts.width = areaWidth;
  parts.area = new QWidget(body);
  parts.area->setFixedWidth(areaWidth);
  centre->addWidget(parts.area, 0, Qt::AlignHCenter | Qt::AlignTop);
  parts.column = new QWidget(parts.area);
  parts.column->setFixedWidth(columnWidth);
  // The area has no layout, so position and size are set by hand. An area of 1000 with a column of
  // 451 puts it at x 274, half of 549 rounded down.
  parts.column->move((areaWidth - columnWidth) / 2, 0);
  parts.columnLayout = new QVBoxLayout(parts.column);
  parts.columnLayout->setContentsMargins(0, 24, 0, 24);
  parts.columnLayout->setSpacing(24);
  parts.columnLayout->addWidget(new AuthHeader(parts.column));
  new AuthColumnKeeper(parts.column, parts.area);
  return parts;
}

void addAuthSideBox(const AuthArea& parts, const AuthSideBox& box, std::function<void()> onPressed) {
  // No layout sizes the column, so it is brought to its content's size here, which is why it must
  // be filled beforehand.
  parts.column->adjustSize();
  auto* side = new QWidget(parts.area);
  side->setObjectName(box.objectName);
  side->setFixedWidth(box.width);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(new QLabel(box.text, side));
  auto* button = new Button(box.buttonText, std::move(onPressed), side);
  button->setObjectName(box.buttonName);
  button->setButtonWidth(box.width);
  sideLayout->addWidget(button);
  side->adjustSize();
  side->move(parts.width - box.width, box.top);
  // The lower of the two ends decides: a column of 600 beside a box 90 tall starting at 40 gives
  // 600, not 130.
  parts.area->setMinimumHeight(std::max(parts.column->sizeHint().height(), box.top + side->sizeHint().height()));
}

// The action holds `page` as a plain pointer, so the page must outlive the button.
Button* guestButton(QWidget* parent, QWidget* page) {
  auto* guest = new Button(
      QStringLiteral("Continue as a Guest"), [page] { AppRouter::of(page).push(QStringLiteral("/main/0")); }, parent);
  guest->setObjectName(QStringLiteral("continueAsGuestButton"));
  guest->setButtonWidth(169);
  return guest;
}

bool isShownPage(const QWidget* view) {
  const QWidget* child = view;
  // `child` trails one step behind `w`, so when a router view is reached it is the page directly
  // inside it. The nearest router view decides; any further out are not asked.
  for (const QWidget* w = view ? view->parentWidget() : nullptr; w; child = w, w = w->parentWidget()) {
    if (auto* pages = qobject_cast<const RouterView*>(w)) return pages->currentWidget() == child;
  }
  // Outside a router's view nothing can be pushed over it.
  return true;
}

void takeKeysFirst(AuthField* field) {
  // Once the page is on show: the router puts it there after building it.
  QTimer::singleShot(0, field, [held = QPointer<AuthField>(field)] {
    // By the time the timer fires the page may be hidden or covered, and the keyboard must then
    // stay where it is.
    if (held && held->isVisible() && isShownPage(held) && held->input()) held->input()->setFocus(Qt::OtherFocusReason);
  });
}
