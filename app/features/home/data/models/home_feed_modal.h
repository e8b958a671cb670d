#pragma once

#include "core/json/json_reader.h"
#include "features/home/domain/entities/home_feed.h"

// The feed's "data" object: the four lists are required arrays; one element that cannot be read
// fails the whole feed.
struct HomeFeedModal {
  static HomeFeed fromJson(const Json& data);
};
