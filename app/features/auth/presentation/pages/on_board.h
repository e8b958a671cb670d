#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "features/auth/presentation/pages/onboarding_data.h"

class AuthUserDataLocalSource;
class Button;
class QPropertyAnimation;

// Where the welcome slides stand: a position in slides (1.5 is halfway from the second to the
// third), shared by the slides and the dot indicator.
class OnboardingController : public QObject {
  Q_OBJECT
  Q_PROPERTY(qreal page READ page WRITE setPage NOTIFY pageChanged)

 public:
  explicit OnboardingController(int count, QObject* parent = nullptr) : QObject(parent), count_(count) {}
  qreal page() const { return page_; }
  // Clamped to the slides there are.
  void setPage(qreal page);
  int count() const { return count_; }

 signals:
  void pageChanged(qreal page);

 private:
  int count_;
  qreal page_ = 0;
};

// The logo and the slide indicator: one dot per slide, the current one stretched to twice its
// width in full brand red, following the position as it moves.
class OnboardingHeader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDotWidth = 12;
  static constexpr int kDotHeight = 4;
  static constexpr int kDotGap = 8;

  explicit OnboardingHeader(OnboardingController* controller, QWidget* parent = nullptr);
  // The dot's width at the controller's position: kDotWidth, up to twice that for the current one.
  qreal dotWidth(int index) const;

 private:
  OnboardingController* controller_;
};

// The welcome page of a first run at "/onboard": four slides moved by dragging, the wheel or the
// arrow keys, each with its own background, and three ways on. A page opened once the welcome
// has been seen leaves at once for "/".
class OnBoard : public QWidget {
  Q_OBJECT

 public:
  // `session` null means the app-wide session store (from the providers above, else the locator).
  explicit OnBoard(QWidget* parent = nullptr, std::shared_ptr<AuthUserDataLocalSource> session = nullptr);

  int currentIndex() const { return current_; }
  OnboardingController* controller() const { return controller_; }
  OnboardingHeader* header() const { return header_; }
  QWidget* slides() const { return slides_; }
  Button* loginButton() const { return login_; }
  Button* createAccountButton() const { return create_; }
  Button* guestButton() const { return guest_; }
  // Moves to slide `index` as a settled swipe does.
  void goToSlide(int index);
  // The first and last colour of the current slide's background.
  QColor backgroundStart() const;
  QColor backgroundEnd() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class OnboardingSlides;
  void settle(int index);
  void leaveBy(int way);

  std::shared_ptr<AuthUserDataLocalSource> session_;
  OnboardingController* controller_ = nullptr;
  QPropertyAnimation* settle_ = nullptr;
  OnboardingHeader* header_ = nullptr;
  QWidget* slides_ = nullptr;
  Button* login_ = nullptr;
  Button* create_ = nullptr;
  Button* guest_ = nullptr;
  int current_ = 0;
};
