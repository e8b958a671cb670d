#pragma once

#include <QWidget>
#include <memory>

class AppRouter;
class AuthBloc;
class MoreSidebar;

// The account area's frame: the More sidebar on the left at its fixed width, the route's page
// filling the rest. It asks for the store's data once when it is built (the order pages read it)
// and redraws whenever the sign-in state changes; at sign-out, on show, it leaves for the home page.
class MorePageDesktop : public QWidget {
  Q_OBJECT

 public:
  explicit MorePageDesktop(QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  MoreSidebar* sidebar() const { return sidebar_; }

 private:
  void onAuthState();

  std::shared_ptr<AuthBloc> authBloc_;
  MoreSidebar* sidebar_ = nullptr;
  QWidget* child_ = nullptr;
};

// The "MorePageDesktop" layout of the account routes, the account menu, the profile page and
// the profile editing page (on its route and from a section's edit button).
void registerMorePages(AppRouter& router);
