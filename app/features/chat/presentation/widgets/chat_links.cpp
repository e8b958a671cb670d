/*
 * Finds links to one host in a message, draws them as numbered anchors and opens the one that was
 * tapped. scanChatLinks and chatLinkAddress share one pattern, so whatever is marked as a link can
 * be taken apart again in the same way. A tap hands over the matched text, from which the address
 * is rebuilt and checked before launch passes it on.
 */
#include "features/chat/presentation/widgets/chat_links.h"

#include <QDebug>
#include <QRegularExpression>

#include "core/apis/service_address.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"

namespace {

QRegularExpression linkPattern(const QString& host) {
  return QRegularExpression(QStringLiteral("(https?://)?(www\\.)?") + QRegularExpression::escape(host) +
                            QStringLiteral("(/[A-Za-z0-9_\\- ;,./?%&=]*)?"));
}

// Takes its strings by value, because the coroutine may still need them after openChatLink has
// returned.
QCoro::Task<> launch(QString address, QString matched) {
  const bool opened = co_await openLink(address);
  if (!opened) qDebug().noquote() << QStringLiteral("Could not launch ") + matched;
}

}  // namespace

QString chatLinkHost() { return QUrl(ServiceAddress::host()).host(); }

QList<ChatLinkSpan> scanChatLinks(const QString& text, const QString& host) {
  QList<ChatLinkSpan> spans;
  // Without a host all parts of the pattern are optional, and it would match at every position.
  if (host.isEmpty()) return spans;
  auto matches = linkPattern(host).globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    spans.append({match.capturedStart(), match.capturedLength(), match.captured()});
  }
  return spans;
}

std::optional<QUrl> chatLinkAddress(const QString& matched, const QString& host) {
  if (host.isEmpty()) return std::nullopt;
  const QRegularExpression whole(QRegularExpression::anchoredPattern(linkPattern(host).pattern()));
  const QRegularExpressionMatch match = whole.match(matched);
  if (!match.hasMatch()) return std::nullopt;
  QString scheme = match.captured(1);
  scheme = scheme.isEmpty() ? QStringLiteral("https") : scheme.chopped(3);
  const QString fullHost = match.captured(2) + host;
  const QString rest = match.captured(3);
  // The first "?" splits path from query, since each keeps different characters unencoded. "/a
  // b?x=1 2" becomes "/a%20b?x=1%202".
  const qsizetype mark = rest.indexOf(QLatin1Char('?'));
  const QString path = mark < 0 ? rest : rest.left(mark);
  QString address = scheme + QStringLiteral("://") + fullHost +
                    QString::fromLatin1(QUrl::toPercentEncoding(path, QByteArrayLiteral("/")));
  if (mark >= 0)
    address +=
        QStringLiteral("?") + QString::fromLatin1(QUrl::toPercentEncoding(rest.mid(mark + 1), QByteArrayLiteral("&=")));
  const QUrl url = QUrl(address, QUrl::StrictMode).adjusted(QUrl::NormalizePathSegments);
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
    return std::nullopt;
  // Checks the host again on the parsed address, as that is what gets opened, not the text that
  // matched.
  if (url.host() != host && url.host() != QStringLiteral("www.") + host) return std::nullopt;
  // A port of -1 means that none was given; an address with a port or user details is refused.
  if (!url.userInfo().isEmpty() || url.port() != -1) return std::nullopt;
  return url;
}

void openChatLink(const QString& matched, const QString& host) {
  const std::optional<QUrl> address = chatLinkAddress(matched, host);
  if (!address) {
    qDebug().noquote() << QStringLiteral("Could not launch ") + matched;
    return;
  }
  startDetached(launch(address->toString(QUrl::FullyEncoded), matched), nullptr, QStringLiteral("opening a link"));
}

QString chatLinksHtml(const QString& text, const QList<ChatLinkSpan>& links, const QString& linkColour) {
  QString html;
  qsizetype at = 0;
  // Escapes first and adds the line breaks after, or the "<br>" tags would be escaped too.
  auto plain = [](const QString& part) { return part.toHtmlEscaped().replace(QLatin1Char('\n'), "<br>"); };
  // Spans must be in order and must not overlap, as scanChatLinks returns them. For a link at 4 of
  // length 10, characters 0 to 3 go out as plain text, then the anchor, and at moves to 14.
  for (qsizetype i = 0; i < links.size(); ++i) {
    const ChatLinkSpan& link = links[i];
    html += plain(text.mid(at, link.start - at));
    // Colour and link text go in with one call, so a "%3" inside the link text is not taken for a
    // placeholder.
    html += QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline;\">%3</a>")
                .arg(i)
                .arg(linkColour, link.text.toHtmlEscaped());
    at = link.start + link.length;
  }
  html += plain(text.mid(at));
  return html;
}
