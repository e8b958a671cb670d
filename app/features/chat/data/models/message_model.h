#pragma once

#include "core/json/json_reader.h"
#include "features/chat/domain/entities/message.h"

// A message row of the service with its reader.
struct MessageModel : Message {
  // Every listed key is checked (required, or of its type when present); four are kept.
  static MessageModel fromJson(const Json& json);
  // What a null entry of a conversation's list stands for.
  static MessageModel placeholder();
};
