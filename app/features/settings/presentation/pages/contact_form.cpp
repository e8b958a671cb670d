/*
 * Collects a message to the staff, checks it and sends it through the API. `submit` validates and
 * then either starts `send` directly, when the address is the signed-in member's own, or opens a
 * confirmation whose "Continue" starts it. Both ways share `busy_`, which is set before the
 * request is awaited and cleared once it has answered. Success closes what is on top and reports
 * on the overlay host, while a server error leaves the form open with its text.
 */
#include "features/settings/presentation/pages/contact_form.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/error/server_exception.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/all_images.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/system_user/presentation/widgets/confirm_message_modal.h"

namespace {

// Gives the three single-line fields the same options and has them checked while edited. The
// message is another widget type and gets the same behaviour from its `textChanged` connection.
AuthField* field(const QString& hint, const QString& type, const char* name, QWidget* parent) {
  auto* made = new AuthField(AuthFieldOptions{hint, hint, type, false, true}, parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setValidateOnEdit(true);
  return made;
}

// Closes what sits on top: an open sheet (the confirmation, or the side sheet holding the form),
// else the form's own route.
void closeTopmost(OverlayHost* host, Navigation* router) {
  // One call closes one thing: the router is popped only if the host had nothing to close, so an
  // open sheet does not take the page beneath it away as well.
  if (host && host->closeTop()) return;
  if (router && router->canPop()) router->pop();
}

}  // namespace

ContactForm::ContactForm(QWidget* parent, ContactServices services)
    : QWidget(parent), services_(ContactServices::of(parent, std::move(services))) {
  setObjectName(QStringLiteral("ContactForm"));
  auto* header = new CollapsingHeader(kCollapsedHeight, kExpandedHeight);
  header->setBackground(Qt::transparent);
  auto* title = new SimpleFlexible(QStringLiteral("Send an email"));
  // With a collapsed height of 56 this is a top margin of 40 pixels. The toolbar below takes the
  // full 56, so it fills the header when that is collapsed.
  title->setContentsMargins(0, kCollapsedHeight - 16, 0, 0);
  header->setFlexible(title);
  auto* toolbar = new QWidget;
  toolbar->setFixedHeight(kCollapsedHeight);
  auto* toolbarRow = new QHBoxLayout(toolbar);
  toolbarRow->setContentsMargins(16, 0, 16, 0);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, toolbar);
  back->setObjectName(QStringLiteral("contactFormBack"));
  toolbarRow->addWidget(back, 0, Qt::AlignVCenter);
  toolbarRow->addStretch();
  header->setToolbar(toolbar);

  view_ = new CollapsingHeaderPage(header, CollapsingHeaderPage::Behaviour::pinned, this);
  // The viewport would otherwise paint its own background over the picture drawn in `paintEvent`.
  view_->scrollArea()->viewport()->setAutoFillBackground(false);
  auto* form = new QWidget;
  form->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(14);
  name_ = field(QStringLiteral("Full name "), QStringLiteral("text"), "fullName", form);
  email_ = field(QStringLiteral("Email Address "), QStringLiteral("email"), "emailAddress", form);
  subject_ = field(QStringLiteral("Subject"), QStringLiteral("text"), "subject", form);
  message_ = new TextAreaField(QStringLiteral("Message"), QStringLiteral("Message"), form);
  message_->setObjectName(QStringLiteral("message"));
  connect(message_->textEdit(), &QPlainTextEdit::textChanged, message_, [this] { message_->validate(); });
  send_ = new Button(
      QStringLiteral("Send Message"), [this] { submit(); }, form);
  send_->setObjectName(QStringLiteral("sendMessage"));
  // The list sets the order on the page. Its type is spelled out because the widgets have
  // different pointer types, from which the loop could not deduce a common one.
  for (QWidget* part : std::initializer_list<QWidget*>{name_, email_, subject_, message_, send_})
    column->addWidget(part);
  column->addStretch(1);
  view_->setContent(form);
  // The scroll area turns its widget's fill on: off again, so that the page's picture shows
  // under the form and beside the column rather than a blank band.
  view_->scrollArea()->widget()->setAutoFillBackground(false);

