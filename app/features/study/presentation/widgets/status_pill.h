#pragma once

#include <QString>
#include <QWidget>

// The status pill of the past-question pages: "<label> <value>" on a tinted pill, in the colours
// of its kind ("success" or "danger") for the look in force.
class Tab : public QWidget {
  Q_OBJECT

 public:
  Tab(QString kind, QString label, QString value, QWidget* parent = nullptr);

  const QString& kind() const { return kind_; }
  const QString& label() const { return label_; }
  const QString& value() const { return value_; }

  QColor fill() const;
  QColor labelColor() const;
  QColor valueColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;
  QFont valueFont() const;

  QString kind_;
  QString label_;
  QString value_;
};
