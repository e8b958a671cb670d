#include "features/system_user/presentation/pages/system_users_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/app_router.h"
#include "core/utils/member_text.h"
#include "features/my_account/presentation/pages/exam_history.h"
#include "features/my_account/presentation/pages/saved_questions.h"
#include "features/system_user/presentation/widgets/create_system_user_modal.h"
#include "features/system_user/presentation/widgets/edit_system_user_modal.h"
#include "features/system_user/presentation/widgets/login_to_system_user_modal.h"
#include "features/system_user/presentation/widgets/system_user_password_modal.h"

namespace {

// The narrowest a name column of the table gets, however little room the window has.
constexpr int kNameColumnLeast = 96;

const QString kNote = QStringLiteral(
    "<p>System users are individuals who have been registered to use the software locally on this device. This "
    "feature allows multiple users of the same computer system to track their results, performance, and saved "
    "preferences without affecting other users' data. </p>");

// The round add button floating at the page's bottom right, and what stands around it.
constexpr int kFloatingSize = 56;
constexpr int kFloatingInset = 24;
constexpr int kFloatingGap = 16;

// A row's icon actions: each glyph in its own colour.
struct ActionLook {
  const char* name;
  KitGlyph glyph;
  QColor ThemeRoles::*colour;
};
constexpr ActionLook kActionLooks[] = {
    {"editUserAction", KitGlyph::pencil, &ThemeRoles::actionEdit},
    {"deleteUserAction", KitGlyph::bin, &ThemeRoles::actionDelete},
    {"loginUserAction", KitGlyph::signIn, &ThemeRoles::actionLogin},
    {"examHistoryAction", KitGlyph::barChart, &ThemeRoles::actionCredit},
    {"savedQuestionsAction", KitGlyph::bookmark, &ThemeRoles::actionSaved},
};

// Paints the action's glyph in its colour of the look `context` is shown in.
void paintUserAction(QToolButton* button, const QWidget* context) {
  for (const ActionLook& look : kActionLooks)
    if (button->objectName() == QLatin1String(look.name))
      button->setIcon(QIcon(kitGlyphPixmap(look.glyph, 18, kitTheme(context).roles.*look.colour)));
}

void paintUserStatus(QLabel* status, const QWidget* context) {
  const ThemeRoles& roles = kitTheme(context).roles;
  const bool active = status->property("active").toBool();
  status->setStyleSheet(
      QStringLiteral("color:%1;font-weight:700;").arg((active ? roles.statusActive : roles.statusInactive).name()));
}

QToolButton* action(const QString& objectName, const QString& tooltip, QWidget* parent, const QWidget* context) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  paintUserAction(button, context);
  button->setIconSize(QSize(18, 18));
  button->setToolTip(plainToolTip(tooltip));
  button->setAccessibleName(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

SystemUsersPage::SystemUsersPage(QWidget* parent, std::optional<SystemUserViews> views)
    : QWidget(parent), views_(views ? std::move(*views) : systemUserViewsFor(parent)) {
  setObjectName(QStringLiteral("systemUsersPage"));
  bodyLayout_ = new QVBoxLayout(this);
  // The floating button keeps a band of its own under the content, so that it never lies over the
  // table's last rows or the note's end, on a low or narrow window too.
  bodyLayout_->setContentsMargins(24, 24, 24, kFloatingInset + kFloatingSize + kFloatingGap);

  floating_ = new QToolButton(this);
  floating_->setObjectName(QStringLiteral("createUserFloatingButton"));
  floating_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::personAdd, 26, kitTheme(this).roles.onColour)));
  floating_->setIconSize(QSize(26, 26));
  floating_->setAccessibleName(QStringLiteral("Create User"));
  floating_->setToolTip(QStringLiteral("Create User"));
  floating_->setFixedSize(kFloatingSize, kFloatingSize);
  floating_->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border-radius:28px;font-size:18px;}")
                               .arg(kitTheme(this).primary().name(), kitTheme(this).roles.onColour.name()));
  connect(floating_, &QToolButton::clicked, this, [this] { openCreateSystemUserModal(this, views_); });

  connect(views_.bloc.get(), &StateNotifier::changed, this, [this] { onState(); });
  render(views_.bloc->state());
  views_.bloc->add(FetchSystemUsers{});
  // The marks and glyphs drawn in the look's colours follow a switch of the look.
  kitFollowLook(this, [this] { restyle(); });
}

void SystemUsersPage::restyle() {
  if (!table_) return;
  for (QLabel* status : table_->findChildren<QLabel*>(QStringLiteral("activeStatus"))) paintUserStatus(status, this);
  for (QToolButton* button : table_->findChildren<QToolButton*>()) paintUserAction(button, this);
}

