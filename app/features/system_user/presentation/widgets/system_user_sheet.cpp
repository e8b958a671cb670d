/*
 * Builds the shared frame of the system-user sheets and links it to the bloc that carries out
 * their requests. A subclass constructor adds its fields and then its main button, and the widgets
 * stack in the card in the order of those calls. A submission goes out through send(), which
 * raises waiting_; the listener connected in the constructor then passes action states to
 * onState() until one arrives that is not a running state. While waiting_ is down, action states
 * go to onOtherSheetState() instead. Opening and closing go through the OverlayHost of a window:
 * presentSheet() hands the sheet over, and closeSheet() runs the callback that sheetCloser() can
 * supply.
 */
#include "features/system_user/presentation/widgets/system_user_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"

// The lookup above `view` comes first, so a provided bloc wins over the registered one. read()
// reports a missing holder with a std::logic_error, which is turned into the fallback here; other
// exceptions pass through to the caller.
SystemUserViews systemUserViewsFor(const QWidget* view) {
  SystemUserViews views;
  try {
    views.bloc = read<SystemUserBloc>(view);
  } catch (const std::logic_error&) {
    views.bloc = serviceLocator().get<SystemUserBloc>();
  }
  views.authBloc = authBlocFor(view);
  return views;
}

// The action holds a guarded pointer, so calling it after the sheet is gone does nothing. It needs
// an existing sheet, which is why a sheet is built with an empty onClose and given this one
// through setOnClose().
std::function<void()> sheetCloser(QWidget* sheet) {
  QPointer<QWidget> guarded(sheet);
  return [guarded] {
    if (!guarded) return;
    if (OverlayHost* host = OverlayHost::of(guarded)) host->close(guarded);
  };
}

// Takes charge of `sheet` in both outcomes. After false the pointer dangles, so a caller must drop
// it, as openSystemUserPasswordModal does by returning null.
bool presentSheet(QWidget* context, QWidget* sheet) {
  if (OverlayHost* host = OverlayHost::of(context)) {
    host->showBottomSheet(sheet);
    return true;
  }
  delete sheet;
  return false;
}

SystemUserSheet::SystemUserSheet(std::function<void()> onClose, SystemUserViews views, const QString& title,
                                 int cardWidth, int cardHeight, QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose)), views_(std::move(views)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 24, 12, 24);
  card_ = new QWidget(this);
  card_->setObjectName(QStringLiteral("systemUserSheetCard"));
  card_->setAttribute(Qt::WA_StyledBackground);
  card_->setStyleSheet(QStringLiteral("#systemUserSheetCard{background:palette(base);border-radius:12px;}"));
  card_->setFixedWidth(cardWidth);
  // A height of 0 leaves the card to grow with its content; the password sheet asks for that.
  if (cardHeight > 0) card_->setFixedHeight(cardHeight);
  outer->addWidget(card_, 0, Qt::AlignHCenter);
  column_ = new QVBoxLayout(card_);
  column_->setContentsMargins(24, 24, 24, 24);
  column_->setSpacing(12);

  auto* close = new RoundIconButton(KitGlyph::cross, 34, card_);
  close->setObjectName(QStringLiteral("systemUserSheetClose"));
  connect(close, &QPushButton::clicked, this, [this] { closeSheet(); });
  column_->addWidget(close, 0, Qt::AlignRight);

  auto* heading = new QLabel(title, card_);
  heading->setObjectName(QStringLiteral("systemUserSheetTitle"));
  heading->setStyleSheet(QStringLiteral("font-size:20px;font-weight:600;"));
  // A title may carry a student's name: shown as typed, and wrapped in the narrow card.
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  // The sheet is sized by its hint, which knows nothing of wrapped lines: the title asks for the
  // height of its lines at the card's width.
  const QMargins inner = column_->contentsMargins();
  // Polishing applies the style sheet's 20px font now. Without it the height below would be
  // measured with the default font. For a card 340 wide with margins of 24, the title is measured
  // at 340 - 24 - 24 = 292.
  heading->ensurePolished();
  heading->setMinimumHeight(heading->heightForWidth(cardWidth - inner.left() - inner.right()));
  column_->addWidget(heading);

  error_ = new QLabel(card_);
  error_->setObjectName(QStringLiteral("systemUserSheetError"));
  error_->setStyleSheet(QStringLiteral("color:%1;").arg(kitTheme(this).roles.errorText.name()));
  error_->setWordWrap(true);
  error_->hide();
  column_->addWidget(error_);

  if (views_.bloc) {
    // `this` as the context object ends the connection when the sheet is destroyed, so the handler
    // never runs on a dead sheet.
    connect(views_.bloc.get(), &StateNotifier::changed, this, [this] {
      // A local value, so that the tests below and the handler all see the same state even if the
      // handler makes the bloc publish another.
      const SystemUserState state = views_.bloc->state();
      if (!waiting_) {
        if (isSystemUserAction(state)) onOtherSheetState(state);
        return;
      }
      // States that are not action states, published while this sheet waits, neither end its
      // submission nor reach onState().
      if (!isSystemUserAction(state)) return;
      // The running states keep the sheet waiting; any other action state ends its submission.
      waiting_ = std::holds_alternative<SystemUserActionsCreating>(state) ||
                 std::holds_alternative<SystemUserActionsUpdating>(state) ||
                 std::holds_alternative<SystemUserActionsLoginIn>(state) ||
                 std::holds_alternative<SystemUserActionsCheckingPassword>(state);
      // Called after waiting_ is settled: a handler that calls send() again raises the flag anew,
      // and nothing here lowers it afterwards.
      onState(state);
    });
  }
}

