#pragma once

#include <QWidget>

#include "features/system_user/presentation/widgets/system_user_sheet.h"

class QLabel;
class QPushButton;

// The signed-in system user's card on the exam instruction pages, with a way to change account.
class UserCard : public QWidget {
  Q_OBJECT

 public:
  // Reads the holders provided above `parent` unless `views` gives them.
  explicit UserCard(SystemUserEntity user, QWidget* parent = nullptr,
                    std::optional<SystemUserViews> views = std::nullopt);

  QLabel* title() const { return title_; }
  QPushButton* changeAccount() const { return change_; }

 private:
  SystemUserViews views_;
  QLabel* title_ = nullptr;
  QPushButton* change_ = nullptr;
};
