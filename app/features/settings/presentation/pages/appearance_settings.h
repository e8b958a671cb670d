#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/theme/theme_mode.h"

class AppThemeCubit;
class CustomRadioButton;
class QLabel;

// One look to choose: its icon, its label and a radio mark; a tap on the row or the mark chooses it.
class AppearanceCard : public QWidget {
  Q_OBJECT
 public:
  AppearanceCard(QString label, ThemeMode mode, QString icon, bool selected, QWidget* parent = nullptr);

  QString label() const { return label_; }
  ThemeMode mode() const { return mode_; }
  bool selected() const;
  void setSelected(bool selected);
  CustomRadioButton* radio() const { return radio_; }

 signals:
  void chosen(ThemeMode mode);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  ThemeMode mode_;
  QString icon_;
  QLabel* iconView_ = nullptr;
  QLabel* title_ = nullptr;
  CustomRadioButton* radio_ = nullptr;
};

// The look of the application: "Light", "Dark" or "System", the one in force selected. The
// theme holder applies and keeps a choice; the rows follow its state.
class AppearanceSettings : public QWidget {
  Q_OBJECT
 public:
  explicit AppearanceSettings(QWidget* parent = nullptr);

  const std::vector<AppearanceCard*>& cards() const { return cards_; }
  AppearanceCard* card(const QString& label) const;

 private:
  void onState();

  std::shared_ptr<AppThemeCubit> theme_;
  std::vector<AppearanceCard*> cards_;
};
