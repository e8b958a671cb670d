#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "core/utils/enums.h"

class Button;
class QLabel;
class RoundedButton;
class StoreOrderCubit;
class StorePicture;

// The rounded outlined card of a study material, on the look's own fill.
class MaterialCardFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRadius = 12;
  static constexpr int kPicture = 48;

  explicit MaterialCardFrame(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One study material in a list or strip: its PDF picture, title (three lines at most), school,
// price and "Buy Now". A tap on the card (outside the button) runs the tap action; "Buy Now" orders
// the material through the sign-in gate.
class MaterialCard : public MaterialCardFrame {
  Q_OBJECT

 public:
  MaterialCard(QString title, QString institution, QString price, qint64 id, std::function<void()> onTap,
               QWidget* parent = nullptr, double amount = 0);

  qint64 id() const { return id_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* institutionLabel() const { return institution_; }
  QLabel* priceLabel() const { return price_; }
  Button* buyButton() const { return buy_; }

  void buy();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void followOrder();
  void restyle();

  qint64 id_;
  double amount_;
  std::function<void()> onTap_;
  std::shared_ptr<StoreOrderCubit> orders_;
  // The whole title, which an order names; the label shows it cut.
  QString fullTitle_;
  QLabel* title_;
  QLabel* institution_;
  QLabel* price_;
  Button* buy_;
  bool pressed_ = false;
};

// A bought material: its title and "Download PDF", which saves the file into the Downloads folder
// as "material-" and the file's own name. While the file downloads the button spins and takes no
// taps; a success names the saved file, a failure keeps an earlier file and says why.
class MaterialDownloadCard : public MaterialCardFrame {
  Q_OBJECT

 public:
  static inline const QString kDownloaded =
      QStringLiteral("Downloaded. Kindly check your downloads folder for the file.");

  MaterialDownloadCard(QString title, QString file, ShopItemType type, QWidget* parent = nullptr);

  // What the student reads after a download: where the file now is, or why there is none.
  static QString downloadedText(const QString& path);
  static QString failedText(const QString& reason);

  bool isDownloading() const { return isDownloading_; }
  RoundedButton* downloadButton() const { return download_; }
  QLabel* titleLabel() const { return title_; }

  QCoro::Task<> handleDownload(QString fileName);

 signals:
  // A download has ended, saved or not.
  void downloadFinished(bool saved);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void setDownloading(bool downloading);
  void restyle();

  QString file_;
  bool isDownloading_ = false;
  QLabel* title_;
  RoundedButton* download_;
};
