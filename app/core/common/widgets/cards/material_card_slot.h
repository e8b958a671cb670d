#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <functional>

// What a material's card shows: the strips of the home and store pages fill it from a material.
struct MaterialCardData {
  QString title;
  QString type;  // the file type, "pdf"
  QString slug;
  qint64 id = 0;
  QString institution;  // the school's title, empty when it names none
  QString price;        // already formatted
  double amount = 0;    // the price itself, which a one-tap order carries
};

// The card of a study material and the page of its details, as the store's study materials build
// them. That feature registers both at wiring; until then (and in tests that register none) a
// stand-in card shows the title, school and price and opens a stand-in page naming the material.
class MaterialCardSlot {
 public:
  using CardBuilder =
      std::function<QWidget*(const MaterialCardData& data, std::function<void()> onTap, QWidget* parent)>;
  // The details page for a material id given as decimal text.
  using DetailsBuilder = std::function<QWidget*(const QString& id)>;

  static void setBuilders(CardBuilder card, DetailsBuilder details);

  static QWidget* card(const MaterialCardData& data, std::function<void()> onTap, QWidget* parent);
  static QWidget* details(const QString& id);
};

// The stand-in card: a tap (a press and release on it without a drag) emits tapped().
class MaterialStandInCard : public QWidget {
  Q_OBJECT

 public:
  MaterialStandInCard(const MaterialCardData& data, std::function<void()> onTap, QWidget* parent = nullptr);

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};
