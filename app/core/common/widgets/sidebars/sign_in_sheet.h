#pragma once

// The sign-in sheet that member-only menu entries open for a guest. Until the sign-in sheet of
// the login feature exists, a stand-in sheet asks the guest to sign in; the login feature
// installs its own opener here.

#include <functional>

class QWidget;

// Opens the sign-in sheet over the window of `context`.
using SignInSheetOpener = std::function<void(QWidget* context)>;

// Replaces the opener; an empty one restores the stand-in.
void setSignInSheetOpener(SignInSheetOpener opener);

// Opens the sign-in sheet as a full-height, dismissible bottom sheet.
void showAuthModal(QWidget* context);
