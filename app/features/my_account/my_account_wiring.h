#pragma once

// The member account's registrations: its service, the friend use cases and the friend-action
// holder. Called by initDependencies in its order.
void initMemberAccount();
