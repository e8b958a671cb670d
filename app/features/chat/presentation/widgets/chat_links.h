#pragma once

// Links to the service's own site inside a private message: where they are, and the address a
// tap opens.

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// One link found in a message's text.
struct ChatLinkSpan {
  qsizetype start = 0;
  qsizetype length = 0;
  QString text;
  bool operator==(const ChatLinkSpan&) const = default;
};

// The host name that message links point at: the service's, without scheme or port.
QString chatLinkHost();

// Every link to `host` in `text`, in order: an optional "http://" or "https://", an optional
// "www.", the host (dots literal, case-sensitive), then an optional path of letters, digits and
// "_- ;,./?%&=" (spaces included, so a path runs on over the words after it). No word boundary
// is needed: the host inside a longer word is a link too.
QList<ChatLinkSpan> scanChatLinks(const QString& text, const QString& host);

// The address a tapped link opens: its own http(s) scheme, else https; the matched host; the
// path percent-encoded (spaces included) and its dot segments resolved, so the text can never
// reach the system as a relative file path. None when the text is no link to `host` or
// "www." + `host`.
std::optional<QUrl> chatLinkAddress(const QString& matched, const QString& host);

// Opens a tapped link through the link rule; a text that gives no address on the service's
// host opens nothing and "Could not launch " with the text goes to the debug output.
void openChatLink(const QString& matched, const QString& host);

// The message as rich text: plain parts escaped, each link an anchor whose address is its index
// in scanChatLinks's list, drawn in `linkColour` and underlined.
QString chatLinksHtml(const QString& text, const QList<ChatLinkSpan>& links, const QString& linkColour);
