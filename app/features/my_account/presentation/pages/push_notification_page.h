#pragma once

#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>

class AppRouter;
class HtmlData;
class QLabel;

// A received push message as the route "push-notifications" takes it in its extra object: the
// notification's title and its HTML body, if any.
struct PushMessage {
  QString title;
  std::optional<QString> body;

  bool operator==(const PushMessage&) const = default;
};
Q_DECLARE_METATYPE(PushMessage)

// One push message over the page background: the back button, "Notification", and a card with
// the bell, the title and the body as HTML. A link in the body follows the link rule; one that
// cannot be opened shows "Could not launch " and the address.
class PushNotificationPage : public QWidget {
  Q_OBJECT

 public:
  // The body's own rules: headings in the title ink at 18 pixels, everything else muted at 12.
  static QString bodyRules(const QWidget* context);

  explicit PushNotificationPage(PushMessage message, QWidget* parent = nullptr);

  const PushMessage& message() const { return message_; }
  QLabel* titleLabel() const { return title_; }
  HtmlData* body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PushMessage message_;
  QPixmap background_;
  QLabel* title_;
  HtmlData* body_;
};

// Registers the push-message, activities and demonstration pages with the router.
void registerAccountExtraPages(AppRouter& router);
