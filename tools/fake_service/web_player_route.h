#pragma once

// The service's web player page for explanation videos, as the fake service serves it: a small
// page of our own that names the video and its start, and fetches nothing from anywhere else.

#include <string>

#include "support/fake_service.h"

namespace web_player_route {

inline const std::string kPath = "/app/youtube-player";

// The text made safe to stand inside HTML.
inline std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

inline FakeReply page(const RecordedRequest& request) {
  const std::string video = escaped(request.queryValue("v").value_or(""));
  const std::string start = escaped(request.queryValue("s").value_or("0"));
  std::string html =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Explanation video " + video +
      "</title><style>body{margin:0;font-family:sans-serif;background:#101418;color:#f2f4f6;display:flex;"
      "align-items:center;justify-content:center;height:100vh}main{text-align:center}"
      ".screen{width:640px;height:360px;background:#000;border-radius:8px;display:flex;align-items:center;"
      "justify-content:center;font-size:64px;color:#c8ccd0}h1{font-size:28px;margin:24px 0 8px}"
      "p{font-size:18px;margin:0;color:#c8ccd0}</style></head><body><main><div class=\"screen\">&#9654;</div>"
      "<h1 id=\"video\">" +
      video + "</h1><p id=\"start\">Starts at " + start + " s</p></main></body></html>";
  return FakeReply::text(200, std::move(html), "text/html; charset=utf-8");
}

inline void install(FakeService& service) { service.handle("GET", kPath, page); }

}  // namespace web_player_route
