#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/router/back_requests.h"

class AccountDrawerItem;
class AppRouter;
class AuthBloc;
class DesktopActiveRouteCubit;
class NotificationsCubit;
class QFrame;
class QGraphicsDropShadowEffect;
class QLabel;
class QVBoxLayout;
class MoreSidebar;
class Sidebar;
struct RouteMatch;

// The menu entry (its key and title) that stands for the framed page of that route pattern and
// those parameters: the sidebar's or the account menu's entry that leads there, an empty key for a
// page that no menu entry leads to, none for a page that several entries share.
std::optional<std::pair<QString, QString>> menuEntryOfPage(const QString& pattern, const QVariantMap& params);

// Builds the header's top-bar actions; the view runs `onAvatarTap` when the member's avatar is
// tapped. The home dashboard installs it; until then the header's right end stays empty.
using AppBarActionsBuilder = std::function<QWidget*(QWidget* parent, std::function<void()> onAvatarTap)>;
void setAppBarActionsBuilder(AppBarActionsBuilder builder);

// The desktop frame around one framed page: the sidebar on the left, the header bar above the
// page, and the account panel over the top right corner. The router builds a fresh frame for
// every framed page. Built below the provider scope, whose holders it reads.
class DesktopMainPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeaderHeight = 64;
  static constexpr int kPanelWidth = 335;
  static constexpr int kPanelTop = 56;
  static constexpr int kPanelRight = 41;
  static constexpr int kPanelBottom = 60;
  static constexpr int kPanelInset = 16;

  // Takes `child` as the page shown below the header.
  DesktopMainPage(QWidget* child, QWidget* parent);
  // The frame of the page of that route, without the page yet: the page is built under
  // pageHost() and given with setChild(). While the frame is on screen the menus mark the entry
  // that stands for the page, however the student came there.
  DesktopMainPage(const RouteMatch& match, QWidget* parent);
  ~DesktopMainPage() override;

  QWidget* pageHost() const { return right_; }
  void setChild(QWidget* child);

  QWidget* child() const { return child_; }
  Sidebar* sidebar() const { return sidebar_; }
  QFrame* header() const { return header_; }

  // The avatar's callback: opens or closes the account panel.
  void togglePanel();
  void closePanel();
  bool isPanelOpen() const { return panelOpen_; }
  // Built when first wanted: most frames never open it.
  QFrame* panel();
  // The account entry with that label, or null.
  AccountDrawerItem* accountItem(const QString& label);
  // Labels of the account entries shown now, in order.
  QStringList shownAccountItems();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildHeader();
  void buildPanel();
  void placePanel();
  void restylePanel();
  // Puts the look's colours on the header, the account panel and its rules.
  void restyle();

  std::shared_ptr<AuthBloc> authBloc_;
  std::shared_ptr<DesktopActiveRouteCubit> activeRoute_;
  std::shared_ptr<NotificationsCubit> notifications_;
  QWidget* child_ = nullptr;
  // The column right of the sidebar: the header, then the page.
  QWidget* right_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  Sidebar* sidebar_ = nullptr;
  QFrame* header_ = nullptr;
  QLabel* title_ = nullptr;
  QFrame* panel_ = nullptr;
  QGraphicsDropShadowEffect* panelShadow_ = nullptr;
  // The account area's entries, shared with the More sidebar.
  MoreSidebar* accountList_ = nullptr;
  bool panelOpen_ = false;
  // What held the keyboard when the panel opened, to have it again when the panel closes.
  QPointer<QWidget> panelOpener_;
  BackInterception panelBack_;
  std::optional<std::pair<QString, QString>> entry_;
};

// Puts every framed page of the router in a fresh DesktopMainPage.
void registerDesktopFrame(AppRouter& router);
