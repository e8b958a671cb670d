#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>

// What the store box card of the home page shows: a catalogue item promoted with a title, an
// action label and the action run on a tap.
struct StoreBoxCardData {
  QString title;  // may hold a line break
  QString actionLabel;
  qint64 itemId = 0;
  std::function<void()> onTap;
};

// The pieces the home pages and their top-bar actions place but other features build: the store
// box card, the catalogue item's page, the cart, the leaderboard, the notification centre and the
// past-question launcher. Each feature registers its builder at wiring; until then (and in tests
// that register none) a stand-in names the piece, so the home pages work without them.
class HomePieceSlots {
 public:
  using StoreBoxCardBuilder = std::function<QWidget*(const StoreBoxCardData& data, QWidget* parent)>;
  // A page shown in a side sheet; `context` is the view that opens it (for its providers).
  using SheetPageBuilder = std::function<QWidget*(QWidget* context)>;
  using ProductDetailsBuilder = std::function<QWidget*(QWidget* context, const QString& category, const QString& id)>;
  // Opens a sheet by itself over the window of `context`.
  using SheetOpener = std::function<void(QWidget* context)>;

  static void setStoreBoxCard(StoreBoxCardBuilder builder);
  static void setProductDetailsPage(ProductDetailsBuilder builder);
  static void setCartPage(SheetPageBuilder builder);
  static void setLeadersboardPage(SheetPageBuilder builder);
  static void setNotificationPage(SheetPageBuilder builder);
  static void setStudyPastQuestionOpener(SheetOpener opener);
  // Forgets every registration (tests).
  static void reset();

  static QWidget* storeBoxCard(const StoreBoxCardData& data, QWidget* parent);
  static QWidget* productDetailsPage(QWidget* context, const QString& category, const QString& id);
  static QWidget* cartPage(QWidget* context);
  static QWidget* leadersboardPage(QWidget* context);
  static QWidget* notificationPage(QWidget* context);
  static void openStudyPastQuestions(QWidget* context);

  // The object name every stand-in carries; its label names the piece.
  static inline const QString kStandIn = QStringLiteral("homePieceStandIn");
};
