#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/common/widgets/sidebars/more_entries.h"

class AccountDrawerItem;
class MemberSession;
class DesktopActiveRouteCubit;
class FeatureGate;

// The account area's sidebar: the entries of moreEntries() in their groups, a thin rule between
// groups, each hidden while the service switches its feature off, and the one whose name is the
// active route's marked. A tap puts the entry's route in place of the current page and reports
// it as the active route; "Logout" signs the member out and leaves for the login page. Built
// below the provider scope, whose holders it reads. The frame's account panel shows the same
// list, closing itself before the sign-out.
class MoreSidebar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 242;

  // `onLogout` runs first when "Logout" is tapped, before the sign-out.
  explicit MoreSidebar(QWidget* parent = nullptr, std::function<void()> onLogout = {});
  ~MoreSidebar() override;

  // What "Logout" does: signs the member out and shows the login page alone.
  void signOut();

  // The entry with that label, or null.
  AccountDrawerItem* item(const QString& label) const;
  // Labels of the entries shown now, in order.
  QStringList shownLabels() const;
  // The tallest list view of at most `available` pixels in which no entry is cut at the foot:
  // `available` itself when the whole list fits, else the end of the last entry that fits whole.
  int wholeEntriesHeight(int available) const;

 signals:
  // Entries were shown or hidden (the service switched a feature), so the list's height changed.
  void entriesChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shown {
    MoreEntry entry;
    AccountDrawerItem* item = nullptr;
    FeatureGate* gate = nullptr;
  };

  void open(const MoreEntry& entry);
  void refresh();
  void restyle();

  std::shared_ptr<MemberSession> session_;
  std::shared_ptr<DesktopActiveRouteCubit> activeRoute_;
  std::function<void()> onLogout_;
  std::vector<Shown> shown_;
  QWidget* list_ = nullptr;
};
