#pragma once

#include <QWidget>

class AppRouter;

// The placeholder of the quick-links set-up ("quick-links-setup"): only its title.
class QuickLinksSetup : public QWidget {
  Q_OBJECT
 public:
  explicit QuickLinksSetup(QWidget* parent = nullptr);
};

// Registers the settings menu and frame, the password, appearance, notification, quick-links and
// blocked-users pages, the contact page and form and the about page with the router, and gives the
// rating card the contact page for its "Complain".
void registerSettingsPages(AppRouter& router);