QString SystemUserSheet::errorText() const { return error_->text(); }

// An empty text hides the label, so it takes no room in the column; submit() in a subclass clears
// an old error this way.
void SystemUserSheet::setErrorText(const QString& text) {
  error_->setText(text);
  error_->setVisible(!text.isEmpty());
}

AuthField* SystemUserSheet::addField(const QString& objectName, const QString& hint, bool isPassword,
                                     std::optional<QString> label) {
  AuthFieldOptions options;
  options.hintText = hint;
  options.label = std::move(label);
  options.type = isPassword ? QStringLiteral("password") : QStringLiteral("text");
  options.isPassword = isPassword;
  options.isRequired = true;
  auto* field = new AuthField(std::move(options), card_);
  field->setObjectName(objectName);
  column_->addWidget(field);
  return field;
}

// Sets what mainButton() returns, which is null until then. A subclass whose onState() uses
// mainButton() must therefore call this in its constructor.
Button* SystemUserSheet::addButton(const QString& objectName, const QString& text, std::function<void()> onPressed) {
  button_ = new Button(text, std::move(onPressed), card_);
  button_->setObjectName(objectName);
  pressOnEnter(card_, button_);
  button_->setColor(kitTheme(this).primary());
  button_->setTextColor(kitTheme(this).roles.onColour);
  column_->addWidget(button_);
  return button_;
}

void SystemUserSheet::addLink(const QString& text, const QString& linkText, const QString& objectName,
                              std::function<void()> onLink) {
  // The label is rich text because of the link, so both parts are escaped: a `<` or `&` in them
  // shows as typed.
  auto* label = new QLabel(
      text.toHtmlEscaped() +
          QStringLiteral("<a href=\"#\" style=\"text-decoration:none\">%1</a>").arg(linkText.toHtmlEscaped()),
      card_);
  label->setObjectName(objectName);
  // The sign-in card is narrow: the question and its link wrap rather than run out of the card.
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter);
  label->setCursor(Qt::PointingHandCursor);
  // One stop for the line and its one link: Space or Enter follows it, as a click on it does. The
  // ring drawn round it keeps clear of the text.
  tapsOnKeys(label, onLink);
  label->setContentsMargins(6, 4, 6, 4);
  // The callback is moved here, so this must stay after tapsOnKeys(), which is given the same
  // callback.
  connect(label, &QLabel::linkActivated, this, [onLink = std::move(onLink)] { onLink(); });
  column_->addWidget(label);
  column_->addStretch(1);
}

void SystemUserSheet::send(SystemUserEvent event) {
  if (!views_.bloc) return;
  // Raised before the event is added, so a state published during add() already counts as the
  // answer to this sheet.
  waiting_ = true;
  views_.bloc->add(std::move(event));
}

// Does nothing while no close action is set, as between construction and setOnClose().
void SystemUserSheet::closeSheet() {
  if (onClose_) onClose_();
}

void SystemUserSheet::snack(const QString& message, MessageType type) { showSnackBar(window(), message, type); }

void SystemUserSheet::mousePressEvent(QMouseEvent* event) {
  // A tap outside the fields takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}
