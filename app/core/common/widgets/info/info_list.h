#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QLabel;

// A row aligned at the top: `leading`, 12 pixels, then `caption` above `content` taking the
// rest of the width. Takes the three views as its children.
class CustomListTile : public QWidget {
  Q_OBJECT

 public:
  CustomListTile(QWidget* leading, QWidget* content, QWidget* caption, QWidget* parent = nullptr);
};

// One labelled value: a white round badge with the row's icon in brand red, the label in small
// grey text above the value.
class InfoList : public QWidget {
  Q_OBJECT

 public:
  // `icon` is SVG markup.
  InfoList(QByteArray icon, QString value, QString label, QWidget* parent = nullptr);

  QString value() const;
  QString label() const;

 private:
  void restyle();

  QLabel* value_ = nullptr;
  QLabel* label_ = nullptr;
};
