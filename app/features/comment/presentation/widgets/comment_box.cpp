/*
 * Builds both faces of the composer up front, a guest page with one button and a member bar with
 * the field, and keeps them in one stacked layout. The sign-in state held by the bloc picks the
 * page, once at the end of construction and again whenever the bloc signals a change. Text and
 * picked pictures leave as signals, so the posting itself is up to the page, which calls clear()
 * once it has succeeded.
 */
#include "features/comment/presentation/widgets/comment_box.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/domain/entities/comment.h"

// A null `auth` is accepted: nothing is connected then and the composer stays on the guest page.
CommentBox::CommentBox(std::shared_ptr<AuthBloc> auth, QString hint, bool autofocus, QWidget* parent)
    : QWidget(parent), auth_(std::move(auth)) {
  setObjectName(QStringLiteral("commentBox"));
  const ThemeData& theme = kitTheme(this);
  stack_ = new QStackedLayout(this);

  auto* guest = new QWidget(this);
  auto* guestRow = new QHBoxLayout(guest);
  guestRow->setContentsMargins(8, 8, 8, 8);
  post_ = new QPushButton(QStringLiteral("Post a Comment"), guest);
  post_->setObjectName(QStringLiteral("postACommentButton"));
  post_->setFixedSize(200, 40);
  post_->setCursor(Qt::PointingHandCursor);
  post_->setStyleSheet(
      QStringLiteral("QPushButton { border-radius: 20px; background: %1; color: %2; font-weight: 600; }")
          .arg(theme.primary().name(), theme.colorScheme.onPrimary.name()));
  guestRow->addWidget(post_, 0, Qt::AlignCenter);
  // The action is empty because there is nothing to resume after signing in; the member bar
  // appears through updateMode when the bloc reports the change.
  connect(post_, &QPushButton::clicked, this, [this] { requireSignIn(this, {}); });
  // The guest page has to be added first, since updateMode finds it as widget(0).
  stack_->addWidget(guest);

  bar_ = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar_);
  barRow->setContentsMargins(8, 8, 8, 8);
  picture_ = new QToolButton(bar_);
  picture_->setObjectName(QStringLiteral("commentPictureButton"));
  picture_->setText(QStringLiteral("+"));
  picture_->setToolTip(QStringLiteral("Add a picture"));
  picture_->setFixedSize(40, 40);
  picture_->setStyleSheet(
      QStringLiteral(
          "QToolButton { border-radius: 20px; background: %1; color: %2; font-size: 22px; font-weight: 700; }")
          .arg(theme.primary().name(), theme.colorScheme.onPrimary.name()));
  connect(picture_, &QToolButton::clicked, this, &CommentBox::openPictureSheet);
  barRow->addWidget(picture_, 0, Qt::AlignBottom);
  auto* fieldBox = new QWidget(bar_);
  auto* fieldRow = new QHBoxLayout(fieldBox);
  fieldRow->setContentsMargins(0, 0, 0, 0);
  field_ = new AppTextField(std::move(hint), QStringLiteral("text"), false, 4, {}, std::nullopt, autofocus, fieldBox);
  field_->setMaxLength(comments::kMaxCommentLength);
  fieldRow->addWidget(field_, 1);
  send_ = new QToolButton(fieldBox);
  send_->setObjectName(QStringLiteral("commentSendButton"));
  send_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::send, 20, theme.primary())));
  send_->setIconSize(QSize(20, 20));
  send_->setAccessibleName(QStringLiteral("Send"));
  send_->setToolTip(QStringLiteral("Send"));
  send_->setAutoRaise(true);
  // Beside the field's bottom corner rather than over it, so it never hides typed text.
  fieldRow->addWidget(send_, 0, Qt::AlignBottom);
  connect(send_, &QToolButton::clicked, this, [this] {
    // The field is left filled after the signal, so a post that fails does not cost the member the
    // text.
    const QString typed = text();
    if (!typed.isEmpty()) emit sendRequested(typed);
  });
  barRow->addWidget(fieldBox, 1);
  stack_->addWidget(bar_);

  // The field lives for the whole life of the composer, so the text outlasts sign-in changes.
  if (auth_) connect(auth_.get(), &StateNotifier::changed, this, [this] { updateMode(); });
  // The signal reports later changes only, so the present state is read once here, after both
  // pages are in the stack.
  updateMode();
}

QString CommentBox::text() const { return field_->text(); }
void CommentBox::setText(const QString& text) { field_->setText(text); }
void CommentBox::clear() { field_->setText(QString()); }

bool CommentBox::showsMemberBar() const { return stack_->currentWidget() == bar_; }

void CommentBox::updateMode() { stack_->setCurrentWidget(auth_ && auth_->isSignedIn() ? bar_ : stack_->widget(0)); }

void CommentBox::openPictureSheet() {
  // Only the path is passed on; text already typed stays in the field.
  showPhotoSheet(this, [this](const QString& path) { emit filePicked(path); });
}