void SystemUsersPage::onState() {
  const SystemUserState state = views_.bloc->state();
  // A password check changes no row: the table stays as it is, with no refresh.
  if (std::holds_alternative<SystemUserActionsCheckingPassword>(state) ||
      std::holds_alternative<SystemUserActionsPasswordConfirmed>(state))
    return;
  // An error leaves the table on show; the refresh that follows redraws it.
  if (!std::holds_alternative<SystemUserActionsError>(state)) render(state);
  if (std::holds_alternative<SystemUserActionsLoggedIn>(state) ||
      std::holds_alternative<SystemUserActionsError>(state) ||
      std::holds_alternative<SystemUserActionsRemoved>(state) ||
      std::holds_alternative<SystemUserActionsUpdated>(state) ||
      std::holds_alternative<SystemUserActionsCreated>(state)) {
    // Sent after this notification has reached every listener: sending it now would publish
    // the list's loading state before the sheets have seen the action's end.
    QMetaObject::invokeMethod(
        this, [bloc = views_.bloc] { bloc->add(FetchSystemUsers{}); }, Qt::QueuedConnection);
  }
}

void SystemUsersPage::render(const SystemUserState& state) {
  if (body_) body_->deleteLater();
  table_ = nullptr;
  QWidget* next = nullptr;
  if (std::holds_alternative<SystemUsersLoading>(state)) {
    next = new QLabel(QStringLiteral("loading.."), this);
  } else if (const auto* loaded = std::get_if<SystemUsersLoaded>(&state)) {
    next = buildContent(loaded->users);
  } else {
    next = new QLabel(QString(), this);
  }
  next->setObjectName(QStringLiteral("systemUsersBody"));
  if (body_) body_->setObjectName(QString());
  body_ = next;
  bodyLayout_->addWidget(next, 1);
  floating_->raise();
}

QWidget* SystemUsersPage::buildContent(const std::vector<SystemUserEntity>& users) {
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("System Users"), content);
  title->setStyleSheet(QStringLiteral("font-size:22px;font-weight:600;"));
  header->addWidget(title, 1);
  auto* create = new Button(
      QStringLiteral("Create User"), [this] { openCreateSystemUserModal(this, views_); }, content);
  create->setObjectName(QStringLiteral("createUserButton"));
  create->setButtonWidth(130);
  header->addWidget(create);
  column->addLayout(header);

  if (users.empty()) {
    auto* empty = new QLabel(QStringLiteral("No users yet"), content);
    empty->setObjectName(QStringLiteral("noUsersText"));
    column->addWidget(empty, 0, Qt::AlignCenter);
  } else {
    auto* table = new QTableWidget(static_cast<int>(users.size()), 5, content);
    table->setObjectName(QStringLiteral("systemUsersTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("First Name"), QStringLiteral("Last Name"),
                                      QStringLiteral("Username"), QStringLiteral("Active Status"),
                                      QStringLiteral("Action")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A name keeps to one line of its column, elided, and shows whole in its tooltip.
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    for (int row = 0; row < static_cast<int>(users.size()); ++row) {
      const SystemUserEntity& user = users[static_cast<std::size_t>(row)];
      int column = 0;
      for (const QString& name : {user.firstName, user.lastName, user.username}) {
        const QString shown = isolatedName(name);
        auto* item = new QTableWidgetItem(shown);
        item->setToolTip(plainToolTip(shown));
        table->setItem(row, column++, item);
      }
      auto* status = new QLabel(user.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"), table);
      status->setObjectName(QStringLiteral("activeStatus"));
      status->setProperty("active", user.isActive);
      paintUserStatus(status, this);
      table->setCellWidget(row, 3, status);
      table->setCellWidget(row, 4, buildActions(user));
    }
    table->resizeColumnsToContents();
    for (int column = 0; column < kNameColumns; ++column) nameWidths_[column] = table->columnWidth(column);
    table->viewport()->installEventFilter(this);
    table_ = table;
    fitNameColumns();
    column->addWidget(table, 1);
  }

  auto* note = new QLabel(kNote, content);
  note->setObjectName(QStringLiteral("systemUsersNote"));
  note->setTextFormat(Qt::RichText);
  note->setWordWrap(true);
  note->setFixedWidth(700);
  column->addWidget(note);
  return content;
}

QWidget* SystemUsersPage::buildActions(const SystemUserEntity& user) {
  auto* cell = new QWidget;
  auto* row = new QHBoxLayout(cell);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(2);
  auto* edit = action(QStringLiteral("editUserAction"), QStringLiteral("Edit User"), cell, this);
  connect(edit, &QToolButton::clicked, this, [this, user] {
    asUser(user, PasswordPurpose::edit, [this, user] { openEditSystemUserModal(this, user, views_); });
  });
  row->addWidget(edit);
  if (!user.isActive) {
    auto* remove = action(QStringLiteral("deleteUserAction"), QStringLiteral("Delete User"), cell, this);
    // Removing another student takes that student's password too, then the confirmation.
    connect(remove, &QToolButton::clicked, this,
            [this, user] { asUser(user, PasswordPurpose::remove, [this, id = user.id] { confirmRemoval(id); }); });
    row->addWidget(remove);
  }
  auto* login =
      action(QStringLiteral("loginUserAction"), QStringLiteral("Login as ") + isolatedName(user.username), cell, this);
  connect(login, &QToolButton::clicked, this,
          [this, username = user.username] { openLoginToSystemUserModal(this, views_, username); });
  row->addWidget(login);
  auto* history = action(QStringLiteral("examHistoryAction"), QStringLiteral("View Exam History"), cell, this);
  connect(history, &QToolButton::clicked, this, [this, user] {
    asUser(user, PasswordPurpose::examHistory,
           [this, id = user.id] { showSheet(new SystemUserExamHistoryPage(id, this, &AppRouter::of(this))); });
  });
  row->addWidget(history);
  auto* saved = action(QStringLiteral("savedQuestionsAction"), QStringLiteral("View Saved Questions"), cell, this);
  connect(saved, &QToolButton::clicked, this, [this, user] {
    asUser(user, PasswordPurpose::savedQuestions,
           [this, id = user.id] { showSheet(new SystemUserSavedQuestions(id, this, &AppRouter::of(this))); });
  });
  row->addWidget(saved);
  return cell;
}

void SystemUsersPage::asUser(const SystemUserEntity& user, PasswordPurpose purpose, std::function<void()> then) {
  const SystemUserEntity* signedIn = views_.bloc->signedIn();
  if (signedIn && signedIn->id == user.id) {
    then();
    return;
  }
  // Another student's results and name are theirs: the password first, then what was asked for,
  // held by the sheet that asks: it goes with the sheet however the sheet ends. The password is
  // only checked: whoever is signed in stays so, and the next exam is still theirs.
  SystemUserPasswordModal* prompt = openSystemUserPasswordModal(this, user, purpose, views_);
  if (!prompt) return;
  connect(prompt, &SystemUserPasswordModal::confirmed, this, [id = user.id, then = std::move(then)](qint64 checkedId) {
    if (checkedId == id) then();
  });
}

void SystemUsersPage::confirmRemoval(qint64 id) {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  auto* dialog = new QWidget;
  dialog->setObjectName(QStringLiteral("removeSystemUserDialog"));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 24);
  auto* title = new QLabel(QStringLiteral("Are you sure?"), dialog);
  title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600;"));
  column->addWidget(title);
  column->addWidget(
      new QLabel(QStringLiteral("Do you really want to delete this item? This action cannot be undone."), dialog));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("cancelRemovalButton"));
  auto* remove = new QPushButton(QStringLiteral("Delete"), dialog);
  remove->setObjectName(QStringLiteral("confirmRemovalButton"));
  buttons->addWidget(cancel);
  buttons->addWidget(remove);
  column->addLayout(buttons);
  QPointer<QWidget> guarded(dialog);
  connect(cancel, &QPushButton::clicked, dialog, [host, guarded] { host->close(guarded); });
  connect(remove, &QPushButton::clicked, dialog, [host, guarded, bloc = views_.bloc, id] {
    bloc->add(DeleteSystemUser{id});
    host->close(guarded);
  });
  host->showDialog(dialog, false);
}

