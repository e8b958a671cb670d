#pragma once

// Whether a member is signed in, as the shared views need to know it without depending on the
// authentication feature, which implements it; the wiring registers it.
class SignInState {
 public:
  virtual ~SignInState() = default;
  virtual bool isSignedIn() const = 0;
};
