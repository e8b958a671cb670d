#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

// The title block of the authentication cards: a bold title and, when given, a grey subtitle.
class TitleHeader : public QWidget {
  Q_OBJECT

 public:
  explicit TitleHeader(QString title, std::optional<QString> subtitle = std::nullopt, QWidget* parent = nullptr);
  QLabel* titleLabel() const { return title_; }
  // Null when no subtitle was given.
  QLabel* subtitleLabel() const { return subtitle_; }

 private:
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};
