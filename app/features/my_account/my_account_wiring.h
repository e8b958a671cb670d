#pragma once

// The member account's registrations: its service, the friend and block use cases, the friend-action
// holder and the block holder. Called by initDependencies in its order.
void initMemberAccount();
