#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/router/route_names.h"
#include "features/system_user/presentation/widgets/system_user_password_modal.h"
#include "features/system_user/presentation/widgets/system_user_sheet.h"

class QTableWidget;
class QToolButton;
class QVBoxLayout;

// The system-users page: the table of local users with their row actions, drawn from the shared
// SystemUserBloc; it refreshes the list after every finished action.
class SystemUsersPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kRoutePath = "/system-users";
  static constexpr const char* kRouteName = routes::kSystemUsers;

  // Reads the holders provided above `parent` unless `views` gives them.
  explicit SystemUsersPage(QWidget* parent = nullptr, std::optional<SystemUserViews> views = std::nullopt);

  // The table on show, null when the state draws none.
  QTableWidget* table() const { return table_; }
  QToolButton* floatingButton() const { return floating_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onState();
  void render(const SystemUserState& state);
  QWidget* buildContent(const std::vector<SystemUserEntity>& users);
  QWidget* buildActions(const SystemUserEntity& user);
  void confirmRemoval(qint64 id);
  // Runs `then` for `user`: at once when that user is signed in, else once that user's password has
  // been given in a sheet that says what it is for (another student's results, name and account are
  // not for everyone at the computer); nobody is signed in or out by it. What was asked for goes
  // with its password sheet: closed, or left after a wrong password, the sheet takes it along.
  void asUser(const SystemUserEntity& user, PasswordPurpose purpose, std::function<void()> then);
  // Opens one of a user's result views in a side sheet.
  void showSheet(QWidget* sheet);
  void placeFloatingButton();
  // Paints the table's marks and glyphs in the colours of the look the page is shown in.
  void restyle();
  // Gives the name columns the table's room (see the definition).
  void fitNameColumns();

  static constexpr int kNameColumns = 3;

  SystemUserViews views_;
  QVBoxLayout* bodyLayout_ = nullptr;
  QPointer<QWidget> body_;
  QTableWidget* table_ = nullptr;  // inside body_, reset whenever body_ is replaced
  // What each name column of table_ needs to show its longest name whole.
  std::array<int, kNameColumns> nameWidths_{};
  QToolButton* floating_ = nullptr;
};
