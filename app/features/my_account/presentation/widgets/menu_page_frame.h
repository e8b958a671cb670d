#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QVBoxLayout;

// The frame of the two menu pages, account and settings: the screen picture over the surface, a
// back button, the page's title and a scrolling column of rows with room below the last. The
// back button and the title are named `<stem>Back` and `<stem>Title`.
class MenuPageFrame : public QWidget {
  Q_OBJECT

 protected:
  MenuPageFrame(const QString& stem, const QString& title, int titlePixels, QWidget* parent);

  // The rows' parent; addRow puts a row under the last one.
  QWidget* rowList() const { return list_; }
  void addRow(QWidget* row);

  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};
