#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class AppCustomizationCubit;
class AuthBloc;
class ClassroomCubit;
class QPushButton;
class QVBoxLayout;
class SimulatorCard;

// The CBT landing page: one card per simulator the service has not switched off, and the
// leaderboard badge unless that is switched off; it follows the customisation as it changes.
class TestPage : public QWidget {
  Q_OBJECT

 public:
  // The widest the column of header, cards and badge grows.
  static constexpr int kColumnWidth = 760;

  // Reads the holders provided above `parent`; asks for a fresh customisation on opening.
  explicit TestPage(QWidget* parent = nullptr);

  // The cards on show, in order.
  QList<SimulatorCard*> cards() const;
  // Null while the leaderboard is switched off.
  QPushButton* leaderboardBadge() const { return badge_; }
  // What holds the header, the cards and the badge.
  QWidget* column() const { return column_; }

 protected:
  // The landing page's background picture, covering it.
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  std::shared_ptr<AppCustomizationCubit> customization_;
  std::shared_ptr<AuthBloc> authBloc_;
  std::shared_ptr<ClassroomCubit> classroom_;
  QWidget* column_ = nullptr;
  QVBoxLayout* cardsLayout_ = nullptr;
  QPointer<QWidget> cards_;
  QPushButton* badge_ = nullptr;
};
