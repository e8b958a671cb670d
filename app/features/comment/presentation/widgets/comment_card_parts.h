#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "features/comment/domain/entities/comment.h"

class HtmlData;
class ReadMore;
class QToolButton;
class QWidget;

// The pieces the reply page's two cards share with the comment card: the icons of its count
// buttons, the author area, the body under the thread's HTML rules and link handler, the pictures
// and the "more" button.
namespace comment_parts {

extern const QByteArray kLikeIcon;
extern const QByteArray kDislikeIcon;
extern const QByteArray kRepliesIcon;
// The body's own rules: text in spans one step larger, inline pictures (emoji) small.
extern const QString kBodyRules;

// Runs `action` when `widget` is clicked; the widget shows the pointing hand.
void onClick(QWidget* widget, std::function<void()> action);

// The address of a picture the cards load, the author's or a comment's: only one on the service's
// own host (its scheme, host and port), since any other host would learn the student's address;
// none for an address elsewhere.
std::optional<QUrl> serviceImageUrl(const QString& imageUrl);

// The author's picture as the card loads it: the service's own (serviceImageUrl); the member
// placeholder stands for an address elsewhere.
QUrl avatarUrl(const QString& imageUrl);

// Avatar (`avatarSize` square, round) and display name, with `createdAt` under the name when
// given; member-written text is shown as plain text.
QWidget* authorArea(const QString& imageUrl, const QString& displayName, const QString* createdAt, int avatarSize,
                    QWidget* parent);

// The body, as tall as its text at whatever width it is given; a long one shows cut.
HtmlData* body(const QString& html, QWidget* parent);
// Under a body shown cut: the control that opens the whole text; null for a body shown whole.
ReadMore* readMore(const QString& html, HtmlData* body, QWidget* parent);

// One picture, full width and 112 high, that opens the full-window photo view on a click; null for
// a picture whose address is not the service's own (serviceImageUrl), which is left out.
QWidget* picture(const comments::CommentImage& image, QWidget* parent);

QToolButton* moreButton(QWidget* parent);

}  // namespace comment_parts
