#pragma once

#include <QString>
#include <QWidget>

class HtmlData;

// A lesson's description: the heading "Description" over the service's HTML, its links through
// the link rule.
class VideoDescription : public QWidget {
  Q_OBJECT

 public:
  explicit VideoDescription(QString description, QWidget* parent = nullptr);

  HtmlData* html() const { return html_; }

 private:
  HtmlData* html_;
};
