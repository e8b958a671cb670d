/*
 * Builds the sign-in widgets under the parent passed in, which owns them, and sends what the
 * fields hold. The pair from buildFields is what send later validates and reads. A click and a key
 * press on a link both come out as linkActivated, the signal signUpRow listens to.
 */
#include "features/auth/presentation/widgets/sign_in_form.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/common/widgets/furniture/focus_mark.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"

namespace sign_in_form {

Fields buildFields(QWidget* card) {
  Fields made;
  made.username = new AuthField(
      {QStringLiteral("Username or Email "), std::nullopt, QStringLiteral("user"), false, true, true}, card);
  made.username->setObjectName(QStringLiteral("loginUsernameField"));
  made.password = new AuthField(
      {QStringLiteral("Enter Password"), std::nullopt, QStringLiteral("password"), true, true, true}, card);
  made.password->setObjectName(QStringLiteral("loginPasswordField"));
  return made;
}

QLabel* link(const QString& text, const QString& objectName, QWidget* parent, const QColor& color) {
  // An invalid colour, the default, adds no colour rule and leaves the anchor its usual link
  // colour.
  const QString style = color.isValid() ? QStringLiteral("color:%1;").arg(color.name()) : QString();
  auto* label = new QLabel(
      QStringLiteral("<a href=\"#\" style=\"text-decoration:none;%1\">%2</a>").arg(style, text.toHtmlEscaped()),
      parent);
  label->setObjectName(objectName);
  label->setCursor(Qt::PointingHandCursor);
  // One stop for the link: Space or Enter follows it, as a click does. The ring drawn round it
  // keeps clear of the text.
  tapsOnKeys(label, [label] { emit label->linkActivated(QStringLiteral("#")); });
  label->setContentsMargins(6, 4, 6, 4);
  return label;
}

// The row comes back without a parent, so the caller must add it to a layout. `onCreate` must not
// be empty, as it is called unchecked.
QHBoxLayout* signUpRow(QWidget* card, const QObject* receiver, std::function<void()> onCreate) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(new QLabel(QStringLiteral("New here? "), card));
  auto* create = link(QStringLiteral("Create Account "), QStringLiteral("createAccountLink"), card);
  QObject::connect(create, &QLabel::linkActivated, receiver, [onCreate = std::move(onCreate)] { onCreate(); });
  row->addWidget(create);
  row->addStretch();
  return row;
}

void send(const Fields& fields, const std::shared_ptr<AuthBloc>& bloc, bool& awaiting) {
  if (!validateFields({fields.username, fields.password}) || !bloc) return;
  // Set before the event is added, so even an immediate answer finds the flag up.
  awaiting = true;
  bloc->add(AuthLogin{fields.username->text().trimmed(), fields.password->text().trimmed()});
}

}  // namespace sign_in_form