void SystemUsersPage::fitNameColumns() {
  if (!table_) return;
  // The room the status and the actions leave, shared by the three names: a short name keeps its
  // width and leaves the rest to the others; a long one is elided at its share, so that the row's
  // actions stay in sight wherever the window has room for a name at all.
  int room = table_->viewport()->width() - table_->columnWidth(kNameColumns) - table_->columnWidth(kNameColumns + 1);
  std::array<int, kNameColumns> widths{};
  std::array<bool, kNameColumns> placed{};
  for (int left = kNameColumns; left > 0;) {
    const int share = std::max(kNameColumnLeast, room / left);
    bool settledOne = false;
    for (int column = 0; column < kNameColumns; ++column) {
      if (placed[column] || nameWidths_[column] > share) continue;
      widths[column] = nameWidths_[column];
      placed[column] = true;
      room -= widths[column];
      --left;
      settledOne = true;
    }
    if (settledOne) continue;
    for (int column = 0; column < kNameColumns; ++column)
      if (!placed[column]) widths[column] = share;
    break;
  }
  for (int column = 0; column < kNameColumns; ++column) table_->setColumnWidth(column, widths[column]);
}

bool SystemUsersPage::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's own size: the table's resize reaches its viewport only after.
  if (table_ && watched == table_->viewport() && event->type() == QEvent::Resize) fitNameColumns();
  return QWidget::eventFilter(watched, event);
}

void SystemUsersPage::showSheet(QWidget* sheet) {
  if (OverlayHost* host = OverlayHost::of(this)) host->showSideSheet(sheet, kitTheme(this).surface());
}

void SystemUsersPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFloatingButton();
}

void SystemUsersPage::placeFloatingButton() {
  floating_->move(width() - floating_->width() - kFloatingInset, height() - floating_->height() - kFloatingInset);
  floating_->raise();
}
