#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/common/entities/menu_item.h"
#include "features/my_account/presentation/widgets/menu_page_frame.h"

class AuthBloc;
class FeatureGate;
class QLabel;

// One row of the account menu: a rounded tile with the entry's icon and title; a tap runs it.
class AccountMenuRow : public QWidget {
  Q_OBJECT
 public:
  AccountMenuRow(MenuItem item, QWidget* parent = nullptr);
  const MenuItem& item() const { return item_; }

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void restyle();

  MenuItem item_;
  QLabel* icon_ = nullptr;
  QLabel* title_ = nullptr;
  bool hovered_ = false;
};

// The account menu ("account"): a back button, "My Account" and one row per entry of the account
// menu table that the service has not switched off. Rows open their route, the deletion page
// (through the link rule) or sign the member out; once nobody is signed in the page gives way to
// the login page.
class AccountPage : public MenuPageFrame {
  Q_OBJECT
 public:
  explicit AccountPage(QWidget* parent = nullptr);

  // The row titled `title`, or null.
  AccountMenuRow* row(const QString& title) const;
  // Titles of the rows shown now, in order.
  QStringList shownRows() const;
  // What a tap on the row does.
  void activate(const MenuItem& item);

 private:
  void onAuthState();

  std::shared_ptr<AuthBloc> authBloc_;
  std::vector<std::pair<AccountMenuRow*, FeatureGate*>> rows_;
};
