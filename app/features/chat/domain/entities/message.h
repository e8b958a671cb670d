#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The longest message a member may write, in characters: far below the service's 256 KB bound
// on a text, so that the conversation and hub replies holding it stay readable.
inline constexpr int kMaxMessageLength = 2000;

// One private message. An id of 0 marks a message that exists only here while it is sent.
struct Message {
  qint64 id = 0;
  // The author; compared with the signed-in member's id to tell own messages apart.
  qint64 senderUserId = 0;
  QString message;
  // The picture's file name under "/storage/pm/"; none or empty means no picture.
  std::optional<QString> image;

  bool operator==(const Message&) const = default;
};
