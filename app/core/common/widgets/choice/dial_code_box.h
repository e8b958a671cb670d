#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class SearchableChoiceSheet;

// The dialling-code box joined to a phone field: the chosen country's flag (a small
// green-white-green drawing while none is chosen) and "+ " with the dialling code, outlined on its
// top, left and bottom sides. A tap opens the country picker with "NG" and "GH" first; a choice
// sets the code and the flag and is reported with `changed`.
class DialCodeBox : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 44;

  explicit DialCodeBox(QWidget* parent = nullptr);

  // The dialling code (digits, "234" at first) and the flag emoji ("" until a country is chosen).
  QString dialCode() const { return dialCode_; }
  QString flag() const { return flag_; }
  // What the box reads after its flag: "+ 234".
  QString text() const;
  // Takes a dialling code from a stored record ("234" or "+234"); the flag stays as it is.
  void setDialCode(const QString& code);

  // Opens the country picker, as a tap does.
  SearchableChoiceSheet* openCountries();
  // Takes a country by its two-letter code, as a choice in the picker does.
  void chooseCountry(const QString& code);

 signals:
  void changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();

  QLabel* flagLabel_ = nullptr;
  QLabel* textLabel_ = nullptr;
  QString dialCode_ = QStringLiteral("234");
  QString flag_;
  QString countryCode_ = QStringLiteral("NG");
};
