#pragma once

#include <functional>

class QWidget;

// Runs `action` at once for a signed-in member; a guest gets the sign-in sheet over the window
// of `view` instead and the action is dropped (after signing in the sheet leads on by itself).
// The signed-in state is the SignInState provided above `view`, else the registered one; with
// neither the user counts as a guest.
void requireSignIn(QWidget* view, const std::function<void()>& action);

// Whether a member is signed in, by the same state requireSignIn asks; views that look different
// for a guest ask it too.
bool isSignedIn(const QWidget* view);
