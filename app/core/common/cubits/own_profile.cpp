/*
 * Decides whose profile the shared state holds; the pointer handed out points into the given
 * state, so it must not outlive or survive a change of it.
 */
#include "core/common/cubits/own_profile.h"

std::optional<qint64> profileMemberId(const Profile& profile) {
  if (profile.user.userId) return profile.user.userId;
  return profile.user.id;
}

const Profile* ownProfile(const AppDataState& state, std::optional<qint64> memberId) {
  if (!memberId) return nullptr;
  const auto* loaded = std::get_if<AppUserProfile>(&state);
  if (!loaded || profileMemberId(loaded->profile) != memberId) return nullptr;
  return &loaded->profile;
}
