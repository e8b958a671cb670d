#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class AppCustomizationCubit;
class AppDataCubit;
class AuthBloc;
class NetworkImage;
class ProgressRing;
class QLabel;
class QPainter;

// What the splash works with: the app-wide holders it starts loads on, and its seams.
struct SplashSetup {
  std::shared_ptr<AppDataCubit> appData;
  std::shared_ptr<AppCustomizationCubit> customization;
  std::shared_ptr<AuthBloc> auth;
  // The store catalogue and novels loads; the store's is empty until its feature exists.
  std::function<void()> fetchStoreData;
  std::function<void()> fetchNovels;
  // Makes the window minimisable; completes once the window manager has answered.
  std::function<QCoro::Task<>()> makeMinimizable;
  // Leaves the splash for a location; empty: the router of the splash's view goes there.
  std::function<void(const QString&)> go;
  std::chrono::milliseconds wait = std::chrono::seconds(7);

  // The holders read from the providers above `view`, the window manager, the router, and the
  // process-wide wait.
  static SplashSetup fromProviders(const QWidget* view);
};

// The first page of every run: the brand (or the service's customisation), the start-up loads,
// a fixed wait, the session restore and the move to the main page.
class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kMainLocation = QStringLiteral("/main/0");

  // The wait of splashes built from the providers (7 s; shorter in tests of the whole app).
  static void setDefaultWait(std::chrono::milliseconds wait);
  static std::chrono::milliseconds defaultWait();

  // Starts the loads and the wait at once.
  explicit SplashScreen(SplashSetup setup, QWidget* parent = nullptr);

  // What the centre shows now.
  enum class Centre { loading, brand, customization };
  Centre centre() const { return centre_; }
  NetworkImage* logo() const { return logo_; }
  QLabel* appName() const { return name_; }
  QLabel* version() const { return version_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Rebuilds the look from the customisation state.
  void render();
  void layoutBottom();
  // Whether the splash is still the page on screen (or would be, once its window shows).
  static bool isShown(const QPointer<SplashScreen>& splash);
  // After the wait: make the window minimisable, then leave, unless the splash has gone.
  static QCoro::Task<> loadToken(QPointer<SplashScreen> splash, std::function<QCoro::Task<>()> makeMinimizable,
                                 std::function<void(const QString&)> go);
  void leave();

  SplashSetup setup_;
  Centre centre_ = Centre::loading;
  bool customized_ = false;
  QWidget* column_ = nullptr;
  ProgressRing* ring_ = nullptr;
  QLabel* brand_ = nullptr;
  NetworkImage* logo_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* version_ = nullptr;
};

// The splash's brand gradient over `area`, as the splash paints it before a customisation is known.
void paintSplashGradient(QPainter& painter, const QRect& area, const QWidget* view);

// What the window shows from its first frame until the root view comes: the splash's gradient, so
// that the window never opens grey and turns red a moment later.
class SplashBackdrop : public QWidget {
 public:
  explicit SplashBackdrop(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
