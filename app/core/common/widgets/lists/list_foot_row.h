#pragma once

// The last row of a paged list: what the list is doing about its next page.

#include <QWidget>

class QLabel;
class Loader;
class KitButton;

// A small spinner while more rows may come, "No more Data" at the end of the list, or a failed
// page's message with "Try Again"; nothing at all in the none state.
class ListFootRow : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { none, loading, end, failed };

  static inline const QString kEndText = QStringLiteral("No more Data");
  static inline const QString kRetryText = QStringLiteral("Try Again");

  explicit ListFootRow(QWidget* parent = nullptr);

  void setMode(Mode mode, const QString& message = {});
  Mode mode() const { return mode_; }
  // The text shown: "No more Data", the failure's message, or empty.
  QString text() const;
  KitButton* retryButton() const { return retry_; }

 signals:
  void retryRequested();

 private:
  Mode mode_ = Mode::none;
  Loader* spinner_;
  QLabel* label_;
  KitButton* retry_;
};
