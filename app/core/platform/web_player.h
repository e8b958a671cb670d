#pragma once

// Opens the service's player pages (explanation and lesson videos) in one web-view window whose
// media may start at once; without a web-view window the system's browser plays them.

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

class WebPlayer {
 public:
  // The window's id, or none when the page went to the system's browser. A page already on show
  // is raised when its address is asked for again and replaced by any other address.
  static QCoro::Task<std::optional<int>> play(QUrl address, QString title);
  // The player window on show, if any.
  static std::optional<int> shownWindow();
};
