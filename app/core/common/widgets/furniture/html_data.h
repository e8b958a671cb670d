#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <optional>

// HTML from the service, or "--" without any; a tapped link goes to the URL launcher, and one it
// cannot open shows "Could not launch <link>".
class HtmlData : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HtmlData(std::optional<QString> html = std::nullopt, QWidget* parent = nullptr);
  // What a tap on the link does.
  void activate(const QUrl& link);
};
