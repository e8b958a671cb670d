#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/mobile_app_featured.h"

class CustomizationView;
class MemberSession;
class FeatureGate;
class DesktopActiveRouteCubit;
class DrawerItem;
class NotificationsCubit;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class StagedBuild;

// A titled group of menu entries that opens and closes when its title row is tapped.
class CollapsibleSection : public QWidget {
  Q_OBJECT
 public:
  CollapsibleSection(const QString& title, QList<QWidget*> entries, bool expanded, QWidget* parent = nullptr);

  QString title() const;
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  void toggle() { setExpanded(!expanded_); }
  // The title row, which takes the taps.
  QWidget* header() const { return header_; }
  // Holds the entries; shown while the section is open.
  QWidget* body() const { return body_; }

 signals:
  // The section is about to open, its entries about to show.
  void aboutToOpen();
  // The student opened or closed the section on its title row.
  void toggledByTap(bool expanded);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  QWidget* header_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* mark_ = nullptr;
  QWidget* body_ = nullptr;
  bool expanded_ = false;
};

// A collapsible section of the given entries; it starts open only when `expanded` is true.
CollapsibleSection* buildCollapsibleSection(QList<QWidget*> entries, QWidget* context, const QString& title,
                                            bool expanded = false);

// Opens the past-question chooser over the window of `context`; the study-material feature
// installs its chooser here, a stand-in sheet serves until then.
void setPastQuestionSheetOpener(std::function<void(QWidget* context)> opener);

// The desktop frame's left column: the logo and the main menu (two entries and the "Test",
// "Study" and "More" sections). It shows the entries the customisation leaves on, locks
// member-only entries for guests, highlights the active entry and navigates on a tap. Built
// below the provider scope, whose holders it reads.
class Sidebar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 242;

  explicit Sidebar(QWidget* parent);
  ~Sidebar() override;

  // The entry with that label, if the menu has it (whether shown or not).
  DrawerItem* item(const QString& label) const;
  // Labels of the entries shown now (their section may be closed), in menu order.
  QStringList shownItems() const;
  // The section with that title, or null.
  CollapsibleSection* section(const QString& title) const;
  // Titles of the sections shown now.
  QStringList shownSections() const;
  QWidget* logo() const { return logo_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry;

  // The build steps: the menu's entries, the logo's slot, the scrolling menu with its sections,
  // then the holders it follows.
  void addEntries();
  QWidget* buildLogoSlot();
  QScrollArea* buildMenu();
  // The section's column that its entries go in.
  QWidget* addSection(QVBoxLayout* list, const QString& group, const QString& title, bool expanded, int below);
  // Builds the group's entries in their place.
  void buildEntries(const QString& group, QWidget* place);
  // Builds now the entries of closed sections not built yet.
  void finishEntries() const;
  void chainTabs();
  void watchHolders();
  void buildLogo();
  // Brings every entry and section in line with the holders' states.
  void refresh();
  void refreshBadge();
  void showPastQuestionModal();
  // Scrolls the menu to where the student left it in the last frame, then brings the marked entry
  // into view if it is not.
  void placeMenu();
  void schedulePlacing();

  std::shared_ptr<MemberSession> session_;
  std::shared_ptr<DesktopActiveRouteCubit> activeRoute_;
  std::shared_ptr<CustomizationView> customization_;
  std::shared_ptr<NotificationsCubit> notifications_;
  std::vector<Entry> entries_;
  // Builds the entries of the sections that start closed a turn later: they do not show.
  StagedBuild* staged_ = nullptr;
  std::vector<std::pair<FeatureGate*, CollapsibleSection*>> sections_;  // the section's gate, the section
  QWidget* logoSlot_ = nullptr;
  QVBoxLayout* logoLayout_ = nullptr;
  QWidget* logo_ = nullptr;
  QString logoPath_;
  bool logoShown_ = false;
  // The active key the sections were last opened for.
  QString openedFor_;
  QScrollArea* menu_ = nullptr;
  // The offset taken over from the last frame, until the menu is long enough to show it or the
  // student scrolls.
  std::optional<int> wantedScroll_;
  // The marked entry is still to be brought into view (a new frame, or the mark moved).
  bool markToShow_ = true;
  bool placing_ = false;
  bool placingQueued_ = false;
};
