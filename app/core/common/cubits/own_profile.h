#pragma once

#include <QtGlobal>
#include <optional>

#include "core/common/cubits/app_data_cubit.h"

// The member id a profile bundle belongs to: its user's `user_id`, else its `id`.
std::optional<qint64> profileMemberId(const Profile& profile);

// The profile that the state holds when it is the signed-in member's own (its member id equals
// `memberId`); null for any other state, for another member's profile (the member profile page
// loads those into the same holder) and while nobody is signed in.
const Profile* ownProfile(const AppDataState& state, std::optional<qint64> memberId);
