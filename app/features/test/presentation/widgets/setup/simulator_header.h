#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

// The colours of a set-up page's header for a type word and brightness.
struct SimulatorStyleConfig {
  QColor background;
  QColor border;
  QString icon;
  QColor titleColor;
  QColor descriptionColor;

  static SimulatorStyleConfig fromType(const QString& type, bool dark);
};

// A set-up page's header box: a simulator badge and title, the description under it.
class SimulatorHeader : public QWidget {
  Q_OBJECT

 public:
  SimulatorHeader(QString title, QString description, QString type, QWidget* parent = nullptr);

  QString title() const;
  QString description() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  QString type_;
  QLabel* badge_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
};
