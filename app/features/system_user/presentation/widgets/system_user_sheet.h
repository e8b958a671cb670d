#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/utils/enums.h"
#include "features/system_user/presentation/bloc/system_user_bloc.h"

class AuthBloc;
class AuthField;
class Button;
class QLabel;
class QVBoxLayout;

// What the system-user views drive: the shared SystemUserBloc and, when there is one, the
// session's AuthBloc (whose failures the sign-in sheet reports).
struct SystemUserViews {
  std::shared_ptr<SystemUserBloc> bloc;
  std::shared_ptr<AuthBloc> authBloc;
};

// The holders provided above `view` (the AuthBloc only when one exists).
SystemUserViews systemUserViewsFor(const QWidget* view);

// Shows `sheet` as a bottom sheet over the window of `context`; answers the action that closes it.
std::function<void()> sheetCloser(QWidget* sheet);
// False (and the sheet deleted) when the window has no overlay to show it on.
bool presentSheet(QWidget* context, QWidget* sheet);

// The frame the create, edit and sign-in sheets share: a card with a round close button, the
// title, a red error text (hidden while empty), the fields and the main button. It reacts to
// the bloc's action states only after its own submission, so a sheet under another one stays quiet
// (a sign-in sheet still closes once a user signs in from a sheet opened over it).
class SystemUserSheet : public QWidget {
  Q_OBJECT

 public:
  QString errorText() const;
  void setErrorText(const QString& text);
  Button* mainButton() const { return button_; }
  void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

 protected:
  SystemUserSheet(std::function<void()> onClose, SystemUserViews views, const QString& title, int cardWidth,
                  int cardHeight, QWidget* parent);

  // Adds a field under the title (and error text), in order.
  AuthField* addField(const QString& objectName, const QString& hint, bool isPassword,
                      std::optional<QString> label = std::nullopt);
  // Adds the main button after the fields.
  Button* addButton(const QString& objectName, const QString& text, std::function<void()> onPressed);
  // Adds a line of text followed by a link after the button.
  void addLink(const QString& text, const QString& linkText, const QString& objectName, std::function<void()> onLink);

  void send(SystemUserEvent event);
  // Called for each state published after this sheet sent its event.
  virtual void onState(const SystemUserState& state) = 0;
  // Called for an action state that another sheet's submission led to; nothing by default.
  virtual void onOtherSheetState(const SystemUserState&) {}
  void closeSheet();
  void snack(const QString& message, MessageType type);

  void mousePressEvent(QMouseEvent* event) override;

  std::function<void()> onClose_;
  SystemUserViews views_;

 private:
  QWidget* card_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QLabel* error_ = nullptr;
  Button* button_ = nullptr;
  bool waiting_ = false;
};