  // The header and the form stand in one column of a form's width, centred on the page.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  page_column::addCentred(layout, view_, page_column::kFormWidth);

  // With the member's address filled in and left alone, `submit` sends without asking for a
  // confirmation.
  if (services_.auth && services_.auth->isSignedIn()) email_->setText(services_.auth->signedInUser()->email);
}

// The address is inserted exactly as given, and `submit` hands it over untrimmed, while `send`
// trims it before the request.
QString ContactForm::confirmationText(const QString& email) {
  return QStringLiteral("You entered \"") + email +
         QStringLiteral("\". Please double-check to ensure it’s correct. If this email is wrong, go back to edit it.");
}

void ContactForm::submit() {
  if (busy_) return;
  // Both checks run before either result is tested, so a wrong field and an empty message are
  // pointed out together. Joined in one `&&`, a failing field would leave the message unchecked.
  const bool fieldsPass = validateFields({name_, email_, subject_});
  const bool messagePasses = message_->validate();
  if (!fieldsPass || !messagePasses) return;
  // Spaces around either address do not matter, but capitals do: the same address in another case
  // counts as a different one and is confirmed first. The null and sign-in tests must come before
  // the user is read.
  const bool own = services_.auth && services_.auth->isSignedIn() &&
                   services_.auth->signedInUser()->email.trimmed() == email_->text().trimmed();
  if (own) {
    startDetached(send(), this, QStringLiteral("sending the contact message"));
    return;
  }
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  QPointer<OverlayHost> guard(host);
  QPointer<ContactForm> self(this);
  // The cancel callback is written before the sheet exists, so it holds a shared box that is
  // filled just below. The QPointer inside turns null once the sheet is deleted, which makes a
  // late cancel do nothing.
  auto shown = std::make_shared<QPointer<QWidget>>();
  auto* confirm = new ConfirmMessageModal(
      confirmationText(email_->text()),
      [self] {
        // A second "Continue" while the first send runs is ignored: one message is sent once.
        if (self && !self->busy_) startDetached(self->send(), self, QStringLiteral("sending the contact message"));
      },
      [guard, shown] {
        if (guard && *shown) guard->close(*shown);
      });
  *shown = confirm;
  host->showBottomSheet(confirm);
}

QCoro::Task<> ContactForm::send() {
  // Nothing suspends between this test and setting the flag, so of two started sends only one gets
  // past it.
  if (busy_) co_return;
  QPointer<ContactForm> self(this);
  busy_ = true;
  send_->setIsLoading(true);
  // Host and router are found while the form is surely still in place. After the wait it may be
  // gone, and these guarded pointers turn null if their own targets go too.
  QPointer<OverlayHost> host(OverlayHost::of(this));
  QPointer<Navigation> router(&navigationOf(this));
  QString failure;
  try {
    QuickApi api;
    // Named texts: g++ 12 destroys twice a temporary converted into a coroutine's parameter.
    QString email = email_->text().trimmed();
    QString name = name_->text();
    QString message = message_->text();
    QString subject = subject_->text();
    co_await api.contactUs(std::move(email), std::move(name), std::move(message), std::move(subject));
  } catch (const ServerException& e) {
    failure = e.message;
  }
  // Must come before the members are touched: the form can be closed while the request runs, and
  // the coroutine then has only its local variables left.
  if (!self) co_return;
  busy_ = false;
  send_->setIsLoading(false);
  if (!failure.isEmpty()) {
    // The flag and the button are already reset here, so the user can correct the text and send
    // again.
    showSnackBar(self, failure);
    co_return;
  }
  closeTopmost(host, router);
  // Shown through the host, since closing may have taken the form away with it.
  if (host) host->showSnackBar(QStringLiteral("Email sent successfully!"));
}

void ContactForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool dark = kitTheme(this).dark;
  // The surface colour goes down first, so the page still has a background when the picture cannot
  // be loaded.
  painter.fillRect(rect(), kitTheme(this).surface());
  const QPixmap picture(QStringLiteral(":/") +
                        (dark ? AllImages::instance().screenDark : AllImages::instance().screenBg2));
  if (!picture.isNull())
    painter.drawPixmap(rect(), picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}
