#pragma once

#include <QWidget>
#include <functional>

// The "App Update Available" card with a "Download Software" button that opens the download page
// of the web site; it never closes itself.
class UpdateAvailable : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kDownloadPath = QStringLiteral("/download-the-kelvora-computer-software");

  UpdateAvailable(std::function<void()> onClose, QString version, QWidget* parent = nullptr);

  // The card's sentence for a version; "0" stands for no version number.
  static QString messageFor(const QString& version);
  // The full address of the download page.
  static QString downloadPage();

 protected:
  void paintEvent(QPaintEvent* event) override;
};
