#pragma once

#include "core/common/widgets/gates/sign_in_state.h"

class StateNotifier;

// The member's session as the shared frame reads it: whether someone is signed in, news of every
// change, and the way out. The sign-in feature's holder implements it, so the sidebars follow
// the session without depending on that feature.
class MemberSession : public SignInState {
 public:
  // Emits changed() after every change of the session.
  virtual StateNotifier& sessionChanges() = 0;
  // Ends the session; the holder publishes the signed-out state.
  virtual void endSession() = 0;
};
