#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>

class AuthBloc;
class AuthField;
class QHBoxLayout;
class QLabel;
class QObject;
class QWidget;

// The parts the sign-in sheet and the sign-in page build alike: the two fields, the links, the
// "New here?" row and the sign-in the fields send.
namespace sign_in_form {

struct Fields {
  AuthField* username = nullptr;
  AuthField* password = nullptr;
};
// "Username or Email " and "Enter Password", under `card`.
Fields buildFields(QWidget* card);

// A text link without underline, in `color` when one is given.
QLabel* link(const QString& text, const QString& objectName, QWidget* parent, const QColor& color = {});

// "New here? " and the "Create Account " link centred in a row; a click on the link runs
// `onCreate`, as long as `receiver` lives.
QHBoxLayout* signUpRow(QWidget* card, const QObject* receiver, std::function<void()> onCreate);

// Sends the sign-in of the fields' trimmed texts when both are valid, and marks the view as
// `awaiting` its answer.
void send(const Fields& fields, const std::shared_ptr<AuthBloc>& bloc, bool& awaiting);

}  // namespace sign_in_form
