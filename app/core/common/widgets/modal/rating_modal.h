#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>

class AppDataLocalDataSource;

// The "Rate Kelvora" card: "Complain" opens the contact page in a side sheet, "Rate 5 Star"
// marks the app as rated and opens its store page; neither closes the card.
class RatingModal : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kBody = QStringLiteral(
      "Hi there! We hope you’re having a great experience with us. We know we’re not perfect, but your 5-star rating "
      "would mean the world to us. It encourages us to keep improving and helps us offer even more free resources to "
      "support students like you. If you’re having any issues or a less-than-ideal experience, please don't hesitate "
      "to contact us—we’re here to help! Your feedback is invaluable in helping us grow and serve you better. Thank "
      "you for your support!");

  // `appData` is where the rated flag goes; none means the app-wide store.
  explicit RatingModal(std::function<void()> onClose, std::shared_ptr<AppDataLocalDataSource> appData = nullptr,
                       QWidget* parent = nullptr);

  // The app's page in the store, fixed at build time.
  static QString storePage();
  // Builds the contact page "Complain" shows; the contact feature installs it. Without one the
  // button does nothing.
  static void setContactPageFactory(std::function<QWidget*()> factory);
  // The factory installed, or none: other views open the same contact page.
  static std::function<QWidget*()> contactPageFactory();

  // Marks the app as rated, then opens the store page; "Could not launch …" when it cannot be
  // opened. A failure to store the flag is shown and the page stays closed.
  QCoro::Task<> rate();
  // Opens the contact page in a side sheet with the theme's surface colour.
  void showContactModal();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<AppDataLocalDataSource> appData_;
};
