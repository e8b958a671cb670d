#pragma once

// The member account's registrations: its service, its use cases, the friend-action holder and
// the three account holders. Called by initDependencies in its order.
void initMemberAccount();
