#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// A section's title row: the title, with an optional small view 4 pixels before it.
class SectionHeader : public QWidget {
  Q_OBJECT

 public:
  // The header takes `icon` as its child when one is given.
  explicit SectionHeader(QString title, QWidget* icon = nullptr, QWidget* parent = nullptr);

  QString title() const;

 private:
  void restyle();

  QLabel* title_ = nullptr;
};
