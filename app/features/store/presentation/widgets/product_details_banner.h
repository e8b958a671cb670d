#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>

class NetworkImage;
class QLabel;
class RoundedButton;

// The "In Stock" pill, `width` wide and 20 high: it tells, it does nothing.
RoundedButton* inStockPill(int width, QWidget* parent);

// The banner of a product page: the green WhatsApp panel for "whatsapp", else the title, the price
// with "In Stock" and the product's picture from the service's shop folder.
class ProductDetailsBanner : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWhatsappHeight = 191;
  static constexpr int kPictureHeight = 136;
  static constexpr int kToolbarRoom = 80;

  ProductDetailsBanner(QString title, QString category, double price, std::optional<QString> image,
                       std::optional<QString> itemType, QWidget* parent = nullptr);

  // The picture's address: the shop folder, a "/" and the image path, each of its segments encoded.
  static QUrl pictureUrl(const QString& image);

  bool isWhatsapp() const { return whatsapp_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* priceLabel() const { return price_; }
  // Null for the WhatsApp panel and for a product without a picture.
  NetworkImage* picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool whatsapp_;
  QLabel* title_;
  QLabel* price_;
  NetworkImage* picture_ = nullptr;
};

class PillTabBar;

// The product page's pinned tab header: 80 high, a gap of 24 above a rounded track holding the
// two tabs "Description" and "Features", sharing its width.
class CustomSliverPersistentHeaderDelegate : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 80;
  static constexpr int kGap = 24;

  // Takes the page's tab bar, or makes one with the two tabs when given none.
  explicit CustomSliverPersistentHeaderDelegate(PillTabBar* tabController = nullptr, QWidget* parent = nullptr);

  PillTabBar* tabs() const { return tabs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PillTabBar* tabs_;
};
